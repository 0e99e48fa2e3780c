// The game screen's pointer and keys: strokes, draw modes, selections, snapping.
#include "game/GameView.h"
#include "game/GameController.h"
#include "graphics/PixelBuffer.h"

const std::string GameView::StampTip = "";
const std::string GameView::CopyTip = "";
const std::string GameView::CutTip = "";

void GameView::DispatchMouseMove(int x, int y, int dx, int dy)
{
}

void GameView::DispatchMouseDown(int x, int y, unsigned button)
{
}

void GameView::DispatchMouseUp(int x, int y, unsigned button)
{
}

void GameView::DispatchMouseWheel(int x, int y, int d)
{
}

void GameView::DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
}

void GameView::DispatchKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
}

void GameView::OnBlur()
{
}

void GameView::OnMouseMove(int x, int y, int dx, int dy)
{
}

void GameView::OnMouseDown(int x, int y, unsigned button)
{
}

void GameView::OnMouseUp(int x, int y, unsigned button)
{
}

void GameView::OnMouseWheel(int x, int y, int d)
{
}

void GameView::OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
}

void GameView::OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
}

void GameView::EnableShiftBehaviour()
{
}

void GameView::DisableShiftBehaviour()
{
}

void GameView::EnableCtrlBehaviour()
{
}

void GameView::DisableCtrlBehaviour()
{
}

ui::Point GameView::LineSnapCoords(ui::Point start, ui::Point end)
{
	return {};
}

ui::Point GameView::RectSnapCoords(ui::Point start, ui::Point end)
{
	return {};
}

void GameView::BeginSelection(int mode, const std::string& tip)
{
}

void GameView::PaintStroke()
{
}
