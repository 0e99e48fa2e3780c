/*
 * Draws a tool's button and turns a click into a selection. A press arms the button; the release
 * stores a state for the pointer button used and then runs the action, which reads that state back
 * and hands the tool to the host. The state also decides the border colour, so both change
 * together in SetSelectionState.
 */
#include "game/ToolButton.h"
#include "game/Tool.h"
#include "graphics/Graphics.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"

namespace
{
	ui::Colour SelectionBorder(int state)
	{
		switch (state)
		{
		case 0: return ui::Colour(255, 0, 0);
		case 1: return ui::Colour(0, 0, 255);
		case 2: return ui::Colour(0, 255, 0);
		case 3: return ui::Colour(0, 255, 255);
		default: return ui::Colour(0, 0, 0);
		}
	}
}

ToolButton::ToolButton(ui::Point position, ui::Point size, const std::string& text, const std::string& toolTip) :
	ui::Button(position, size, text, toolTip),
	selectionState(-1)
{
	style.border.normal = ui::Colour(0, 0, 0, 255);
	style.border.active = ui::Colour(255, 0, 0, 255);
}

ToolButton::~ToolButton() = default;

void ToolButton::Draw(const ui::Point& screenPos)
{
	// The text is fitted once, at the first draw, before its position is used below.
	if (!laidOut)
	{
		FitText();
		laidOut = true;
	}
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;

	const int x = screenPos.x, y = screenPos.y, w = size.x, h = size.y;
	const ui::Colour background = style.background.normal;
	if (const PixelBuffer* icon = style.GetTexture())
		g->DrawImage(icon, x + 2, y + 2, 255);
	else
		g->FillRect(x + 2, y + 2, w - 4, h - 4, background.red, background.green, background.blue, background.alpha);

	// Hovering outlines only a button whose tool no selection holds.
	const ui::Colour border = hovered && selectionState == -1 ? style.border.active : style.border.normal;
	g->DrawRect(x, y, w, h, border.red, border.green, border.blue, border.alpha);

	// Weighs green most and blue least, out of 1530 for white. Pure green gives 765 and gets black
	// text; pure red gives 510 and gets white.
	const int text = 3 * background.green + 2 * background.red + background.blue >= 544 ? 0 : 255;
	g->DrawText(x + textPosition.x, y + textPosition.y, displayText, text, text, text, 255);
}

void ToolButton::OnMousePressed(int, int, unsigned)
{
	pressed = true;
}

void ToolButton::OnMouseReleased(int, int, unsigned button)
{
	if (!pressed)
		return;
	pressed = false;
	if (button == ui::ButtonLeft)
		SetSelectionState(0);
	else if (button == ui::ButtonRight)
		SetSelectionState(1);
	else if (button == ui::ButtonMiddle)
		SetSelectionState(2);
	// Must follow the state change, since ToolButtonAction picks the selection from it.
	DoAction();
}

void ToolButton::SetSelectionState(int state)
{
	selectionState = state;
	style.border.normal = SelectionBorder(state);
}

void ToolButtonAction::ActionCallback(ui::Button* sender)
{
	// The cast is unchecked, so this action may only be attached to a ToolButton.
	ToolButton* button = static_cast<ToolButton*>(sender);
	// Overrides the state the release has just set, whichever pointer button was used.
	if (host->CtrlHeld() && host->AltHeld() && !host->ShiftHeld() &&
		tool->GetIdentifier().find("DEFAULT_PT_") != std::string::npos)
		button->SetSelectionState(3);
	const int state = button->GetSelectionState();
	if (state >= 0 && state <= 3)
		host->SetActiveTool(state, tool);
}
