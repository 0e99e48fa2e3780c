/*
 * Draws a push button and turns pointer events into calls on the action it owns. Those events set
 * flags; Draw picks its colours from them, and a release acts only while the flag of its press is
 * still set. The full text is kept apart from the shortened one that is drawn, so a change of text
 * or icon has to end in FitText.
 */
#include "ui/Button.h"
#include "graphics/Graphics.h"
#include "ui/ButtonAction.h"
#include "ui/CutToWidth.h"
#include "ui/Input.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

// Empty defaults let a screen override just the events it needs.
void ui::ButtonAction::ActionCallback(Button*) {}
void ui::ButtonAction::AltActionCallback(Button*) {}
void ui::ButtonAction::MouseEnterCallback(Button*) {}
ui::ButtonAction::~ButtonAction() = default;

ui::Button::Button(Point position, Point size, const std::string& text, const std::string& toolTip) :
	Component(position, size),
	enabled(true),
	toolTip(toolTip),
	text(text),
	pressed(false),
	altPressed(false),
	hovered(false),
	togglable(false),
	toggled(false),
	action(nullptr)
{
	// Virtual dispatch stops at this class during construction, so a subclass's FitText first runs
	// on a later call.
	FitText();
}

ui::Button::~Button()
{
	delete action;
}

void ui::Button::FitText()
{
	// An icon takes room before the text.
	const int room = style.icon ? size.x - 22 : size.x;
	// With a width of 100 the two limits are 100 and 78 without an icon, 78 and 62 with one.
	displayText = CutToWidth(text, room, style.icon ? size.x - 38 : size.x - 22);
	PlaceText(displayText);
}

void ui::Button::Draw(const Point& screenPos)
{
	// Picks up style changes made between construction and the first drawing; later changes to
	// margins, alignment or size need another FitText.
	if (!laidOut)
	{
		FitText();
		laidOut = true;
	}
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;

	// One member pointer selects the same state in all three colour sets. Disabled wins over
	// pressed or toggled on, which wins over hover.
	Colour StateColours::*state = &StateColours::normal;
	if (!enabled)
		state = &StateColours::disabled;
	else if (pressed || (togglable && toggled))
		state = &StateColours::active;
	else if (hovered)
		state = &StateColours::hover;
	const Colour background = style.background.*state;
	const Colour border = style.border.*state;
	const Colour textColour = style.text.*state;

	int x = screenPos.x, y = screenPos.y, w = size.x, h = size.y;
	g->FillRect(x + 1, y + 1, w - 2, h - 2, background.red, background.green, background.blue, background.alpha);
	if (style.borderTop && style.borderRight && style.borderBottom && style.borderLeft)
		g->DrawRect(x, y, w, h, border.red, border.green, border.blue, border.alpha);
	else
	{
		if (style.borderTop)
			g->DrawLine(x, y, x + w - 1, y, border.red, border.green, border.blue, border.alpha);
		if (style.borderBottom)
			g->DrawLine(x, y + h - 1, x + w - 1, y + h - 1, border.red, border.green, border.blue, border.alpha);
		if (style.borderLeft)
			g->DrawLine(x, y, x, y + h - 1, border.red, border.green, border.blue, border.alpha);
		if (style.borderRight)
			g->DrawLine(x + w - 1, y, x + w - 1, y + h - 1, border.red, border.green, border.blue, border.alpha);
	}
	g->DrawText(x + textPosition.x, y + textPosition.y, displayText,
		textColour.red, textColour.green, textColour.blue, textColour.alpha);
	// The brightness sum runs from 0 to 1530: the default active white scores 1530 and counts as
	// light, the default normal 20, 20, 20 scores 120 and does not.
	if (style.icon)
	{
		// Light backgrounds take the dark form of the icon.
		bool light = 2 * background.red + 3 * background.green + background.blue > 544;
		g->DrawIcon(x + iconPosition.x, y + iconPosition.y, style.icon, enabled ? 255 : 180, light);
	}
}

void ui::Button::OnMouseHover(int x, int y)
{
	if (enabled && !toolTip.empty() && parentWindow)
		parentWindow->ShowToolTip(this, Point(x, y), toolTip);
}

void ui::Button::OnMouseEnter(int, int)
{
	// Set even while disabled, so a button enabled under the pointer shows its hover colours at
	// once.
	hovered = true;
	if (enabled && action)
		action->MouseEnterCallback(this);
}

void ui::Button::OnMouseLeave(int, int)
{
	hovered = false;
	pressed = false;
}

void ui::Button::OnMousePressed(int, int, unsigned button)
{
	if (!enabled)
		return;
	if (button == ButtonLeft)
		pressed = true;
	else if (button == ButtonRight)
		altPressed = true;
}

void ui::Button::OnMouseReleased(int, int, unsigned button)
{
	if (button == ButtonLeft && pressed)
	{
		// The flip comes before the action, so a callback that reads GetToggleState sees the new
		// state.
		if (togglable)
			toggled = !toggled;
		pressed = false;
		DoAction();
	}
	else if (button == ButtonRight && altPressed)
	{
		altPressed = false;
		DoAltAction();
	}
}

void ui::Button::DoAction()
{
	if (enabled && action)
		action->ActionCallback(this);
}

void ui::Button::DoAltAction()
{
	if (enabled && action)
		action->AltActionCallback(this);
}

void ui::Button::SetText(const std::string& newText)
{
	text = newText;
	FitText();
}

void ui::Button::SetIcon(int icon)
{
	style.icon = icon;
	FitText();
}

void ui::Button::SetActionCallback(ButtonAction* newAction)
{
	// Handing in the current action again must not delete it, or the button would keep a dangling
	// pointer.
	if (newAction == action)
		return;
	delete action;
	action = newAction;
}

void ui::Button::SetTogglable(bool value)
{
	// Toggled is cleared even when the mode stays the same, so SetToggleState has to come after
	// this call.
	togglable = value;
	toggled = false;
}
