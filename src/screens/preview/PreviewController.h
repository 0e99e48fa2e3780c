// The preview of one online save: a controller screen that owns its model and view. From it
// the user opens the save in the game, changes its favourite, reports it, comments on it, logs
// in, or opens its page on the service in the browser. Whoever opens it pushes the view, asks
// GetDoOpen and GetSave when the callback hears that it closed, and deletes it once HasExited.
#pragma once

#include <memory>
#include <string>

#include "client/Client.h"
#include "client/ClientListener.h"
#include "game/SecondaryScreens.h"

class ControllerCallback;
class PreviewModel;
class PreviewView;

class PreviewController : public SavePreviewScreen, public ClientListener
{
public:
	// saveDate 0: the current version. instant: the save is opened as soon as it is complete,
	// and no comments are fetched. callback is owned and may be null. screens opens the login
	// screen and profiles (borrowed, may be null: then neither opens).
	PreviewController(int saveID, int saveDate, bool instant, ControllerCallback* callback,
	                  SecondaryScreens* screens = nullptr);
	PreviewController(int saveID, bool instant, ControllerCallback* callback, SecondaryScreens* screens = nullptr);
	// Deletes a login screen still open, takes the view off the screen, then the rest.
	~PreviewController() override;
	PreviewController(const PreviewController&) = delete;
	PreviewController& operator=(const PreviewController&) = delete;

	PreviewView* GetView() const { return view.get(); }
	PreviewModel* GetModel() const { return model.get(); }
	int GetSaveID() const { return saveID; }

	// Off the screen when on top, marked done, then the callback told (once).
	void Exit();
	bool HasExited() const override { return exited; }
	// The preview closes by itself once the save is complete (see Update).
	void DoOpen();
	bool GetDoOpen() const override;
	const SaveInfo* GetSave() const override;

	// Logged in with a save held: the favourite flips, or an error says why not.
	void FavouriteSave();
	void OpenInBrowser();
	// Success closes the preview before saying so; a failure keeps it open.
	void Report(const std::string& reason);
	void ShowLogin();
	void ShowProfile(const std::string& userName);
	// More than 3 bytes go to the service; true when it took the comment (page 1 reloads).
	bool SubmitComment(const std::string& comment);
	// True when another page was asked for.
	bool NextCommentPage();
	bool PrevCommentPage();
	// Asks again for a page of comments that could not be fetched.
	void RetryComments();

	// Once a frame, from the view.
	void Update();

	void NotifyAuthUserChanged(Client* sender) override;

private:
	void Init(int saveDate, bool instant);

	int saveID;
	int saveDate = 0;                               // 0: the current version
	std::unique_ptr<ControllerCallback> callback;   // may be null
	SecondaryScreens* screens;                      // borrowed, may be null
	std::unique_ptr<PreviewModel> model;
	std::unique_ptr<PreviewView> view;
	std::unique_ptr<ScreenController> loginWindow;  // while the user logs in from here
	bool exited = false;
	Client::Registration clientRegistration;        // last: removed before the rest goes
};
