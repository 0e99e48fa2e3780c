#include "ui/DropDownWindow.h"
#include <algorithm>
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/DropDown.h"
#include "ui/DropDownAction.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kRowHeight = 16;
}

// Placed from the drop-down's screen position, so a drop-down in a scrolled panel opens its
// list over itself.
ui::DropDownWindow::DropDownWindow(DropDown* dropDown) :
	Window(dropDown->GetScreenPos() - Point(5, 3),
		Point(dropDown->GetSize().x + 10, kRowHeight * (int)dropDown->GetOptions().size() + 1)),
	style(dropDown->Style()),
	dropDown(dropDown)
{
	const auto& options = dropDown->GetOptions();
	for (size_t i = 0; i < options.size(); i++)
	{
		Button* button = new Button(Point(1, 1 + kRowHeight * (int)i), Point(size.x - 2, kRowHeight), options[i].first);
		button->Style() = style;
		// Neighbours share one line.
		if (i > 0)
			button->Style().borderTop = 0;
		button->FitText();
		button->SetActionCallback(new ItemSelectedAction(this, options[i].first));
		AddComponent(button);
	}
}

void ui::DropDownWindow::ItemSelectedAction::ActionCallback(Button*)
{
	window->Choose(option);
}

void ui::DropDownWindow::OnDraw()
{
	if (Graphics* g = WindowManager::Ref().GetGraphics())
		g->ClearRect(position.x, position.y, size.x, size.y);
}

void ui::DropDownWindow::OnTryExit(ExitCause)
{
	WindowManager::Ref().PopWindow();
	DeleteLater();
}

void ui::DropDownWindow::Choose(const std::string& option)
{
	WindowManager::Ref().PopWindow();
	DeleteLater();
	// Options with the same text: the first of them is the one chosen and reported.
	dropDown->SetOption(option);
	if (DropDownAction* action = dropDown->GetActionCallback())
	{
		const auto& options = dropDown->GetOptions();
		auto found = std::find_if(options.begin(), options.end(),
			[&option](const DropDown::Option& o) { return o.first == option; });
		if (found != options.end())
			action->OptionChangedCallback(dropDown, *found);
	}
}
