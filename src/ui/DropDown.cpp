/*
 * Keeps a list of options and the index of the chosen one, and draws that option's text in the
 * normal or hover colours. A press pushes a DropDownWindow, which reads the options and style from
 * here, calls SetOption with the chosen text and then tells the action itself. Setting an option
 * from code therefore stays silent.
 */
#include "ui/DropDown.h"
#include <algorithm>
#include "graphics/Graphics.h"
#include "ui/DropDownAction.h"
#include "ui/DropDownWindow.h"
#include "ui/WindowManager.h"

ui::DropDown::DropDown(Point position, Point size) :
	Component(position, size),
	hovered(false),
	selected(-1),
	action(nullptr)
{
}

ui::DropDown::~DropDown()
{
	delete action;
}

// Text and value are compared together, so ("A", 1) and ("A", 2) can both be present. Options are
// only appended, never removed or reordered, which keeps the selected index valid.
void ui::DropDown::AddOption(const Option& option)
{
	if (std::find(options.begin(), options.end(), option) == options.end())
		options.push_back(option);
}

ui::DropDown::Option ui::DropDown::GetOption() const
{
	if (selected < 0 || selected >= (int)options.size())
		return Option("", -1);
	return options[selected];
}

// The index must be within options, as it is not checked here; both callers pass the position of a
// match they have just found.
void ui::DropDown::Select(int index)
{
	selected = index;
	PlaceText(options[index].first);
}

// With values 5, 7, 7, SetOption(7) selects index 1. An unknown value leaves the earlier selection
// in place.
void ui::DropDown::SetOption(int value)
{
	auto found = std::find_if(options.begin(), options.end(), [value](const Option& o) { return o.second == value; });
	if (found != options.end())
		Select((int)(found - options.begin()));
}

void ui::DropDown::SetOption(const std::string& text)
{
	auto found = std::find_if(options.begin(), options.end(), [&text](const Option& o) { return o.first == text; });
	if (found != options.end())
		Select((int)(found - options.begin()));
}

void ui::DropDown::SetActionCallback(DropDownAction* newAction)
{
	// Handing over the current action again must do nothing, or it would be deleted and then
	// stored as a dangling pointer.
	if (newAction == action)
		return;
	delete action;
	action = newAction;
}

void ui::DropDown::Draw(const Point& screenPos)
{
	// The text is placed again only when the layout is marked stale, and before the graphics
	// check, so this happens even when there is nothing to draw on.
	if (!laidOut)
	{
		if (selected != -1)
			PlaceText(options[selected].first);
		laidOut = true;
	}
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const Colour& background = hovered ? style.background.hover : style.background.normal;
	const Colour& border = hovered ? style.border.hover : style.border.normal;
	const Colour& text = hovered ? style.text.hover : style.text.normal;
	// The fill reaches one pixel beyond the outline on each side: a 100 x 20 box at (10, 10) is
	// filled from (9, 9) with 102 x 22.
	g->FillRect(screenPos.x - 1, screenPos.y - 1, size.x + 2, size.y + 2,
		background.red, background.green, background.blue, background.alpha);
	g->DrawRect(screenPos.x, screenPos.y, size.x, size.y, border.red, border.green, border.blue, border.alpha);
	if (selected != -1)
		g->DrawText(screenPos.x + textPosition.x, screenPos.y + textPosition.y, options[selected].first,
			text.red, text.green, text.blue, text.alpha);
}

void ui::DropDown::OnMouseEnter(int, int)
{
	hovered = true;
}

void ui::DropDown::OnMouseLeave(int, int)
{
	hovered = false;
}

void ui::DropDown::OnMousePressed(int, int, unsigned)
{
	// The list deletes itself when it closes.
	WindowManager::Ref().PushWindow(new DropDownWindow(this));
}
