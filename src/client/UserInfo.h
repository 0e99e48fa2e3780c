// UserInfo.h: a public profile of the service.
#pragma once

#include <string>

class UserInfo
{
public:
	// Copies the strings, so the profile does not depend on the arguments' lifetime; no value is
	// checked here.
	UserInfo(int id, int age, const std::string& username, const std::string& biography,
	         const std::string& location)
		: ID(id), Age(age), Username(username), Biography(biography), Location(location) {}

	int ID;
	int Age;
	std::string Username;
	std::string Biography;
	std::string Location;
};
