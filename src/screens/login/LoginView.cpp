/*
 * Builds the login window and keeps its height in step with the status label. A status change only
 * moves targetSize; OnTick then walks the real size toward it and re-seats the two buttons on the
 * bottom edge, so the layout catches up over several ticks. Button presses go to the controller,
 * and a status that reports success closes the screen through it.
 */
#include "screens/login/LoginView.h"

#include "client/Client.h"
#include "graphics/Graphics.h"
#include "screens/MemberAction.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kUserIcon = 20, kPasswordIcon = 21;

	ui::Textbox* AddBox(LoginView* view, int y, const std::string& text, const std::string& placeholder, int icon)
	{
		auto* box = new ui::Textbox(ui::Point(8, y), ui::Point(184, 17), text, placeholder);
		box->Style().horizontalAlign = ui::AlignLeft;
		box->Style().verticalAlign = ui::AlignMiddle;
		box->Style().icon = icon;
		view->AddComponent(box);
		return box;
	}

	// One step of the size animation: a fifth of what is left, at least one pixel.
	int Step(int size, int target)
	{
		// Integer division gives 0 once fewer than five pixels are left, so the line after it
		// moves one pixel the right way, or none at the target. From 87 to 105 the size goes 90,
		// 93, 95, 97, 98 and then pixel by pixel, without overshooting.
		int step = (target - size) / 5;
		if (step == 0)
			step = (target > size) - (target < size);
		return size + step;
	}
}

LoginView::LoginView() :
	ui::Window(ui::Centred, ui::Point(Width, Height)),
	targetSize(Width, Height)
{
	infoLabel = new ui::Label(ui::Point(8, 67), ui::Point(184, 16), "");
	infoLabel->Style().horizontalAlign = ui::AlignCentre;
	infoLabel->Style().verticalAlign = ui::AlignTop;
	infoLabel->SetMultiline(true);
	// Hidden also means that the label's height is not counted in targetSize. NotifyStatusChanged
	// relies on this to know whether there is an old height to take off.
	infoLabel->SetVisible(false);
	AddComponent(infoLabel);

	signInButton = new ui::Button(ui::Point(100, 70), ui::Point(100, 17), "Sign in");
	signInButton->Style().horizontalAlign = ui::AlignRight;
	signInButton->Style().verticalAlign = ui::AlignMiddle;
	signInButton->Style().text.normal = ui::ConfirmButton;
	signInButton->SetActionCallback(screens::Calls(this, &LoginView::LoginAction));
	AddComponent(signInButton);
	okayButton = signInButton;

	signOutButton = new ui::Button(ui::Point(0, 70), ui::Point(101, 17), "Sign Out");
	signOutButton->Style().horizontalAlign = ui::AlignLeft;
	signOutButton->Style().verticalAlign = ui::AlignMiddle;
	signOutButton->SetActionCallback(screens::Calls(this, &LoginView::SignOutAction));
	AddComponent(signOutButton);

	titleLabel = new ui::Label(ui::Point(4, 5), ui::Point(184, 16), "Server login");
	titleLabel->Style().horizontalAlign = ui::AlignLeft;
	titleLabel->Style().verticalAlign = ui::AlignMiddle;
	AddComponent(titleLabel);

	userNameBox = AddBox(this, 25, Client::Ref().GetAuthUser().Username, "[username]", kUserIcon);
	passwordBox = AddBox(this, 46, "", "[password]", kPasswordIcon);
	passwordBox->SetHidden(true);
	SetFocus(userNameBox);
}

void LoginView::NotifyStatusChanged(LoginModel* model)
{
	// The old label's height comes off before the new one goes on, so the target never
	// drifts however often the status changes.
	if (infoLabel->IsVisible())
		targetSize.y -= infoLabel->GetSize().y + 2;
	infoLabel->SetText(model->GetStatusText());
	// Must come after SetText and before the height is added, since the amount added now is what
	// the next change subtracts. A label 16 pixels high adds 18, taking the target from 87 to 105.
	infoLabel->AutoHeight();
	if (!model->GetStatusText().empty())
	{
		targetSize.y += infoLabel->GetSize().y + 2;
		infoLabel->SetVisible(true);
	}
	else
		infoLabel->SetVisible(false);
	// The "Logging in..." notice arrives with the flag still false, so only the notice after a
	// successful login closes the screen.
	if (model->GetStatus() && controller)
		controller->Exit();
}

void LoginView::OnTick(float)
{
	size.x = Step(size.x, targetSize.x);
	size.y = Step(size.y, targetSize.y);
	// 17 is the height of the buttons, which keeps their lower edge on the window's. At the full
	// 87 pixels this gives y = 70, the place the constructor chose.
	signInButton->SetPosition(ui::Point(signInButton->GetPosition().x, size.y - 17));
	signOutButton->SetPosition(ui::Point(signOutButton->GetPosition().x, size.y - 17));
}

void LoginView::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	g->ClearRect(position.x - 2, position.y - 2, size.x + 3, size.y + 3);
	g->DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
}

void LoginView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if (key != ui::KeyTab)
		return;
	// With neither box focused, Tab goes to the user name box.
	SetFocus(HasFocus(userNameBox) ? static_cast<ui::Component*>(passwordBox) : userNameBox);
}

void LoginView::OnTryExit(ui::ExitCause)
{
	// A window shown without a controller has nobody to dismiss it, so it takes itself off the
	// screen.
	if (controller)
		controller->Dismiss();
	else
		ui::WindowManager::Ref().PopWindow();
}

void LoginView::LoginAction()
{
	if (controller)
		controller->Login(userNameBox->GetText(), passwordBox->GetText());
}

void LoginView::SignOutAction()
{
	if (controller)
		controller->Exit();
}
