// The online save browser's window (629 x 424): a search box with sort, own-saves and
// favourites toggles at the top; the grid of save thumbnails, with the popular tags and the
// message of the day above it on the first page of the default listing; page controls and the
// four buttons for the selected saves at the bottom. It shows the model and hands every action
// to the controller; it hears the client's login changes and message of the day.
#pragma once

#include <memory>
#include <vector>

#include "client/Client.h"
#include "client/ClientListener.h"
#include "ui/Window.h"

class SearchController;
class SearchModel;

namespace ui
{
	class Button;
	class Label;
	class RichLabel;
	class SaveButton;
	class Spinner;
	class Textbox;
}

class SearchView : public ui::Window, public ClientListener
{
public:
	SearchView();
	~SearchView() override;

	void AttachController(SearchController* newController);

	void NotifySaveListChanged(SearchModel* sender);
	void NotifyPageChanged(SearchModel* sender);
	void NotifySelectedChanged(SearchModel* sender);
	void NotifyShowOwnChanged(SearchModel* sender);
	void NotifySortChanged(SearchModel* sender);
	void NotifyTagListChanged(SearchModel* sender);

	void NotifyAuthUserChanged(Client* sender) override;
	void NotifyMessageOfTheDay(Client* sender) override;

	void OnTick(float dt) override;
	void OnTryOkay(int method) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// Puts the query into the search box and searches it at once.
	virtual void Search(const std::string& query);

	// Enables what the logged-in user may do; clears the selection and drops the filters that
	// need a login.
	void CheckAccess();

	// For the tests.
	const std::vector<ui::SaveButton*>& GetSaveButtons() const { return saveButtons; }
	const std::vector<ui::Button*>& GetTagButtons() const { return tagButtons; }
	ui::Textbox* GetSearchField() const { return searchField; }
	ui::Label* GetPageLabel() const { return pageLabel; }
	ui::Label* GetErrorLabel() const { return errorLabel; }
	ui::Label* GetTagsLabel() const { return tagsLabel.get(); }
	ui::RichLabel* GetMotdLabel() const { return motdLabel.get(); }
	ui::Spinner* GetSpinner() const { return loadingSpinner; }
	ui::Button* GetNextButton() const { return nextButton; }
	ui::Button* GetPreviousButton() const { return previousButton; }
	ui::Button* GetSortButton() const { return sortButton; }
	ui::Button* GetOwnButton() const { return ownButton; }
	ui::Button* GetFavouritesButton() const { return favButton; }
	ui::Button* GetClearSearchButton() const { return clearSearchButton; }
	ui::Button* GetDeleteButton() const { return removeSelected; }
	ui::Button* GetUnpublishButton() const { return unpublishSelected; }
	ui::Button* GetFavouriteSelectedButton() const { return favouriteSelected; }
	ui::Button* GetClearSelectionButton() const { return clearSelection; }
	// Whether the tag cloud's labels are in the window now.
	bool TagsShown() const;

private:
	static bool IsModerator(const User& user);
	// Takes the component out of the window when it is in it.
	void TakeOut(ui::Component* component);

	SearchController* controller = nullptr;
	std::vector<ui::SaveButton*> saveButtons; // children
	std::vector<ui::Button*> tagButtons;      // children
	ui::Button* favButton;
	ui::Button* nextButton;
	ui::Button* previousButton;
	ui::Label* errorLabel = nullptr; // a child once first needed
	ui::Textbox* searchField;
	ui::Label* pageLabel;
	// In the window only while the tag cloud shows; the view keeps them otherwise.
	std::unique_ptr<ui::Label> tagsLabel;
	std::unique_ptr<ui::RichLabel> motdLabel;
	ui::Button* sortButton;
	ui::Button* ownButton;
	ui::Button* clearSearchButton;
	ui::Spinner* loadingSpinner;
	ui::Button* removeSelected;
	ui::Button* unpublishSelected;
	ui::Button* favouriteSelected;
	ui::Button* clearSelection;
	Client::Registration registration; // last: unregisters first
};
