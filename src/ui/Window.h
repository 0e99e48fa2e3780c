// The base of every screen, dialogue and pop-up: a flat list of owned components, and the
// dispatchers that turn each event the window manager hands over into calls on the right
// components, then into the window's own overridable hook. The script binding and every
// screen derive from it, so the virtual operations keep this order and these signatures.
//
// Dispatch rules, in every dispatcher:
// - a child is usable when it is not locked and visible; the child under a point is the last
//   usable one whose rectangle holds it (left and top edges in, right and bottom out);
// - every walk over the children ends before the next child once the stop flag is set
//   (RemoveComponent, StopDispatch, DeleteLater);
// - the window's own hook runs unless the skip-own-hook flag is set (StopDispatch, DeleteLater);
// - both flags are cleared as each dispatch starts, so one event's stop never costs the next
//   event of the frame its delivery.
// Coordinates reaching the dispatchers and the window's own hooks are raster pixels.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "ui/Point.h"

namespace ui
{
	class Button;
	class Component;

	// Why a window is asked to close.
	enum ExitCause
	{
		ExitPressOutside = 0, // a press outside the window that hit no child
		ExitEscapeKey = 1,
	};

	class Window
	{
	public:
		// An empty window: no buttons, no focus, flags cleared. A position of (-1, -1) (or
		// either coordinate -1) is centred when the window is pushed.
		Window(Point position, Point size);
		// Deletes every child.
		virtual ~Window();
		Window(const Window&) = delete;
		Window& operator=(const Window&) = delete;

		// A widget asks for a tool tip; position is relative to the sender.
		virtual void ShowToolTip(Component* sender, Point position, const std::string& text);

		virtual void DispatchInitialized(); // calls OnInitialized; nothing in the toolkit calls it
		virtual void DispatchExit();        // calls OnExit; likewise
		virtual void DispatchTick(float dt);
		virtual void DispatchDraw();
		virtual void DispatchFocus();
		virtual void DispatchBlur();
		virtual void DispatchMouseMove(int x, int y, int dx, int dy);
		virtual void DispatchMouseDown(int x, int y, unsigned button);
		virtual void DispatchMouseUp(int x, int y, unsigned button);
		virtual void DispatchMouseWheel(int x, int y, int d);
		virtual void DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt);
		virtual void DispatchKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt);

		// The hooks, named for the script binding "onInitialized" ... "onKeyRelease".
		virtual void OnInitialized();
		virtual void OnExit();
		virtual void OnTick(float dt);
		virtual void OnDraw();  // before the children, so the window's background goes here
		virtual void OnFocus();
		virtual void OnBlur();
		// Default: with a cancel button and the Escape key, the cancel button's action.
		virtual void OnTryExit(ExitCause cause);
		// Default: with an okay button, its action (the key dispatch passes method 0).
		virtual void OnTryOkay(int method);
		virtual void OnMouseMove(int x, int y, int dx, int dy);
		virtual void OnMouseDown(int x, int y, unsigned button);
		virtual void OnMouseUp(int x, int y, unsigned button);
		virtual void OnMouseWheel(int x, int y, int d);
		virtual void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt);
		virtual void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt);

		// Takes ownership of a component that has no window yet (one that has is ignored): the
		// window deletes it with itself unless RemoveComponent hands it back first.
		// When the pointer lies strictly inside it, it hears OnMouseEnter at once.
		void AddComponent(Component* component);
		// Takes a child out without deleting it (the caller owns it afterwards, without a
		// window); stops the walk of the running dispatch. Not a child: nothing happens.
		void RemoveComponent(Component* component);
		int GetComponentCount() const { return (int)children.size(); }
		Component* GetComponent(int index) const { return children[index].get(); }

		// Any component of the window, a panel's child included; null clears the focus.
		void SetFocus(Component* component) { focus = component; }
		Component* GetFocus() const { return focus; }
		bool HasFocus(const Component* component) const { return component && focus == component; }

		// Closes the window after the running event: the dispatch stops, the window's own hook
		// is skipped, and the window manager deletes it once no dispatch of it is running
		// (after the current event, or at the next tick when called outside one). Call it
		// after PopWindow; the manager never deletes a window it pops.
		void DeleteLater();
		bool IsDeletePending() const { return deletePending; }
		// A window another object owns and deletes (a component's context menu): the window
		// manager only takes it off the stack, never deletes it.
		bool IsDeletedByOwner() const { return deletedByOwner; }
		// Stops the running dispatch and skips the window's own hook for it.
		void StopDispatch();

		Point position; // top-left corner in raster pixels
		Point size;

	protected:
		Button* okayButton;   // one of the children, or none; pressed by Return
		Button* cancelButton; // one of the children, or none; pressed by Escape
		bool deletedByOwner = false; // set by windows that another object owns

	private:
		void BeginDispatch();
		// The usable child under a window-local point, or null; walks as the dispatchers do.
		Component* ChildAt(Point local);

		std::vector<std::unique_ptr<Component>> children; // drawing order: the last is top-most
		Component* focus;     // one of the children, a panel's child, or none
		bool stop;            // end the running walk before the next child
		bool skipOwnHook;     // the running dispatch does not call the window's own hook
		bool deletePending;   // DeleteLater was called; the window manager deletes it
		int dispatching;      // window-manager dispatches of this window on the call stack

		friend class WindowManager;
	};
}
