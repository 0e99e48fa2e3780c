// "Save to server": uploads the world to the online service, in one of two forms.
//
// The full form asks for a name and a description (at most 254 characters), whether to
// publish and whether the save starts paused, and shows a picture of the save. "Save" (or
// Return) uploads on the main thread. A failed upload keeps the form open with everything
// typed, so the user can try again; a successful one closes it, shows the new id and reports.
//
// The quick form ("Saving to server...") asks nothing: it uploads a copy of the save in a
// background task at once and closes when the task ends, reporting the save as the upload
// left it (with the id the service gave) or showing the client's reason for the failure.
//
// Full form (W = 440, H = 200, centred): "Save to server:" (4, 5, W / 2 - 8, 16); "Preview:"
// (W / 2 + 4, 5, W / 2 - 8, 16); name box (8, 25, W / 2 - 16, 16), focused; description box
// (8, 65, W / 2 - 16, H - 85); "Publish" (8, 45, W / 2 - 80, 16), checked only for the user's
// own published save; "Paused" (160, 45, 55, 16); "Cancel" (0, H - 16, W / 2 - 75, 16) closes;
// "Save" (W / 2 - 76, H - 16, 76, 16); "Publishing Info" (W * 3 / 4 - 75, H - 42, 150, 16) and
// "Save Uploading Rules" (W * 3 / 4 - 75, H - 22, 150, 16) show the help texts. The picture
// (W / 2 - 16 wide, decorations off, fire on) is centred in the right half at y = 25.
// Quick form: 200 x 50, centred, one label; no buttons, so Escape does nothing.
#pragma once
#include <memory>
#include <string>
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "game/ScreenReports.h"
#include "save/SaveInfo.h"
#include "screens/activity/WindowActivity.h"
#include "ui/TaskListener.h"

class PixelBuffer;
class SaveUploadTask;

namespace ui
{
	class Checkbox;
	class Textbox;
}

class ServerSaveActivity : public WindowActivity, public RequestListener, public TaskListener
{
public:
	// The full form for a copy of save (which should hold its GameSave); callback (owned, may
	// be null) hears of a successful upload.
	ServerSaveActivity(const SaveInfo& save, SaveUploadedCallback* callback);
	// The quick form; saveNow only tells the two constructors apart.
	ServerSaveActivity(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback);
	~ServerSaveActivity() override;

	// What "Save" does: check the name, ask before publishing somebody else's save, upload.
	virtual void Save();
	virtual void ShowPublishingInfo();
	virtual void ShowRules();

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnResponseReady(RequestResult result, int identifier) override;
	void NotifyDone(Task* task) override;

	const PixelBuffer* GetThumbnail() const { return thumbnail.get(); }

	// The two help texts, with the font's colour codes.
	static const char* const PublishingInfo;
	static const char* const UploadRules;

private:
	class PublishConfirmation;
	// The full form's upload of the record with the form's fields.
	void Upload();

	std::unique_ptr<SaveUploadTask> uploadTask; // quick form only
	std::unique_ptr<SaveUploadedCallback> callback;
	SaveInfo save;
	std::unique_ptr<PixelBuffer> thumbnail;
	ui::Textbox* nameBox = nullptr;
	ui::Textbox* descriptionBox = nullptr;
	ui::Checkbox* publishBox = nullptr;
	ui::Checkbox* pausedBox = nullptr;
	RequestBroker::Registration registration; // ends first in the destructor
};
