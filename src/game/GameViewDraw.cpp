// The game screen's frame: the world, overlays, HUD, tips, intro, screenshots and recording.
#include "game/GameView.h"
#include "game/GameController.h"
#include "graphics/PixelBuffer.h"

void GameView::DispatchDraw()
{
}

void GameView::OnDraw()
{
}

std::string GameView::MakeIntroText()
{
	return {};
}

void GameView::DrawBrushAndSelection()
{
}

void GameView::WriteScreenshot()
{
}

void GameView::WriteRecordedFrame()
{
}

void GameView::DrawLog()
{
}

void GameView::DrawHud()
{
}

void GameView::DrawSampleLines(int alpha)
{
}

void GameView::DrawStatusLine()
{
}

void GameView::DrawTipsAndIntro()
{
}
