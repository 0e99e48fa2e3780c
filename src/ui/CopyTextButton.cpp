/*
 * Copies the button's text on a press and shows that it happened, by a lasting change of the
 * button's colours and through the linked label. Each handler runs the Button version first and
 * then adds its own effect; a null label is accepted and skips the label's part.
 */
#include "ui/CopyTextButton.h"
#include "ui/Clipboard.h"
#include "ui/Label.h"

ui::CopyTextButton::CopyTextButton(Point position, Point size, const std::string& text, Label* linkedLabel) :
	Button(position, size, text, ""),
	linkedLabel(linkedLabel)
{
	style.horizontalAlign = AlignCentre;
	style.verticalAlign = AlignMiddle;
	style.text.normal = Colour(150, 150, 150);
	style.text.active = Colour(230, 255, 230);
	style.border.active = Colour(230, 255, 230);
	style.background.active = Black;
}

void ui::CopyTextButton::OnMousePressed(int x, int y, unsigned button)
{
	Button::OnMousePressed(x, y, button);
	SetClipboardText(text);
	if (linkedLabel)
		linkedLabel->SetText("Copied!");
	// Normal and hover both change, so the copied look stays when the pointer leaves; nothing here
	// sets the earlier colours back.
	const Colour copied(180, 230, 180);
	style.text.hover = copied;
	style.text.normal = copied;
	style.border.hover = copied;
	style.border.normal = copied;
}

void ui::CopyTextButton::OnMouseEnter(int x, int y)
{
	Button::OnMouseEnter(x, y);
	if (linkedLabel)
		linkedLabel->textColour = Colour(230, 230, 230);
}

void ui::CopyTextButton::OnMouseLeave(int x, int y)
{
	Button::OnMouseLeave(x, y);
	if (linkedLabel)
		linkedLabel->textColour = Colour(150, 150, 150);
}
