// ClientTestSupport.h: a scratch folder per test and whole-file helpers for the preferences and
// client tests.
#pragma once

#include "client/HTTP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

class ScratchFolder
{
public:
	ScratchFolder()
	{
		char pattern[] = "/tmp/vantorel-client-XXXXXX";
		if (mkdtemp(pattern))
			path = pattern;
	}
	~ScratchFolder()
	{
		std::error_code ignored;
		std::filesystem::remove_all(path, ignored);
	}
	ScratchFolder(const ScratchFolder&) = delete;
	ScratchFolder& operator=(const ScratchFolder&) = delete;

	std::string File(const std::string& name) const { return path + "/" + name; }

	// Names of everything in the folder, sorted.
	std::vector<std::string> Entries() const
	{
		std::vector<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator(path))
			names.push_back(entry.path().filename().string());
		std::sort(names.begin(), names.end());
		return names;
	}

	std::string path;
};

inline std::string ReadBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	return content.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
	std::ofstream(path, std::ios::binary) << bytes;
}

// Permission bits of the file, or -1 when it does not exist.
inline int ModeOf(const std::string& path)
{
	struct stat status;
	if (stat(path.c_str(), &status) != 0)
		return -1;
	return int(status.st_mode & 0777);
}

// The HTTP layer, started for one test with a short stall limit and stopped after it.
class HttpLayerForTest
{
public:
	explicit HttpLayerForTest(int stallMilliseconds = 5000)
	{
		HttpInit(nullptr);
		HttpSetStallLimit(stallMilliseconds);
	}
	~HttpLayerForTest()
	{
		HttpSetStallLimit(15000);
		HttpShutdown();
	}
	HttpLayerForTest(const HttpLayerForTest&) = delete;
	HttpLayerForTest& operator=(const HttpLayerForTest&) = delete;
};
