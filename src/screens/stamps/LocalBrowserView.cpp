/*
 * Lays out the stamp grid and the bottom row of controls, and turns input into calls on the
 * controller. Changes come back through the Notify methods, which read the model afresh instead of
 * keeping their own state. The stamp buttons are rebuilt on each list change and own the stamps
 * they show. OnTick gives the controller its chance to close the screen after a stamp was picked.
 */
#include "screens/stamps/LocalBrowserView.h"

#include <algorithm>
#include <functional>

#include "save/SaveFile.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/SaveButton.h"

namespace
{
	const int kWidth = 629;
	const int kHeight = 424;
	const int kColumns = 5;
	const int kRows = 4;

	// A button that calls one step of the controller.
	class ControllerAction : public ui::ButtonAction
	{
	public:
		// Takes the pointer by reference: the buttons are made while the view has no controller
		// yet, and a copy would stay null after AttachController.
		ControllerAction(LocalBrowserController* const& controller, void (LocalBrowserController::*step)()) :
			controller(controller), step(step) {}
		void ActionCallback(ui::Button*) override
		{
			if (controller)
				(controller->*step)();
		}

	private:
		LocalBrowserController* const& controller; // the view's field, set after the buttons
		void (LocalBrowserController::*step)();
	};

	class SaveOpenAction : public ui::SaveButtonAction
	{
	public:
		// Copies the pointer and does not test it, so the controller must be attached before any
		// stamp button is made.
		explicit SaveOpenAction(LocalBrowserController* controller) : controller(controller) {}
		void ActionCallback(ui::SaveButton* sender) override
		{
			if (sender->GetSaveFile())
				controller->OpenSave(sender->GetSaveFile());
		}
		void SelectedCallback(ui::SaveButton* sender) override
		{
			if (sender->GetSaveFile())
				controller->Selected(sender->GetSaveFile()->GetName(), sender->GetSelected());
		}

	private:
		LocalBrowserController* controller;
	};
}

LocalBrowserView::LocalBrowserView() :
	ui::Window(ui::Point(0, 0), ui::Point(kWidth, kHeight))
{
	auto addButton = [this](ui::Point at, ui::Point extent, const std::string& text, int align,
	                        void (LocalBrowserController::*step)()) {
		ui::Button* button = new ui::Button(at, extent, text);
		button->Style().horizontalAlign = align;
		button->Style().verticalAlign = ui::AlignMiddle;
		// Inside the lambda, controller is the view's field reached through this, so the reference
		// kept by the action outlives the lambda call.
		button->SetActionCallback(new ControllerAction(controller, step));
		return button;
	};

	pageLabel = new ui::Label(ui::Point(51, 406), ui::Point(527, 16), "Loading...");
	AddComponent(pageLabel);

	nextButton = addButton(ui::Point(577, 406), ui::Point(50, 16), "Next \x95", ui::AlignRight,
	                       &LocalBrowserController::NextPage);
	AddComponent(nextButton);
	previousButton = addButton(ui::Point(1, 406), ui::Point(50, 16), "\x96 Prev", ui::AlignLeft,
	                           &LocalBrowserController::PrevPage);
	AddComponent(previousButton);
	rescanButton = addButton(ui::Point(507, 406), ui::Point(60, 16), "Rescan", ui::AlignCentre,
	                         &LocalBrowserController::RescanStamps);
	AddComponent(rescanButton);
	deleteButton = addButton(ui::Point(264, 406), ui::Point(100, 16), "Delete", ui::AlignCentre,
	                         &LocalBrowserController::RemoveSelected);
	deleteButton->SetVisible(false);
	AddComponent(deleteButton);
}

void LocalBrowserView::NotifyPageChanged(LocalBrowserModel* sender)
{
	const int page = sender->GetPageNumber();
	const int count = sender->GetPageCount();
	pageLabel->SetText("Page " + std::to_string(page) + " of " + std::to_string(count));
	// With a single page both buttons are hidden.
	previousButton->SetVisible(page != 1);
	nextButton->SetVisible(page != count);
}

void LocalBrowserView::NotifySavesListChanged(LocalBrowserModel* sender)
{
	for (ui::SaveButton* button : stampButtons)
	{
		// The button leaves the window before it is deleted, so the window keeps no pointer to it.
		// Its stamp goes with it, so the model's list must no longer hold the old stamps by now.
		RemoveComponent(button);
		delete button;
	}
	stampButtons.clear();

	// Each cell is 629 / 5 = 125 by (424 - 68) / 4 = 89 pixels; 4 off each way for the gap leaves
	// buttons of 121 by 85.
	const int width = kWidth / kColumns - 4;
	const int height = (kHeight - 68) / kRows - 4;
	int column = 0;
	int row = 0;
	for (SaveFile* stamp : sender->GetSavesList())
	{
		if (column == kColumns)
		{
			column = 0;
			row++;
		}
		// The grid holds 5 * 4 = 20 stamps, the same as the model's kStampsPerPage. Change them
		// together: a stamp without a button would have no owner.
		if (row == kRows)
			break;
		// The seventh stamp has column 1 and row 1, which puts it at x = 125 + 2 = 127 and y = 89
		// + 52 = 141.
		ui::SaveButton* button = new ui::SaveButton(
			ui::Point(column * (width + 4) + 2, row * (height + 4) + 52), ui::Point(width, height), stamp);
		button->SetSelectable(true);
		button->SetActionCallback(new SaveOpenAction(controller));
		AddComponent(button);
		stampButtons.push_back(button);
		column++;
	}
}

void LocalBrowserView::NotifySelectedChanged(LocalBrowserModel* sender)
{
	const std::vector<std::string> selected = sender->GetSelected();
	for (ui::SaveButton* button : stampButtons)
	{
		const SaveFile* stamp = button->GetSaveFile();
		// The model's list decides the mark, matched by stamp name.
		button->SetSelected(stamp && std::find(selected.begin(), selected.end(), stamp->GetName()) != selected.end());
	}
	deleteButton->SetVisible(!selected.empty());
}

void LocalBrowserView::OnTick(float)
{
	if (controller)
		controller->Update();
}

void LocalBrowserView::OnMouseWheel(int, int, int d)
{
	if (!controller)
		return;
	// Wheel steps past the first or last page are ignored by the controller.
	if (d < 0)
		controller->NextPage();
	else if (d > 0)
		controller->PrevPage();
}

void LocalBrowserView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if (!controller)
		return;
	// Holding Ctrl while picking a stamp turns off moving it to the front; OnKeyRelease turns it
	// on again, which is also the model's starting value.
	if (key == ui::KeyEscape)
		controller->Exit();
	else if (key == ui::KeyRightCtrl || key == ui::KeyLeftCtrl)
		controller->SetMoveToFront(false);
}

void LocalBrowserView::OnKeyRelease(int key, uint16_t, bool, bool, bool)
{
	if (controller && (key == ui::KeyRightCtrl || key == ui::KeyLeftCtrl))
		controller->SetMoveToFront(true);
}
