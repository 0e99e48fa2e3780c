/*
 * Draws a small box with a caption or icon and flips its state as soon as it is pressed. Hovering
 * changes only the look, and the owned action hears of a flip after it has happened.
 */
#include "ui/Checkbox.h"
#include "graphics/Graphics.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

void ui::CheckboxAction::ActionCallback(Checkbox*) {}
ui::CheckboxAction::~CheckboxAction() = default;

ui::Checkbox::Checkbox(Point position, Point size, const std::string& text, const std::string& toolTip) :
	Component(position, size),
	text(text),
	toolTip(toolTip),
	checked(false),
	hovered(false),
	action(nullptr)
{
}

ui::Checkbox::~Checkbox()
{
	delete action;
}

void ui::Checkbox::Draw(const Point& screenPos)
{
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	int x = screenPos.x, y = screenPos.y;
	// The 6-pixel tick covers offsets 5 to 10 inside an outline at 2 and 13, which leaves a gap of
	// two pixels on each side.
	if (checked)
		g->FillRect(x + 5, y + 5, 6, 6, 255, 255, 255, 255);
	// Hover brightens the outline and the caption and shows where the tick would go.
	int alpha = hovered ? 255 : 200;
	g->DrawRect(x + 2, y + 2, 12, 12, 255, 255, 255, alpha);
	if (hovered)
		g->FillRect(x + 5, y + 5, 6, 6, 255, 255, 255, 170);
	if (style.icon)
		g->DrawIcon(x + iconPosition.x, y + iconPosition.y, style.icon, alpha, false);
	else
		g->DrawText(x + 18, y + 4, text, 255, 255, 255, alpha);
}

void ui::Checkbox::OnMouseHover(int x, int y)
{
	if (!toolTip.empty() && parentWindow)
		parentWindow->ShowToolTip(this, Point(x, y), toolTip);
}

void ui::Checkbox::OnMouseEnter(int, int)
{
	hovered = true;
}

void ui::Checkbox::OnMouseLeave(int, int)
{
	hovered = false;
}

void ui::Checkbox::OnMousePressed(int, int, unsigned)
{
	// Flipped before the callback, so GetChecked there gives the new state. SetChecked changes the
	// state without calling the action.
	checked = !checked;
	if (action)
		action->ActionCallback(this);
}

void ui::Checkbox::SetIcon(int icon)
{
	style.icon = icon;
	// Draw uses this fixed place beside the box; nothing here calls PlaceText, which would
	// overwrite it.
	iconPosition = Point(16, 3);
}

void ui::Checkbox::SetActionCallback(CheckboxAction* newAction)
{
	// Without this check, passing the current action would delete it and then store it again.
	if (newAction == action)
		return;
	delete action;
	action = newAction;
}
