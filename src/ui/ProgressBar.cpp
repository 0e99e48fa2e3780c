/*
 * Draws a frame, a fill and a centred status text. Tick advances the animation in every state, but
 * Draw reads it only while progress is -1; otherwise progress sets the fill's width.
 */
#include "ui/ProgressBar.h"
#include <algorithm>
#include "graphics/Graphics.h"
#include "ui/Colour.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kBlockWidth = 40; // the endless block
}

ui::ProgressBar::ProgressBar(Point position, Point size, int progress, const std::string& status) :
	Component(position, size),
	progress(std::min(progress, 100)),
	animation(0),
	status(status)
{
}

void ui::ProgressBar::SetProgress(int value)
{
	// Only the upper end is limited. Zero and values below -1 draw an empty track.
	progress = std::min(value, 100);
}

int ui::ProgressBar::GetProgress()
{
	return progress;
}

void ui::ProgressBar::SetStatus(const std::string& text)
{
	status = text;
}

std::string ui::ProgressBar::GetStatus()
{
	return status;
}

void ui::ProgressBar::Tick(float dt)
{
	animation += dt;
	// Starting again past 100 keeps the block's start within the inner width in Draw.
	if (animation > 100)
		animation = 0;
}

void ui::ProgressBar::Draw(const Point& screenPos)
{
	laidOut = true;
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const Colour bar = WarningTitle;
	const int x = screenPos.x, y = screenPos.y, w = size.x, h = size.y;
	g->DrawRect(x, y, w, h, 255, 255, 255, 255);

	const int inner = w - 4;
	if (progress == -1)
	{
		// The block wraps: what runs past the right end comes back in at the left.
		int start = (int)(animation * 0.01f * inner);
		// With inner 200 and start 180, the block's last pixel would be 219, so first becomes 21
		// and the other 19 pixels are drawn from the left end.
		int first = kBlockWidth;
		if (start + kBlockWidth - 1 > inner)
			first = inner - start + 1;
		g->FillRect(x + 2 + start, y + 2, first, h - 4, bar.red, bar.green, bar.blue, 255);
		if (first < kBlockWidth)
			g->FillRect(x + 2, y + 2, kBlockWidth - first, h - 4, bar.red, bar.green, bar.blue, 255);
	}
	else if (progress > 0)
	{
		int filled = std::clamp((int)(progress * 0.01f * inner), 0, inner);
		g->FillRect(x + 2, y + 2, filled, h - 4, bar.red, bar.green, bar.blue, 255);
	}

	// Black on the bar once it covers the middle, white on the empty track before that.
	int shade = progress > 49 ? 0 : 255;
	g->DrawText(x + (w - Graphics::TextWidth(status)) / 2, y + (h - 8) / 2, status, shade, shade, shade, 255);
}
