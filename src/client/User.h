// User.h: the logged-in user of the service. SessionID and SessionKey are credentials: they go
// into request headers and the preferences file, and are never logged or shown.
#pragma once

#include <string>

class User
{
public:
	enum Elevation
	{
		ElevationAdmin = 0,
		ElevationModerator = 1,
		ElevationNone = 2,
	};

	// Nobody is logged in when id is 0: User(0, "").
	User(int id, const std::string& username) : ID(id), Username(username) {}

	int ID;
	std::string Username;
	std::string SessionID;  // sent as "X-Auth-Session-Key" with authenticated requests
	std::string SessionKey; // appended as "&Key=" to requests that change a save
	int Elevation = ElevationNone;
};
