/*
 * Carries the browser's actions from the view to the model and decides when the screen closes. The
 * view calls in on clicks, keys and ticks; the model changes and notifies the view in turn.
 * Deleting and rescanning wait for a confirmation, and deletion then runs in RemoveStampsTask,
 * which calls StampsRemoved to reload the page. A stamp to paste is only recorded by OpenSave;
 * Update sees it on a later tick and exits.
 */
#include "screens/stamps/LocalBrowserController.h"

#include <vector>

#include "client/Client.h"
#include "game/GameController.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "screens/stamps/LocalBrowserView.h"
#include "screens/ControllerScreen.h"
#include "screens/WhenConfirmed.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Task.h"
#include "ui/TaskWindow.h"
#include "ui/WindowManager.h"

// Deletes stamps on the task window's worker; nothing else touches the stamp list meanwhile,
// since the task window is modal.
class RemoveStampsTask : public Task
{
public:
	RemoveStampsTask(std::vector<std::string> ids, LocalBrowserController* controller) :
		ids(std::move(ids)), controller(controller) {}
	// Waits here because ids is destroyed before the base destructor runs, and the worker may
	// still be reading it.
	~RemoveStampsTask() override { Wait(); }

protected:
	bool doWork() override
	{
		for (size_t i = 0; i < ids.size(); i++)
		{
			notifyStatus("Deleting stamp [" + ids[i] + "] ...");
			Client::Ref().DeleteStamp(ids[i]);
			// Counts the stamp just handled: the first of three gives 33, the last gives 100. An
			// empty list skips the loop, so there is no division by zero.
			notifyProgress(int(float(i + 1) / float(ids.size()) * 100));
		}
		return true;
	}
	void after() override { controller->StampsRemoved(); }

private:
	std::vector<std::string> ids;
	LocalBrowserController* controller;
};

LocalBrowserController::LocalBrowserController(ControllerCallback* callback) :
	callback(callback),
	view(new LocalBrowserView()),
	model(new LocalBrowserModel())
{
	// The controller must be attached before the first page loads, because each stamp button
	// copies the view's controller pointer when it is made.
	view->AttachController(this);
	model->AddObserver(view.get());
	model->UpdateSavesList(1);
}

LocalBrowserController::~LocalBrowserController()
{
	screens::PopIfCurrent(view.get());
	// The view's buttons own the page's stamps; the model only points at them.
	view.reset();
	model.reset();
}

const SaveFile* LocalBrowserController::GetSave() const
{
	return model->GetSave();
}

bool LocalBrowserController::GetMoveToFront() const
{
	return model->GetMoveToFront();
}

void LocalBrowserController::SetMoveToFront(bool value)
{
	model->SetMoveToFront(value);
}

void LocalBrowserController::OpenSave(SaveFile* stamp)
{
	model->SetSave(stamp);
}

void LocalBrowserController::Selected(const std::string& name, bool selected)
{
	if (selected)
		model->SelectSave(name);
	else
		model->DeselectSave(name);
}

void LocalBrowserController::NextPage()
{
	// The mouse wheel calls this even when the Next button is hidden, so the limit has to be
	// tested here too.
	if (model->GetPageNumber() < model->GetPageCount())
		model->UpdateSavesList(model->GetPageNumber() + 1);
}

void LocalBrowserController::PrevPage()
{
	if (model->GetPageNumber() > 1)
		model->UpdateSavesList(model->GetPageNumber() - 1);
}

void LocalBrowserController::RemoveSelected()
{
	const size_t count = model->GetSelected().size();
	std::string message = "Are you sure you want to delete " + std::to_string(count) + " stamp";
	if (count > 1)
		message += "s";
	message += "?";
	new ConfirmPrompt("Delete stamps", message, screens::WhenConfirmed([this] { RemoveSelectedConfirmed(); }));
}

void LocalBrowserController::RemoveSelectedConfirmed()
{
	// GetSelected returns a copy, so the worker has a list of its own that ClearSelection cannot
	// change.
	new TaskWindow("Removing stamps", new RemoveStampsTask(model->GetSelected(), this));
}

void LocalBrowserController::StampsRemoved()
{
	model->ClearSelection();
	// Asking for the same page is enough, as the model clamps it: deleting the only stamp on page
	// 2 shows page 1.
	model->UpdateSavesList(model->GetPageNumber());
}

void LocalBrowserController::RescanStamps()
{
	new ConfirmPrompt("Rescan",
		"Rescanning the stamps folder can find stamps added to the stamps folder or recover stamps when the "
		"stamps.def file has been lost or damaged. However, be warned that this will mess up the current "
		"sorting order",
		screens::WhenConfirmed([this] {
			model->RescanStamps();
			model->UpdateSavesList(model->GetPageNumber());
		}));
}

void LocalBrowserController::Update()
{
	if (model->GetSave())
		Exit();
}

void LocalBrowserController::Exit()
{
	if (exited)
		return; // the callback hears of one closing only
	screens::ExitScreen(view.get(), callback.get(), exited);
}
