// The tags editor's window: the save's tags, each with a remove button for its author,
// administrators and moderators; a box for a new tag with "Add"; "Close".
#pragma once

#include <memory>
#include <vector>

#include "ui/Window.h"

class TagsController;
class TagsModel;

namespace ui
{
	class Button;
	class Label;
	class Textbox;
}

class TagsView : public ui::Window
{
public:
	static constexpr int kWidth = 195;
	static constexpr int kHeight = 250;

	TagsView();
	~TagsView() override;

	void AttachController(TagsController* newController) { controller = newController; }
	void NotifyTagsChanged(TagsModel* sender);

	// A tag of at least 4 bytes goes to the service; the box is emptied once it took it.
	void AddTagFromInput();
	void RemoveTag(const std::string& tag);

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// For the tests.
	ui::Textbox* GetTagInput() const { return tagInput; }
	ui::Button* GetAddButton() const { return addButton; }
	ui::Button* GetCloseButton() const { return closeButton; }
	ui::Label* GetTitleLabel() const { return titleLabel; }
	// The tag labels and remove buttons, in the order made.
	const std::vector<ui::Component*>& GetTagComponents() const { return tags; }

private:
	TagsController* controller = nullptr; // not owned
	ui::Button* addButton;
	ui::Button* closeButton;
	ui::Label* titleLabel;
	ui::Textbox* tagInput;
	std::vector<ui::Component*> tags; // children
	// Taken out of the window by a change that one of them started (a remove button's own
	// click): deleted at the next tick, once no event of theirs is running.
	std::vector<std::unique_ptr<ui::Component>> retired;
};
