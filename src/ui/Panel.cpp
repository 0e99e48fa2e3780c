// Panel: owned children drawn into an off-screen picture, and the routing of every component
// event to them.
#include "ui/Panel.h"
#include <algorithm>
#include <cstring>
#include "graphics/Graphics.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

// The picture has the raster's dimensions whatever the panel's size, so a later change of size
// needs no new allocation.
ui::Panel::Panel(Point position, Point size) :
	Component(position, size),
	innerSize(size),
	viewOffset(0, 0),
	picture((size_t)WINDOWW * WINDOWH, 0),
	mouseInside(false)
{
}

// Children go from the last to the first, while the panel's other members still exist.
ui::Panel::~Panel()
{
	while (!children.empty())
		children.pop_back();
}

// SetParent does the move between lists. The window is copied once, at this moment, so a panel
// that has no window yet hands its child null.
void ui::Panel::AddChild(Component* child)
{
	child->SetParent(this);
	child->SetParentWindow(GetParentWindow());
}

// A component that is not in the list is left untouched. After the call the caller owns the child.
void ui::Panel::RemoveChild(Component* child)
{
	auto found = std::find_if(children.begin(), children.end(),
		[child](const std::unique_ptr<Component>& c) { return c.get() == child; });
	if (found == children.end())
		return;
	if (child->GetParentWindow() && child->GetParentWindow()->HasFocus(child))
		child->GetParentWindow()->SetFocus(nullptr);
	// The unique_ptr must let go of the child before the erase, which would otherwise delete it.
	found->release();
	children.erase(found);
	child->parentPanel = nullptr;
}

// Searches backwards because later children are drawn over earlier ones, so the topmost wins where
// they overlap. With a view offset of (0, -30) and a child at (10, 50), the point (15, 25) becomes
// the child's own (5, 5).
ui::Component* ui::Panel::ChildAt(int x, int y) const
{
	for (int i = (int)children.size() - 1; i >= 0; i--)
	{
		Component* child = children[i].get();
		Point own = ChildPoint(child, x, y);
		if (!child->IsLocked() && child->Contains(own.x, own.y))
			return child;
	}
	return nullptr;
}

void ui::Panel::Tick(float dt)
{
	PanelTick(dt);
	// Looping by index and reading the size again each time keeps this valid when a tick adds a
	// child; the new one is then ticked in the same pass.
	for (size_t i = 0; i < children.size(); i++)
		children[i]->Tick(dt);
}

void ui::Panel::Draw(const Point& screenPos)
{
	Graphics* raster = WindowManager::Ref().GetGraphics();
	if (!raster)
		return;
	PanelDraw(screenPos);
	{
		// Drawing goes into the picture only while target lives. The inner braces end that before
		// the copy below, which writes to the raster's own pixels.
		Graphics::DrawInto target(*raster, picture.data());
		std::fill(picture.begin(), picture.end(), 0);
		for (size_t i = 0; i < children.size(); i++)
		{
			Component* child = children[i].get();
			// Positions here count from the picture's corner, not from the screen. A child wholly
			// outside the canvas is skipped: at y 5 with height 16 and a view offset of -30, its
			// lower edge is -9.
			Point at = viewOffset + child->GetPosition();
			Point far = at + child->GetSize();
			if (child->IsVisible() && far.x > 0 && far.y > 0 && at.x < WINDOWW && at.y < WINDOWH)
				child->Draw(at);
		}
	}

	// The panel's block of the picture, row by row, clipped to the raster.
	int left = std::max(screenPos.x, 0), right = std::min(screenPos.x + size.x, WINDOWW);
	int top = std::max(screenPos.y, 0), bottom = std::min(screenPos.y + size.y, WINDOWH);
	// A negative width would turn into a huge size_t in the memcpy. An empty height needs no test,
	// as the loop then runs zero times.
	if (left >= right)
		return;
	for (int y = top; y < bottom; y++)
	{
		// The picture's corner matches screenPos, so what is cut off at the left is skipped in the
		// source too. With screenPos.x -20 and a width of 100, raster columns 0 to 79 come from
		// picture columns 20 to 99.
		const unsigned int* from = picture.data() + (size_t)(y - screenPos.y) * WINDOWW + (left - screenPos.x);
		memcpy(raster->pixels + (size_t)y * WINDOWW + left, from, (size_t)(right - left) * sizeof(unsigned int));
	}
}

void ui::Panel::OnMouseHover(int x, int y)
{
	if (Component* child = ChildAt(x, y))
	{
		Point own = ChildPoint(child, x, y);
		child->OnMouseHover(own.x, own.y);
	}
	PanelMouseHover(x, y);
}

// Unlocked children hear the move even when the pointer is outside them, each in its own
// coordinates.
void ui::Panel::OnMouseMoved(int x, int y, int dx, int dy)
{
	PanelMouseMoved(x, y, dx, dy);
	for (size_t i = 0; i < children.size(); i++)
	{
		Component* child = children[i].get();
		if (child->IsLocked())
			continue;
		Point own = ChildPoint(child, x, y);
		child->OnMouseMoved(own.x, own.y, dx, dy);
	}
}

void ui::Panel::OnMouseMovedInside(int x, int y, int dx, int dy)
{
	mouseInside = true;
	for (size_t i = 0; i < children.size(); i++)
	{
		Component* child = children[i].get();
		if (child->IsLocked())
			continue;
		Point own = ChildPoint(child, x, y);
		// Not limited to the child under the pointer, so one that the pointer has just left is
		// told as well.
		child->HearPointerCrossing(own.x, own.y, dx, dy);
	}
	PanelMouseMovedInside(x, y, dx, dy);
}

void ui::Panel::OnMouseEnter(int x, int y)
{
	mouseInside = true;
	PanelMouseEnter(x, y);
}

void ui::Panel::OnMouseLeave(int x, int y)
{
	mouseInside = false;
	PanelMouseLeave(x, y);
}

// Goes to each unlocked child with x and y unchanged, wherever the pointer is.
void ui::Panel::OnMouseDown(int x, int y, unsigned button)
{
	PanelMouseDown(x, y, button);
	for (size_t i = 0; i < children.size(); i++)
		if (!children[i]->IsLocked())
			children[i]->OnMouseDown(x, y, button);
}

void ui::Panel::OnMouseUp(int x, int y, unsigned button)
{
	PanelMouseUp(x, y, button);
	for (size_t i = 0; i < children.size(); i++)
		if (!children[i]->IsLocked())
			children[i]->OnMouseUp(x, y, button);
}

void ui::Panel::OnMousePressed(int x, int y, unsigned button)
{
	Window* window = GetParentWindow();
	if (Component* child = ChildAt(x, y))
	{
		// The focus moves before the child handles the press, so a focus change made by its
		// handler stands. When no child is hit the order is reversed: the panel's hook runs first,
		// then the panel takes the focus.
		if (window)
			window->SetFocus(child);
		Point own = ChildPoint(child, x, y);
		child->OnMousePressed(own.x, own.y, button);
		return;
	}
	PanelMousePressed(x, y, button);
	if (window)
		window->SetFocus(this);
}

// The receiver is the child under the pointer now, which need not be the one that was pressed.
void ui::Panel::OnMouseReleased(int x, int y, unsigned button)
{
	if (Component* child = ChildAt(x, y))
	{
		Point own = ChildPoint(child, x, y);
		child->OnMouseReleased(own.x, own.y, button);
		return;
	}
	PanelMouseReleased(x, y, button);
}

void ui::Panel::OnMouseWheel(int x, int y, int d)
{
	// The hook runs before the children's points are computed, so if it changes viewOffset they
	// get points for the new offset.
	PanelMouseWheel(x, y, d);
	for (size_t i = 0; i < children.size(); i++)
	{
		Component* child = children[i].get();
		if (child->IsLocked())
			continue;
		Point own = ChildPoint(child, x, y);
		child->OnMouseWheel(own.x, own.y, d);
	}
}

void ui::Panel::OnMouseWheelInside(int x, int y, int d)
{
	// The child is looked up after the hook, so a scroll done there decides which child receives
	// the wheel.
	PanelMouseWheelInside(x, y, d);
	if (Component* child = ChildAt(x, y))
	{
		Point own = ChildPoint(child, x, y);
		child->OnMouseWheelInside(own.x, own.y, d);
	}
}

// A focused child of a panel hears its keys from the window directly.
void ui::Panel::OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	PanelKeyPress(key, character, shift, ctrl, alt);
}

void ui::Panel::OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	PanelKeyRelease(key, character, shift, ctrl, alt);
}

void ui::Panel::PanelTick(float) {}
void ui::Panel::PanelDraw(const Point&) {}
void ui::Panel::PanelMouseHover(int, int) {}
void ui::Panel::PanelMouseMoved(int, int, int, int) {}
void ui::Panel::PanelMouseMovedInside(int, int, int, int) {}
void ui::Panel::PanelMouseEnter(int, int) {}
void ui::Panel::PanelMouseLeave(int, int) {}
void ui::Panel::PanelMouseDown(int, int, unsigned) {}
void ui::Panel::PanelMouseUp(int, int, unsigned) {}
void ui::Panel::PanelMousePressed(int, int, unsigned) {}
void ui::Panel::PanelMouseReleased(int, int, unsigned) {}
void ui::Panel::PanelMouseWheel(int, int, int) {}
void ui::Panel::PanelMouseWheelInside(int, int, int) {}
void ui::Panel::PanelKeyPress(int, uint16_t, bool, bool, bool) {}
void ui::Panel::PanelKeyRelease(int, uint16_t, bool, bool, bool) {}
