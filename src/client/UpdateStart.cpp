#include "client/UpdateStart.h"

#include "client/ProgramPath.h"
#include "client/UpdateCleanup.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

extern char** environ;

namespace
{

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int fd, const char* data, size_t count)
{
	while (count > 0)
	{
		ssize_t written = write(fd, data, count);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return false;
		data += written;
		count -= size_t(written);
	}
	return true;
}

// Creates path (which must not exist yet), fills it and makes it executable for everyone who
// could run the old program: the umask must not take the bits the start needs.
bool WriteProgram(const std::string& path, const char* data, size_t count)
{
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
	if (fd < 0)
		return false;
	bool written = WriteAll(fd, data, count) && fchmod(fd, 0755) == 0;
	return close(fd) == 0 && written;
}

// The kernel runs the file itself: a script starts through its "#!" line, anything it cannot
// run is a failed spawn (posix_spawn reports the exec error).
bool StartProgram(const std::string& path)
{
	char* argv[] = { const_cast<char*>(path.c_str()), nullptr };
	pid_t child = 0;
	return posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

} // namespace

int UpdateStart(const char* data, size_t count)
{
	return UpdateStart(ProgramPath(), data, count);
}

int UpdateStart(const std::string& programPath, const char* data, size_t count)
{
	if (programPath.empty())
		return 1;
	const std::string leftover = UpdateLeftoverPath(programPath);
	if (std::rename(programPath.c_str(), leftover.c_str()) != 0)
		return 1;
	if (WriteProgram(programPath, data, count) && StartProgram(programPath))
		return 0;
	// Back to how it was. The new file may not exist (it could not be made): nothing to remove.
	std::remove(programPath.c_str());
	std::rename(leftover.c_str(), programPath.c_str());
	return 1;
}
