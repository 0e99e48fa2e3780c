// A user's public profile (avatar, name, location, biography), fetched in the background. The
// logged-in user's own profile is editable: location and biography are text boxes and "Save"
// sends them. Anyone else's is shown in grey labels, a long biography in a scroll panel.
//
// A fetch that fails shows so in the window, which keeps its "Close". A save the service
// refused (or that never reached it) shows an error and leaves the window open with the edits
// as typed, so they can be sent again. Escape and a press outside do not close it.
//
// Layout (W = 236, H = 300, centred): "Close" (0, H - 15) across the bottom, or its left half
// beside "Save" (W / 2, H - 15) when editable. Once the profile is there: the avatar
// (W - 48, 8, 40 x 40), "Edit Avatar" (W - 131, 5) when editable, the name (4, 5), "Location"
// (4, 25) over the location at y 42, "Biography" at y1 over the biography at y1 + 17, where y1
// is 69 when editable and 64 otherwise.
#pragma once
#include <memory>
#include <string>
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "client/UserInfo.h"
#include "screens/activity/WindowActivity.h"

namespace ui
{
	class Button;
	class Component;
	class Label;
}

class ProfileActivity : public WindowActivity, public RequestListener
{
public:
	// Shows the window and asks for userName's profile.
	explicit ProfileActivity(const std::string& userName);
	~ProfileActivity() override;

	void OnResponseReady(RequestResult result, int identifier) override;
	void OnDraw() override;

	// What the buttons do. Save does nothing unless editable, shown and not already saving.
	void SaveAction();
	void EditAvatarAction();
	void CloseAction();

	bool IsEditable() const { return editable; }
	bool IsLoading() const { return loading; }
	bool IsSaving() const { return saving; }
	const UserInfo& GetInfo() const { return info; }
	// The location and biography: text boxes when editable, labels otherwise; null until the
	// profile has arrived.
	ui::Component* GetLocation() const { return location; }
	ui::Component* GetBiography() const { return bio; }

	static constexpr int Width = 236;
	static constexpr int Height = 300;

private:
	enum Request
	{
		RequestProfile = 0,
		RequestSave = 1,
	};

	void SetUserInfo(const UserInfo& profile);
	void ShowLoadFailure();
	void AddReadOnlyBiography(const std::string& text, int y);

	ui::Component* location = nullptr;
	ui::Component* bio = nullptr;
	ui::Button* saveButton = nullptr;
	UserInfo info;
	bool editable;
	bool loading;
	bool saving = false;
	RequestBroker::Registration registration; // ends first in the destructor
};
