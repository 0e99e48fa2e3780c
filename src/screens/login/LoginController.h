// The login screen: owns its model and view, signs in through the model and, when it exits,
// makes the model's user the client's logged-in user. Leaving through "Sign Out" without a
// successful login therefore signs the current user out.
#pragma once
#include <memory>
#include <string>
#include "game/SecondaryScreens.h"

class LoginModel;
class LoginView;

class LoginController : public ScreenController
{
public:
	// callback may be null and is not owned: a screen that opens a login screen of its own
	// keeps both. It must not delete this controller while it is told. The view is not
	// pushed here.
	explicit LoginController(ControllerCallback* callback = nullptr);
	// Takes the view off the screen when it is the top window, then deletes model and view.
	~LoginController() override;
	LoginController(const LoginController&) = delete;
	LoginController& operator=(const LoginController&) = delete;

	LoginView* GetView() const { return view.get(); }
	LoginModel* GetModel() const { return model.get(); }
	bool HasExited() const override { return exited; }

	// Blocks until the service answers (the HTTP layer's stall limit bounds it).
	void Login(const std::string& userName, const std::string& password);
	// Off the screen when on top, the model's user handed to the client, the callback told,
	// then marked done.
	void Exit();
	// The window was dismissed (Escape, a press outside): off the screen and marked done, but
	// the client's user stays as it was and the callback hears nothing.
	void Dismiss();

private:
	std::unique_ptr<LoginView> view;
	std::unique_ptr<LoginModel> model;
	ControllerCallback* callback; // not owned, may be null
	bool exited;
};
