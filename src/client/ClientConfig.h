// ClientConfig.h: where the Client finds its files and the service. The program runs with the
// defaults, or the hosts its preferences name; tests point a fresh Client at a folder of their
// own and a local server.
#pragma once

#include <string>

// Preferences that, when set, replace the two hosts below (read when the Client is made).
constexpr const char* kServiceHostPref = "ServiceHost";
constexpr const char* kStaticHostPref = "StaticHost";

struct ClientConfig
{
	// Folder of "vantorel.pref"; empty for the working directory (the shell has already changed
	// it to its "ddir" argument).
	std::string workingFolder;
	// host[:port] of the service's JSON endpoints, the start-up request among them.
	std::string serviceHost = "service.vantorel.example";
	// host[:port] of save data, thumbnails and avatars.
	std::string staticHost = "static.vantorel.example";

	// The path of a file of the working folder.
	std::string PathOf(const std::string& fileName) const
	{
		return workingFolder.empty() ? fileName : workingFolder + "/" + fileName;
	}
};
