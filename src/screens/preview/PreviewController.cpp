/*
 * Drives one save preview from opening to closing. Init builds the model and view and asks for the
 * save; after that, Update moves the model forward, clears away a finished login screen and
 * decides whether the preview closes by itself. User actions go to the client or the model, and
 * failures are shown in error windows. Exit ends the preview for the user, but the model and view
 * live on until the controller is deleted, so the save can still be read.
 */
#include "screens/preview/PreviewController.h"

#include "client/User.h"
#include "game/GameController.h"
#include "save/SaveInfo.h"
#include "screens/ControllerScreen.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewView.h"
#include "ui/ErrorMessage.h"
#include "ui/OpenLink.h"
#include "ui/WindowManager.h"

namespace
{
	bool LoggedIn()
	{
		// ID 0 stands for nobody being logged in.
		return Client::Ref().GetAuthUser().ID != 0;
	}
}

PreviewController::PreviewController(int saveID, int saveDate, bool instant, ControllerCallback* callback,
                                     SecondaryScreens* screens) :
	saveID(saveID), callback(callback), screens(screens)
{
	Init(saveDate, instant);
}

// The instant flag is applied here as well: a caller asking for it means it.
PreviewController::PreviewController(int saveID, bool instant, ControllerCallback* callback, SecondaryScreens* screens) :
	saveID(saveID), callback(callback), screens(screens)
{
	Init(0, instant);
}

void PreviewController::Init(int date, bool instant)
{
	saveDate = date;
	model = std::make_unique<PreviewModel>();
	view = std::make_unique<PreviewView>();
	model->AddObserver(view.get());
	view->AttachController(this);
	// Set before UpdateSave asks for the save, because an instant open is meant to do without the
	// comments.
	model->SetDoOpen(instant);
	model->UpdateSave(saveID, saveDate);
	// Listening reports later changes only, so the login state at opening is applied by hand.
	if (LoggedIn())
		model->SetCommentBoxEnabled(true);
	// Comes last because NotifyAuthUserChanged uses the model, which must exist by then.
	clientRegistration = Client::Ref().Listen(this);
}

PreviewController::~PreviewController()
{
	// Goes first, so that no login change can reach the model once it is gone.
	clientRegistration.Reset();
	loginWindow.reset(); // it covers the preview
	screens::PopIfCurrent(view.get());
	model.reset(); // detaches from the broker; the view goes after its model
	view.reset();
}

void PreviewController::Exit()
{
	if (exited)
		return; // the callback hears of one closing only
	screens::PopIfCurrent(view.get());
	// Set before the callback runs: a callback that asks HasExited gets true, and one that calls
	// Exit again returns at the top.
	exited = true;
	if (callback)
		callback->ControllerExit();
}

void PreviewController::DoOpen()
{
	model->SetDoOpen(true);
}

bool PreviewController::GetDoOpen() const
{
	return model->GetDoOpen();
}

const SaveInfo* PreviewController::GetSave() const
{
	return model->GetSave();
}

void PreviewController::FavouriteSave()
{
	if (!model->GetSave() || !LoggedIn())
		return;
	try
	{
		model->SetFavourite(!model->GetSave()->GetFavourite());
	}
	catch (const PreviewModelException& error)
	{
		new ErrorMessage("Error", error.what()); // deletes itself
	}
}

void PreviewController::OpenInBrowser()
{
	ui::OpenLink("https://" + Client::Ref().Config().serviceHost + "/Browse/View.html?ID=" + std::to_string(saveID));
}

void PreviewController::Report(const std::string& reason)
{
	if (Client::Ref().ReportSave(saveID, reason) == 0)
	{
		// Closing comes first because the view is only taken off while it is the top window, and
		// the message would cover it.
		Exit();
		new ErrorMessage("Information", "Report submitted");
	}
	else
		new ErrorMessage("Error", "Unable file report");
}

void PreviewController::ShowLogin()
{
	// While a login screen is open, asking again does nothing; Update frees the slot once that
	// screen has exited.
	if (!screens || loginWindow)
		return;
	loginWindow.reset(screens->OpenLogin()); // its view is pushed already
}

void PreviewController::ShowProfile(const std::string& userName)
{
	if (screens && !userName.empty())
		screens->OpenProfile(userName);
}

bool PreviewController::SubmitComment(const std::string& comment)
{
	if (comment.size() <= 3)
	{
		new ErrorMessage("Error", "Comment is too short");
		return false;
	}
	Client& client = Client::Ref();
	// A result other than 0 is a failure, and the client then holds the reason.
	if (client.AddComment(saveID, comment))
	{
		new ErrorMessage("Error Submitting comment", client.GetLastError());
		return false;
	}
	model->UpdateComments(1);
	return true;
}

bool PreviewController::NextCommentPage()
{
	const int page = model->GetCommentsPageNum();
	// Pages count from 1, so on page 3 of 3 there is no next one. A page still loading also blocks
	// the step, as does a save about to open.
	if (page >= model->GetCommentsPageCount() || !model->GetCommentsLoaded() || model->GetDoOpen())
		return false;
	model->UpdateComments(page + 1);
	return true;
}

bool PreviewController::PrevCommentPage()
{
	const int page = model->GetCommentsPageNum();
	if (page <= 1 || !model->GetCommentsLoaded() || model->GetDoOpen())
		return false;
	model->UpdateComments(page - 1);
	return true;
}

void PreviewController::Update()
{
	// The login screen marks itself done and is deleted here on a later update, not from inside
	// its own exit.
	if (loginWindow && loginWindow->HasExited())
		loginWindow.reset();
	try
	{
		model->Update();
	}
	catch (const PreviewModelException& error)
	{
		// Closes before the message for the same reason as in Report. The return skips the opening
		// check, as the preview is already finished.
		Exit();
		new ErrorMessage("Error", error.what());
		return;
	}
	// Opening waits for the save's details and its game data; until both are there, the next
	// update checks again. The callback can then fetch a complete save through GetSave.
	if (model->GetDoOpen() && model->GetSave() && model->GetSave()->GetGameSave())
		Exit();
}

void PreviewController::NotifyAuthUserChanged(Client*)
{
	// Covers logging out as well, which disables the comment box again.
	model->SetCommentBoxEnabled(LoggedIn());
}

void PreviewController::RetryComments()
{
	// Requests the same page number again, and only after a failure, so a page that arrived is not
	// fetched twice.
	if (model->GetCommentsFailed())
		model->UpdateComments(model->GetCommentsPageNum());
}
