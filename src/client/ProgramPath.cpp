#include "client/ProgramPath.h"

#include <unistd.h>

#include <vector>

std::string ProgramPath()
{
	// readlink does not say how long the link is, so grow until the answer leaves room over.
	std::vector<char> buffer(256);
	while (buffer.size() <= 1u << 20)
	{
		ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
		if (length <= 0)
			return std::string();
		if (size_t(length) < buffer.size())
			return std::string(buffer.data(), size_t(length));
		buffer.resize(buffer.size() * 2);
	}
	return std::string();
}
