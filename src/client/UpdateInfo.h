// UpdateInfo.h: an announced update of the program, as the client holds it.
#pragma once

#include <string>

struct UpdateInfo
{
	enum Channel
	{
		Stable = 0,
		Beta = 1,
		Snapshot = 2,
	};

	std::string File; // path of the package on the service host
	int Major = 0;
	int Minor = 0;
	int Build = 0;
	int Time = 0;
	int Type = Stable; // a Channel: the game screen words its notice by it
};
