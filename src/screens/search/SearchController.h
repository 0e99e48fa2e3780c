// The online save browser: a controller screen that owns its model and view and is made once
// for the whole run (it never exits; Exit only pops the view and tells the callback). It turns
// the view's actions into searches, page turns, filters and selections, opens a clicked save's
// preview, and runs the bulk operations on the selected saves in task windows.
//
// Typing in the search box sends the search 600 ms after the last change; a search that comes
// due while another still runs waits for it, so the last typed query is always sent.
//
// Opening a save: save clicked -> OpenSave -> the preview on top -> it closes, and its callback
// copies its save into the model when the user chose to open it -> the next Update deletes the
// preview and, with a save loaded, calls Exit -> the opener copies the save and releases it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/SecondaryScreens.h"

class ControllerCallback;
class SaveInfo;
class SearchModel;
class SearchView;

class SearchController : public SearchScreen
{
public:
	// Makes the preview of a save, its window already pushed; it owns the callback.
	using PreviewOpener = std::function<SavePreviewScreen*(int saveId, int saveDate, bool instant, ControllerCallback* callback)>;

	static constexpr double kSearchDelay = 600; // ms from the last typed change to the search

	// callback is owned and may be null. Starts the first search at once; the caller pushes
	// the view.
	SearchController(ControllerCallback* callback, PreviewOpener openPreview);
	~SearchController() override;
	SearchController(const SearchController&) = delete;
	SearchController& operator=(const SearchController&) = delete;

	SearchView* GetView() const { return view.get(); }
	SearchModel* GetModel() const { return model.get(); }
	ui::Window* GetWindow() const override;
	const SaveInfo* GetLoadedSave() const override;
	void ReleaseLoadedSave() override;
	bool HasExited() const override { return false; }

	// now: at once (Enter, a tag, clearing); otherwise 600 ms after the last call.
	void DoSearch(const std::string& query, bool now = false);
	void Update(); // once a frame, from the view's tick
	void Exit();

	void NextPage();
	void PrevPage();
	void ChangeSort();
	void ShowOwn(bool show);       // off while nobody is logged in
	void ShowFavourite(bool show); // likewise; the two filters exclude each other
	void Selected(int saveID, bool selected);
	void ClearSelection();
	void InstantOpen(bool instant) { instantOpen = instant; }
	void OpenSave(int saveID, int saveDate);

	// Each asks first, then runs in a task window; deleting and hiding refresh the page once
	// the task is done.
	void RemoveSelected();
	void UnpublishSelected();
	void FavouriteSelected();

	SavePreviewScreen* GetActivePreview() const { return activePreview.get(); }
	// A search waits to be sent: typed, or a refresh after a bulk operation.
	bool GetSearchPending() const { return !nextQueryDone || refreshPending; }
	// Searches the page on show again, as soon as no search runs.
	void RefreshPage();

private:
	class OpenCallback;
	void RemoveSelectedConfirmed();
	void UnpublishSelectedConfirmed();

	std::unique_ptr<SearchModel> model;
	std::unique_ptr<SearchView> view;
	std::unique_ptr<SavePreviewScreen> activePreview;
	std::unique_ptr<ControllerCallback> callback;
	PreviewOpener openPreview;
	double nextQueryTime = 0; // ui::Now() after which the pending query is sent
	std::string nextQuery;
	bool nextQueryDone = true; // off while a query waits
	bool instantOpen = false;  // a Ctrl key is held
	bool refreshPending = false;
	// The tasks' way back: cleared when the controller goes, so a task ending later finds none.
	std::shared_ptr<SearchController*> self;
};
