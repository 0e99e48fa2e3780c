// A panel with a vertical scroll bar: wheel scrolling with momentum, dragging the thumb, and
// paging by holding the pointer on the track.
//
// Bar geometry, with h the panel height and H the inner height (floats): the thumb is
// L = h / H * h long and starts T = offset / maximum * (h - L) from the top (0 while the
// content is not scrolled up). The bar is bar-width pixels wide at the right edge.
//
// Holding the pointer on the track, per tick:
//   press on no child over the track -> page direction 100 (pressed, not yet resolved)
//   tick: thumb below the press point -> -1, above it -> +1, covering it -> 0 (stops for good)
//   the offset moves by direction * L / 10; releasing the button stops at once.
#pragma once
#include "ui/Panel.h"

namespace ui
{
	class ScrollPanel : public Panel
	{
	public:
		ScrollPanel(Point position, Point size);

		void Draw(const Point& screenPos) override;
		void PanelTick(float dt) override;
		void PanelMouseMoved(int x, int y, int dx, int dy) override;
		void PanelMouseUp(int x, int y, unsigned button) override;
		void PanelMousePressed(int x, int y, unsigned button) override;
		void PanelMouseWheelInside(int x, int y, int d) override;

		// -1 at the top (view offset 0), 1 at the bottom (view offset -maximum), else 0.
		int GetScrollLimit() const;
		// Sets the vertical view offset and the scroll offset to the value (0: the top); the
		// next tick clamps a value past the end to the end.
		void SetScrollPosition(int position);

		float GetScrollOffset() const { return scrollOffset; }
		float GetScrollVelocity() const { return scrollVelocity; }
		int GetMaxScroll() const { return maxScroll; }
		int GetBarWidth() const { return barWidth; }

	private:
		float ThumbLength() const;
		float ThumbTop() const;

		int barWidth;         // 0-6 pixels; grows while the pointer is inside
		int maxScroll;        // inner height - height, never below 0
		float scrollOffset;   // how far the content is scrolled (0 at the top)
		float scrollVelocity; // pixels per tick
		bool overThumb;
		bool overTrack;
		bool dragging;
		int dragStart;        // the scroll offset when the drag began
		int pressY;           // panel-relative y of the last press that hit no child
		int pageDirection;    // 0 idle, 100 pressed and unresolved, -1 up, 1 down
	};
}
