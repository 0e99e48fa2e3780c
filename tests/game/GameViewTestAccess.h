// Test-only reach into the game view's private state; GameView befriends this class. Keep one
// definition for every test file of the game screen (add members here, never a second class).
#pragma once
#include "game/GameView.h"

class GameViewTestAccess
{
public:
	static void ScrollToolStrip(GameView& view, int x, int y) { view.ScrollToolStrip(x, y); }
	static void SetSelectMode(GameView& view, int mode) { view.selectMode = mode; }
	static ui::Point ToolTipPosition(const GameView& view) { return view.toolTipPosition; }
	static int ToolTipTime(const GameView& view) { return view.toolTipPresence; }
	static void SetToolTip(GameView& view, ui::Point position, int time, const std::string& text)
	{
		view.toolTipPosition = position;
		view.toolTipPresence = time;
		view.toolTip = text;
	}
	static int ButtonTipTime(const GameView& view) { return view.buttonTipShow; }
	static float LogFade(const GameView& view) { return view.lastLogEntry; }
	static int SaveKind(const GameView& view) { return view.saveKind; }
	static int LastMenu(const GameView& view) { return view.lastMenu; }
	static bool WindTool(const GameView& view) { return view.windTool; }
	static bool WallBrush(const GameView& view) { return view.wallBrush; }
	static bool ToolBrush(const GameView& view) { return view.toolBrush; }
	static CellSample Sample(const GameView& view) { return view.sample; }
};
