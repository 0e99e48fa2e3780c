// The signals the program answers: the four fatal ones end in the crash screen, the two stop
// requests (SIGTERM, SIGINT) end the run cleanly through the frame loop.
//
// A fault on the main thread shows the crash screen from the handler, which never returns. A
// fault on another thread parks that thread for good and leaves the screen to the main thread's
// next pass, so only one thread ever draws and presents; so does a fault signal another process
// sent (kill), since the main thread may then be anywhere, inside SDL among others. A second fault of the same kind is
// fatal at once (the handler is reset on entry and the signal stays blocked while it runs).
#pragma once

// Installs the handlers: memory fault, floating-point fault, illegal instruction, abort, then
// the stop requests. Call once the window raster exists; the main thread is the caller.
void InstallSignalHandlers();

// The handler of the fatal signals: shows the crash screen with the signal's details text;
// any other signal number returns at once.
void OnFatalSignal(int signal);

// Set once SIGTERM or SIGINT has arrived.
bool StopRequested();
// The details text of a fault another thread took (or another process sent), or null.
const char* FaultOnAnotherThread();

// The last-resort screen: "ERROR", the details and where to report, over what the raster
// holds. Presents until the window is closed (or a stop request), then ends the process with
// exit status -1. Keys are ignored. Never returns.
[[noreturn]] void ShowCrashScreen(const char* details);
