// A message shown above the game screen's bottom bar until the user closes it; pressing it
// runs its action (open a link, offer an update). The model owns the ones it holds.
#pragma once
#include <string>

class Notification
{
public:
	explicit Notification(const std::string& message) : Message(message) {}
	virtual ~Notification() = default;
	virtual void Action() {}

	std::string Message;
};
