// Window: children, focus, and the event dispatchers.
//
// [SECTION] Lifetime and children
// [SECTION] Tick and draw
// [SECTION] Pointer
// [SECTION] Keys
// [SECTION] Default hooks
#include "ui/Window.h"
#include <algorithm>
#include <cassert>
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"

//-----------------------------------------------------------------------------
// [SECTION] Lifetime and children
//-----------------------------------------------------------------------------

ui::Window::Window(Point position, Point size) :
	position(position),
	size(size),
	okayButton(nullptr),
	cancelButton(nullptr),
	focus(nullptr),
	stop(false),
	skipOwnHook(false),
	deletePending(false),
	dispatching(0)
{
}

ui::Window::~Window()
{
	assert(dispatching == 0 && "a window was deleted while one of its dispatches was running");
	if (deletePending)
		WindowManager::Ref().CancelDelete(this);
	// A window deleted while on the stack (a component's open menu going with its component)
	// leaves it quietly.
	WindowManager::Ref().Forget(this);
	// Children clear the focus from their destructors, so it never points at a deleted one.
	while (!children.empty())
		children.pop_back();
	focus = nullptr;
}

void ui::Window::AddComponent(Component* component)
{
	if (!component || component->parentWindow)
		return;
	component->parentWindow = this;
	children.emplace_back(component);

	Point pointer = WindowManager::Ref().GetMousePosition();
	Point corner = position + component->position;
	Point far = corner + component->size;
	if (pointer.x > corner.x && pointer.y > corner.y && pointer.x < far.x && pointer.y < far.y)
		component->OnMouseEnter(pointer.x - corner.x, pointer.y - corner.y);
}

void ui::Window::RemoveComponent(Component* component)
{
	auto found = std::find_if(children.begin(), children.end(),
		[component](const std::unique_ptr<Component>& child) { return child.get() == component; });
	if (found == children.end())
		return;
	stop = true;
	if (focus == component)
		focus = nullptr;
	found->release();
	children.erase(found);
	// Without a window it can be added again, to this window or another.
	component->parentWindow = nullptr;
}

void ui::Window::DeleteLater()
{
	stop = true;
	skipOwnHook = true;
	if (!deletePending)
	{
		deletePending = true;
		WindowManager::Ref().ScheduleDelete(this);
	}
}

void ui::Window::StopDispatch()
{
	stop = true;
	skipOwnHook = true;
}

void ui::Window::BeginDispatch()
{
	// A window on its way out stays stopped.
	stop = deletePending;
	skipOwnHook = deletePending;
}

ui::Component* ui::Window::ChildAt(Point local)
{
	for (int i = (int)children.size() - 1; i >= 0 && !stop; i--)
	{
		Component* child = children[i].get();
		if (child->IsUsable() && child->Contains(local.x - child->position.x, local.y - child->position.y))
			return child;
	}
	return nullptr;
}

//-----------------------------------------------------------------------------
// [SECTION] Tick and draw
//-----------------------------------------------------------------------------

void ui::Window::DispatchInitialized()
{
	OnInitialized();
}

void ui::Window::DispatchExit()
{
	OnExit();
}

void ui::Window::DispatchFocus()
{
	OnFocus();
}

void ui::Window::DispatchBlur()
{
	OnBlur();
}

void ui::Window::DispatchTick(float dt)
{
	BeginDispatch();
	// Hover: the top-most unlocked child under the pointer; visibility plays no part here.
	Point pointer = WindowManager::Ref().GetMousePosition();
	for (int i = (int)children.size() - 1; i >= 0 && !stop; i--)
	{
		Component* child = children[i].get();
		Point own = pointer - position - child->position;
		if (!child->locked && child->Contains(own.x, own.y))
		{
			child->OnMouseHover(own.x, own.y);
			break;
		}
	}
	for (size_t i = 0; i < children.size() && !stop; i++)
		children[i]->Tick(dt);
	stop = deletePending;
	skipOwnHook = deletePending;
	OnTick(dt);
}

void ui::Window::DispatchDraw()
{
	BeginDispatch();
	OnDraw();
	for (size_t i = 0; i < children.size() && !stop; i++)
	{
		Component* child = children[i].get();
		if (child->visible)
			child->Draw(position + child->position);
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Pointer
//-----------------------------------------------------------------------------

void ui::Window::DispatchMouseMove(int x, int y, int dx, int dy)
{
	BeginDispatch();
	Point local = Point(x, y) - position;
	for (int i = (int)children.size() - 1; i >= 0 && !stop; i--)
	{
		Component* child = children[i].get();
		if (!child->IsUsable())
			continue;
		Point own = local - child->position;
		child->OnMouseMoved(own.x, own.y, dx, dy);
		if (stop)
			break;
		child->HearPointerCrossing(own.x, own.y, dx, dy);
	}
	if (!skipOwnHook)
		OnMouseMove(x, y, dx, dy);
}

void ui::Window::DispatchMouseDown(int x, int y, unsigned button)
{
	BeginDispatch();
	Point local = Point(x, y) - position;
	Component* hit = ChildAt(local);
	focus = hit;
	if (hit)
		hit->OnMousePressed(local.x - hit->position.x, local.y - hit->position.y, button);
	for (int i = (int)children.size() - 1; i >= 0 && !stop; i--)
		if (children[i]->IsUsable())
			children[i]->OnMouseDown(local.x, local.y, button);
	if (!skipOwnHook)
		OnMouseDown(x, y, button);
	// The edge lines themselves count as inside. A window that already closed itself is not
	// asked again.
	bool outside = x < position.x || y < position.y || x > position.x + size.x || y > position.y + size.y;
	if (!hit && outside && !deletePending)
		OnTryExit(ExitPressOutside);
}

void ui::Window::DispatchMouseUp(int x, int y, unsigned button)
{
	BeginDispatch();
	Point local = Point(x, y) - position;
	if (Component* hit = ChildAt(local))
		hit->OnMouseReleased(local.x - hit->position.x, local.y - hit->position.y, button);
	for (int i = (int)children.size() - 1; i >= 0 && !stop; i--)
		if (children[i]->IsUsable())
			children[i]->OnMouseUp(local.x, local.y, button);
	if (!skipOwnHook)
		OnMouseUp(x, y, button);
}

void ui::Window::DispatchMouseWheel(int x, int y, int d)
{
	BeginDispatch();
	Point local = Point(x, y) - position;
	// The top-most child under the point, usable or not: a hidden or locked child hides the
	// ones beneath it from the wheel.
	for (int i = (int)children.size() - 1; i >= 0 && !stop; i--)
	{
		Component* child = children[i].get();
		Point own = local - child->position;
		if (child->Contains(own.x, own.y))
		{
			if (child->IsUsable())
				child->OnMouseWheelInside(own.x, own.y, d);
			break;
		}
	}
	for (int i = (int)children.size() - 1; i >= 0 && !stop; i--)
	{
		Component* child = children[i].get();
		if (child->IsUsable())
			child->OnMouseWheel(local.x - child->position.x, local.y - child->position.y, d);
	}
	if (!skipOwnHook)
		OnMouseWheel(x, y, d);
}

//-----------------------------------------------------------------------------
// [SECTION] Keys
//-----------------------------------------------------------------------------

void ui::Window::DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	BeginDispatch();
	if (focus && focus->IsUsable())
		focus->OnKeyPress(key, character, shift, ctrl, alt);
	if (!skipOwnHook)
		OnKeyPress(key, character, shift, ctrl, alt);
	// These run even when the own hook was skipped, but not for a window that closed itself.
	if (deletePending)
		return;
	if (key == KeyEscape)
		OnTryExit(ExitEscapeKey);
	else if (key == KeyReturn || key == KeyKeypadEnter)
		OnTryOkay(0);
}

void ui::Window::DispatchKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	BeginDispatch();
	if (focus && focus->IsUsable())
		focus->OnKeyRelease(key, character, shift, ctrl, alt);
	if (!skipOwnHook)
		OnKeyRelease(key, character, shift, ctrl, alt);
}

//-----------------------------------------------------------------------------
// [SECTION] Default hooks
//-----------------------------------------------------------------------------

void ui::Window::ShowToolTip(Component*, Point, const std::string&) {}
void ui::Window::OnInitialized() {}
void ui::Window::OnExit() {}
void ui::Window::OnTick(float) {}
void ui::Window::OnDraw() {}
void ui::Window::OnFocus() {}
void ui::Window::OnBlur() {}

void ui::Window::OnTryExit(ExitCause cause)
{
	if (cancelButton && cause == ExitEscapeKey)
		cancelButton->DoAction();
}

void ui::Window::OnTryOkay(int)
{
	if (okayButton)
		okayButton->DoAction();
}

void ui::Window::OnMouseMove(int, int, int, int) {}
void ui::Window::OnMouseDown(int, int, unsigned) {}
void ui::Window::OnMouseUp(int, int, unsigned) {}
void ui::Window::OnMouseWheel(int, int, int) {}
void ui::Window::OnKeyPress(int, uint16_t, bool, bool, bool) {}
void ui::Window::OnKeyRelease(int, uint16_t, bool, bool, bool) {}
