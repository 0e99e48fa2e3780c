// The stamp browser's state: the page of stamps on show, the stamps selected for deletion, the
// one picked to paste and whether picking it moves it to the front of the stamp list. Views
// registered with it hear every change.
#pragma once

#include <memory>
#include <string>
#include <vector>

class LocalBrowserView;
class SaveFile;

class LocalBrowserModel
{
public:
	static constexpr int kStampsPerPage = 20;

	LocalBrowserModel();
	~LocalBrowserModel();

	// Registers the view and tells it the list and the page at once.
	void AddObserver(LocalBrowserView* view);

	// Pages of 20 for the stored stamps, at least 1.
	int GetPageCount() const;
	// Shows a page, kept within 1 and the page count.
	void UpdateSavesList(int page);
	void RescanStamps();

	void SelectSave(const std::string& name);
	void DeselectSave(const std::string& name);
	void ClearSelection();

	std::vector<std::string> GetSelected() const { return selected; }
	std::vector<SaveFile*> GetSavesList() const { return savesList; }
	int GetPageNumber() const { return currentPage; }
	SaveFile* GetSave() const { return chosen.get(); }
	// Keeps a copy; an earlier choice goes.
	void SetSave(const SaveFile* save);
	bool GetMoveToFront() const { return moveToFront; }
	void SetMoveToFront(bool value) { moveToFront = value; }

private:
	void NotifySavesListChanged();
	void NotifyPageChanged();
	void NotifySelectedChanged();

	std::vector<std::string> selected;  // stamp ids, in the order selected
	std::unique_ptr<SaveFile> chosen;   // the stamp to paste, or none
	std::vector<std::string> stampIDs;  // of the current page
	std::vector<SaveFile*> savesList;   // of the current page; each owned by its view's button
	std::vector<LocalBrowserView*> observers;
	int currentPage = 1;
	bool moveToFront = true;
};
