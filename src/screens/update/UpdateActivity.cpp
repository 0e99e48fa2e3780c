#include "screens/update/UpdateActivity.h"

#include "client/Client.h"
#include "client/ProgramPath.h"
#include "screens/update/UpdateDownloadTask.h"
#include "ui/ConfirmPrompt.h"
#include "ui/OpenLink.h"
#include "ui/TaskWindow.h"
#include "ui/WindowManager.h"

namespace
{

std::string ServiceAddress(const std::string& path)
{
	return "http://" + Client::Ref().Config().serviceHost + path;
}

} // namespace

class UpdateActivity::FailurePromptAnswer : public ConfirmDialogueCallback
{
public:
	explicit FailurePromptAnswer(UpdateActivity* activity) : activity(activity) {}
	void ConfirmCallback(PromptAnswer answer) override
	{
		if (answer == PromptAccepted)
			ui::OpenLink(activity->downloadPage);
		activity->End();
	}

private:
	UpdateActivity* activity;
};

UpdateActivity::UpdateActivity() :
	UpdateActivity(ServiceAddress(Client::Ref().GetUpdateInfo().File), ProgramPath())
{
}

UpdateActivity::UpdateActivity(const std::string& packageUrl, const std::string& programPath) :
	downloadPage(ServiceAddress("/Download.html"))
{
	task = new UpdateDownloadTask(packageUrl, programPath, this);
	window = new TaskWindow("Downloading update...", task); // shows itself and starts the task
}

UpdateActivity::~UpdateActivity()
{
	// The window, and the task with it, may outlive the activity by a frame.
	task->ForgetActivity();
}

void UpdateActivity::NotifyDone(Task* from)
{
	if (from->GetSuccess())
		End();
}

void UpdateActivity::NotifyError(Task* from)
{
	new ConfirmPrompt("Autoupdate failed",
	                  "Please visit the website to download a newer version.\nError: " + from->GetError(),
	                  new FailurePromptAnswer(this));
}

void UpdateActivity::End()
{
	window->Exit();
	ui::WindowManager::Ref().Quit();
	delete this; // StartUpdater's new left the activity to itself: nothing else holds it
}

void StartUpdater()
{
	new UpdateActivity(); // deletes itself when the update ends
}
