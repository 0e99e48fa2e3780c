#include "screens/login/LoginController.h"

#include "client/Client.h"
#include "screens/ControllerScreen.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"

LoginController::LoginController(ControllerCallback* callback) :
	view(new LoginView()),
	model(new LoginModel()),
	callback(callback),
	exited(false)
{
	view->AttachController(this);
	model->AddObserver(view);
}

LoginController::~LoginController()
{
	screens::PopIfCurrent(view);
	delete model;
	delete view;
}

void LoginController::Login(const std::string& userName, const std::string& password)
{
	model->Login(userName, password);
}

void LoginController::Exit()
{
	if (exited)
		return;
	screens::PopIfCurrent(view);
	Client::Ref().SetAuthUser(model->GetUser());
	screens::ExitScreen(view, callback, exited);
}

void LoginController::Dismiss()
{
	screens::PopIfCurrent(view);
	exited = true;
}
