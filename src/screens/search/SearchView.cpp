/*
 * Draws the save browser and turns clicks, typing, keys and the wheel into calls on the attached
 * controller. The view decides nothing about searches itself: the model answers through the Notify
 * methods, which rebuild the save and tag buttons or set the state of the fixed ones. The
 * controller arrives through AttachController after construction, so the handlers check for it
 * first, while the save buttons take it over when they are made. What a user may do depends on the
 * login, the own filter and whether a page is loaded, and several methods set the same enabled
 * flags, so the last call counts.
 */
#include "screens/search/SearchView.h"

#include <algorithm>

#include "client/User.h"
#include "save/SaveInfo.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/RichLabel.h"
#include "ui/SaveButton.h"
#include "ui/Spinner.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
	// The layout is worked out from these sizes in whole pixels; the grids below rely on the
	// rounding of int division.
	const int kWidth = 629;
	const int kHeight = 424;
	const int kColumns = 5;
	const int kTagColumns = 6;
	const int kTagRows = 4;
	const ui::Colour kBorder(170, 170, 170);

	// A button that calls one step of the controller, which is set after the buttons.
	class ButtonStep : public ui::ButtonAction
	{
	public:
		using Step = void (*)(SearchView& view, SearchController& controller, ui::Button* sender);
		// Takes a reference to the view's pointer, not its value: the buttons are made before
		// AttachController, and a copy would stay without the controller set later.
		ButtonStep(SearchView& view, SearchController* const& controller, Step step) :
			view(view), controller(controller), step(step) {}
		void ActionCallback(ui::Button* sender) override
		{
			if (controller)
				step(view, *controller, sender);
		}

	private:
		SearchView& view;
		SearchController* const& controller;
		Step step;
	};

	// Delayed search while typing. Shorter texts can still be searched with Enter, which goes
	// through OnTryOkay and has no length limit.
	class SearchAction : public ui::TextboxAction
	{
	public:
		explicit SearchAction(SearchController* const& controller) : controller(controller) {}
		void TextChangedCallback(ui::Textbox* sender) override
		{
			// One to three characters are too few to search for.
			const std::string text = sender->GetText();
			if (controller && (text.size() > 3 || text.empty()))
				controller->DoSearch(text, false);
		}

	private:
		SearchController* const& controller;
	};

	class TagAction : public ui::ButtonAction
	{
	public:
		// Copies the tag, because the list it comes from is a local of NotifyTagListChanged and is
		// gone when the button is clicked.
		TagAction(SearchView& view, const std::string& tag) : view(view), tag(tag) {}
		void ActionCallback(ui::Button*) override { view.Search(tag); }

	private:
		SearchView& view;
		std::string tag;
	};

	// Unlike ButtonStep this copies the controller pointer and uses it unchecked, so the
	// controller must be attached before a list with saves arrives.
	class SaveOpenAction : public ui::SaveButtonAction
	{
	public:
		SaveOpenAction(SearchView& view, SearchController* controller) : view(view), controller(controller) {}
		void ActionCallback(ui::SaveButton* sender) override
		{
			if (SaveInfo* save = sender->GetSave())
				controller->OpenSave(save->GetID(), save->GetVersion());
		}
		// Searches by id: for save 1234 the query is "history:1234". Like a tag, it also appears
		// in the search box.
		void AltActionCallback(ui::SaveButton* sender) override
		{
			if (SaveInfo* save = sender->GetSave())
				view.Search("history:" + std::to_string(save->GetID()));
		}
		void AltActionCallback2(ui::SaveButton* sender) override
		{
			if (SaveInfo* save = sender->GetSave())
				view.Search("user:" + save->GetUserName());
		}
		void SelectedCallback(ui::SaveButton* sender) override
		{
			if (SaveInfo* save = sender->GetSave())
				controller->Selected(save->GetID(), sender->GetSelected());
		}

	private:
		SearchView& view;
		SearchController* controller;
	};

	// Shade of a tag by how often it is used against the first (most used) tag, kept within
	// the colour range when a later tag is used more.
	int TagShade(int count, int firstCount)
	{
		// Guards the division below and gives a middle grey when the first tag has no uses or
		// there is no tag.
		if (firstCount == 0)
			return 192;
		// The first tag gets 128 + 127 = 255, one used half as often 64 + 127 = 191, and one with
		// a count of 0 gets 127. A tag with twice the first count would come to 383 and is cut to
		// 255.
		return std::min(255, count * 128 / firstCount + 127);
	}
}

// Builds the fixed widgets once; those that depend on results, the save buttons, tag buttons and
// error label, are made later by the Notify methods. No controller is attached at this point, so
// the callbacks refer to the member that AttachController fills.
SearchView::SearchView() :
	ui::Window(ui::Point(0, 0), ui::Point(kWidth, kHeight)),
	registration(Client::Ref().Listen(this))
{
	// The steps passed in are lambdas without captures, since only those convert to the plain
	// function pointer ButtonStep keeps; what they need comes in as arguments.
	auto makeButton = [this](ui::Point at, ui::Point extent, const std::string& text, int align, ButtonStep::Step step) {
		ui::Button* button = new ui::Button(at, extent, text);
		button->Style().horizontalAlign = align;
		button->Style().verticalAlign = ui::AlignMiddle;
		button->SetActionCallback(new ButtonStep(*this, controller, step));
		return button;
	};

	nextButton = makeButton(ui::Point(577, 406), ui::Point(50, 16), "Next \x95", ui::AlignRight,
	                        [](SearchView&, SearchController& c, ui::Button*) { c.NextPage(); });
	previousButton = makeButton(ui::Point(1, 406), ui::Point(50, 16), "\x96 Prev", ui::AlignLeft,
	                            [](SearchView&, SearchController& c, ui::Button*) { c.PrevPage(); });
	pageLabel = new ui::Label(ui::Point(260, 406), ui::Point(109, 16), "Page 1 of 1");
	// This label and the next are owned by the view and not added to the window yet.
	// NotifyTagListChanged puts them in, at a new height, only while the tag cloud is shown.
	tagsLabel.reset(new ui::Label(ui::Point(270, 406), ui::Point(89, 16), "\boPopular Tags:"));
	motdLabel.reset(new ui::RichLabel(ui::Point(51, 406), ui::Point(527, 16), Client::Ref().GetMessageOfTheDay()));

	searchField = new ui::Textbox(ui::Point(60, 10), ui::Point(391, 17), "", "[search]");
	searchField->Style().icon = 16;
	searchField->Style().horizontalAlign = ui::AlignLeft;
	searchField->Style().verticalAlign = ui::AlignMiddle;
	searchField->SetActionCallback(new SearchAction(controller));

	sortButton = makeButton(ui::Point(489, 10), ui::Point(61, 17), "Sort", ui::AlignCentre,
	                        [](SearchView&, SearchController& c, ui::Button*) { c.ChangeSort(); });
	sortButton->SetIcon(12);
	sortButton->SetTogglable(true);
	ownButton = makeButton(ui::Point(559, 10), ui::Point(61, 17), "My Own", ui::AlignCentre,
	                       [](SearchView&, SearchController& c, ui::Button* b) { c.ShowOwn(b->GetToggleState()); });
	ownButton->SetIcon(14);
	ownButton->SetTogglable(true);
	favButton = makeButton(ui::Point(466, 10), ui::Point(17, 17), "", ui::AlignCentre,
	                       [](SearchView&, SearchController& c, ui::Button* b) { c.ShowFavourite(b->GetToggleState()); });
	favButton->SetTogglable(true);
	favButton->Style().marginLeft = 6;
	favButton->Style().border.normal = kBorder;
	favButton->SetIcon(15);
	clearSearchButton = makeButton(ui::Point(450, 10), ui::Point(17, 17), "", ui::AlignCentre,
	                               [](SearchView& v, SearchController& c, ui::Button*) {
		                               // The box is emptied as well as the search, so that Enter
		                               // does not send the old text again.
		                               v.GetSearchField()->SetText("");
		                               c.DoSearch("", true);
	                               });
	clearSearchButton->Style().marginLeft = 6;
	clearSearchButton->Style().marginTop = 3;
	clearSearchButton->Style().border.normal = kBorder;
	clearSearchButton->SetIcon(22);

	loadingSpinner = new ui::Spinner(ui::Point(302, 224), ui::Point(24, 24));
	ui::Label* searchPrompt = new ui::Label(ui::Point(10, 10), ui::Point(50, 16), "Search:");
	searchPrompt->Style().horizontalAlign = ui::AlignLeft;
	searchPrompt->Style().verticalAlign = ui::AlignMiddle;

	// These start hidden and NotifySelectedChanged shows them while something is selected. They
	// are 100 wide and 105 apart, from 107 to 522, which leaves Previous (up to 51) and Next (from
	// 577) free.
	auto selectionButton = [&](int x, const std::string& text, ButtonStep::Step step) {
		ui::Button* button = makeButton(ui::Point(x, 406), ui::Point(100, 16), text, ui::AlignCentre, step);
		button->SetVisible(false);
		return button;
	};
	removeSelected = selectionButton(107, "Delete", [](SearchView&, SearchController& c, ui::Button*) { c.RemoveSelected(); });
	unpublishSelected = selectionButton(212, "Unpublish",
	                                    [](SearchView&, SearchController& c, ui::Button*) { c.UnpublishSelected(); });
	favouriteSelected = selectionButton(317, "Favourite",
	                                    [](SearchView&, SearchController& c, ui::Button*) { c.FavouriteSelected(); });
	clearSelection = selectionButton(422, "Clear selection",
	                                 [](SearchView&, SearchController& c, ui::Button*) { c.ClearSelection(); });

	for (ui::Component* component : std::initializer_list<ui::Component*>{
	         sortButton, ownButton, favButton, clearSearchButton, nextButton, previousButton, searchField, pageLabel,
	         loadingSpinner, searchPrompt, removeSelected, unpublishSelected, favouriteSelected, clearSelection })
		AddComponent(component);

	// Sets the first enabled states from the current login; with no controller attached yet, the
	// part that clears the selection and filters is skipped.
	CheckAccess();
}

SearchView::~SearchView()
{
	// The labels of the tag cloud are the view's own: the window must not delete them too.
	TakeOut(tagsLabel.get());
	TakeOut(motdLabel.get());
}

// Until this is called, the handlers that check the pointer do nothing.
void SearchView::AttachController(SearchController* newController)
{
	controller = newController;
}

// Does nothing for null or for a component that is not in this window, so callers need not know
// whether the labels are in at the moment.
void SearchView::TakeOut(ui::Component* component)
{
	if (component && component->GetParentWindow() == this)
		RemoveComponent(component);
}

// The label's parent serves as the flag, so there is no separate state to keep in step with adding
// and removing it.
bool SearchView::TagsShown() const
{
	return tagsLabel->GetParentWindow() == this;
}

// The id is tested too, because a user with id 0 is not logged in, whatever the elevation says.
bool SearchView::IsModerator(const User& user)
{
	return user.ID != 0 && (user.Elevation == User::ElevationAdmin || user.Elevation == User::ElevationModerator);
}

void SearchView::CheckAccess()
{
	if (controller)
	{
		// Done before the new rights are applied, so that no selection made under the previous
		// login stays behind for the bulk buttons.
		controller->ClearSelection();
		// The filters ask again: without a login they switch off and the list reloads.
		if (ownButton->GetToggleState())
			ownButton->DoAction();
		if (favButton->GetToggleState())
			favButton->DoAction();
	}
	// Read after the filter actions above, and used for each button below so they all go by the
	// same login.
	const User user = Client::Ref().GetAuthUser();
	const bool loggedIn = user.ID != 0;
	ownButton->enabled = loggedIn;
	favButton->enabled = loggedIn;
	favouriteSelected->enabled = loggedIn;
	// Only moderators at this point; NotifyShowOwnChanged widens this to users who are looking at
	// their own saves.
	unpublishSelected->enabled = IsModerator(user);
	removeSelected->enabled = IsModerator(user);
	// The save buttons outlive a change of login, so those already on show have to be adjusted
	// here; later ones get their state when they are made.
	for (ui::SaveButton* button : saveButtons)
	{
		button->SetSelectable(loggedIn);
		if (!loggedIn)
			button->SetSelected(false);
	}
}

// Runs both when a search starts, with an empty list that is not loaded, and when its result
// arrives. The old buttons go in either case; then come the new save buttons, or a label saying
// that the page is loading, empty or failed.
void SearchView::NotifySaveListChanged(SearchModel* sender)
{
	const std::vector<SaveInfo*> saves = sender->GetSaveList();
	const User user = Client::Ref().GetAuthUser();
	const bool loggedIn = user.ID != 0;
	favouriteSelected->SetText(sender->GetShowFavourite() ? "Unfavourite" : "Favourite");
	// The old page's thumbnails are no longer wanted, so their requests are dropped before the new
	// buttons are made.
	Client::Ref().ClearThumbnailRequests();
	// Taken out of the window first and deleted further down, so the window never holds a deleted
	// button.
	for (ui::SaveButton* button : saveButtons)
		RemoveComponent(button);

	const bool loaded = sender->GetSavesLoaded();
	// Page turns are off while loading. Whether the buttons are visible at all is a separate
	// matter, settled by NotifyPageChanged.
	nextButton->enabled = loaded;
	previousButton->enabled = loaded;
	if (!loaded)
		favButton->enabled = false;
	else if (loggedIn)
		favButton->enabled = true;
	// With the favourites filter on, the own filter and the sort stay off even after loading; the
	// list that follows once it is switched off enables them again.
	if (!loaded || favButton->GetToggleState())
	{
		ownButton->enabled = false;
		sortButton->enabled = false;
	}
	else
	{
		sortButton->enabled = true;
		if (loggedIn)
			ownButton->enabled = true;
	}

	for (ui::SaveButton* button : saveButtons)
		delete button;
	saveButtons.clear();

	// A list with saves is always a loaded one, because the model empties it when a search starts
	// and marks it loaded before it tells the views.
	if (!saves.empty())
	{
		loadingSpinner->SetVisible(false);
		if (errorLabel)
		{
			RemoveComponent(errorLabel);
			delete errorLabel;
			errorLabel = nullptr;
		}
		// Without tags a row takes (424 - 46) / 4 = 94 pixels, so buttons are 92 high and the last
		// row ends at 403, above the bottom bar at 406.
		int rows = 4;
		int top = 28;
		int area = kHeight - 46;
		if (sender->GetShowTags())
		{
			rows = 3;
			// The tags take one quarter, so the grid starts at 94 + 26 = 120. The area left is
			// 286, which gives three rows of 95 with buttons 93 high; the last one ends at 404.
			top = (kHeight - 46) / 4 + 26;
			area = kHeight - top - 18;
		}
		// 629 / 5 = 125 for each column less a gap of 2, so buttons are 123 wide and the fifth
		// runs from 502 to 625.
		const int width = kWidth / kColumns - 2;
		const int height = area / rows - 2;
		const bool moderator = IsModerator(user);
		// The bound is 20 buttons, or 15 with tags, the same as the page sizes of the model. If
		// one changes without the other, saves are left out or places stay empty.
		for (size_t i = 0; i < saves.size() && int(i) < rows * kColumns; i++)
		{
			const int column = int(i) % kColumns;
			const int row = int(i) / kColumns;
			// The button keeps its own copy: the model's records go with the next search.
			ui::SaveButton* button = new ui::SaveButton(
				ui::Point((width + 2) * column + 2, (height + 2) * row + top + 1), ui::Point(width, height),
				new SaveInfo(*saves[i]));
			button->AddContextMenu(0);
			button->SetActionCallback(new SaveOpenAction(*this, controller));
			button->SetSelectable(loggedIn);
			// Moderators see the votes on each save, other users only on their own.
			button->SetShowVotes(moderator || (loggedIn && saves[i]->GetUserName() == user.Username));
			saveButtons.push_back(button);
			AddComponent(button);
		}
		return;
	}

	loadingSpinner->SetVisible(false);
	// The label exists only while no saves are shown: it is made here on first need, reused from
	// loading to result, and deleted when saves arrive.
	if (!errorLabel)
	{
		errorLabel = new ui::Label(ui::Point(214, 206), ui::Point(200, 12), "Error");
		AddComponent(errorLabel);
	}
	// An empty page without an error means the search went through and found nothing.
	if (loaded)
	{
		const std::string error = sender->GetLastError();
		errorLabel->SetText(error.empty() ? "\boNo saves found" : "\bo" + error);
	}
	else
	{
		errorLabel->SetText("Loading...");
		loadingSpinner->SetVisible(true);
	}
}

// Hides the button that would lead off either end: on page 1 of 3 only Next shows, on page 3 only
// Previous, and on a single page neither.
void SearchView::NotifyPageChanged(SearchModel* sender)
{
	const int page = sender->GetPageNum();
	const int count = sender->GetPageCount();
	pageLabel->SetText("Page " + std::to_string(page) + " of " + std::to_string(count));
	previousButton->SetVisible(page != 1);
	nextButton->SetVisible(page < count);
}

// The model's selection is the one that counts; the buttons are set from it, so ids selected or
// dropped elsewhere show up too. A button without a save is never marked.
void SearchView::NotifySelectedChanged(SearchModel* sender)
{
	const std::vector<int> selected = sender->GetSelected();
	for (ui::SaveButton* button : saveButtons)
	{
		const SaveInfo* save = button->GetSave();
		button->SetSelected(save && std::find(selected.begin(), selected.end(), save->GetID()) != selected.end());
	}
	const bool any = !selected.empty();
	for (ui::Button* button : { removeSelected, unpublishSelected, favouriteSelected, clearSelection })
		button->SetVisible(any);
}

// Besides the toggle this settles who may delete and unpublish: users in their own listing, and
// moderators anywhere.
void SearchView::NotifyShowOwnChanged(SearchModel* sender)
{
	ownButton->SetToggleState(sender->GetShowOwn());
	const bool mayRemove = sender->GetShowOwn() || IsModerator(Client::Ref().GetAuthUser());
	unpublishSelected->enabled = mayRemove;
	removeSelected->enabled = mayRemove;
}

void SearchView::NotifySortChanged(SearchModel* sender)
{
	// Any sort but "best" counts as by date, the same rule as search::SortParameter, so the
	// caption matches what is sent.
	const bool byDate = sender->GetSort() != "best";
	sortButton->SetToggleState(byDate);
	sortButton->SetText(byDate ? "By date" : "By votes");
	sortButton->SetIcon(byDate ? 13 : 12);
}

// Runs at the start of each search and when the tags arrive. It clears the cloud first and
// rebuilds it only for a page that shows tags, so repeated calls leave no duplicates.
void SearchView::NotifyTagListChanged(SearchModel* sender)
{
	TakeOut(motdLabel.get());
	TakeOut(tagsLabel.get());
	for (ui::Button* button : tagButtons)
	{
		RemoveComponent(button);
		delete button;
	}
	tagButtons.clear();
	if (!sender->GetShowTags())
		return;

	// Only the height changes here; x stays as the constructor set it. The message of the day sits
	// at 30, the heading at 44 and the tags from 60.
	tagsLabel->SetPosition(ui::Point(tagsLabel->GetPosition().x, 44));
	motdLabel->SetPosition(ui::Point(motdLabel->GetPosition().x, 30));
	AddComponent(tagsLabel.get());
	AddComponent(motdLabel.get());

	const int tagWidth = kWidth / kTagColumns - 2;
	// In numbers: 424 - 94 - 44 = 286, a third is 95, less 39 is 56, and a quarter of that less
	// the gap of 2 is 12. Four rows 14 apart from 61 end at 115, above the save grid at 121.
	const int tagHeight = ((kHeight - (kHeight - 46) / 4 - 44) / 3 - 39) / 4 - 2;
	const int left = 1;
	const int top = 60;
	const std::vector<std::pair<std::string, int>> tags = sender->GetTagList();
	// While the tags are still being fetched the list is empty, and the two labels stand without
	// buttons.
	const int firstCount = tags.empty() ? 0 : tags[0].second;
	for (size_t i = 0; i < tags.size() && int(i) < kTagColumns * kTagRows; i++)
	{
		const int column = int(i) % kTagColumns;
		const int row = int(i) / kTagColumns;
		ui::Button* button = new ui::Button(
			ui::Point(left + (tagWidth + 2) * column + 1, (tagHeight + 2) * row + top + 1), ui::Point(tagWidth, tagHeight),
			tags[i].first);
		button->SetActionCallback(new TagAction(*this, tags[i].first));
		const int v = TagShade(tags[i].second, firstCount);
		ui::ComponentStyle& style = button->Style();
		style.background.hover = ui::Colour(0, 0, 0);
		style.border.hover = ui::Colour(0, 0, 0);
		style.border.normal = ui::Colour(0, 0, 0);
		style.border.active = ui::Colour(0, 0, 0);
		style.text.normal = ui::Colour(v, v, v);
		// Red and green drop to five sixths while blue stays, which tints the text: 255 becomes
		// 212, 212, 255.
		style.text.hover = ui::Colour(v * 5 / 6, v * 5 / 6, v);
		AddComponent(button);
		tagButtons.push_back(button);
	}
}

void SearchView::NotifyAuthUserChanged(Client*)
{
	CheckAccess();
}

// The label takes the text even while it is out of the window, so it is up to date when the tags
// are next shown.
void SearchView::NotifyMessageOfTheDay(Client* sender)
{
	motdLabel->SetText(sender->GetMessageOfTheDay());
}

// For queries that were clicked, not typed: the box is filled so that it shows what is searched,
// and the search skips the typing delay.
void SearchView::Search(const std::string& query)
{
	searchField->SetText(query);
	if (controller)
		controller->DoSearch(query, true);
}

// The controller has no timer of its own: the delayed search and the deletion of a closed preview
// depend on this call in each frame.
void SearchView::OnTick(float)
{
	if (controller)
		controller->Update();
}

void SearchView::OnTryOkay(int)
{
	if (controller)
		controller->DoSearch(searchField->GetText(), true);
}

// A negative d goes forward and a positive one back; zero does nothing.
void SearchView::OnMouseWheel(int, int, int d)
{
	if (!controller)
		return;
	if (d < 0)
		controller->NextPage();
	else if (d > 0)
		controller->PrevPage();
}

// Holding Ctrl only sets a flag, which the controller keeps for saves opened until OnKeyRelease
// clears it.
void SearchView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if (!controller)
		return;
	if (key == ui::KeyEscape)
		controller->Exit();
	else if (key == ui::KeyRightCtrl || key == ui::KeyLeftCtrl)
		controller->InstantOpen(true);
}

void SearchView::OnKeyRelease(int key, uint16_t, bool, bool, bool)
{
	if (controller && (key == ui::KeyRightCtrl || key == ui::KeyLeftCtrl))
		controller->InstantOpen(false);
}
