// The online save browser's state: the query, sort and filters of the current search, the page
// of results, the tag cloud, the selection and the save chosen to open. Each search and the
// tag-list fetch run on a thread of their own; Update, once a frame on the main thread, takes
// their results and tells the views.
//
// Hand-over between a worker and the main thread: the worker writes its result, then sets its
// atomic finished flag (release); Update sees the flag (acquire), joins the thread and only then
// reads the result. While a worker runs, the main thread leaves alone what the worker uses: a
// search is refused while one runs, and the sort and filter setters change nothing meanwhile.
// The destructor joins whatever still runs.
//
// Paging: a listing holds 20 saves a page, except the default listing (no query, sort "best",
// no filter), whose first page makes room for the tag cloud and holds 15; its later pages go on
// from the 16th save, so no save of the listing is left out.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class SaveInfo;
class SearchView;

namespace search
{
	constexpr int kSavesPerPage = 20;
	constexpr int kSavesWithTags = 15; // 5 columns by 3 rows under the tag cloud
	constexpr int kTagCount = 24;

	// Where a page of a listing starts and how many saves it holds.
	struct PageWindow
	{
		int start;
		int count;
	};
	PageWindow WindowOfPage(int page, bool defaultListing);
	// Pages needed for results saves, at least 1.
	int PageCount(int results, bool defaultListing);
	// The sort parameter the service is sent: "best" sends "votes", anything else "date".
	std::string SortParameter(const std::string& sort);
}

class SearchModel
{
public:
	SearchModel();
	~SearchModel(); // waits for the threads still running
	SearchModel(const SearchModel&) = delete;
	SearchModel& operator=(const SearchModel&) = delete;

	// Registers the view and fills it at once (list, page, sort, own filter, tags).
	void AddObserver(SearchView* view);

	// Starts the search for the page; refused (nothing changes) while a search runs.
	void UpdateSaveList(int page, const std::string& query);
	// Collects finished threads and tells the views. Once a frame.
	void Update();

	// Each tells the views even when nothing changed.
	void SetSort(const std::string& value);
	void SetShowOwn(bool value);
	void SetShowFavourite(bool value);
	void SelectSave(int id);   // no notification when already selected
	void DeselectSave(int id); // no notification when not selected
	void ClearSelected();

	// Keeps a copy of save (null: none); the caller keeps its record.
	void SetLoadedSave(const SaveInfo* save);
	SaveInfo* GetLoadedSave() const { return loadedSave.get(); }

	// The records belong to the model until the next search; views copy what they keep.
	std::vector<SaveInfo*> GetSaveList() const;
	std::vector<std::pair<std::string, int>> GetTagList() const { return tagList; }
	std::vector<int> GetSelected() const { return selected; }
	std::string GetSort() const { return sort; }
	std::string GetLastQuery() const { return lastQuery; }
	std::string GetLastError() const { return lastError; }
	int GetPageNum() const { return currentPage; }
	int GetPageCount() const;
	int GetResultCount() const { return resultCount; }
	bool GetShowOwn() const { return showOwn; }
	bool GetShowFavourite() const { return showFavourite; }
	bool GetShowTags() const { return showTags; }
	bool GetSavesLoaded() const { return savesLoaded; }
	bool GetSearchRunning() const { return saveSearchRunning; }
	bool GetTagFetchRunning() const { return tagFetchRunning; }
	// The listing without query, filter or the "new" sort, whose first page shows the tags.
	bool IsDefaultListing() const;

private:
	// What a search thread hands back; written before its finished flag is set.
	struct SearchResult
	{
		std::vector<std::unique_ptr<SaveInfo>> saves;
		int total = 0;
		std::string error; // the search's own error, empty after a success
	};

	template <typename Notify> void NotifyAll(Notify notify);
	void StartTagFetch();

	std::unique_ptr<SaveInfo> loadedSave;
	std::string sort = "best";
	std::string lastQuery;
	std::string lastError; // why the current page has no saves; empty when nothing failed
	std::vector<int> selected; // each id once, in the order selected
	std::vector<SearchView*> observers; // not owned
	std::vector<std::unique_ptr<SaveInfo>> saveList; // the current page, in the service's order
	std::vector<std::pair<std::string, int>> tagList;
	int currentPage = 1;
	int resultCount = 0;
	bool showOwn = false;
	bool showFavourite = false;
	bool showTags = true;
	bool savesLoaded = false;
	bool defaultListing = true; // of the search last started

	bool saveSearchRunning = false;            // main thread only
	std::atomic<bool> saveSearchFinished{false}; // set by the search thread, last
	SearchResult searchResult;                 // the search thread's, until it is collected
	std::thread saveListThread;

	bool tagFetchRunning = false;
	std::atomic<bool> tagFetchFinished{false};
	std::vector<std::pair<std::string, int>> tagResult;
	std::thread tagListThread;
};
