/*
 * Builds the tag editor's window and turns clicks and the Enter key into calls on the controller.
 * An edit travels from the view through controller and model to the client, and a successful one
 * comes back as NotifyTagsChanged before the controller call returns. That notification rebuilds
 * the rows from the save's list. Replaced rows are parked until the next tick, because the button
 * being clicked may be among them.
 */
#include "screens/tags/TagsView.h"

#include <string>

#include "client/Client.h"
#include "client/User.h"
#include "graphics/Graphics.h"
#include "save/SaveInfo.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/WindowManager.h"

namespace
{
	const int W = TagsView::kWidth;
	const int H = TagsView::kHeight;

	class CloseAction : public ui::ButtonAction
	{
	public:
		// Holds a reference to the view's pointer, not a copy: the view makes this action in its
		// constructor, when the controller is still null, and AttachController fills the field
		// later.
		explicit CloseAction(TagsController* const& controller) : controller(controller) {}
		void ActionCallback(ui::Button*) override
		{
			if (controller)
				controller->Exit();
		}

	private:
		TagsController* const& controller; // the view's field
	};

	class AddTagAction : public ui::ButtonAction
	{
	public:
		explicit AddTagAction(TagsView* view) : view(view) {}
		void ActionCallback(ui::Button*) override { view->AddTagFromInput(); }

	private:
		TagsView* view;
	};

	class DeleteTagAction : public ui::ButtonAction
	{
	public:
		// Keeps its own copy of the tag, since the list it was read from is a local of
		// NotifyTagsChanged and is gone by the time of a click.
		DeleteTagAction(TagsView* view, const std::string& tag) : view(view), tag(tag) {}
		void ActionCallback(ui::Button*) override { view->RemoveTag(tag); }

	private:
		TagsView* view;
		std::string tag;
	};

	// The author of the save, an administrator or a moderator.
	bool MayRemoveTags(const SaveInfo& save)
	{
		const User user = Client::Ref().GetAuthUser();
		// ID 0 means nobody is signed in, so the name and rank are not looked at.
		if (!user.ID)
			return false;
		return user.Username == save.GetUserName() || user.Elevation == User::ElevationAdmin ||
		       user.Elevation == User::ElevationModerator;
	}
}

TagsView::TagsView() : ui::Window(ui::Point(-1, -1), ui::Point(kWidth, kHeight))
{
	closeButton = new ui::Button(ui::Point(0, H - 16), ui::Point(W, 16), "Close");
	closeButton->Style().horizontalAlign = ui::AlignLeft;
	closeButton->Style().verticalAlign = ui::AlignMiddle;
	closeButton->SetActionCallback(new CloseAction(controller));
	AddComponent(closeButton);
	cancelButton = closeButton;

	tagInput = new ui::Textbox(ui::Point(8, H - 40), ui::Point(W - 60, 16), "", "[new tag]");
	tagInput->Style().horizontalAlign = ui::AlignLeft;
	tagInput->Style().verticalAlign = ui::AlignMiddle;
	tagInput->Style().icon = 6;
	AddComponent(tagInput);

	// Placed from the box's own geometry: the box starts at 8 and is 195 - 60 = 135 wide, so the
	// button starts at 8 + 135 + 4 = 147 and ends at 187, leaving the same margin of 8 on the
	// right.
	const ui::Point inputAt = tagInput->GetPosition();
	addButton = new ui::Button(ui::Point(inputAt.x + tagInput->GetSize().x + 4, inputAt.y), ui::Point(40, 16), "Add");
	addButton->Style().horizontalAlign = ui::AlignLeft;
	addButton->Style().verticalAlign = ui::AlignMiddle;
	addButton->SetIcon(18);
	addButton->SetActionCallback(new AddTagAction(this));
	// Decided once, when the window is made.
	addButton->enabled = Client::Ref().GetAuthUser().ID != 0;
	AddComponent(addButton);

	// As wide as the window leaves: its second line needs the room to stay one line.
	titleLabel = new ui::Label(ui::Point(5, 5), ui::Point(W - 5, 28),
	                           "Manage tags:    \bgTags are only to \nbe used to improve search results");
	titleLabel->Style().horizontalAlign = ui::AlignLeft;
	titleLabel->Style().verticalAlign = ui::AlignTop;
	titleLabel->SetMultiline(true);
	AddComponent(titleLabel);
}

TagsView::~TagsView() = default; // the window deletes its children

// Rebuilds every row instead of comparing lists. It first runs from AddObserver, before the
// controller has set the save, and then leaves the list empty.
void TagsView::NotifyTagsChanged(TagsModel* sender)
{
	for (ui::Component* gone : tags)
	{
		// Removing a component only detaches it, so ownership passes to retired here. Deleting it
		// at once would destroy a remove button whose click is still on the call stack.
		RemoveComponent(gone);
		retired.emplace_back(gone);
	}
	tags.clear();
	const SaveInfo* save = sender->GetSave();
	if (!save)
		return;
	const bool removable = MayRemoveTags(*save);
	const std::vector<std::string> list = save->GetTags();
	for (int i = 0; i < int(list.size()); i++)
	{
		// Rows are 16 high from y 35, with the button 2 lower and 12 high to sit centred: row 2
		// has its label at 67 to 83 and its button at 69 to 81.
		ui::Label* label = new ui::Label(ui::Point(35, i * 16 + 35), ui::Point(120, 16), list[i]);
		label->Style().horizontalAlign = ui::AlignLeft;
		label->Style().verticalAlign = ui::AlignMiddle;
		tags.push_back(label);
		AddComponent(label);
		// Without the right to remove, a tag adds one component to the list; with it, two, label
		// first.
		if (!removable)
			continue;
		ui::Button* remove = new ui::Button(ui::Point(15, i * 16 + 37), ui::Point(11, 12));
		ui::ComponentStyle& style = remove->Style();
		style.borderTop = style.borderRight = style.borderBottom = style.borderLeft = 0;
		style.marginTop = 3;
		style.horizontalAlign = ui::AlignCentre;
		style.verticalAlign = ui::AlignMiddle;
		remove->SetIcon(17);
		remove->SetActionCallback(new DeleteTagAction(this, list[i]));
		tags.push_back(remove);
		AddComponent(remove);
	}
}

void TagsView::AddTagFromInput()
{
	const std::string tag = tagInput->GetText();
	// The size is in bytes: "abc" is refused here without asking the service, "abcd" goes on.
	if (tag.size() < 4)
	{
		new ErrorMessage("Tag not long enough", "Must be at least 4 letters"); // deletes itself
		return;
	}
	if (!controller)
		return;
	try
	{
		controller->AddTag(tag);
	}
	catch (const TagsModelException& error)
	{
		new ErrorMessage("Could not add tag", error.reason);
		return; // the typed tag stays for another try
	}
	// Reached only after the service took the tag; by now the rows already show the new list.
	tagInput->SetText("");
}

void TagsView::RemoveTag(const std::string& tag)
{
	if (!controller)
		return;
	try
	{
		// On success this call has replaced all rows, including the button that led here. On a
		// refusal the model throws before notifying, so the rows stay.
		controller->RemoveTag(tag);
	}
	catch (const TagsModelException& error)
	{
		new ErrorMessage("Could not remove tag", error.reason);
	}
}

void TagsView::OnTick(float)
{
	// Rows retired by a click are deleted here, outside that click's handler.
	retired.clear();
}

void TagsView::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	// Clears from 2 pixels outside the frame, so the border stands apart from what lies beneath.
	g->ClearRect(position.x - 2, position.y - 2, size.x + 3, size.y + 3);
	g->DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
}

void TagsView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	// Also while "Add" is disabled: the client then says why it cannot add.
	if ((key == ui::KeyReturn || key == ui::KeyKeypadEnter) && tagInput->HasFocus())
		AddTagFromInput();
}
