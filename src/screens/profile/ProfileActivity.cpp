/*
 * Builds a window that asks the service for one user's profile and fills itself in when the answer
 * arrives. The constructor adds the bottom buttons at once, so "Close" is there while the request
 * runs and after it fails; the profile's own controls come from SetUserInfo. Answers to the fetch
 * and to a save both enter through OnResponseReady, where the loading and saving flags tell
 * whether one is still expected. The editable flag, fixed at construction, chooses between text
 * boxes and labels, and SaveAction relies on that choice.
 */
#include "screens/profile/ProfileActivity.h"

#include "client/APIRequest.h"
#include "client/Client.h"
#include "client/User.h"
#include "graphics/Graphics.h"
#include "screens/MemberAction.h"
#include "ui/AvatarButton.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/OpenLink.h"
#include "ui/ScrollPanel.h"
#include "ui/Textbox.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int W = ProfileActivity::Width, H = ProfileActivity::Height;
	const std::string kGrey = "\bg"; // the font's colour code for grey
	constexpr ui::Colour kReadOnlyText(180, 180, 180);

	ui::Label* AddLabel(ui::Window* window, ui::Point position, ui::Point size, const std::string& text)
	{
		auto* label = new ui::Label(position, size, text);
		label->Style().horizontalAlign = ui::AlignLeft;
		label->Style().verticalAlign = ui::AlignMiddle;
		window->AddComponent(label);
		return label;
	}

	ui::Button* AddButton(ui::Window* window, ui::Point position, ui::Point size, const std::string& text,
	                      ui::ButtonAction* action)
	{
		auto* button = new ui::Button(position, size, text);
		button->SetActionCallback(action);
		window->AddComponent(button);
		return button;
	}
}

ProfileActivity::ProfileActivity(const std::string& userName) :
	WindowActivity(ui::Centred, ui::Point(W, H)),
	info(0, 0, userName, "", ""),
	loading(true),
	registration(RequestBroker::Ref().Listen(this))
{
	const User user = Client::Ref().GetAuthUser();
	// ID 0 counts as not logged in, so a matching name alone is not enough. This is settled before
	// the request starts, since SetUserInfo builds its controls by it.
	editable = user.ID != 0 && user.Username == userName;
	if (editable)
		saveButton = AddButton(this, ui::Point(W / 2, H - 15), ui::Point(W / 2, 15), "Save",
		                       screens::Calls(this, &ProfileActivity::SaveAction));
	// Alone, Close takes the full 236 pixels. Beside Save it is 118 + 1 = 119 wide, so the two
	// buttons share column 118 as their common edge.
	AddButton(this, ui::Point(0, H - 15), ui::Point(editable ? W / 2 + 1 : W, 15), "Close",
	          screens::Calls(this, &ProfileActivity::CloseAction));
	RequestBroker::Ref().Start(Client::Ref().GetUserInfoAsync(userName), this, RequestProfile);
}

ProfileActivity::~ProfileActivity() = default;

void ProfileActivity::OnResponseReady(RequestResult result, int identifier)
{
	if (identifier == RequestProfile && loading)
	{
		loading = false;
		if (std::unique_ptr<UserInfo> profile = result.Take<UserInfo>())
			SetUserInfo(*profile);
		else
			ShowLoadFailure();
	}
	else if (identifier == RequestSave && saving)
	{
		saving = false;
		std::unique_ptr<int> status = result.Take<int>();
		if (status && *status == 1)
		{
			Exit();
			return;
		}
		// The edits stay in the boxes for another try.
		saveButton->SetLocked(false);
		saveButton->SetText("Save");
		new ErrorMessage("Error", "Could not save the profile: the service did not take it."); // deletes itself
	}
}

void ProfileActivity::SetUserInfo(const UserInfo& profile)
{
	info = profile;
	if (!editable)
	{
		// The placeholders go into info itself, so GetInfo returns them too. They are kept to the
		// read-only case because a save sends info back to the service.
		if (info.Biography.empty())
			info.Biography = kGrey + "(no bio)";
		if (info.Location.empty())
			info.Location = kGrey + "(no location)";
	}

	AddComponent(new ui::AvatarButton(ui::Point(W - 48, 8), ui::Point(40, 40), info.Username));
	if (editable)
		AddButton(this, ui::Point(W - 131, 5), ui::Point(75, 15), "Edit Avatar",
		          screens::Calls(this, &ProfileActivity::EditAvatarAction));
	AddLabel(this, ui::Point(4, 5), ui::Point(W - 131, 15), info.Username);
	AddLabel(this, ui::Point(4, 25), ui::Point(W - 56, 15), "Location");
	if (editable)
	{
		auto* box = new ui::Textbox(ui::Point(8, 42), ui::Point(W - 64, 17), info.Location, "");
		box->Style().horizontalAlign = ui::AlignLeft;
		box->Style().verticalAlign = ui::AlignMiddle;
		AddComponent(box);
		location = box;
	}
	else
	{
		ui::Label* label = AddLabel(this, ui::Point(4, 42), ui::Point(W - 56, 12), info.Location);
		label->textColour = kReadOnlyText;
		location = label;
	}

	// The heading follows the height of the location control: 17 + 52 = 69 for the text box, 12 +
	// 52 = 64 for the label. The biography then starts at 86 or 81.
	const int y1 = location->GetSize().y + 52, y2 = y1 + 17;
	AddLabel(this, ui::Point(4, y1), ui::Point(W - 8, 15), "Biography");
	if (editable)
	{
		auto* box = new ui::Textbox(ui::Point(8, y2), ui::Point(W - 16, H - y2 - 30), info.Biography, "");
		box->SetMultiline(true);
		box->Style().horizontalAlign = ui::AlignLeft;
		box->Style().verticalAlign = ui::AlignTop;
		AddComponent(box);
		bio = box;
	}
	else
		AddReadOnlyBiography(info.Biography, y2);
}

void ProfileActivity::AddReadOnlyBiography(const std::string& text, int y)
{
	auto* label = new ui::Label(ui::Point(4, y), ui::Point(W - 8, -1), text);
	label->SetMultiline(true);
	label->Style().horizontalAlign = ui::AlignLeft;
	label->Style().verticalAlign = ui::AlignTop;
	label->textColour = kReadOnlyText;
	// The label was made with height -1; its real height is needed for the fit test below.
	label->AutoHeight();
	bio = label;
	// With y at 81, a label of up to 189 pixels is added directly, as 189 + 10 + 81 = 280. A
	// taller one goes into a panel, placed relative to it, with 4 pixels of margin above and
	// below.
	if (label->GetSize().y + 10 + y <= H - 20)
	{
		AddComponent(label);
		return;
	}
	auto* panel = new ui::ScrollPanel(ui::Point(1, y), ui::Point(W - 2, H - y - 30));
	label->SetPosition(ui::Point(4, 4));
	panel->AddChild(label);
	panel->innerSize = ui::Point(W, label->GetSize().y + 8);
	AddComponent(panel);
}

void ProfileActivity::ShowLoadFailure()
{
	ui::Label* label = AddLabel(this, ui::Point(4, 5), ui::Point(W - 8, 15), "Could not load the profile of " + info.Username + ".");
	label->SetMultiline(true);
	label->AutoHeight();
}

void ProfileActivity::SaveAction()
{
	// After a failed fetch loading is false but location and bio are still null, so those two
	// checks keep an unfetched profile from being sent.
	if (loading || saving || !editable || !location || !bio)
		return;
	saveButton->SetLocked(true);
	saveButton->SetText("Saving...");
	saving = true;
	// The casts hold because an editable profile gets text boxes for both fields. The rest of info
	// goes back as it was fetched.
	info.Location = static_cast<ui::Textbox*>(location)->GetText();
	info.Biography = static_cast<ui::Textbox*>(bio)->GetText();
	RequestBroker::Ref().Start(Client::Ref().SaveUserInfoAsync(info), this, RequestSave);
}

void ProfileActivity::EditAvatarAction()
{
	ui::OpenLink("http://" + Client::Ref().Config().serviceHost + "/Profile/Avatar.html");
}

void ProfileActivity::CloseAction()
{
	Exit();
}

void ProfileActivity::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	g->ClearRect(position.x - 2, position.y - 2, size.x + 3, size.y + 3);
	g->DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
}
