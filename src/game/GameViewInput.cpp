// The game screen's pointer and keys: strokes, draw modes, selections, snapping.
//
// Sections: dispatchers / pointer / stroke painting / keys / modifiers / snapping / selections.
//
// A stroke, frame by frame (pen mode):
//   press    pointer held, one undo snapshot, the press point queued
//   move     the move's two ends queued
//   tick     the queue painted (one point: a dab, more: lines between them); a pointer that did
//            not move since the last tick queues where it is, so it keeps painting
//   release  the tool's click (figures, signs, the property editor act here); pointer held off
// Line and rectangle modes remember the start at the press and paint once at the release; fill
// mode floods under the pointer every tick while held. Modifiers choose the mode only while no
// stroke is held; one released mid-stroke takes effect at the release.
#include <algorithm>
#include <cmath>
#include "game/GameView.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "graphics/PixelBuffer.h"
#include "ui/Input.h"

namespace
{
	constexpr float Pi = 3.141592653f;

	using ui::KeyTab, ui::KeyEscape, ui::KeySpace, ui::KeyDelete, ui::KeyUp, ui::KeyDown, ui::KeyRight,
		ui::KeyLeft, ui::KeyInsert, ui::KeyF1, ui::KeyRightShift, ui::KeyLeftShift, ui::KeyRightCtrl,
		ui::KeyLeftCtrl, ui::KeyRightAlt, ui::KeyLeftAlt;

	// The keys the game screen acts on that the toolkit has no name for (letters are their
	// lower-case characters).
	enum Keys
	{
		KeyZero = 48,
		KeyNine = 57,
		KeyEquals = 61,
		KeyLeftBracket = 91,
		KeyRightBracket = 93,
		KeyBackquote = 96,
	};

	constexpr int IntroShortened = 50;  // what a press or key leaves of the intro
	constexpr int IntroHelp = 8047;     // F1 shows the intro again for this long
	constexpr int TipFull = 120;
	constexpr int PlaceBelowBar = 407;  // a release lower than this is on the bottom bar

	constexpr float StrengthStrong = 10.0f; // shift
	constexpr float StrengthFine = 0.1f;    // ctrl
	constexpr float StrengthNormal = 1.0f;

	bool IsShiftKey(int key) { return key == KeyRightShift || key == KeyLeftShift; }
	bool IsCtrlKey(int key) { return key == KeyRightCtrl || key == KeyLeftCtrl; }
	bool IsAltKey(int key) { return key == KeyRightAlt || key == KeyLeftAlt; }

	// The bottom bar's open and save buttons read as "local" while ctrl is held.
	void SetCtrlLook(ui::Button* button, bool ctrlLook)
	{
		ui::ComponentStyle& style = button->Style();
		if (ctrlLook)
		{
			style.background.normal = style.background.hover = ui::White;
			style.text.normal = style.text.hover = ui::Black;
		}
		else
		{
			style.background.normal = ui::Colour(0, 0, 0, 255);
			style.background.hover = ui::Colour(20, 20, 20, 255);
			style.text.normal = style.text.hover = ui::White;
		}
	}

	// The point (length and start kept) at the nearest of the angles first + k * step.
	ui::Point SnapToAngle(ui::Point start, ui::Point end, float first, float step)
	{
		float dx = (float)(end.x - start.x), dy = (float)(end.y - start.y);
		float length = std::sqrt(dx * dx + dy * dy);
		float angle = std::floor((std::atan2(dy, dx) - first) / step + 0.5f) * step + first;
		return ui::Point((int)(std::cos(angle) * length + start.x + 0.5f), (int)(std::sin(angle) * length + start.y + 0.5f));
	}
}

// Colour code 15 and the colour bytes (239, 239, 16) start the tips' yellow text.
const std::string GameView::StampTip = "\x0F\xEF\xEF\x10" "Click-and-drag to specify an area to create a stamp (right click = cancel)";
const std::string GameView::CopyTip = "\x0F\xEF\xEF\x10" "Click-and-drag to specify an area to copy (right click = cancel)";
const std::string GameView::CutTip = "\x0F\xEF\xEF\x10" "Click-and-drag to specify an area to copy then cut (right click = cancel)";

//-----------------------------------------------------------------------------
// [SECTION] Dispatchers: the controller (and its scripts) sees each event first
//-----------------------------------------------------------------------------

void GameView::DispatchMouseMove(int x, int y, int dx, int dy)
{
	if (controller->MouseMove(x, y, dx, dy))
		ui::Window::DispatchMouseMove(x, y, dx, dy);
	// The strip follows the pointer even when a script took the move.
	ScrollToolStrip(x, y);
}

void GameView::DispatchMouseDown(int x, int y, unsigned button)
{
	introTime = std::min(introTime, IntroShortened);
	if (controller->MouseDown(x, y, button))
		ui::Window::DispatchMouseDown(x, y, button);
}

void GameView::DispatchMouseUp(int x, int y, unsigned button)
{
	if (controller->MouseUp(x, y, button))
		ui::Window::DispatchMouseUp(x, y, button);
}

void GameView::DispatchMouseWheel(int x, int y, int d)
{
	if (controller->MouseWheel(x, y, d))
		ui::Window::DispatchMouseWheel(x, y, d);
}

void GameView::DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (controller->KeyPress(key, character, shift, ctrl, alt))
		ui::Window::DispatchKeyPress(key, character, shift, ctrl, alt);
}

void GameView::DispatchKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (controller->KeyRelease(key, character, shift, ctrl, alt))
		ui::Window::DispatchKeyRelease(key, character, shift, ctrl, alt);
}

//-----------------------------------------------------------------------------
// [SECTION] Pointer
//-----------------------------------------------------------------------------

void GameView::OnMouseDown(int x, int y, unsigned button)
{
	// Alt alone makes the left button the middle one (sampling without a middle button).
	if (altHeld && !shiftHeld && !ctrlHeld)
		button = ui::ButtonMiddle;
	if (selectMode != SelectNone)
	{
		if (button == ui::ButtonLeft)
			selectPoint1 = selectPoint2 = controller->ToSimulationPoint(ui::Point(x, y));
		return;
	}
	bool onField = x >= 0 && y >= 0 && x < FieldWidth && y < FieldHeight;
	// A live zoom window takes the click for itself (the release fixes it).
	if (!onField || (zoomEnabled && !zoomCursorFixed))
		return;
	if (button == ui::ButtonLeft)
		toolIndex = GameModel::SelectLeft;
	else if (button == ui::ButtonRight)
		toolIndex = GameModel::SelectRight;
	else if (button == ui::ButtonMiddle)
		toolIndex = GameModel::SelectMiddle;
	isMouseDown = true;
	// One snapshot per stroke: points still queued mean the stroke's snapshot is taken.
	if (pointQueue.empty())
		controller->PushUndoState();
	ui::Point point = controller->ToSimulationPoint(ui::Point(x, y));
	if (drawMode == DrawLine || drawMode == DrawRect)
		drawPoint1 = point;
	else if (drawMode == DrawPoints)
		pointQueue.push_back(point);
}

void GameView::OnMouseMove(int x, int y, int dx, int dy)
{
	mousePosition = controller->ToSimulationPoint(ui::Point(x, y));
	currentMouse = ui::Point(x, y);
	if (selectMode != SelectNone)
	{
		// The save being placed follows the pointer; a region grows from its press.
		if (selectMode == SelectPlace)
			selectPoint1 = mousePosition;
		if (selectPoint1.x != -1)
			selectPoint2 = mousePosition;
		return;
	}
	if (isMouseDown && drawMode == DrawPoints)
	{
		pointQueue.push_back(controller->ToSimulationPoint(ui::Point(x - dx, y - dy)));
		pointQueue.push_back(mousePosition);
	}
}

void GameView::OnMouseUp(int x, int y, unsigned button)
{
	if (zoomEnabled && !zoomCursorFixed)
	{
		zoomCursorFixed = true;
		return;
	}
	if (selectMode != SelectNone)
	{
		if (button == ui::ButtonLeft)
			FinishSelection(y);
		// Any other button cancels.
		selectMode = SelectNone;
		return;
	}
	if (!isMouseDown)
		return;
	isMouseDown = false;
	if (drawMode == DrawLine || drawMode == DrawRect)
	{
		drawPoint2 = controller->ToSimulationPoint(ui::Point(x, y));
		ui::Point start = controller->ToSimulationPoint(drawPoint1);
		ui::Point end = drawPoint2;
		if (drawSnap)
			end = drawMode == DrawLine ? LineSnapCoords(start, drawPoint2) : RectSnapCoords(start, drawPoint2);
		if (drawMode == DrawLine)
			controller->DrawLine(toolIndex, start, end);
		else
			controller->DrawRect(toolIndex, start, end);
	}
	else if (drawMode == DrawPoints)
		controller->ClickTool(toolIndex, controller->ToSimulationPoint(ui::Point(x, y)));
	if (drawModeReset)
	{
		drawModeReset = false;
		drawMode = DrawPoints;
	}
}

void GameView::OnMouseWheel(int, int, int d)
{
	if (d == 0 || selectMode != SelectNone)
		return;
	if (zoomEnabled && !zoomCursorFixed)
		controller->ResizeZoom(d, false);
	else
		controller->ResizeBrush(d, false, shiftHeld, ctrlHeld);
}

//-----------------------------------------------------------------------------
// [SECTION] Stroke painting (the tick's share)
//-----------------------------------------------------------------------------

void GameView::PaintStroke()
{
	if (isMouseDown && drawMode == DrawPoints && pointQueue.empty())
		pointQueue.push_back(controller->ToSimulationPoint(currentMouse));
	// Whatever a stroke left queued is painted, even when a mode change came before the tick.
	if (!pointQueue.empty())
		controller->PaintQueuedPoints(toolIndex, pointQueue);
	if (!isMouseDown)
		return;
	if (drawMode == DrawFill)
		controller->DrawFill(toolIndex, controller->ToSimulationPoint(currentMouse));
	else if (drawMode == DrawLine && windTool)
	{
		// The wind blows along the line every frame it is held, always snapped.
		ui::Point start = controller->ToSimulationPoint(drawPoint1);
		controller->DrawLine(toolIndex, start, LineSnapCoords(start, controller->ToSimulationPoint(currentMouse)));
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Keys
//-----------------------------------------------------------------------------

void GameView::OnKeyPress(int key, uint16_t, bool shift, bool ctrl, bool alt)
{
	introTime = std::min(introTime, IntroShortened);
	if (selectMode != SelectNone)
	{
		if (selectMode == SelectPlace)
			MovePlaceSave(key, shift);
		// Pausing and zooming help while selecting; everything else waits.
		if (key != KeySpace && key != 'z')
			return;
	}

	if (IsShiftKey(key))
	{
		if (!isMouseDown)
			ChooseDrawMode(ctrl ? (toolBrush ? DrawPoints : DrawFill) : DrawLine);
		EnableShiftBehaviour();
	}
	else if (IsCtrlKey(key))
	{
		if (!isMouseDown)
			ChooseDrawMode(shift ? (toolBrush ? DrawPoints : DrawFill) : DrawRect);
		EnableCtrlBehaviour();
	}
	else if (IsAltKey(key))
	{
		drawSnap = true;
		altHeld = true;
	}
	else
		RunKeyCommand(key, shift, ctrl, alt);

	if (key >= KeyZero && key <= KeyNine)
	{
		int preset = key - KeyZero;
		if (preset == 1 && shiftHeld && debugHUD)
			preset = 10;
		controller->LoadRenderPreset(preset);
	}
}

void GameView::RunKeyCommand(int key, bool shift, bool ctrl, bool alt)
{
	switch (key)
	{
	case KeyTab:
		controller->NextBrushShape();
		break;
	case KeyEscape:
	case 'q':
		ExitPrompt();
		break;
	case KeySpace:
		controller->TogglePause();
		break;
	case KeyEquals:
		if (ctrl)
			controller->ResetSpark();
		else
			controller->ResetAir();
		break;
	case KeyLeftBracket:
	case KeyRightBracket:
	{
		int delta = key == KeyLeftBracket ? -1 : 1;
		if (zoomEnabled && !zoomCursorFixed)
			controller->ResizeZoom(delta, !alt);
		else
			controller->ResizeBrush(delta, !alt, shiftHeld, ctrlHeld);
		break;
	}
	case KeyBackquote:
		controller->ShowConsole();
		break;
	case 'b':
		if (ctrl)
			controller->ToggleDecorations();
		else if (colourPickerButton && colourPickerButton->GetParentWindow() == this)
			controller->SetActiveMenu(lastMenu); // the decoration menu is open: back out of it
		else
		{
			controller->SetDecorations(true);
			controller->SetPaused(true);
			controller->SetActiveMenu(GameModel::MenuDecoration);
		}
		break;
	case 'c':
		if (ctrl)
			BeginSelection(SelectCopy, CopyTip);
		break;
	case 'e':
		controller->OpenElementSearch();
		break;
	case 'f':
		controller->StepFrame();
		break;
	case 'g':
		if (ctrl)
			controller->ToggleGravityGrid();
		else
			controller->CycleGridSize(shift ? -1 : 1);
		break;
	case 'h':
		if (ctrl)
			ToggleIntroHelp();
		else
			showHud = !showHud;
		break;
	case 'i':
		if (ctrl)
			controller->Install();
		else
			controller->InvertAir();
		break;
	case 'k':
		selectPoint1 = selectPoint2 = ui::Point(-1, -1);
		controller->OpenStamps();
		break;
	case 'l':
		controller->LoadStamp();
		selectPoint1 = selectPoint2 = mousePosition;
		isMouseDown = false;
		drawMode = DrawPoints;
		break;
	case 'n':
		// Only the gravity: resetting the air as well would throw away the user's pressure.
		controller->ToggleNewtonianGravity();
		break;
	case 'p':
		doScreenshot = true;
		break;
	case 'r':
		if (ctrl)
			controller->ReloadSave();
		else
			record();
		break;
	case 'u':
		controller->ToggleAmbientHeat();
		break;
	case 'v':
		if (ctrl)
		{
			controller->LoadClipboard();
			selectPoint1 = selectPoint2 = mousePosition;
		}
		break;
	case 'x':
		if (ctrl)
			BeginSelection(SelectCut, CutTip);
		break;
	case 'y':
		controller->CycleAirMode();
		break;
	case 'z':
		if (ctrl)
			controller->PopUndoState();
		else
		{
			// A line or the wind keeps its stroke: the zoom helps aim its end.
			if (drawMode != DrawLine && !windTool)
				isMouseDown = false;
			zoomCursorFixed = false;
			controller->SetZoomEnabled(true);
		}
		break;
	case KeyDelete:
		controller->SetReplaceModeFlags(controller->GetReplaceModeFlags() ^ 2);
		break;
	case KeyInsert:
		controller->SetReplaceModeFlags(controller->GetReplaceModeFlags() ^ 1);
		break;
	case KeyF1:
		ToggleIntroHelp();
		break;
	}
}

void GameView::OnKeyRelease(int key, uint16_t, bool shift, bool ctrl, bool alt)
{
	// The modifiers still down after this release choose the mode; none left ends it, at once
	// or, mid-stroke, when the stroke ends.
	if (ctrl && drawMode != DrawPoints)
		drawMode = shift ? DrawFill : DrawRect;
	else if (shift && drawMode != DrawPoints)
		drawMode = DrawLine;
	else if (isMouseDown)
		drawModeReset = true;
	else
		drawMode = DrawPoints;

	if (IsShiftKey(key))
		DisableShiftBehaviour();
	else if (IsCtrlKey(key))
		DisableCtrlBehaviour();
	else if (IsAltKey(key))
	{
		drawSnap = false;
		altHeld = false;
	}
	else if (key == 'z' && !ctrl && !alt && !zoomCursorFixed)
		controller->SetZoomEnabled(false);
}

void GameView::OnBlur()
{
	// Releases that happen while another window is on top never reach the view.
	altHeld = false;
	DisableCtrlBehaviour();
	if (shiftHeld)
	{
		shiftHeld = false;
		controller->SetToolStrength(StrengthNormal);
	}
	isMouseDown = false;
	drawMode = DrawPoints;
}

void GameView::ToggleIntroHelp()
{
	introTime = introTime == 0 ? IntroHelp : 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Modifiers: draw modes and the tools' strength
//-----------------------------------------------------------------------------

void GameView::ChooseDrawMode(int mode)
{
	// A reset still pending keeps the old line start.
	if (drawModeReset)
		drawModeReset = false;
	else
		drawPoint1 = currentMouse;
	drawMode = mode;
}

void GameView::EnableShiftBehaviour()
{
	if (shiftHeld)
		return;
	shiftHeld = true;
	if (isMouseDown || (toolBrush && drawMode == DrawPoints))
		controller->SetToolStrength(StrengthStrong);
}

void GameView::EnableCtrlBehaviour()
{
	if (ctrlHeld)
		return;
	ctrlHeld = true;
	SetCtrlLook(searchButton, true);
	SetCtrlLook(saveSimulationButton, true);
	saveSimulationButton->enabled = true;
	if (saveKind == 2)
		saveSimulationButton->SetShowSplit(true);
	if (isMouseDown || (toolBrush && drawMode == DrawPoints))
		controller->SetToolStrength(shiftHeld ? StrengthStrong : StrengthFine);
}

void GameView::DisableShiftBehaviour()
{
	if (!shiftHeld)
		return;
	shiftHeld = false;
	controller->SetToolStrength(ctrlHeld ? StrengthFine : StrengthNormal);
}

void GameView::DisableCtrlBehaviour()
{
	if (!ctrlHeld)
		return;
	ctrlHeld = false;
	SetCtrlLook(searchButton, false);
	SetCtrlLook(saveSimulationButton, false);
	saveSimulationButton->enabled = loggedIn;
	if (saveKind == 2)
		saveSimulationButton->SetShowSplit(false);
	controller->SetToolStrength(shiftHeld ? StrengthStrong : StrengthNormal);
}

//-----------------------------------------------------------------------------
// [SECTION] Snapping
//-----------------------------------------------------------------------------

ui::Point GameView::LineSnapCoords(ui::Point start, ui::Point end)
{
	// The nearest multiple of 45 degrees.
	return SnapToAngle(start, end, 0.0f, Pi / 4);
}

ui::Point GameView::RectSnapCoords(ui::Point start, ui::Point end)
{
	// The nearest diagonal, so the rectangle becomes a square.
	return SnapToAngle(start, end, -Pi / 4, Pi / 2);
}

//-----------------------------------------------------------------------------
// [SECTION] Selections
//-----------------------------------------------------------------------------

void GameView::BeginSelection(int mode, const std::string& tip)
{
	selectMode = mode;
	selectPoint1 = ui::Point(-1, -1);
	buttonTip = tip;
	buttonTipShow = TipFull;
}

void GameView::BeginStampSelection()
{
	BeginSelection(SelectStamp, StampTip);
}

void GameView::FinishSelection(int releaseY)
{
	if (selectMode == SelectPlace)
	{
		if (!placeSaveThumb || releaseY > PlaceBelowBar)
			return;
		// Centred on the pointer and kept inside the field.
		int width = placeSaveThumb->width, height = placeSaveThumb->height;
		ui::Point corner = selectPoint2 - ui::Point(width / 2, height / 2);
		corner.x = std::max(corner.x, 0);
		corner.y = std::max(corner.y, 0);
		if (corner.x + width > FieldWidth)
			corner.x = FieldWidth - width;
		if (corner.y + height > FieldHeight)
			corner.y = FieldHeight - height;
		controller->PlaceSave(corner);
		return;
	}
	ui::Point low(std::min(selectPoint1.x, selectPoint2.x), std::min(selectPoint1.y, selectPoint2.y));
	ui::Point high(std::max(selectPoint1.x, selectPoint2.x), std::max(selectPoint1.y, selectPoint2.y));
	if (selectMode == SelectCopy)
		controller->CopyRegion(low, high);
	else if (selectMode == SelectCut)
		controller->CutRegion(low, high);
	else if (selectMode == SelectStamp)
		controller->CreateStamp(low, high);
}

void GameView::MovePlaceSave(int key, bool shift)
{
	switch (key)
	{
	case 'a':
	case KeyLeft:
		controller->TranslatePlaceSave(ui::Point(-1, 0));
		break;
	case 'd':
	case KeyRight:
		controller->TranslatePlaceSave(ui::Point(1, 0));
		break;
	case 'w':
	case KeyUp:
		controller->TranslatePlaceSave(ui::Point(0, -1));
		break;
	case 's':
	case KeyDown:
		controller->TranslatePlaceSave(ui::Point(0, 1));
		break;
	case 'r':
		if (shift)
			controller->TransformPlaceSave(-1, 0, 0, 1); // mirror
		else
			controller->TransformPlaceSave(0, 1, -1, 0); // a quarter turn
		break;
	}
}
