/*
 * Puts up the save dialog and drives one upload to the service. In the full form the constructor
 * fills the fields from the record and requests a thumbnail, which arrives later in
 * OnResponseReady; Save checks the name, may ask through PublishConfirmation, and ends in Upload,
 * which holds the main thread until the client answers. In the quick form the constructor starts a
 * SaveUploadTask, OnTick polls it and NotifyDone handles the result. Both forms share the owned
 * callback, which hears of a successful upload only.
 */
#include "screens/serversave/ServerSaveActivity.h"

#include <vector>
#include "client/Client.h"
#include "client/User.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "save/GameSave.h"
#include "screens/RawEmblem.h"
#include "screens/serversave/SaveUploadTask.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/Label.h"
#include "ui/PictureRequests.h"
#include "ui/SaveIDMessage.h"
#include "ui/Textbox.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int Width = 440, Height = 200;
	constexpr int QuickWidth = 200, QuickHeight = 50;
	// Half the dialog, 220, less 8 on either side gives 204. This is the width asked of the
	// renderer; OnDraw centres by the width of the picture it gets.
	constexpr int ThumbnailWidth = Width / 2 - 16;
	constexpr int DescriptionLimit = 254;
	constexpr int EmblemSize = 200;

	// The picture behind the dialog: a cloud with an arrow rising into it. Made once, in the
	// raw format (width, height, RGBA bytes).
	const std::vector<unsigned char>& Emblem()
	{
		// The lambda answers for one point whether it lies inside the shape. Its parts are joined
		// with "or" at the end, so they may overlap freely.
		static const std::vector<unsigned char> picture = RawEmblem(EmblemSize, [](int x, int y) {
			const struct
			{
				int x, y, r;
			} puffs[] = { { 60, 80, 30 }, { 100, 60, 40 }, { 142, 82, 28 } };
			// Fills the space between the outer puffs. Both of those circles reach down to 110 (80
			// + 30 and 82 + 28), so a slab ending there gives the cloud a flat base.
			bool cloud = x >= 60 && x < 142 && y >= 80 && y < 110;
			for (const auto& puff : puffs)
				cloud = cloud || (x - puff.x) * (x - puff.x) + (y - puff.y) * (y - puff.y) < puff.r * puff.r;
			const int fromMiddle = x < 100 ? 100 - x : x - 100;
			const bool shaft = fromMiddle < 9 && y >= 150 && y < 195;
			// A triangle with its tip at the top, cross-multiplied to stay in whole numbers. At y
			// = 132 the test is fromMiddle * 35 < 476, so it reaches 13 pixels to each side; at y
			// = 149 it reaches 27, against 8 for the shaft.
			const bool head = y >= 115 && y < 150 && fromMiddle * 35 < (y - 115) * 28;
			return cloud || shaft || head;
		});
		return picture;
	}

	// The failure text of the client; some failures leave it empty.
	std::string Reason(const std::string& lastError)
	{
		return lastError.empty() ? "The service gave no answer." : lastError;
	}

	// The member pointer's type is a parameter because Exit is inherited:
	// &ServerSaveActivity::Exit is a pointer to a member of the base that declares it, a different
	// type from &ServerSaveActivity::Save.
	template <typename Call>
	class CallAction : public ui::ButtonAction
	{
	public:
		CallAction(ServerSaveActivity* dialog, Call call) : dialog(dialog), call(call) {}
		void ActionCallback(ui::Button*) override { (dialog->*call)(); }

	private:
		ServerSaveActivity* dialog;
		Call call;
	};

	// The button is already in the dialog when it is returned, so callers only adjust its style.
	template <typename Call>
	ui::Button* MakeButton(ServerSaveActivity* dialog, ui::Point position, ui::Point size, const std::string& text,
	                       Call call)
	{
		ui::Button* button = new ui::Button(position, size, text);
		button->Style().verticalAlign = ui::AlignMiddle;
		button->SetActionCallback(new CallAction<Call>(dialog, call));
		dialog->AddComponent(button);
		return button;
	}

	ui::Label* MakeTitle(ServerSaveActivity* dialog, ui::Point position, ui::Point size, const std::string& text)
	{
		ui::Label* label = new ui::Label(position, size, text);
		label->Style().horizontalAlign = ui::AlignLeft;
		label->Style().verticalAlign = ui::AlignMiddle;
		label->textColour = ui::InformationTitle;
		dialog->AddComponent(label);
		return label;
	}
}

// The answer to "Publish": the dialog is on top again when it arrives.
class ServerSaveActivity::PublishConfirmation : public ConfirmDialogueCallback
{
public:
	explicit PublishConfirmation(ServerSaveActivity* dialog) : dialog(dialog) {}
	void ConfirmCallback(PromptAnswer answer) override
	{
		// Any other answer does nothing, which leaves the form open with its fields untouched.
		if (answer == PromptAccepted)
			dialog->Upload();
	}

private:
	ServerSaveActivity* dialog; // covered by the prompt, so alive while it is asked
};

ServerSaveActivity::ServerSaveActivity(const SaveInfo& save, SaveUploadedCallback* callback) :
	WindowActivity(ui::Centred, ui::Point(Width, Height)),
	callback(callback),
	save(save)
{
	MakeTitle(this, ui::Point(4, 5), ui::Point(Width / 2 - 8, 16), "Save to server:");
	MakeTitle(this, ui::Point(Width / 2 + 4, 5), ui::Point(Width / 2 - 8, 16), "Preview:");

	nameBox = new ui::Textbox(ui::Point(8, 25), ui::Point(Width / 2 - 16, 16), save.GetTitle(), "[save name]");
	nameBox->Style().horizontalAlign = ui::AlignLeft;
	nameBox->Style().verticalAlign = ui::AlignMiddle;
	AddComponent(nameBox);
	SetFocus(nameBox);

	descriptionBox = new ui::Textbox(ui::Point(8, 65), ui::Point(Width / 2 - 16, Height - 85), save.GetDescription(),
	                                 "[save description]");
	descriptionBox->SetMultiline(true);
	descriptionBox->SetLimit(DescriptionLimit);
	descriptionBox->Style().horizontalAlign = ui::AlignLeft;
	descriptionBox->Style().verticalAlign = ui::AlignTop;
	AddComponent(descriptionBox);

	// Somebody else's save starts unpublished: publishing it puts it under this user's name.
	const User user = Client::Ref().GetAuthUser();
	publishBox = new ui::Checkbox(ui::Point(8, 45), ui::Point(Width / 2 - 80, 16), "Publish");
	publishBox->SetChecked(save.GetUserName() == user.Username && save.GetPublished());
	AddComponent(publishBox);

	// The parameter hides the member, so this-> is needed to reach the dialog's own copy. The
	// world may be null: the paused box then starts clear and no thumbnail is requested.
	const GameSave* world = this->save.GetGameSave();
	pausedBox = new ui::Checkbox(ui::Point(160, 45), ui::Point(55, 16), "Paused");
	pausedBox->SetChecked(world && world->paused);
	AddComponent(pausedBox);

	cancelButton = MakeButton(this, ui::Point(0, Height - 16), ui::Point(Width / 2 - 75, 16), "Cancel",
	                          &ServerSaveActivity::Exit);
	cancelButton->Style().horizontalAlign = ui::AlignLeft;
	cancelButton->Style().border.normal = ui::Colour(200, 200, 200);

	okayButton = MakeButton(this, ui::Point(Width / 2 - 76, Height - 16), ui::Point(76, 16), "Save",
	                        &ServerSaveActivity::Save);
	okayButton->Style().horizontalAlign = ui::AlignLeft;
	okayButton->Style().text.normal = ui::InformationTitle;

	// Both help buttons are centred on the middle of the right half: 440 * 3 / 4 = 330, less half
	// of 150, puts them at x = 255.
	for (ui::Button* help :
	     { MakeButton(this, ui::Point(Width * 3 / 4 - 75, Height - 42), ui::Point(150, 16), "Publishing Info",
	                  &ServerSaveActivity::ShowPublishingInfo),
	       MakeButton(this, ui::Point(Width * 3 / 4 - 75, Height - 22), ui::Point(150, 16), "Save Uploading Rules",
	                  &ServerSaveActivity::ShowRules) })
	{
		help->Style().horizontalAlign = ui::AlignCentre;
		help->Style().text.normal = ui::InformationTitle;
	}

	// The width is a divisor below, so a world without columns gets no picture.
	if (world && world->cellsWide > 0)
	{
		// Keeps the world's proportions. Multiplying first matters in whole numbers: 153 by 96
		// cells give 96 * 204 / 153 = 128, while 204 / 153 alone would round down to 1.
		const int height = world->cellsHigh * ThumbnailWidth / world->cellsWide;
		if (ui::PictureRequests* pictures = ui::GetPictureRequests())
			ui::StartPictureRequest(pictures->RenderThumbnail(*world, false, true, ThumbnailWidth, height), this,
			                        registration);
	}
}

// The form's fields stay null here, so Save and Upload, which read them, belong to the full form
// only.
ServerSaveActivity::ServerSaveActivity(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback) :
	WindowActivity(ui::Centred, ui::Point(QuickWidth, QuickHeight)),
	callback(callback),
	save(save)
{
	(void)saveNow;
	ui::Label* label = new ui::Label(ui::Point(0, 0), ui::Point(QuickWidth, QuickHeight), "Saving to server...");
	label->Style().horizontalAlign = ui::AlignCentre;
	label->Style().verticalAlign = ui::AlignMiddle;
	label->textColour = ui::InformationTitle;
	AddComponent(label);

	uploadTask = std::make_unique<SaveUploadTask>(this->save);
	// The listener is in place before the worker starts, so no report can come while nobody is
	// there to hear it.
	uploadTask->SetListener(this);
	uploadTask->Start();
}

ServerSaveActivity::~ServerSaveActivity()
{
	// The task's own save must outlive an upload still running; its base waits too late.
	if (uploadTask)
		uploadTask->Wait();
}

void ServerSaveActivity::OnResponseReady(RequestResult result, int)
{
	// When there is no picture in the result the thumbnail stays as it was, and OnDraw leaves the
	// picture out while it is null.
	if (std::unique_ptr<PixelBuffer> picture = result.Take<PixelBuffer>())
		thumbnail = std::move(picture);
}

void ServerSaveActivity::OnTick(float)
{
	if (uploadTask)
		uploadTask->Poll();
}

void ServerSaveActivity::NotifyDone(Task* task)
{
	if (task != uploadTask.get())
		return;
	if (uploadTask->GetSuccess())
	{
		// The task's copy: it carries the id the service gave.
		if (callback)
			callback->SaveUploaded(uploadTask->GetSave());
		Exit();
	}
	else
	{
		// The reason is copied out before Exit, so the message does not depend on the dialog or
		// its task still being there.
		const std::string reason = Reason(uploadTask->GetFailure());
		Exit();
		new ErrorMessage("Error", reason); // deletes itself
	}
}

void ServerSaveActivity::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	// Painted from back to front: the emblem first, then a cleared area slightly larger than the
	// dialog so the emblem does not show through, then the frame and its contents.
	g->DrawRawImage(Emblem().data(), -10, 0, 0.7f);
	g->ClearRect(position.x - 2, position.y - 2, size.x + 3, size.y + 3);
	g->DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
	// True for the full form (440 > 220) and false for the quick one (200), which has no halves to
	// divide.
	if (size.x > QuickWidth + 20)
	{
		const int middle = position.x + size.x / 2 - 1;
		g->DrawLine(middle, position.y, middle, position.y + size.y - 1, 255, 255, 255, 255);
	}
	if (thumbnail)
	{
		// Centres the picture in the right half: at 204 wide it starts 220 + (220 - 204) / 2 = 228
		// pixels from the dialog's left edge.
		const int x = position.x + size.x / 2 + (size.x / 2 - thumbnail->width) / 2, y = position.y + 25;
		g->DrawImage(thumbnail.get(), x, y, 255);
		g->DrawRect(x, y, thumbnail->width, thumbnail->height, 180, 180, 180, 255);
	}
}

void ServerSaveActivity::Save()
{
	if (nameBox->GetText().empty())
	{
		new ErrorMessage("Error", "You must specify a save name."); // deletes itself
		return;
	}
	// The user is asked for now, not remembered from the constructor, so a login changed meanwhile
	// counts. The question comes up only when the names differ and Publish is ticked; otherwise
	// the upload starts at once.
	const User user = Client::Ref().GetAuthUser();
	if (save.GetUserName() != user.Username && publishBox->GetChecked())
		new ConfirmPrompt("Publish",
		                  "This save was created by " + save.GetUserName() +
		                      ", you're about to publish this under your own name; If you haven't been given "
		                      "permission by the author to do so, please uncheck the publish box, otherwise continue",
		                  new PublishConfirmation(this));
	else
		Upload();
}

void ServerSaveActivity::Upload()
{
	// A copy goes up, so a failure leaves the form as the user filled it.
	SaveInfo upload(save);
	upload.SetTitle(nameBox->GetText());
	upload.SetDescription(descriptionBox->GetText());
	upload.SetPublished(publishBox->GetChecked());
	upload.SetUserName(Client::Ref().GetAuthUser().Username);
	// With the old id cleared, an id other than 0 shown after the upload was set by that upload.
	upload.SetID(0);
	if (GameSave* world = upload.GetGameSave())
		world->paused = pausedBox->GetChecked();
	Client& client = Client::Ref();
	if (client.UploadSave(upload) != 0)
	{
		new ErrorMessage("Error", "Upload failed with error:\n" + Reason(client.GetLastError())); // deletes itself
		return;
	}
	Exit();
	if (callback)
	{
		new SaveIDMessage(upload.GetID()); // deletes itself
		callback->SaveUploaded(upload);
	}
}

void ServerSaveActivity::ShowPublishingInfo()
{
	new InformationMessage("Publishing Info", PublishingInfo, true); // deletes itself
}

void ServerSaveActivity::ShowRules()
{
	new InformationMessage("Save Uploading Rules", UploadRules, true); // deletes itself
}
