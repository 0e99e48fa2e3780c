// The stamp browser's screen: up to 20 stamps of the current page as thumbnails (5 by 4), the
// page label and buttons, "Rescan" and, while stamps are selected, "Delete". A click picks a
// stamp; holding Ctrl while picking keeps it where it is in the stamp list.
#pragma once

#include <vector>

#include "ui/Window.h"

class LocalBrowserController;
class LocalBrowserModel;

namespace ui
{
	class Button;
	class Label;
	class SaveButton;
}

class LocalBrowserView : public ui::Window
{
public:
	LocalBrowserView();

	void AttachController(LocalBrowserController* newController) { controller = newController; }

	void NotifyPageChanged(LocalBrowserModel* sender);
	void NotifySavesListChanged(LocalBrowserModel* sender);
	void NotifySelectedChanged(LocalBrowserModel* sender);

	void OnTick(float dt) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// For the tests.
	const std::vector<ui::SaveButton*>& GetStampButtons() const { return stampButtons; }
	ui::Label* GetPageLabel() const { return pageLabel; }
	ui::Button* GetNextButton() const { return nextButton; }
	ui::Button* GetPreviousButton() const { return previousButton; }
	ui::Button* GetRescanButton() const { return rescanButton; }
	ui::Button* GetDeleteButton() const { return deleteButton; }

private:
	LocalBrowserController* controller = nullptr;
	std::vector<ui::SaveButton*> stampButtons; // children
	ui::Button* rescanButton;
	ui::Button* previousButton;
	ui::Button* nextButton;
	ui::Label* pageLabel;
	ui::Button* deleteButton;
};
