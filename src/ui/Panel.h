// A component that holds components of its own, displaced by a view offset and clipped to the
// panel's rectangle: the building block of the scrolling lists. Children are drawn into an
// off-screen picture of the raster's size, cleared every draw, so the panel's area is opaque.
//
// Coordinates reaching a panel are its own. A child's own point is the point minus the view
// offset minus the child's position; the child under a point is the last unlocked child whose
// displaced rectangle holds it. Panels test only the locked flag; invisible children are
// skipped only when drawing. Add the panel to its window before its children: a child takes
// the panel's window when it is added.
#pragma once
#include <memory>
#include <vector>
#include "ui/Component.h"

namespace ui
{
	class Panel : public Component
	{
	public:
		Panel(Point position, Point size);
		~Panel() override; // deletes the children

		// Takes ownership: the component leaves its window's (or another panel's) list, joins
		// this one and takes the panel's window; the panel deletes it with itself.
		void AddChild(Component* child);
		// Takes a child out without deleting it; the window's focus leaves it.
		void RemoveChild(Component* child);
		Component* GetChild(int index) const { return children[index].get(); }
		int GetChildCount() const { return (int)children.size(); }

		void Tick(float dt) override;
		void Draw(const Point& screenPos) override;
		void OnMouseHover(int x, int y) override;
		void OnMouseMoved(int x, int y, int dx, int dy) override;
		void OnMouseMovedInside(int x, int y, int dx, int dy) override;
		void OnMouseEnter(int x, int y) override;
		void OnMouseLeave(int x, int y) override;
		void OnMouseDown(int x, int y, unsigned button) override;
		void OnMouseUp(int x, int y, unsigned button) override;
		void OnMousePressed(int x, int y, unsigned button) override;
		void OnMouseReleased(int x, int y, unsigned button) override;
		void OnMouseWheel(int x, int y, int d) override;
		void OnMouseWheelInside(int x, int y, int d) override;
		void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
		void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

		// Hooks the event handling above calls for the panel itself; empty by default.
		virtual void PanelTick(float dt);
		virtual void PanelDraw(const Point& screenPos); // into the raster, under the children
		virtual void PanelMouseHover(int x, int y);
		virtual void PanelMouseMoved(int x, int y, int dx, int dy);
		virtual void PanelMouseMovedInside(int x, int y, int dx, int dy);
		virtual void PanelMouseEnter(int x, int y);
		virtual void PanelMouseLeave(int x, int y);
		virtual void PanelMouseDown(int x, int y, unsigned button);
		virtual void PanelMouseUp(int x, int y, unsigned button);
		virtual void PanelMousePressed(int x, int y, unsigned button);  // a press on no child
		virtual void PanelMouseReleased(int x, int y, unsigned button); // a release on no child
		virtual void PanelMouseWheel(int x, int y, int d);
		virtual void PanelMouseWheelInside(int x, int y, int d);
		virtual void PanelKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt);
		virtual void PanelKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt);

		Point innerSize;  // the content's size; owners set it to their content's height
		Point viewOffset; // added to every child's position; a scroll panel keeps y at -scroll

		bool IsMouseInside() const { return mouseInside; }

	protected:
		// The unlocked child under an own point, or null.
		Component* ChildAt(int x, int y) const;
		Point ChildPoint(const Component* child, int x, int y) const
		{
			return Point(x, y) - viewOffset - child->GetPosition();
		}

		std::vector<unsigned int> picture;                 // WINDOWW x WINDOWH, the children's canvas
		std::vector<std::unique_ptr<Component>> children;  // drawing order
		bool mouseInside;

		friend class Component;
	};
}
