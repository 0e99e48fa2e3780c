/*
 * Copies the C string from GetExecutablePath and releases the original with free; null gives an
 * empty string.
 */
#include "client/ProgramPath.h"

#include <cstdlib>
#include <memory>

#include "base/PlatformHelpers.h"

std::string ProgramPath()
{
	std::unique_ptr<char, decltype(&std::free)> path(GetExecutablePath(), &std::free);
	return path ? std::string(path.get()) : std::string();
}
