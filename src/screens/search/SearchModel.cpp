/*
 * Runs the save searches and the tag fetch on worker threads and passes the outcome to the
 * registered views. UpdateSaveList resets the page, tells the views so they can show it as
 * loading, and starts the search thread. Update, polled on the main thread, joins a finished
 * thread, moves its result into the model and tells the views again. Views are handed the model
 * itself and read what they need through its getters, so the state has to be complete before each
 * notification.
 */
#include "screens/search/SearchModel.h"

#include <algorithm>
#include <cmath>

#include "client/Client.h"
#include "client/User.h"
#include "save/SaveInfo.h"
#include "screens/search/SearchView.h"

namespace search
{
	// Pages count from 1. In the default listing page 1 covers saves 0 to 14, page 2 starts at 15
	// and page 3 at 35; in other listings page 2 starts at 20.
	PageWindow WindowOfPage(int page, bool defaultListing)
	{
		if (!defaultListing)
			return { (page - 1) * kSavesPerPage, kSavesPerPage };
		if (page <= 1)
			return { 0, kSavesWithTags };
		return { kSavesWithTags + (page - 2) * kSavesPerPage, kSavesPerPage };
	}

	// Must agree with WindowOfPage, or the last saves could not be reached. In the default listing
	// 15 results need 1 page, 16 to 35 need 2 and 36 need 3; elsewhere 21 results need 2.
	int PageCount(int results, bool defaultListing)
	{
		if (defaultListing)
		{
			if (results <= kSavesWithTags)
				return 1;
			// Divided as double, since an int division would drop the part-filled last page before
			// ceil sees it.
			return 1 + (int)std::ceil((results - kSavesWithTags) / (double)kSavesPerPage);
		}
		return std::max(1, (int)std::ceil(results / (double)kSavesPerPage));
	}

	std::string SortParameter(const std::string& sort)
	{
		return sort == "best" ? "votes" : "date";
	}
}

SearchModel::SearchModel() = default;

SearchModel::~SearchModel()
{
	// The threads write into this model: it must not go before they have ended.
	if (saveListThread.joinable())
		saveListThread.join();
	if (tagListThread.joinable())
		tagListThread.join();
}

// The loop runs over the live vector, so a notification must not add an observer.
template <typename Notify>
void SearchModel::NotifyAll(Notify notify)
{
	for (SearchView* view : observers)
		notify(view);
}

// The view's widgets must exist by now, as these calls fill them at once. Nothing unregisters a
// view, so it must live for as long as the model can still notify.
void SearchModel::AddObserver(SearchView* view)
{
	observers.push_back(view);
	view->NotifySaveListChanged(this);
	view->NotifyPageChanged(this);
	view->NotifySortChanged(this);
	view->NotifyShowOwnChanged(this);
	view->NotifyTagListChanged(this);
}

bool SearchModel::IsDefaultListing() const
{
	return defaultListing;
}

int SearchModel::GetPageCount() const
{
	return search::PageCount(resultCount, defaultListing);
}

std::vector<SaveInfo*> SearchModel::GetSaveList() const
{
	std::vector<SaveInfo*> list;
	list.reserve(saveList.size());
	for (const std::unique_ptr<SaveInfo>& save : saveList)
		list.push_back(save.get());
	return list;
}

void SearchModel::UpdateSaveList(int page, const std::string& query)
{
	if (saveSearchRunning)
		return; // the controller keeps a typed query until this search has come back

	lastQuery = query;
	lastError.clear();
	// resultCount is not reset with the rest: until Update collects the new total, the page count
	// goes by the previous one.
	savesLoaded = false;
	saveList.clear();
	currentPage = page;
	// Kept for the whole search, so that paging follows the listing that was asked for even if the
	// sort or a filter changes before the next one.
	defaultListing = query.empty() && !showOwn && !showFavourite && sort == "best";
	showTags = page == 1 && defaultListing;

	NotifyAll([this](SearchView* v) { v->NotifySaveListChanged(this); });
	NotifyAll([this](SearchView* v) { v->NotifyTagListChanged(this); });
	NotifyAll([this](SearchView* v) { v->NotifyPageChanged(this); });

	selected.clear();
	NotifyAll([this](SearchView* v) { v->NotifySelectedChanged(this); });

	// The running check matters: assigning to a std::thread that is still joinable ends the
	// program.
	if (showTags && tagList.empty() && !tagFetchRunning)
		StartTagFetch();

	// What the thread sends is fixed here, so it reads nothing of the model.
	std::string category;
	if (showFavourite)
		category = "Favourites";
	// Comes second, so the own filter would win if both were set; without a login the category
	// stays as it was.
	if (showOwn)
	{
		User user = Client::Ref().GetAuthUser();
		if (user.ID)
			category = "by:" + user.Username;
	}
	const search::PageWindow window = search::WindowOfPage(page, defaultListing);
	const std::string sortParameter = search::SortParameter(sort);

	searchResult = SearchResult();
	// Lowered before the thread starts: a flag left up from the last search would make Update join
	// at once and block the frame until this search ended.
	saveSearchFinished.store(false);
	saveSearchRunning = true;
	saveListThread = std::thread([this, window, query, sortParameter, category] {
		Client& client = Client::Ref();
		int total = 0;
		searchResult.saves = client.SearchSaves(window.start, window.count, query, sortParameter, category, total);
		searchResult.total = total;
		searchResult.error = client.GetOwnLastError();
		saveSearchFinished.store(true, std::memory_order_release);
	});
}

void SearchModel::StartTagFetch()
{
	tagResult.clear();
	tagFetchFinished.store(false);
	tagFetchRunning = true;
	tagListThread = std::thread([this] {
		int total = 0;
		tagResult = Client::Ref().GetTags(0, search::kTagCount, "", total);
		tagFetchFinished.store(true, std::memory_order_release);
	});
}

void SearchModel::Update()
{
	if (saveSearchRunning && saveSearchFinished.load(std::memory_order_acquire))
	{
		// Setting the flag was the worker's last step, so this join hardly waits. It has to
		// precede the next search, which assigns a new thread to the same member.
		saveListThread.join();
		saveSearchRunning = false;
		savesLoaded = true;
		saveList = std::move(searchResult.saves);
		// The search's own outcome: an empty page after a success shows no older error.
		lastError = saveList.empty() ? searchResult.error : std::string();
		resultCount = searchResult.total;
		searchResult = SearchResult();
		NotifyAll([this](SearchView* v) { v->NotifyPageChanged(this); });
		NotifyAll([this](SearchView* v) { v->NotifySaveListChanged(this); });
	}
	if (tagFetchRunning && tagFetchFinished.load(std::memory_order_acquire))
	{
		tagListThread.join();
		tagFetchRunning = false;
		tagList = std::move(tagResult); // empty after a failure: the next search asks again
		tagResult.clear();
		NotifyAll([this](SearchView* v) { v->NotifyTagListChanged(this); });
	}
}

// Notifies even when the change is refused, so that a sort button that has toggled is set back to
// the model's state.
void SearchModel::SetSort(const std::string& value)
{
	if (!saveSearchRunning)
		sort = value;
	NotifyAll([this](SearchView* v) { v->NotifySortChanged(this); });
}

void SearchModel::SetShowOwn(bool value)
{
	if (!saveSearchRunning && value != showOwn)
		showOwn = value;
	NotifyAll([this](SearchView* v) { v->NotifyShowOwnChanged(this); });
}

void SearchModel::SetShowFavourite(bool value)
{
	if (!saveSearchRunning && value != showFavourite)
		showFavourite = value;
	NotifyAll([this](SearchView* v) { v->NotifyShowOwnChanged(this); });
}

void SearchModel::SelectSave(int id)
{
	if (std::find(selected.begin(), selected.end(), id) != selected.end())
		return;
	selected.push_back(id);
	NotifyAll([this](SearchView* v) { v->NotifySelectedChanged(this); });
}

void SearchModel::DeselectSave(int id)
{
	// std::remove shifts the remaining ids to the front in their order and returns the end when
	// none matched.
	auto kept = std::remove(selected.begin(), selected.end(), id);
	if (kept == selected.end())
		return;
	selected.erase(kept, selected.end());
	NotifyAll([this](SearchView* v) { v->NotifySelectedChanged(this); });
}

void SearchModel::ClearSelected()
{
	selected.clear();
	NotifyAll([this](SearchView* v) { v->NotifySelectedChanged(this); });
}

void SearchModel::SetLoadedSave(const SaveInfo* save)
{
	// Handing back the model's own record, or null when none is held, changes nothing.
	if (save == loadedSave.get())
		return;
	loadedSave = save ? std::make_unique<SaveInfo>(*save) : nullptr;
}
