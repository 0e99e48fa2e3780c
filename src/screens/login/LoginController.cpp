/*
 * Connects the login view to its model and settles, on leaving, whether the client's user is
 * replaced.
 */
#include "screens/login/LoginController.h"

#include "client/Client.h"
#include "screens/ControllerScreen.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"

LoginController::LoginController(ControllerCallback* callback) :
	view(std::make_unique<LoginView>()),
	model(std::make_unique<LoginModel>()),
	callback(callback),
	exited(false)
{
	view->AttachController(this);
	model->AddObserver(view.get());
}

LoginController::~LoginController()
{
	// Must happen while view still exists, as the members are destroyed after this body.
	screens::PopIfCurrent(view.get());
}

void LoginController::Login(const std::string& userName, const std::string& password)
{
	model->Login(userName, password);
}

void LoginController::Exit()
{
	if (exited)
		return;
	screens::PopIfCurrent(view.get());
	// Set before ExitScreen, so the callback already finds the new user in the client.
	Client::Ref().SetAuthUser(model->GetUser());
	screens::ExitScreen(view.get(), callback, exited);
}

void LoginController::Dismiss()
{
	screens::PopIfCurrent(view.get());
	exited = true;
}
