/*
 * Runs a login through the client and reports it to the observing views as a status text plus a
 * success flag. Both are set before each Notify, because the views read them back from the model
 * during the call.
 */
#include "screens/login/LoginModel.h"

#include "client/Client.h"
#include "screens/login/LoginView.h"

namespace
{
	const std::string kBanPhrase = ". Ban expire in";
}

LoginModel::LoginModel() : loggedIn(false), currentUser(0, "") {}

void LoginModel::AddObserver(LoginView* view)
{
	observers.push_back(view);
}

void LoginModel::Login(const std::string& userName, const std::string& password)
{
	statusText = "Logging in...";
	loggedIn = false;
	Notify();
	Client& client = Client::Ref();
	switch (client.Login(userName, password, currentUser))
	{
	case 0:
		statusText = "Logged in";
		loggedIn = true;
		break;
	case 1:
		statusText = "Error: " + RewriteBanNotice(client.GetLastError(), "http://" + client.Config().serviceHost);
		break;
	default:
		break;
	}
	Notify();
}

std::string LoginModel::RewriteBanNotice(const std::string& error, const std::string& webAddress)
{
	std::string text = error;
	size_t at = text.find(kBanPhrase);
	// Only the first occurrence is replaced. An error without the phrase comes back unchanged, so
	// the caller can pass in whatever the client reports.
	if (at != std::string::npos)
		text.replace(at, kBanPhrase.size(),
		             ". Login at " + webAddress + " in order to see the full ban reason. Ban expires in");
	return text;
}

void LoginModel::Notify()
{
	for (LoginView* view : observers)
		view->NotifyStatusChanged(this);
}
