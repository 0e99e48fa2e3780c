/*
 * Runs the dialog that writes one save to the local folder under a typed name. The constructor
 * copies the save and requests a thumbnail, which OnResponseReady stores and OnDraw shows once it
 * is there. Save checks the name and puts it into the copy, then calls Write directly or, if the
 * file exists, leaves that to OverwriteConfirmation. Write reports success to the callback and
 * closes the dialog; errors and a refused overwrite leave it open for another try.
 */
#include "screens/localsave/LocalSaveActivity.h"

#include <vector>
#include "client/Client.h"
#include "client/FileHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "save/GameSave.h"
#include "screens/RawEmblem.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/PictureRequests.h"
#include "ui/Textbox.h"
#include "ui/WindowManager.h"

// Write creates the same folder from a literal of its own without the separator, so the two must
// be changed together.
const char* const LocalSaveActivity::Folder = "Saves/";

namespace
{
	constexpr int Width = 220, Height = 200;
	constexpr int ThumbnailWidth = Width - 16;
	constexpr int EmblemSize = 200;

	// The picture in the top left corner while the dialog is open: a screen on a stand with an
	// arrow pointing down into it. Made once, in the raw format (width, height, RGBA bytes).
	const std::vector<unsigned char>& Emblem()
	{
		static const std::vector<unsigned char> picture = RawEmblem(EmblemSize, [](int x, int y) {
			const bool frame = x >= 30 && x < 170 && y >= 60 && y < 150 && (x < 36 || x >= 164 || y < 66 || y >= 144);
			const bool stand = (x >= 90 && x < 110 && y >= 150 && y < 170) || (x >= 60 && x < 140 && y >= 170 && y < 178);
			const bool shaft = x >= 92 && x < 108 && y >= 10 && y < 80;
			const int fromMiddle = x < 100 ? 100 - x : x - 100;
			// A triangle pointing down, narrowing by 3 pixels on each side for every 4 rows. At y
			// = 80 the limit is 40 * 3 = 120, so up to 29 pixels on either side of x = 100 are
			// set; at y = 119 only x = 100 itself is left.
			const bool head = y >= 80 && y < 120 && fromMiddle * 4 < (120 - y) * 3;
			return frame || stand || shaft || head;
		});
		return picture;
	}

	class CancelAction : public ui::ButtonAction
	{
	public:
		explicit CancelAction(LocalSaveActivity* dialog) : dialog(dialog) {}
		void ActionCallback(ui::Button*) override { dialog->Exit(); }

	private:
		LocalSaveActivity* dialog;
	};

	class SaveAction : public ui::ButtonAction
	{
	public:
		explicit SaveAction(LocalSaveActivity* dialog) : dialog(dialog) {}
		// Save is virtual, so a derived dialog's version is the one that runs.
		void ActionCallback(ui::Button*) override { dialog->Save(); }

	private:
		LocalSaveActivity* dialog;
	};
}

// The answer to "Overwrite file": the dialog is on top again when it arrives, outside its own
// dispatch, so its Exit deletes it at the next tick.
class LocalSaveActivity::OverwriteConfirmation : public ConfirmDialogueCallback
{
public:
	OverwriteConfirmation(LocalSaveActivity* dialog, const std::string& path) : dialog(dialog), path(path) {}
	void ConfirmCallback(PromptAnswer answer) override
	{
		// Any other answer changes nothing on disk, and the dialog is still there with the typed
		// name.
		if (answer == PromptAccepted)
			dialog->Write(path);
	}

private:
	LocalSaveActivity* dialog; // covered by the prompt, so alive while it is asked
	// The path the question was asked about, kept so that exactly this file is replaced.
	std::string path;
};

LocalSaveActivity::LocalSaveActivity(const SaveFile& save, FileSavedCallback* callback) :
	WindowActivity(ui::Centred, ui::Point(Width, Height)),
	save(save),
	callback(callback)
{
	ui::Label* title = new ui::Label(ui::Point(4, 5), ui::Point(Width - 8, 16), "Save to computer:");
	title->Style().horizontalAlign = ui::AlignLeft;
	title->Style().verticalAlign = ui::AlignMiddle;
	title->textColour = ui::InformationTitle;
	AddComponent(title);

	nameBox = new ui::Textbox(ui::Point(8, 25), ui::Point(Width - 16, 16), save.GetDisplayName(), "[filename]");
	nameBox->Style().horizontalAlign = ui::AlignLeft;
	nameBox->Style().verticalAlign = ui::AlignMiddle;
	AddComponent(nameBox);
	SetFocus(nameBox);

	ui::Button* cancel = new ui::Button(ui::Point(0, Height - 16), ui::Point(Width - 75, 16), "Cancel");
	cancel->Style().horizontalAlign = ui::AlignLeft;
	cancel->Style().verticalAlign = ui::AlignMiddle;
	cancel->Style().border.normal = ui::Colour(200, 200, 200);
	cancel->SetActionCallback(new CancelAction(this));
	AddComponent(cancel);
	cancelButton = cancel;

	// Starts at x 144, the last column of Cancel, so the two borders share a column, and ends at
	// the window's right edge, 144 + 76 = 220.
	ui::Button* okay = new ui::Button(ui::Point(Width - 76, Height - 16), ui::Point(76, 16), "Save");
	okay->Style().horizontalAlign = ui::AlignLeft;
	okay->Style().verticalAlign = ui::AlignMiddle;
	okay->Style().text.normal = ui::InformationTitle;
	okay->SetActionCallback(new SaveAction(this));
	AddComponent(okay);
	okayButton = okay;

	// this->save is the dialog's copy; plain save would be the constructor's parameter, which
	// belongs to the caller. A save without a world, or one zero cells wide, gets no picture, and
	// the width check also keeps the division below from dividing by zero.
	if (const GameSave* world = this->save.GetGameSave(); world && world->cellsWide > 0)
	{
		// Keeps the world's proportions at a width of 204, multiplying first so that little is
		// lost to integer division: 153 x 96 cells give 96 * 204 / 153 = 128.
		const int height = world->cellsHigh * ThumbnailWidth / world->cellsWide;
		if (ui::PictureRequests* pictures = ui::GetPictureRequests())
			ui::StartPictureRequest(pictures->RenderThumbnail(*world, true, false, ThumbnailWidth, height), this, registration);
	}
}

// Defined here, where PixelBuffer is complete, because the header only declares it and the
// thumbnail's unique_ptr has to delete it.
LocalSaveActivity::~LocalSaveActivity() = default;

void LocalSaveActivity::OnResponseReady(RequestResult result, int)
{
	// A result without a picture leaves the thumbnail as it was, and OnDraw then simply draws
	// none.
	if (std::unique_ptr<PixelBuffer> picture = result.Take<PixelBuffer>())
		thumbnail = std::move(picture);
}

void LocalSaveActivity::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	// Drawn before the window's area is cleared, so the dialog covers the picture wherever they
	// overlap.
	g->DrawRawImage(Emblem().data(), 0, 0, 0.7f);
	g->ClearRect(position.x - 2, position.y - 2, size.x + 3, size.y + 3);
	g->DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
	if (thumbnail)
	{
		const int x = position.x + (size.x - thumbnail->width) / 2, y = position.y + 45;
		g->DrawImage(thumbnail.get(), x, y, 255);
		g->DrawRect(x, y, thumbnail->width, thumbnail->height, 180, 180, 180, 255);
	}
}

void LocalSaveActivity::Save()
{
	const std::string name = nameBox->GetText();
	if (name.empty())
	{
		new ErrorMessage("Error", "You must specify a filename."); // deletes itself
		return;
	}
	if (!IsPlainFileName(name))
	{
		new ErrorMessage("Error", "A file name cannot hold \"/\", \"\\\" or \"..\": saves stay in the Saves folder.");
		return;
	}
	const std::string path = Folder + name + ".qcs";
	// Both names go into the copy before the overwrite question. If the answer is no, the next
	// Save sets them again from the name box.
	save.SetDisplayName(name);
	save.SetFileName(path);
	if (Client::FileExists(path))
		new ConfirmPrompt("Overwrite file", "Are you sure you wish to overwrite\n" + path,
		                  new OverwriteConfirmation(this, path));
	else
		Write(path);
}

void LocalSaveActivity::Write(const std::string& path)
{
	Client::MakeDirectory("Saves");
	GameSave* world = save.GetGameSave();
	std::vector<char> bytes;
	if (world)
		bytes = world->Serialise();
	// No world, or one that serialises to nothing, counts as a failure here, and the || then skips
	// WriteFile, so an existing file is not replaced by an empty one.
	if (bytes.empty() || Client::WriteFile(bytes, path)) // true when it failed
	{
		new ErrorMessage("Error", "Unable to write save file.");
		return;
	}
	// The callback is given a pointer to this dialog's own member, so it must be told before Exit
	// and must copy what it wants to keep.
	if (callback)
		callback->FileSaved(&save);
	Exit();
}
