#include "base/PlatformHelpers.h"
#include <cerrno>
#include <cstdlib>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	// Main thread only: OpenWithShell and its test override are interface-thread calls.
	std::string& ShellOpenProgram()
	{
		static std::string program = "xdg-open";
		return program;
	}
}

void SetShellOpenProgram(const std::string& program)
{
	ShellOpenProgram() = program;
}

void OpenWithShell(const std::string& target)
{
	// Everything the child needs is prepared before fork: between fork and exec only
	// async-signal-safe calls are allowed in a threaded process.
	std::string program = ShellOpenProgram();
	std::string argument = target;
	char* argv[] = { &program[0], &argument[0], nullptr };

	// Double fork: the intermediate child exits at once, so the opener is adopted by init and
	// never becomes a zombie of ours, and we never wait for the browser.
	pid_t child = fork();
	if (child < 0)
		return;
	if (child == 0)
	{
		setsid();
		pid_t opener = fork();
		if (opener == 0)
		{
			execvp(argv[0], argv);
			_exit(127);
		}
		_exit(0);
	}
	int status;
	while (waitpid(child, &status, 0) < 0 && errno == EINTR)
	{
	}
}

char* GetExecutablePath()
{
	size_t size = 64;
	for (;;)
	{
		char* buffer = (char*)std::calloc(size, 1);
		if (!buffer)
			return nullptr;
		ssize_t length = readlink("/proc/self/exe", buffer, size);
		if (length <= 0)
		{
			std::free(buffer);
			return nullptr;
		}
		// readlink truncates silently: an answer that fills the buffer may be cut off.
		if ((size_t)length < size)
		{
			buffer[length] = 0;
			return buffer;
		}
		std::free(buffer);
		size *= 2;
	}
}
