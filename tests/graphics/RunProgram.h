// RunProgram.h: runs an outside program from a test without a shell: an argument vector goes
// straight to execv, so no path or name is ever parsed as shell text.
#pragma once

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The program's exit status; -1 when it could not be started or did not exit normally. Its
// standard error goes to /dev/null.
inline int RunProgram(const std::vector<std::string>& arguments)
{
	if (arguments.empty())
		return -1;
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);

	pid_t child = fork();
	if (child < 0)
		return -1;
	if (child == 0)
	{
		int quiet = open("/dev/null", O_WRONLY);
		if (quiet >= 0)
			dup2(quiet, STDERR_FILENO);
		execv(argv[0], argv.data());
		_exit(127);
	}
	int status = 0;
	if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}
