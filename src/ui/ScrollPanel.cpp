/*
 * Turns wheel, drag and track presses into one scroll offset and moves the panel's content by it.
 * The pointer handlers mostly record state, and PanelTick applies momentum, clamping, the bar's
 * width and paging. The offset is a float so that slow movement adds up, while the view offset is
 * its whole-pixel negative during wheel and drag scrolling.
 */
#include "ui/ScrollPanel.h"
#include <cmath>
#include "graphics/Graphics.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kMaxBarWidth = 6;
	// Any non-zero value other than a direction would do: it keeps paging alive until the next
	// tick compares the press with the thumb.
	constexpr int kPageUnresolved = 100;
}

ui::ScrollPanel::ScrollPanel(Point position, Point size) :
	Panel(position, size),
	barWidth(0),
	maxScroll(0),
	scrollOffset(0),
	scrollVelocity(0),
	overThumb(false),
	overTrack(false),
	dragging(false),
	dragStart(0),
	pressY(0),
	pageDirection(0)
{
}

float ui::ScrollPanel::ThumbLength() const
{
	// A panel 100 high over content 400 high has a thumb of 25; at offset 150 of 300 it starts at
	// 37.5. Empty content is caught to avoid dividing by zero.
	float h = (float)size.y, H = (float)innerSize.y;
	return H > 0 ? h / H * h : 0;
}

float ui::ScrollPanel::ThumbTop() const
{
	if (viewOffset.y >= 0 || maxScroll <= 0)
		return 0;
	return scrollOffset / maxScroll * (size.y - ThumbLength());
}

int ui::ScrollPanel::GetScrollLimit() const
{
	// Tested first, so content that fits without scrolling reports the top.
	if (viewOffset.y == 0)
		return -1;
	if (viewOffset.y == -maxScroll)
		return 1;
	return 0;
}

void ui::ScrollPanel::SetScrollPosition(int position)
{
	viewOffset.y = position;
	scrollOffset = (float)position;
}

void ui::ScrollPanel::Draw(const Point& screenPos)
{
	Panel::Draw(screenPos);
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g || maxScroll <= 0 || innerSize.y <= 0)
		return;
	int left = screenPos.x + size.x - barWidth;
	g->FillRect(left, screenPos.y, barWidth, size.y, 125, 125, 125, 100);
	g->FillRect(left, screenPos.y + (int)ThumbTop(), barWidth, (int)ThumbLength(), 255, 255, 255, 255);
}

void ui::ScrollPanel::PanelMouseWheelInside(int, int, int d)
{
	// One notch of d = 1 adds a speed of 2 towards the top. Losing 2% a tick, it falls below the
	// 0.5 cut-off after about 69 ticks.
	scrollVelocity -= 2.0f * d;
}

void ui::ScrollPanel::PanelMousePressed(int, int y, unsigned)
{
	pageDirection = kPageUnresolved;
	if (overThumb)
	{
		// The drag is measured from this offset and pressY, not from the previous move, so
		// rounding does not build up.
		dragging = true;
		dragStart = (int)scrollOffset;
	}
	pressY = y;
}

void ui::ScrollPanel::PanelMouseUp(int, int, unsigned)
{
	overTrack = false;
	dragging = false;
	pageDirection = 0;
}

void ui::ScrollPanel::PanelMouseMoved(int x, int y, int, int)
{
	if (maxScroll <= 0 || innerSize.y <= 0)
		return;
	// Pointer travel is enlarged by inner height over height: with 100 and 400, moving 10 down
	// scrolls 40.
	if (dragging)
	{
		// Leaving the panel to the left puts the content back where the drag began.
		if (x > 0)
			scrollOffset = (float)(int)(dragStart + (y - pressY) / (float)size.y * innerSize.y);
		else
			scrollOffset = (float)dragStart;
		viewOffset.y = -(int)scrollOffset;
	}
	if (x > size.x - barWidth && x < size.x)
	{
		float top = ThumbTop(), length = ThumbLength();
		if (y > top && y < top + length)
			overThumb = true;
		overTrack = true;
	}
	else
		overThumb = false;
}

void ui::ScrollPanel::PanelTick(float)
{
	if (std::fabs(scrollVelocity) < 0.5f)
		scrollVelocity = 0;
	// Worked out anew each tick, so content that grows or shrinks gets its limits without being
	// told.
	maxScroll = innerSize.y - size.y > 0 ? innerSize.y - size.y : 0;

	int wholeBefore = (int)scrollOffset;
	scrollOffset += scrollVelocity;
	scrollVelocity *= 0.98f;

	// A step that crossed a whole pixel stops at either end and moves the view; one that did
	// not only pins the view at an end and lets the velocity decay.
	if ((int)scrollOffset != wholeBefore)
	{
		if (scrollOffset < 0)
		{
			scrollOffset = 0;
			scrollVelocity = 0;
		}
		else if (scrollOffset > maxScroll)
		{
			scrollOffset = (float)maxScroll;
			scrollVelocity = 0;
		}
		viewOffset.y = -(int)scrollOffset;
	}
	else if (scrollOffset < 0)
	{
		scrollOffset = 0;
		scrollVelocity = 0;
		viewOffset.y = 0;
	}
	else if (scrollOffset > maxScroll)
	{
		scrollOffset = (float)maxScroll;
		viewOffset.y = -maxScroll;
	}

	// The bar slides in and out by a pixel a tick, and does not shrink during a drag that has left
	// the panel.
	if (mouseInside)
	{
		if (barWidth < kMaxBarWidth)
			barWidth++;
	}
	else if (barWidth > 0 && !dragging)
		barWidth--;

	if (overTrack && pageDirection != 0 && !dragging)
	{
		// The direction is decided again each tick from the moved thumb. A thumb of 25 scrolls 2.5
		// a tick; a step past an end is pulled back by the clamping in the next tick.
		float top = ThumbTop(), length = ThumbLength();
		if (top >= pressY)
			pageDirection = -1;
		else if (pressY >= top + length)
			pageDirection = 1;
		else
			pageDirection = 0;
		float step = pageDirection * length * 0.1f;
		scrollOffset += step;
		viewOffset.y = (int)(viewOffset.y - step);
	}
}
