/*
 * Maps the pointer's x to a whole step and reports changes made by the user. Press and move both
 * go through Follow, which asks ValueAt for the step and calls the action if it differs, while
 * SetValue and SetSteps change the value silently.
 */
#include "ui/Slider.h"
#include <algorithm>
#include "graphics/Graphics.h"
#include "ui/SliderAction.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kInset = 3; // the track's distance from each side
}

ui::Slider::Slider(Point position, Point size, int steps) :
	Component(position, size),
	steps(std::max(steps, 0)),
	value(0),
	dragging(false),
	action(nullptr)
{
}

ui::Slider::~Slider()
{
	delete action;
}

void ui::Slider::SetSteps(int newSteps)
{
	steps = std::max(newSteps, 0);
	// Keeps the value within 0 to steps, which Draw relies on to keep the handle on the track.
	value = std::min(value, steps);
}

void ui::Slider::SetValue(int newValue)
{
	value = std::clamp(newValue, 0, steps);
}

void ui::Slider::SetActionCallback(SliderAction* newAction)
{
	// Setting the same action again must not delete the one still in use.
	if (newAction == action)
		return;
	delete action;
	action = newAction;
}

int ui::Slider::ValueAt(int x) const
{
	const int track = size.x - 2 * kInset;
	// A slider no wider than its insets has no track to divide.
	if (track <= 0)
		return 0;
	x = std::clamp(x, kInset, size.x - kInset);
	// With width 106 and 10 steps, x = 58 gives 5.5 and so 5; the last step is reached just at the
	// right end, x = 103.
	return (int)((float)(x - kInset) / (float)track * (float)steps);
}

void ui::Slider::Follow(int x)
{
	int newValue = ValueAt(x);
	if (newValue == value)
		return;
	// Stored first, so the callback already reads the new value.
	value = newValue;
	if (action)
		action->ValueChangedCallback(this);
}

void ui::Slider::OnMousePressed(int x, int, unsigned)
{
	dragging = true;
	Follow(x);
}

void ui::Slider::OnMouseMoved(int x, int, int, int)
{
	if (dragging)
		Follow(x);
}

void ui::Slider::OnMouseUp(int, int, unsigned)
{
	dragging = false;
}

void ui::Slider::Draw(const Point& screenPos)
{
	laidOut = true;
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	g->DrawRect(screenPos.x + kInset, screenPos.y + kInset, size.x - 2 * kInset, size.y - 2 * kInset, 255, 255, 255, 255);
	// Without steps there is no handle to place, and the division below would be by zero.
	if (steps == 0)
		return;
	int handle = (int)((float)(size.x - 2 * kInset) / (float)steps * (float)value);
	int x = screenPos.x + handle + 1, y = screenPos.y + 1;
	g->FillRect(x, y, 4, size.y - 2, 20, 20, 20, 255);
	g->DrawRect(x, y, 4, size.y - 2, 200, 200, 200, 255);
}
