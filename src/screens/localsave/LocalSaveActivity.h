// "Save to computer": asks for a file name and writes the save as Saves/<name>.qcs, asking
// before it replaces a file. It shows a picture of the save while the name is typed. A typed
// name never leaves the folder: names with a separator or a NUL byte, and "." or "..", are refused.
//
// Layout (W = 220, H = 200, centred): title (4, 5, W - 8, 16); name box (8, 25, W - 16, 16),
// focused; "Cancel" (0, H - 16, W - 75, 16) closes; "Save" (W - 76, H - 16, 76, 16), or Return,
// saves. The picture is centred at y = 45.
#pragma once
#include <memory>
#include <string>
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "game/ScreenReports.h"
#include "save/SaveFile.h"
#include "screens/activity/WindowActivity.h"

class PixelBuffer;

namespace ui
{
	class Textbox;
}

class LocalSaveActivity : public WindowActivity, public RequestListener
{
public:
	// Copies save; callback (owned, may be null) hears of a successful write.
	LocalSaveActivity(const SaveFile& save, FileSavedCallback* callback);
	~LocalSaveActivity() override;

	// What "Save" does: check the name, ask before replacing, write.
	virtual void Save();

	void OnDraw() override;
	void OnResponseReady(RequestResult result, int identifier) override;

	// The folder the saves go to, with its trailing separator.
	static const char* const Folder;

	const PixelBuffer* GetThumbnail() const { return thumbnail.get(); }

private:
	class OverwriteConfirmation;
	// Writes to path; false (and the window stays, with an error shown) when that fails.
	void Write(const std::string& path);

	SaveFile save;
	std::unique_ptr<PixelBuffer> thumbnail;
	ui::Textbox* nameBox;
	std::unique_ptr<FileSavedCallback> callback;
	RequestBroker::Registration registration; // ends first in the destructor
};
