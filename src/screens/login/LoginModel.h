// What the login screen shows: a status line and the user a successful login gave. The login
// itself is the client's, run on the main thread.
#pragma once
#include <string>
#include <vector>
#include "client/User.h"

class LoginView;

class LoginModel
{
public:
	LoginModel();

	// Appends the view; nothing is sent to it until the status changes.
	void AddObserver(LoginView* view);

	// "Logging in...", then "Logged in" or "Error: " with the client's reason. The observers
	// hear of both steps. Blocks until the service answers.
	void Login(const std::string& userName, const std::string& password);

	std::string GetStatusText() const { return statusText; }
	bool GetStatus() const { return loggedIn; }
	// Nobody (ID 0) until a login succeeded.
	User GetUser() const { return currentUser; }

	// The service's ban notice points at the web site for the full reason; webAddress is where.
	static std::string RewriteBanNotice(const std::string& error, const std::string& webAddress);

private:
	void Notify();

	std::vector<LoginView*> observers; // not owned
	std::string statusText;
	bool loggedIn;
	User currentUser;
};
