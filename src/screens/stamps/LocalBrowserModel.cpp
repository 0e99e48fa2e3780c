/*
 * Loads one page of stamps at a time from the client and tells the views about each change. The
 * stamps are handed over as raw pointers that the view's buttons own, so the list is emptied and
 * announced before a new page is read.
 */
#include "screens/stamps/LocalBrowserModel.h"

#include <algorithm>

#include "client/Client.h"
#include "save/SaveFile.h"
#include "screens/stamps/LocalBrowserView.h"

LocalBrowserModel::LocalBrowserModel() = default;

LocalBrowserModel::~LocalBrowserModel() = default;

void LocalBrowserModel::AddObserver(LocalBrowserView* view)
{
	observers.push_back(view);
	view->NotifySavesListChanged(this);
	view->NotifyPageChanged(this);
}

int LocalBrowserModel::GetPageCount() const
{
	int stamps = Client::Ref().GetStampsCount();
	// Rounds up: 20 stamps give 39 / 20 = 1 page and 21 give 40 / 20 = 2. None would give 0, which
	// max raises to 1.
	return std::max(1, (stamps + kStampsPerPage - 1) / kStampsPerPage);
}

void LocalBrowserModel::UpdateSavesList(int page)
{
	savesList.clear();
	// After a deletion the last page may be gone: the label must never name a page past the end.
	currentPage = std::min(std::max(page, 1), GetPageCount());
	NotifyPageChanged();
	NotifySavesListChanged(); // the view drops its buttons, and the stamps they own

	Client& client = Client::Ref();
	stampIDs = client.GetStamps((currentPage - 1) * kStampsPerPage, kStampsPerPage);
	for (const std::string& id : stampIDs)
	{
		std::unique_ptr<SaveFile> stamp = client.GetStamp(id);
		// A stamp that cannot be loaded is freed here and left out, so a page may show fewer than
		// 20.
		if (stamp && stamp->GetGameSave())
			savesList.push_back(stamp.release()); // the view's button takes it
	}
	NotifySavesListChanged();
}

void LocalBrowserModel::RescanStamps()
{
	Client::Ref().RescanStamps();
}

void LocalBrowserModel::SelectSave(const std::string& name)
{
	if (std::find(selected.begin(), selected.end(), name) != selected.end())
		return;
	selected.push_back(name);
	NotifySelectedChanged();
}

void LocalBrowserModel::DeselectSave(const std::string& name)
{
	auto kept = std::remove(selected.begin(), selected.end(), name);
	// Nothing matched, so the views are not told.
	if (kept == selected.end())
		return;
	selected.erase(kept, selected.end());
	NotifySelectedChanged();
}

void LocalBrowserModel::ClearSelection()
{
	selected.clear();
	NotifySelectedChanged();
}

void LocalBrowserModel::SetSave(const SaveFile* save)
{
	// A copy is needed because the original dies with its button when the page changes.
	chosen.reset(save ? new SaveFile(*save) : nullptr);
}

void LocalBrowserModel::NotifySavesListChanged()
{
	for (LocalBrowserView* view : observers)
		view->NotifySavesListChanged(this);
}

void LocalBrowserModel::NotifyPageChanged()
{
	for (LocalBrowserView* view : observers)
		view->NotifyPageChanged(this);
}

void LocalBrowserModel::NotifySelectedChanged()
{
	for (LocalBrowserView* view : observers)
		view->NotifySelectedChanged(this);
}
