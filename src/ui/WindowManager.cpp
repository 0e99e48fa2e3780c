// WindowManager: the window stack, the per-frame steps, input forwarding and deferred deletion.
//
// [SECTION] Lifetime
// [SECTION] Deliveries and deferred deletion
// [SECTION] Window stack
// [SECTION] Per frame
// [SECTION] Input
#include "ui/WindowManager.h"
#include <algorithm>
#include <cassert>
#include <cstring>
#include "graphics/Graphics.h"
#include "ui/Clock.h"
#include "ui/Input.h"
#include "ui/Window.h"

//-----------------------------------------------------------------------------
// [SECTION] Lifetime
//-----------------------------------------------------------------------------

ui::WindowManager& ui::WindowManager::Ref()
{
	static WindowManager instance;
	return instance;
}

ui::WindowManager::WindowManager() :
	frameRateCap(60),
	graphics(nullptr),
	scale(1),
	fullscreen(false),
	dt(1),
	measuredRate(60),
	current(nullptr),
	fade(1),
	running(false),
	interrupted(false),
	fastQuit(true),
	lastTick(0),
	heldButtons(0),
	screenWidth(WINDOWW),
	screenHeight(WINDOWH),
	maxWidth(0),
	maxHeight(0),
	eventDepth(0)
{
}

ui::WindowManager::~WindowManager()
{
	DeleteAll();
}

void ui::WindowManager::DeleteAll()
{
	std::vector<Window*> open = windows;
	if (current)
		open.push_back(current);
	windows.clear();
	current = nullptr;
	std::vector<PendingDelete> pending;
	pending.swap(pendingDeletes);
	for (const PendingDelete& p : pending)
		if (std::find(open.begin(), open.end(), p.window) == open.end())
			delete p.window;
	// Owned windows are sorted out first: deleting their owners deletes them.
	open.erase(std::remove_if(open.begin(), open.end(), [](Window* w) { return w->IsDeletedByOwner(); }), open.end());
	for (Window* window : open)
		delete window;
	savedPicture.reset();
	pictures.clear();
	pointers.clear();
}

void ui::WindowManager::Start(int width, int height)
{
	screenWidth = width;
	screenHeight = height;
	running = true;
}

void ui::WindowManager::Quit()
{
	running = false;
}

void ui::WindowManager::SetFrameRate(float fps)
{
	measuredRate = fps;
	dt = frameRateCap > 2 ? 60 / fps : 1;
}

void ui::WindowManager::SetMaxSize(int width, int height)
{
	maxWidth = width;
	maxHeight = height;
}

//-----------------------------------------------------------------------------
// [SECTION] Deliveries and deferred deletion
//-----------------------------------------------------------------------------
//
// A window closed with DeleteLater is deleted by the manager, never by its own dispatcher, so
// a subclass's dispatcher that goes on after calling the base one stays safe. Each pending
// window remembers how deeply manager events were nested when it was closed; when an event
// at that depth or an outer one ends, the window is deleted, unless a dispatch of it is still
// on the call stack (a nested frame loop run from inside it), in which case an outer event's
// end deletes it. Closed outside any event, it goes at the end of the next event or tick.

// One call into a window: it counts as being dispatched while the object lives.
class ui::WindowManager::Delivery
{
public:
	explicit Delivery(Window* window) : window(window) { window->dispatching++; }
	~Delivery() { window->dispatching--; }
	Delivery(const Delivery&) = delete;
	Delivery& operator=(const Delivery&) = delete;

private:
	Window* window;
};

// One entry of the manager (an input event, a tick, a draw): closed windows that nothing uses
// any more are deleted as it ends.
class ui::WindowManager::EventScope
{
public:
	explicit EventScope(WindowManager& manager) : manager(manager) { manager.eventDepth++; }
	~EventScope()
	{
		manager.DeletePending();
		manager.eventDepth--;
	}
	EventScope(const EventScope&) = delete;
	EventScope& operator=(const EventScope&) = delete;

private:
	WindowManager& manager;
};

void ui::WindowManager::ScheduleDelete(Window* window)
{
	for (const PendingDelete& p : pendingDeletes)
		if (p.window == window)
			return;
	pendingDeletes.push_back({ window, std::max(eventDepth, 1) });
}

void ui::WindowManager::CancelDelete(Window* window)
{
	pendingDeletes.erase(std::remove_if(pendingDeletes.begin(), pendingDeletes.end(),
		[window](const PendingDelete& p) { return p.window == window; }), pendingDeletes.end());
}

void ui::WindowManager::Forget(Window* window)
{
	if (window == current)
	{
		// A pop without the focus and pointer deliveries: the window under it may itself be
		// half torn down.
		savedPicture.reset();
		current = nullptr;
		if (!windows.empty())
		{
			if (!pictures.empty())
			{
				savedPicture = std::move(pictures.back());
				pictures.pop_back();
			}
			current = windows.back();
			windows.pop_back();
			pointers.pop_back();
		}
		return;
	}
	auto found = std::find(windows.begin(), windows.end(), window);
	if (found == windows.end())
		return;
	// pictures[j] lies under windows[j + 1] and savedPicture under the top window; the window
	// above the removed one keeps a picture that still shows it until the screen is redrawn.
	const size_t k = (size_t)(found - windows.begin());
	if (k > 0)
		pictures.erase(pictures.begin() + (k - 1));
	else if (!pictures.empty())
		pictures.erase(pictures.begin());
	else
		savedPicture.reset();
	windows.erase(found);
	pointers.erase(pointers.begin() + k);
}

void ui::WindowManager::DeletePending()
{
	size_t i = 0;
	while (i < pendingDeletes.size())
	{
		PendingDelete p = pendingDeletes[i];
		if (p.depth < eventDepth || p.window->dispatching > 0)
		{
			i++;
			continue;
		}
		assert(p.window != current && std::find(windows.begin(), windows.end(), p.window) == windows.end() &&
			"DeleteLater on a window still on the stack: pop it first");
		pendingDeletes.erase(pendingDeletes.begin() + i);
		delete p.window;
		// Its destructor may have closed or deleted others: look again from the start.
		i = 0;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Window stack
//-----------------------------------------------------------------------------

ui::WindowManager::Picture ui::WindowManager::CopyRaster() const
{
	// Pictures are in the raster's own size, whatever the screen size says.
	const size_t count = (size_t)WINDOWW * WINDOWH;
	Picture picture(new unsigned int[count]());
	if (graphics)
		memcpy(picture.get(), graphics->pixels, count * sizeof(unsigned int));
	return picture;
}

void ui::WindowManager::PushWindow(Window* window)
{
	fade = 0;
	if (window->position.x == -1)
		window->position.x = (screenWidth - window->size.x) / 2;
	if (window->position.y == -1)
		window->position.y = (screenHeight - window->size.y) / 2;
	if (current)
	{
		if (savedPicture)
			pictures.push_back(std::move(savedPicture));
		savedPicture = CopyRaster();
		windows.push_back(current);
		pointers.push_back(mouse);
		Delivery delivery(current);
		current->DispatchBlur();
	}
	// The new window gets no focus or initialisation call.
	current = window;
}

bool ui::WindowManager::IsOnStack(const Window* window) const
{
	return window && (window == current || std::find(windows.begin(), windows.end(), window) != windows.end());
}

int ui::WindowManager::PopWindow()
{
	if (windows.empty())
	{
		current = nullptr;
		savedPicture.reset();
		return 1;
	}
	savedPicture.reset();
	if (!pictures.empty())
	{
		savedPicture = std::move(pictures.back());
		pictures.pop_back();
	}
	current = windows.back();
	windows.pop_back();
	Delivery delivery(current);
	current->DispatchFocus();

	// The uncovered window hears the pointer's travel since it was covered, so widgets under
	// the pointer see it enter or leave.
	Point covered = pointers.back();
	pointers.pop_back();
	previousMouse = covered;
	current->DispatchMouseMove(mouse.x, mouse.y, mouse.x - covered.x, mouse.y - covered.y);
	previousMouse = mouse;
	return 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Per frame
//-----------------------------------------------------------------------------

void ui::WindowManager::Tick()
{
	EventScope scope(*this);
	if (current)
	{
		Delivery delivery(current);
		current->DispatchTick(dt);
	}
	lastTick = Now();

	// The picture under a new window darkens over its first twenty ticks, then stays.
	if (fade < 1)
	{
		if (savedPicture && graphics)
		{
			Graphics::DrawInto target(*graphics, savedPicture.get());
			graphics->FillRect(0, 0, WINDOWW, WINDOWH, 0, 0, 0, 5);
		}
		fade += 0.05f;
	}
}

void ui::WindowManager::Draw()
{
	EventScope scope(*this);
	if (graphics)
	{
		graphics->Clear();
		bool coversScreen = current && current->position == Point(0, 0) &&
			current->size == Point(screenWidth, screenHeight);
		if (savedPicture && !coversScreen)
			memcpy(graphics->pixels, savedPicture.get(), (size_t)WINDOWW * WINDOWH * sizeof(unsigned int));
	}
	if (current)
	{
		Delivery delivery(current);
		current->DispatchDraw();
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Input
//-----------------------------------------------------------------------------

void ui::WindowManager::KeyPressed(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	EventScope scope(*this);
	if (!current)
		return;
	Delivery delivery(current);
	current->DispatchKeyPress(key, character, shift, ctrl, alt);
}

void ui::WindowManager::KeyReleased(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	EventScope scope(*this);
	if (!current)
		return;
	Delivery delivery(current);
	current->DispatchKeyRelease(key, character, shift, ctrl, alt);
}

void ui::WindowManager::KeyPressed(int key, uint16_t character, unsigned modifiers)
{
	KeyPressed(key, character, (modifiers & ModShift) != 0, (modifiers & ModCtrl) != 0, (modifiers & ModAlt) != 0);
}

void ui::WindowManager::KeyReleased(int key, uint16_t character, unsigned modifiers)
{
	KeyReleased(key, character, (modifiers & ModShift) != 0, (modifiers & ModCtrl) != 0, (modifiers & ModAlt) != 0);
}

namespace
{
	// One bit per button, so releasing one button never clears another's.
	unsigned ButtonBit(unsigned button)
	{
		return button >= 1 && button <= 32 ? 1u << (button - 1) : 0;
	}
}

void ui::WindowManager::MouseButtonDown(int x, int y, unsigned button)
{
	EventScope scope(*this);
	if (!current)
		return;
	heldButtons |= ButtonBit(button);
	Delivery delivery(current);
	current->DispatchMouseDown(x, y, button);
}

void ui::WindowManager::MouseButtonUp(int x, int y, unsigned button)
{
	EventScope scope(*this);
	if (!current)
		return;
	heldButtons &= ~ButtonBit(button);
	Delivery delivery(current);
	current->DispatchMouseUp(x, y, button);
}

void ui::WindowManager::MouseMoved(int x, int y)
{
	EventScope scope(*this);
	if (!current)
		return;
	mouse = Point(x, y);
	Point from = previousMouse;
	{
		Delivery delivery(current);
		current->DispatchMouseMove(x, y, x - from.x, y - from.y);
	}
	previousMouse = Point(x, y);
}

void ui::WindowManager::MouseWheel(int x, int y, int d)
{
	EventScope scope(*this);
	if (!current)
		return;
	Delivery delivery(current);
	current->DispatchMouseWheel(x, y, d);
}
