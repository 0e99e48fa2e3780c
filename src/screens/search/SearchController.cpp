/*
 * Runs the save browser: paging, sorting and filter changes are set in the model and start a new
 * list request. Update drives what has to wait: a typed query after its delay, a refresh held up
 * by a running search, and a preview that has closed. Bulk actions on the selected saves go to a
 * SavesTask, which may outlive this controller and so reaches it through the shared pointer self.
 * A chosen save goes from the preview through OpenCallback into the model, and Update then closes
 * the browser.
 */
#include "screens/search/SearchController.h"

#include "client/Client.h"
#include "client/User.h"
#include "game/GameController.h"
#include "graphics/Graphics.h"
#include "save/SaveInfo.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchView.h"
#include "ui/Clock.h"
#include "screens/ControllerScreen.h"
#include "screens/WhenConfirmed.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Task.h"
#include "ui/TaskWindow.h"
#include "ui/WindowManager.h"

namespace
{
	bool LoggedIn()
	{
		return Client::Ref().GetAuthUser().ID != 0;
	}

	// One service call per selected save on the task's worker, in selection order. The walk
	// either stops at the first failure or goes on and reports every failure at its end; a task
	// with a failed save ends as failed in both cases.
	class SavesTask : public Task
	{
	public:
		struct Steps
		{
			const char* status;    // before the id
			const char* statusEnd; // after it
			const char* failure;   // before the id, after "\bo"
			const char* failureEnd;
			bool stopAtFailure;
		};
		using Call = int (*)(int saveID); // 0 on success

		SavesTask(std::vector<int> ids, Steps steps, Call call, std::shared_ptr<SearchController*> refresh) :
			ids(std::move(ids)), steps(steps), call(call), refresh(std::move(refresh)) {}
		// The worker uses the members below, so it has to finish before they are destroyed.
		~SavesTask() override { Wait(); }

	protected:
		bool doWork() override
		{
			std::string failures;
			for (size_t i = 0; i < ids.size(); i++)
			{
				const std::string id = std::to_string(ids[i]);
				notifyStatus(steps.status + id + steps.statusEnd);
				if (call(ids[i]) != 0)
				{
					const std::string failure = "\bo" + (steps.failure + id + steps.failureEnd);
					if (steps.stopAtFailure)
					{
						notifyError(failure);
						return false;
					}
					notifyStatus(failure);
					failures += (failures.empty() ? "" : "\n") + failure;
				}
				// Counts the saves tried, failed ones included: 1 of 4 gives 25, 2 of 3 gives 66.
				notifyProgress(int(float(i + 1) / float(ids.size()) * 100));
			}
			if (!failures.empty())
				notifyError(failures);
			return failures.empty();
		}
		void after() override
		{
			// The refresh is skipped when no pointer was given, or when the controller has gone
			// and its destructor has cleared what the pointer leads to.
			if (refresh && *refresh)
				(*refresh)->RefreshPage();
		}

	private:
		std::vector<int> ids;
		Steps steps;
		Call call;
		std::shared_ptr<SearchController*> refresh; // null: the list stays as it is
	};

	// Deleting goes on past a failure; the other three stop at the first one. With id 42 the first
	// status reads "Deleting save [42] ...".
	const SavesTask::Steps kRemove{ "Deleting save [", "] ...", "Failed to delete [", "] ...", false };
	const SavesTask::Steps kUnpublish{ "Hiding save [", "]", "Failed to hide [", "], is this save yours?", true };
	const SavesTask::Steps kFavourite{ "Favouring save [", "]", "Failed to favourite [", "], are you logged in?", true };
	const SavesTask::Steps kUnfavourite{ "Unfavouring save [", "]", "Failed to unfavourite [", "], are you logged in?", true };

	int DeleteSave(int id) { return Client::Ref().DeleteSave(id); }
	int UnpublishSave(int id) { return Client::Ref().UnpublishSave(id); }
	int Favourite(int id) { return Client::Ref().FavouriteSave(id, true); }
	int Unfavourite(int id) { return Client::Ref().FavouriteSave(id, false); }

	std::string SavesQuestion(const char* verb, size_t count)
	{
		return std::string("Are you sure you want to ") + verb + " " + std::to_string(count) + " save" +
		       (count > 1 ? "s" : "") + "?";
	}
}

// The preview closed: its save is kept when the user chose to open it.
class SearchController::OpenCallback : public ControllerCallback
{
public:
	explicit OpenCallback(SearchController* controller) : controller(controller) {}
	void ControllerExit() override
	{
		// Only the choice is recorded here. The preview is destroyed later, in Update, because
		// this call comes from the preview while it is closing.
		SavePreviewScreen* preview = controller->activePreview.get();
		if (preview && preview->GetDoOpen() && preview->GetSave())
			controller->model->SetLoadedSave(preview->GetSave());
		else
			controller->model->SetLoadedSave(nullptr);
	}

private:
	SearchController* controller;
};

SearchController::SearchController(ControllerCallback* callback, PreviewOpener openPreview) :
	model(new SearchModel()),
	view(new SearchView()),
	callback(callback),
	openPreview(std::move(openPreview)),
	self(std::make_shared<SearchController*>(this))
{
	model->AddObserver(view.get());
	view->AttachController(this);
	model->UpdateSaveList(1, "");
}

// self is cleared first, so a task that ends later finds no controller to refresh. The preview
// goes while the model its callback writes to still exists, and the view leaves the screen before
// it is destroyed.
SearchController::~SearchController()
{
	*self = nullptr;
	activePreview.reset();
	screens::PopIfCurrent(view.get());
	view.reset();
	model.reset();
}

ui::Window* SearchController::GetWindow() const
{
	return view.get();
}

const SaveInfo* SearchController::GetLoadedSave() const
{
	return model->GetLoadedSave();
}

void SearchController::ReleaseLoadedSave()
{
	model->SetLoadedSave(nullptr);
}

// Each call replaces the waiting query and restarts the delay, so fast typing leads to one search
// for the last text.
void SearchController::DoSearch(const std::string& query, bool now)
{
	nextQuery = query;
	nextQueryDone = false;
	// At once means at the first chance: right now, or when the running search is back.
	nextQueryTime = now ? 0 : double(ui::Now()) + kSearchDelay;
	if (now && !model->GetSearchRunning())
	{
		nextQueryDone = true;
		model->UpdateSaveList(1, query);
	}
}

void SearchController::Update()
{
	if (!nextQueryDone && double(ui::Now()) > nextQueryTime && !model->GetSearchRunning())
	{
		nextQueryDone = true;
		model->UpdateSaveList(1, nextQuery);
	}
	if (refreshPending)
		RefreshPage();
	model->Update();
	if (activePreview && activePreview->HasExited())
	{
		// The preview is gone before Exit tells the callback. One closed without opening leaves no
		// loaded save, and the browser stays.
		activePreview.reset();
		if (model->GetLoadedSave())
			Exit();
	}
}

void SearchController::Exit()
{
	screens::PopIfCurrent(view.get());
	if (callback)
		callback->ControllerExit();
}

void SearchController::NextPage()
{
	// Paging uses the query of the last search, not one still waiting in nextQuery.
	if (model->GetPageNum() < model->GetPageCount())
		model->UpdateSaveList(model->GetPageNum() + 1, model->GetLastQuery());
}

void SearchController::PrevPage()
{
	if (model->GetPageNum() > 1)
		model->UpdateSaveList(model->GetPageNum() - 1, model->GetLastQuery());
}

void SearchController::ChangeSort()
{
	model->SetSort(model->GetSort() == "new" ? "best" : "new");
	model->UpdateSaveList(1, model->GetLastQuery());
}

// Own saves and favourites exclude each other, so a logged-in user's call clears the other filter,
// even when show is false. Without a login the own filter is turned off, the favourite one is left
// alone and the list is still requested again.
void SearchController::ShowOwn(bool show)
{
	bool value = false;
	if (LoggedIn())
	{
		model->SetShowFavourite(false);
		value = show;
	}
	model->SetShowOwn(value);
	model->UpdateSaveList(1, model->GetLastQuery());
}

void SearchController::ShowFavourite(bool show)
{
	bool value = false;
	if (LoggedIn())
	{
		model->SetShowOwn(false);
		value = show;
	}
	model->SetShowFavourite(value);
	model->UpdateSaveList(1, model->GetLastQuery());
}

void SearchController::Selected(int saveID, bool selected)
{
	if (!LoggedIn())
		return;
	if (selected)
		model->SelectSave(saveID);
	else
		model->DeselectSave(saveID);
}

void SearchController::ClearSelection()
{
	model->ClearSelected();
}

void SearchController::OpenSave(int saveID, int saveDate)
{
	activePreview.reset();
	if (Graphics* raster = ui::WindowManager::Ref().GetGraphics())
		raster->FillRect(204, 404, 204, 20, 0, 0, 0, 150); // stays under the preview
	// Without an opener nothing is shown and activePreview stays empty.
	if (openPreview)
		activePreview.reset(openPreview(saveID, saveDate, instantOpen, new OpenCallback(this)));
}

void SearchController::RemoveSelected()
{
	// The count is taken when the question opens; the confirmed step reads the selection again.
	new ConfirmPrompt("Delete saves", SavesQuestion("delete", model->GetSelected().size()),
	                  screens::WhenConfirmed([this] { RemoveSelectedConfirmed(); })); // deletes itself
}

void SearchController::UnpublishSelected()
{
	new ConfirmPrompt("Unpublish saves", SavesQuestion("hide", model->GetSelected().size()),
	                  screens::WhenConfirmed([this] { UnpublishSelectedConfirmed(); }));
}

void SearchController::RemoveSelectedConfirmed()
{
	// The task takes its own copy of the ids when it is built, so the selection may be cleared
	// only after that.
	new TaskWindow("Removing saves", new SavesTask(model->GetSelected(), kRemove, DeleteSave, self));
	model->ClearSelected();
}

void SearchController::UnpublishSelectedConfirmed()
{
	new TaskWindow("Unpublishing saves", new SavesTask(model->GetSelected(), kUnpublish, UnpublishSave, self));
	model->ClearSelected();
}

void SearchController::FavouriteSelected()
{
	// The list on show decides the direction: saves picked among the favourites are removed from
	// them, others are added. No self is passed, so the task does not reload the list.
	if (model->GetShowFavourite())
		new TaskWindow("Unfavouring saves", new SavesTask(model->GetSelected(), kUnfavourite, Unfavourite, nullptr));
	else
		new TaskWindow("Favouring saves", new SavesTask(model->GetSelected(), kFavourite, Favourite, nullptr));
	model->ClearSelected();
}

// Stays pending while a search runs, and Update calls it again until the search is back. Several
// requests made meanwhile end in one reload of the current page.
void SearchController::RefreshPage()
{
	refreshPending = true;
	if (!model->GetSearchRunning())
	{
		refreshPending = false;
		model->UpdateSaveList(model->GetPageNum(), model->GetLastQuery());
	}
}
