// The base of every widget: a rectangle inside a window or a panel that receives the events
// its container routes to it, draws itself through the window raster and may own a context
// menu. Subclasses and the script bindings derive from it, so the virtual operations keep
// this order and these signatures.
//
// Coordinates called "own" are relative to the component's top-left corner; "window-local"
// ones are relative to the parent window's corner.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "ui/ComponentStyle.h"
#include "ui/Point.h"

namespace ui
{
	class ContextMenu;
	class Panel;
	class Window;

	class Component
	{
	public:
		// No window, no panel, the default style, unlocked and visible.
		Component(Point position, Point size);
		virtual ~Component();
		Component(const Component&) = delete;
		Component& operator=(const Component&) = delete;

		// Sets the text position, text size and icon position for a display text laid out by
		// the style's alignment and margins.
		virtual void PlaceText(const std::string& displayText);
		virtual void OnContextMenuItem(int item);          // an entry of this component's menu was chosen
		virtual void Tick(float dt);
		virtual void Draw(const Point& screenPos);         // default: marks the component laid out
		virtual void OnMouseHover(int x, int y);           // once per tick while the pointer is over it; own
		virtual void OnMouseMoved(int x, int y, int dx, int dy); // every pointer move; own
		virtual void OnMouseMovedInside(int x, int y, int dx, int dy);
		virtual void OnMouseEnter(int x, int y);
		virtual void OnMouseLeave(int x, int y);
		virtual void OnMouseDown(int x, int y, unsigned button);     // every press in the window; window-local
		virtual void OnMouseUp(int x, int y, unsigned button);       // every release; window-local
		virtual void OnMousePressed(int x, int y, unsigned button);  // a press on this component; own
		virtual void OnMouseReleased(int x, int y, unsigned button); // a release on this component; own
		virtual void OnMouseWheel(int x, int y, int d);              // every wheel step; own
		virtual void OnMouseWheelInside(int x, int y, int d);        // a wheel step over this component
		virtual void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt); // only while focused
		virtual void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt);

		// The parent window's position, plus (inside a panel) the panel's screen position and
		// view offset, plus this component's position.
		Point GetScreenPos() const;

		Window* GetParentWindow() const { return parentWindow; }
		void SetParentWindow(Window* window) { parentWindow = window; }

		// Moves the component into a panel (out of its window's or another panel's list) or,
		// with null, out of its panel back into its window. Nothing is deleted.
		void SetParent(Panel* panel);
		Panel* GetParent() const { return parentPanel; }

		// True when the component has a window and is that window's focused component.
		bool HasFocus() const;

		Point GetPosition() const { return position; }
		void SetPosition(Point p) { position = p; }
		Point GetSize() const { return size; }
		void SetSize(Point s) { size = s; }
		// A locked component gets no hover, clicks, moves, wheel or keys; it still ticks and draws.
		bool IsLocked() const { return locked; }
		void SetLocked(bool value) { locked = value; }
		// An invisible component is not drawn and gets no clicks, moves, wheel or keys (hover
		// still reaches it).
		bool IsVisible() const { return visible; }
		void SetVisible(bool value) { visible = value; }
		// Not locked and visible: what the window's dispatchers route input to.
		bool IsUsable() const { return !locked && visible; }

		ComponentStyle& Style() { return style; }
		const ComponentStyle& Style() const { return style; }

		// Where PlaceText put the text and icon (own coordinates) and the measured text size.
		Point GetTextPosition() const { return textPosition; }
		Point GetTextSize() const { return textSize; }
		Point GetIconPosition() const { return iconPosition; }

		// The component owns its menu. It is held through shared_ptr only for its deleter, so
		// this header needs no definition of ContextMenu; nothing else shares it.
		ContextMenu* GetContextMenu() const { return contextMenu.get(); }
		void SetContextMenu(std::shared_ptr<ContextMenu> menu);

		// For a pointer move to an own point: OnMouseMovedInside while the point is inside, with
		// OnMouseEnter when the previous point was outside; OnMouseLeave when the move left.
		void HearPointerCrossing(int x, int y, int dx, int dy);

		// True when the own point lies in the rectangle (left and top edges in, right and
		// bottom out).
		bool Contains(int x, int y) const
		{
			return x >= 0 && y >= 0 && x < size.x && y < size.y;
		}

	protected:
		Window* parentWindow;  // none until added to a window
		Panel* parentPanel;    // none unless it lives inside a panel
		bool laidOut;          // lazily laid-out widgets do it on their first Draw
		Point textPosition;    // own coordinates
		Point textSize;
		Point iconPosition;    // own coordinates
		std::shared_ptr<ContextMenu> contextMenu;
		Point position;        // relative to the window, or to the panel's content
		Point size;
		bool locked;
		bool visible;
		ComponentStyle style;

		friend class Panel;
		friend class Window;
	};
}
