// The toolkit's engine: one process-wide object holding the stack of open windows. It hands
// every input event to the top window only, ticks and draws the top window once per frame,
// dims the picture of the screen under the top window, and carries the frame-timing values and
// run flags the frame loop obeys. Main thread only; nothing is locked.
//
// Windows are not owned while open: whoever closes one deletes it, normally PopWindow then
// Window::DeleteLater. At program exit the manager deletes whatever is still open.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "ui/Point.h"

class Graphics;

namespace ui
{
	class Window;

	class WindowManager
	{
	public:
		// The single instance, made on first use.
		static WindowManager& Ref();
		~WindowManager();
		WindowManager(const WindowManager&) = delete;
		WindowManager& operator=(const WindowManager&) = delete;

		// Run state -------------------------------------------------------------------------
		void Start(int width, int height); // records the screen size and sets running
		void Quit();                       // every frame loop, nested ones included, ends
		bool IsRunning() const { return running; }
		void Interrupt() { interrupted = true; } // ends the innermost frame loop
		void ClearInterrupt() { interrupted = false; }
		bool IsInterrupted() const { return interrupted; }
		bool GetFastQuit() const { return fastQuit; }
		void SetFastQuit(bool value) { fastQuit = value; }

		// Frame timing ----------------------------------------------------------------------
		// Stores the measured rate; dt becomes 60 / fps when the cap is above 2, else 1.
		void SetFrameRate(float fps);
		float GetFrameRate() const { return measuredRate; }
		float GetFrameRateCap() const { return frameRateCap; }
		void SetFrameRateCap(float fps) { frameRateCap = fps; }
		float GetDt() const { return dt; } // tick length in 1/60 s
		// The clock value at the end of the last Tick; the script guard also restarts it.
		uint64_t GetLastTick() const { return lastTick; }
		void SetLastTick(uint64_t ms) { lastTick = ms; }

		// Display ---------------------------------------------------------------------------
		Graphics* GetGraphics() const { return graphics; }
		void SetGraphics(Graphics* raster) { graphics = raster; }
		int GetScale() const { return scale; }
		void SetScale(int value) { scale = value; }
		bool IsFullscreen() const { return fullscreen; }
		void SetFullscreen(bool value) { fullscreen = value; }
		int GetScreenWidth() const { return screenWidth; }
		int GetScreenHeight() const { return screenHeight; }
		void SetMaxSize(int width, int height); // the desktop's size
		int GetMaxWidth() const { return maxWidth; }
		int GetMaxHeight() const { return maxHeight; }

		// Windows ---------------------------------------------------------------------------
		// Shows a window on top, centring a coordinate of -1; the covered window is blurred and
		// a picture of the screen is kept to draw under the new one.
		void PushWindow(Window* window);
		// Takes the top window off (without deleting it): 0 when a covered window became the
		// top (it is focused and hears the pointer's travel), 1 when nothing was covered.
		int PopWindow();
		Window* GetWindow() const { return current; } // the top window, or null
		// The top window or one covered by another; false once popped.
		bool IsOnStack(const Window* window) const;

		// Per frame -------------------------------------------------------------------------
		void Tick();
		void Draw();

		// Input: forwarded to the top window only; nothing happens without one. Coordinates
		// are raster pixels. Keys are SDL 1.2 key symbols (ui/Input.h).
		void KeyPressed(int key, uint16_t character, bool shift, bool ctrl, bool alt);
		void KeyReleased(int key, uint16_t character, bool shift, bool ctrl, bool alt);
		// The same with a modifier word of ui::Modifier bits.
		void KeyPressed(int key, uint16_t character, unsigned modifiers);
		void KeyReleased(int key, uint16_t character, unsigned modifiers);
		void MouseButtonDown(int x, int y, unsigned button);
		void MouseButtonUp(int x, int y, unsigned button);
		void MouseMoved(int x, int y);
		void MouseWheel(int x, int y, int d); // d: +1 up, -1 down

		Point GetMousePosition() const { return mouse; }
		// Moves the remembered pointer without an event (the next move's delta starts here).
		void SetMousePosition(Point position) { mouse = position; previousMouse = position; }
		// Bit 1 << (button - 1) for every pointer button held.
		unsigned GetHeldButtons() const { return heldButtons; }
		void SetHeldButtons(unsigned bits) { heldButtons = bits; }

		// Deferred deletion (Window::DeleteLater) ---------------------------------------------
		void ScheduleDelete(Window* window);
		void CancelDelete(Window* window); // a pending window deleted by other means
		// Takes a window that is being deleted off the stack without telling anyone, keeping the
		// stacks aligned; nothing happens when it is not on the stack.
		void Forget(Window* window);
		// Closes and deletes every open window and every pending one, as at exit; windows their
		// owner deletes are only taken off the stack.
		void DeleteAll();

	private:
		WindowManager();

		struct PendingDelete
		{
			Window* window;
			int depth; // the event nesting depth when it was asked for (at least 1)
		};
		class Delivery;
		class EventScope;

		using Picture = std::unique_ptr<unsigned int[]>;
		Picture CopyRaster() const;
		void DeletePending();

		float frameRateCap;            // the frame loop holds the rate at or below it
		Graphics* graphics;            // the one window raster
		int scale;                     // 1 or 2
		bool fullscreen;
		float dt;                      // tick length in 1/60 s
		float measuredRate;            // frames per second, as the frame loop last measured
		Picture savedPicture;          // the screen under the top window, or none
		std::vector<Picture> pictures; // pictures of the covered windows, most recent last
		std::vector<Window*> windows;  // the covered windows, most recently covered last
		std::vector<Point> pointers;   // the pointer when each covered window was covered
		Window* current;               // the top window, or none
		float fade;                    // 0 at a push, up to 1 while the saved picture dims
		bool running;
		bool interrupted;
		bool fastQuit;
		uint64_t lastTick;             // ui::Now() at the end of the last Tick
		unsigned heldButtons;          // bit 1 << (button - 1) per held button
		Point mouse;                   // the last position MouseMoved reported
		Point previousMouse;           // where the next move's delta is taken from
		int screenWidth;
		int screenHeight;
		int maxWidth;
		int maxHeight;
		int eventDepth;                // nested manager events on the call stack
		std::vector<PendingDelete> pendingDeletes;
	};
}
