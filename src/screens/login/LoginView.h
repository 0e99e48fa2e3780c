// The "Server login" window (200 x 87, centred): user name and password boxes, "Sign Out" on
// the left and "Sign in" (the okay button) on the right of the bottom row, and an info label
// above the buttons that shows the model's status. The window grows and shrinks at the bottom
// toward a target height that follows the label, a fifth of the way per tick.
#pragma once
#include "ui/Window.h"

class LoginController;
class LoginModel;

namespace ui
{
	class Button;
	class Label;
	class Textbox;
}

class LoginView : public ui::Window
{
public:
	LoginView();

	void AttachController(LoginController* controller) { this->controller = controller; }
	LoginController* GetController() const { return controller; }

	// The label shows the status, the target height follows it; a successful login exits.
	void NotifyStatusChanged(LoginModel* model);

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnTryExit(ui::ExitCause cause) override; // dismissed: nobody signs in or out

	// What the buttons do.
	void LoginAction();
	void SignOutAction();

	ui::Textbox* GetUserNameBox() const { return userNameBox; }
	ui::Textbox* GetPasswordBox() const { return passwordBox; }
	ui::Label* GetInfoLabel() const { return infoLabel; }
	ui::Point GetTargetSize() const { return targetSize; }

	static constexpr int Width = 200;
	static constexpr int Height = 87;

private:
	LoginController* controller = nullptr;
	ui::Point targetSize;
	ui::Button* signInButton;
	ui::Button* signOutButton;
	ui::Label* titleLabel;
	ui::Label* infoLabel;
	ui::Textbox* userNameBox;
	ui::Textbox* passwordBox;
};
