/*
 * Opens the login screen, whose controller is returned with its view already pushed, and the
 * profile window, which is left to itself.
 */
#include "screens/ScreenOpener.h"

#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/profile/ProfileActivity.h"
#include "ui/WindowManager.h"

ScreenController* ScreenOpener::OpenLogin()
{
	auto* login = new LoginController(nullptr);
	ui::WindowManager::Ref().PushWindow(login->GetView());
	return login;
}

void ScreenOpener::OpenProfile(const std::string& userName)
{
	new ProfileActivity(userName); // shows and deletes itself
}
