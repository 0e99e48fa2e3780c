// Signals and the crash screen. Everything reachable from a handler takes no lock and
// allocates nothing: texts are fixed, the help text is measured at installation.
#include "app/Signals.h"
#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include "app/Video.h"
#include "graphics/Graphics.h"
#include "ui/WindowManager.h"

namespace
{
	const char* const HelpText =
		"An unrecoverable fault has occured, please report the error by visiting the website below\n"
		"https://vantorel.example/";

	std::atomic<bool> stopRequested(false);
	std::atomic<const char*> otherThreadFault(nullptr); // or sent by another process
	std::atomic<bool> crashing(false);
	int helpWidth = 0;
	pid_t mainThread = 0;

	// Room for the handler on the main thread when the fault was a stack overflow.
	alignas(16) char alternateStack[256 * 1024];

	const char* DetailsOf(int signal)
	{
		switch (signal)
		{
		case SIGILL:  return "Program execution exception";
		case SIGFPE:  return "Floating point exception";
		case SIGSEGV: return "Memory read/write error";
		case SIGABRT: return "Unexpected program abort";
		default:      return nullptr;
		}
	}

	void OnStopRequest(int)
	{
		// The crash screen may be stuck inside SDL, having interrupted the main thread in the
		// middle of an SDL call: a stop request then ends the program from here.
		if (crashing)
			_exit(-1);
		stopRequested = true;
	}

	// A fault signal another process sent (kill) says nothing about the instruction the main
	// thread is at, which may be inside SDL or the C library: drawing from the handler there could
	// hang for good. It waits for the frame loop's next pass, as another thread's fault does.
	void OnFatalSignalInfo(int signal, siginfo_t* info, void*)
	{
		if (info && info->si_code == SI_USER && info->si_pid != getpid() && DetailsOf(signal))
		{
			otherThreadFault = DetailsOf(signal);
			return;
		}
		OnFatalSignal(signal);
	}

	void Install(int signal, void (*handler)(int), int flags)
	{
		struct sigaction action;
		std::memset(&action, 0, sizeof(action));
		action.sa_handler = handler;
		sigemptyset(&action.sa_mask);
		action.sa_flags = flags;
		sigaction(signal, &action, nullptr);
	}
}

void InstallSignalHandlers()
{
	mainThread = (pid_t)syscall(SYS_gettid);
	int height;
	Graphics::TextSize(HelpText, helpWidth, height);

	stack_t stack;
	stack.ss_sp = alternateStack;
	stack.ss_size = sizeof(alternateStack);
	stack.ss_flags = 0;
	sigaltstack(&stack, nullptr);

	const int fatal[] = { SIGSEGV, SIGFPE, SIGILL, SIGABRT };
	for (int signal : fatal)
	{
		struct sigaction action;
		std::memset(&action, 0, sizeof(action));
		action.sa_sigaction = OnFatalSignalInfo;
		sigemptyset(&action.sa_mask);
		action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
		sigaction(signal, &action, nullptr);
	}
	Install(SIGTERM, OnStopRequest, SA_RESTART);
	Install(SIGINT, OnStopRequest, SA_RESTART);
}

void OnFatalSignal(int signal)
{
	const char* details = DetailsOf(signal);
	if (!details)
		return;
	if ((pid_t)syscall(SYS_gettid) != mainThread)
	{
		// The main thread shows the screen on its next pass; this thread never runs again.
		otherThreadFault = details;
		for (;;)
			pause();
	}
	ShowCrashScreen(details);
}

bool StopRequested()
{
	return stopRequested;
}

const char* FaultOnAnotherThread()
{
	return otherThreadFault;
}

void ShowCrashScreen(const char* details)
{
	// A fault while the screen is up ends the program at once.
	if (crashing.exchange(true))
		_exit(-1);
	ui::WindowManager& manager = ui::WindowManager::Ref();
	Graphics* raster = manager.GetGraphics();
	if (!raster)
	{
		const char prefix[] = "Details: ";
		(void)!write(2, prefix, sizeof(prefix) - 1);
		(void)!write(2, details, std::strlen(details));
		(void)!write(2, "\n", 1);
		_exit(-1);
	}
	const int w = manager.GetScreenWidth(), h = manager.GetScreenHeight();
	raster->FillRect(0, 0, w, h, 17, 114, 169, 210);

	// The three rows start at one x, left-aligned in a block centred on the help text; a row is
	// one text line (10 pixels) plus 4.
	char row[256] = "Details: ";
	std::strncat(row, details, sizeof(row) - std::strlen(row) - 1);
	const int x = w / 2 - helpWidth / 2;
	raster->DrawText(x, h / 2 - 100, "ERROR", 255, 255, 255, 255);
	raster->DrawText(x, h / 2 - 100 + 14, row, 255, 255, 255, 255);
	raster->DrawText(x, h / 2 - 100 + 28, HelpText, 255, 255, 255, 255);

	for (;;)
	{
		SDL_Event event;
		while (SDL_PollEvent(&event))
			if (event.type == SDL_QUIT)
				_exit(-1);
		if (stopRequested)
			_exit(-1);
		PresentRaster(raster->pixels);
		SDL_Delay(20); // nothing changes: no need to present faster
	}
}
