// GameView.h: the game screen's window, 629 x 424, the field in its upper-left 612 x 384
// pixels. It lays out the bottom bar, the right-hand column (quick options, menu sections), the
// tool strip, the decoration presets and the notifications; turns pointer and keys into strokes,
// selections and commands on the controller; and draws the world, the overlays, the HUD, the
// tips, the log and the intro text, writing screenshots and recorded frames when asked.
//
// The view never edits the world itself: every action is a call on the GameController. It
// observes the GameModel and keeps no tool pointer past a menu rebuild.
//
// The work is split by file: GameView.cpp (layout, notifications, tips, tick), GameViewInput.cpp
// (pointer, keys, draw modes, selections, snapping), GameViewDraw.cpp (the frame, HUD, files).
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include "game/GameModelObserver.h"
#include "game/ToolButton.h"
#include "simulation/CellSample.h"
#include "ui/Button.h"
#include "ui/Window.h"

class Brush;
class GameController;
class PixelBuffer;
class QuickOptionListener;
class Renderer;
class SplitButton;

class GameView : public ui::Window, public GameModelObserver, public ToolSelectionHost
{
public:
	static constexpr int Width = 629, Height = 424;
	static constexpr int FieldWidth = 612, FieldHeight = 384;
	enum DrawMode { DrawPoints = 0, DrawLine = 1, DrawRect = 2, DrawFill = 3 };
	enum SelectionMode { SelectNone = 0, SelectStamp = 1, SelectCopy = 2, SelectCut = 3, SelectPlace = 4 };

	GameView();
	~GameView() override;

	// The controller attaches itself once, right after making the view.
	void AttachController(GameController* newController) { controller = newController; }
	GameController* GetController() const { return controller; } // for the buttons' actions

	// {==== Window ====
	void ShowToolTip(ui::Component* sender, ui::Point position, const std::string& text) override;
	void DispatchDraw() override;
	void DispatchMouseMove(int x, int y, int dx, int dy) override;
	void DispatchMouseDown(int x, int y, unsigned button) override;
	void DispatchMouseUp(int x, int y, unsigned button) override;
	void DispatchMouseWheel(int x, int y, int d) override;
	void DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void DispatchKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnBlur() override;
	void OnMouseMove(int x, int y, int dx, int dy) override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	// }====

	// {==== Model notifications ====
	void NotifyActiveToolsChanged(GameModel* model) override;
	void NotifyBrushChanged(GameModel* model) override;
	void NotifyColourActivePresetChanged(GameModel* model) override;
	void NotifyColourPresetsChanged(GameModel* model) override;
	void NotifyColourSelectorColourChanged(GameModel* model) override;
	void NotifyColourSelectorVisibilityChanged(GameModel* model) override;
	void NotifyInfoTipChanged(GameModel* model) override;
	void NotifyLastToolChanged(GameModel* model) override;
	void NotifyLogChanged(GameModel* model, const std::string& entry) override;
	void NotifyMenuListChanged(GameModel* model) override;
	void NotifyNotificationsChanged(GameModel* model) override;
	void NotifyPausedChanged(GameModel* model) override;
	void NotifyPlaceSaveChanged(GameModel* model) override;
	void NotifyQuickOptionsChanged(GameModel* model) override;
	void NotifyRendererChanged(GameModel* model) override;
	void NotifySaveChanged(GameModel* model) override;
	void NotifyToolListChanged(GameModel* model) override;
	void NotifyUserChanged(GameModel* model) override;
	void NotifyZoomChanged(GameModel* model) override;
	// }====

	// {==== Tool buttons' host ====
	bool ShiftHeld() const override { return shiftHeld; }
	bool CtrlHeld() const override { return ctrlHeld; }
	bool AltHeld() const override { return altHeld; }
	void SetActiveTool(int selection, Tool* tool) override;
	// }====

	// {==== Commands ====
	void ExitPrompt();
	void record(); // stops recording, or asks before starting it
	void BeginStampSelection();
	void SetDebugHUD(bool enabled); // also the renderer's debug lines
	bool GetDebugHUD() const { return debugHUD; }
	void SetHudEnable(bool enabled) { showHud = enabled; }
	bool GetHudEnable() const { return showHud; }
	void SetSample(const CellSample& newSample) { sample = newSample; }
	ui::Point GetMousePosition() const { return currentMouse; }
	void SetToolButtonOffset(int offset);
	bool IsSelecting() const { return selectMode != SelectNone; }
	// }====

	// {==== Modifiers and snapping ====
	void EnableShiftBehaviour();
	void DisableShiftBehaviour();
	void EnableCtrlBehaviour();
	void DisableCtrlBehaviour();
	virtual ui::Point LineSnapCoords(ui::Point start, ui::Point end);
	virtual ui::Point RectSnapCoords(ui::Point start, ui::Point end);
	// }====

	// {==== Read by tests and the shell ====
	int GetDrawMode() const { return drawMode; }
	int GetSelectMode() const { return selectMode; }
	int GetIntroTime() const { return introTime; }
	const std::deque<std::string>& GetLogEntries() const { return logEntries; }
	const std::vector<ToolButton*>& GetToolButtons() const { return toolButtons; }
	const std::vector<ui::Button*>& GetMenuButtons() const { return menuButtons; } // section i at i
	const std::vector<ui::Button*>& GetQuickOptionButtons() const { return quickOptionButtons; }
	const std::vector<ui::Button*>& GetNotificationButtons() const { return notificationButtons; }
	const std::vector<ToolButton*>& GetColourPresetButtons() const { return colourPresetButtons; }
	ui::Button* GetPauseButton() const { return pauseButton; }
	SplitButton* GetSaveButton() const { return saveSimulationButton; }
	SplitButton* GetLoginButton() const { return loginButton; }
	ui::Button* GetColourPickerButton() const { return colourPickerButton; }
	ui::Button* GetScrollBar() const { return scrollBar; }
	const std::string& GetInfoTip() const { return infoTip; }
	int GetInfoTipTime() const { return infoTipPresence; }
	const std::string& GetToolTip() const { return toolTip; }
	const std::string& GetButtonTip() const { return buttonTip; }
	int GetToolStripOffset() const { return currentSaveOffset; }
	// The numbers the next screenshot and recorded frame get (the first free ones in the
	// working folder, so earlier files are never overwritten).
	int GetScreenshotNumber() const { return screenshotIndex; }
	int GetRecordingNumber() const { return recordingIndex; }
	bool IsRecording() const { return recording; }
	void SetRecording(bool enabled) { recording = enabled; }
	// }====

	// The three selection tips, shown in the button-tip place while selecting.
	static const std::string StampTip, CopyTip, CutTip;

private:
	friend class GameViewTestAccess;

	// GameView.cpp
	// The save, reload, vote and tag buttons as the held save and the user make them.
	void RefreshSaveButtons(GameModel* model);
	void UpdateToolButtonsSelection();
	void ScrollToolStrip(int x, int y);
	// Out of the window now, deleted at the next tick: a rebuild may run inside the action of
	// one of the buttons it replaces.
	void RetireComponent(ui::Component* component);
	template <typename T> void RetireAll(std::vector<T*>& components);
	// GameViewInput.cpp
	void BeginSelection(int mode, const std::string& tip);
	void PaintStroke(); // the tick's share of a stroke in progress
	void RunKeyCommand(int key, bool shift, bool ctrl, bool alt); // the keys other than modifiers
	void ChooseDrawMode(int mode); // a modifier went down with no stroke held
	void ToggleIntroHelp();
	void FinishSelection(int releaseY); // a left release ends a selection
	void MovePlaceSave(int key, bool shift);
	// GameViewDraw.cpp
	void DrawBrushAndSelection();
	void DrawLog();
	void DrawHud();
	void DrawSampleLines(int alpha);
	void DrawStatusLine();
	void DrawTipsAndIntro();

	int drawMode = DrawPoints;
	bool doScreenshot = false;
	bool recording = false;
	int screenshotIndex = -1; // -1: not yet looked up in the folder
	int recordingIndex = -1;
	bool isMouseDown = false;
	bool zoomEnabled = false;
	bool zoomCursorFixed = false;
	bool drawSnap = false;
	bool shiftHeld = false, ctrlHeld = false, altHeld = false;
	bool showHud = true;
	bool debugHUD = false;
	bool wallBrush = false; // the last tool paints whole 4 x 4 cells
	bool toolBrush = false; // the last tool is one of the world tools (heat, air ...)
	bool windTool = false;  // the left-button tool is the wind tool
	int introTime = 2048;
	std::string introText;
	int toolIndex = 0;      // which selection a stroke paints with
	int saveKind = 0;       // 0 none, 1 online save, 2 local file
	int lastMenu = -1;      // the last menu other than decoration

	int toolTipPresence = 0;
	std::string toolTip;
	bool isToolTipFadingIn = false;
	ui::Point toolTipPosition{-1, -1};
	int infoTipPresence = 0;
	std::string infoTip;
	int buttonTipShow = 0;
	std::string buttonTip;
	bool isButtonTipFadingIn = false;

	std::deque<ui::Point> pointQueue;
	GameController* controller = nullptr;
	Renderer* renderer = nullptr;
	Brush* activeBrush = nullptr;

	// Children of the window, owned through it; the lists only point in.
	std::vector<ui::Button*> quickOptionButtons;
	std::vector<ui::Button*> menuButtons;
	std::vector<ToolButton*> toolButtons;
	std::vector<ui::Button*> notificationButtons; // two per notification

	std::deque<std::string> logEntries; // newest first, at most 20
	float lastLogEntry = 0.0f;          // the log's fade

	ui::Button* scrollBar = nullptr;
	ui::Button* searchButton = nullptr;
	ui::Button* reloadButton = nullptr;
	SplitButton* saveSimulationButton = nullptr;
	bool loggedIn = false;
	ui::Button* downVoteButton = nullptr;
	ui::Button* upVoteButton = nullptr;
	ui::Button* tagSimulationButton = nullptr;
	ui::Button* clearSimButton = nullptr;
	SplitButton* loginButton = nullptr;
	ui::Button* simulationOptionButton = nullptr;
	ui::Button* displayModeButton = nullptr;
	ui::Button* pauseButton = nullptr;
	ui::Point currentMouse{0, 0};

	// Owned by the view; children of the window only while the colour selector shows.
	ui::Button* colourPickerButton = nullptr;
	std::vector<ToolButton*> colourPresetButtons;

	bool drawModeReset = false; // a modifier went up mid-stroke: back to points at release
	ui::Point drawPoint1{0, 0}; // line or box start (window pixels)
	ui::Point drawPoint2{0, 0};
	int selectMode = SelectNone;
	ui::Point selectPoint1{-1, -1}, selectPoint2{-1, -1}; // simulation pixels
	ui::Point mousePosition{0, 0};                         // the pointer in simulation pixels
	std::unique_ptr<PixelBuffer> placeSaveThumb;
	CellSample sample;
	int currentSaveOffset = 0; // the tool strip's scroll offset

	// One per quick-option button. The options do not own their listeners; they are made
	// again with the options, which drops the old ones (GameModel::BuildQuickOptionMenu).
	std::vector<std::unique_ptr<QuickOptionListener>> quickOptionListeners;
	std::vector<std::unique_ptr<ui::Component>> retiredComponents; // see RetireComponent
};

// A button whose left part (x below split) and the rest act as two buttons.
class SplitButtonAction
{
public:
	virtual void ActionCallbackLeft(SplitButton* sender) = 0;
	virtual void ActionCallbackRight(SplitButton* sender) = 0;
	virtual ~SplitButtonAction() = default;
};

class SplitButton : public ui::Button
{
public:
	SplitButton(ui::Point position, ui::Point size, const std::string& text, const std::string& toolTip,
	            const std::string& rightToolTip, int split);
	~SplitButton() override;

	void Draw(const ui::Point& screenPos) override;
	void OnMouseHover(int x, int y) override;
	void OnMouseEnter(int x, int y) override;
	void OnMousePressed(int x, int y, unsigned button) override;
	void OnMouseReleased(int x, int y, unsigned button) override;
	void FitText() override;
	virtual void SetToolTip(int x, int y); // shows the tip of the half under (x, y)

	void SetSplitActionCallback(SplitButtonAction* newAction); // owned
	void SetShowSplit(bool show) { showSplit = show; }
	bool GetShowSplit() const { return showSplit; }
	void SetRightToolTip(const std::string& tip) { rightToolTip = tip; }
	const std::string& GetRightToolTip() const { return rightToolTip; }
	int GetSplit() const { return splitPosition; }

private:
	bool rightDown = false;
	bool leftDown = false;
	bool showSplit = true;
	int splitPosition;
	std::string rightToolTip;
	std::unique_ptr<SplitButtonAction> splitAction;
};
