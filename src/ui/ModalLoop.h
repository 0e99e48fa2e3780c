// How a blocking dialogue waits for its answer: the frame loop runs again, nested, inside the
// caller, so events, ticks, drawing and the client's deliveries go on meanwhile. The frame loop
// belongs to the shell, which installs it here; the toolkit only calls it.
//
// The installed loop runs frame passes until one of:
//   - stop() returns true: asked before every pass and again right after the pass's events;
//   - the window manager is interrupted: the loop clears the flag as it leaves, so one
//     Interrupt ends exactly the innermost loop;
//   - the window manager stops running (Quit ends every level).
// The blocking dialogues wait on stop() alone (answered, or their window left the stack), so
// one dialogue's answer never ends another one's loop.
#pragma once
#include <functional>

namespace ui
{
	using ModalLoop = void (*)(const std::function<bool()>& stop);

	// Not owned; null removes it.
	void SetModalLoop(ModalLoop loop);
	// Runs the installed loop; false when none is installed, and then nothing ran.
	bool RunModalLoop(const std::function<bool()>& stop);
}
