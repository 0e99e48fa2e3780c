// The program's heartbeat: each pass feeds the pending SDL events to the window manager, ticks
// and draws the top window, follows a change of scale or full screen, presents the raster, holds
// the rate to the cap and lets the client deliver finished work every quarter second.
//
// Re-entrant: main runs it once for the whole run, and a blocking dialogue runs it again,
// nested, right after pushing its window. ui::WindowManager::Interrupt ends the innermost
// call, Quit ends every call.
#pragma once
#include <functional>

enum class FrameLoopEnd
{
	Stopped,      // the window manager stopped running (Quit)
	Interrupted,  // Interrupt: a blocking dialogue was answered
	// With fast quit off, a quit request (closing the window) took off the window that was on
	// top when this call started. A blocking form then answers as cancelled; its window is off
	// the stack and nobody else will delete it.
	WindowClosed,
};

FrameLoopEnd RunFrameLoop();

// The same loop for the toolkit's blocking dialogues (installed with ui::SetModalLoop): it also
// ends as soon as stop() is true, asked before every pass and after every event, so the events
// after a dialogue's answer are left to the loops outside it.
void RunModalFrameLoop(const std::function<bool()>& stop);
