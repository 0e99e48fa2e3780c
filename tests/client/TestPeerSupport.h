// TestPeerSupport.h: what the loopback peers of the client tests (the scripted HTTP server and
// the fake service) share: a python3 child process, its state folder, and hex for the bytes
// that pass between them.
#pragma once

#include "client/FileHelpers.h"

#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline std::string HexBytes(const std::string& bytes)
{
	static const char kDigits[] = "0123456789abcdef";
	std::string hex;
	for (unsigned char byte : bytes)
	{
		hex += kDigits[byte >> 4];
		hex += kDigits[byte & 15];
	}
	return hex;
}

// False while the file is missing or empty: the peers write theirs whole, by renaming.
inline bool ReadWholeFile(const std::string& path, std::string& text)
{
	std::vector<char> bytes = ReadFile(path);
	text.assign(bytes.begin(), bytes.end());
	return !bytes.empty();
}

// Starts "python3 args..."; the child's id, or -1 when it could not be made.
inline pid_t StartPython(const std::vector<std::string>& args)
{
	std::vector<const char*> argv = {"python3"};
	for (const std::string& arg : args)
		argv.push_back(arg.c_str());
	argv.push_back(nullptr);
	pid_t child = fork();
	if (child == 0)
	{
		execvp("python3", const_cast<char* const*>(argv.data()));
		_exit(127);
	}
	return child;
}

// Kills the child (when there is one) and removes its folder (when there is one).
inline void EndPeer(pid_t child, const std::string& folder)
{
	if (child > 0)
	{
		kill(child, SIGKILL);
		waitpid(child, nullptr, 0);
	}
	if (!folder.empty())
	{
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
	}
}
