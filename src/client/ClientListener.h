// ClientListener.h: observer of the Client. The client calls these on the main thread; it does
// not own its listeners, and a listener destroyed before the client removes itself first.
#pragma once

#include <string>
#include <utility>

class Client;

class ClientListener
{
public:
	virtual ~ClientListener() = default;
	virtual void NotifyUpdateAvailable(Client* sender) { (void)sender; }
	virtual void NotifyAuthUserChanged(Client* sender) { (void)sender; }
	virtual void NotifyMessageOfTheDay(Client* sender) { (void)sender; }
	// notification: (text, link); the link is empty or an http(s) address.
	virtual void NotifyNewNotification(Client* sender, std::pair<std::string, std::string> notification)
	{
		(void)sender;
		(void)notification;
	}
};
