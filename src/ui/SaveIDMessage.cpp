/*
 * Builds a small fixed dialog around a save id and puts itself on the window stack from its own
 * constructor. The copy box is given the hint label so that it can change its text, and "OK" and
 * the exit requests both end in Dismiss.
 */
#include "ui/SaveIDMessage.h"
#include <string>
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/CopyTextButton.h"
#include "ui/Label.h"
#include "ui/WindowManager.h"

SaveIDMessage::SaveIDMessage(int saveId) :
	ui::Dialog(ui::Point(184, 147), ui::Point(244, 90))
{
	const std::string title = "Save ID";
	AddTitle(title, ui::Point(4, 5), ui::Point(Graphics::TextWidth(title) + 20, 16), ui::InformationTitle);
	const std::string saved = "Saved Successfully!";
	auto* savedLabel = new ui::Label(ui::Point(4, 24), ui::Point(Graphics::TextWidth(saved) + 20, 16), saved);
	savedLabel->Style().horizontalAlign = ui::AlignLeft;
	savedLabel->Style().verticalAlign = ui::AlignTop;
	AddComponent(savedLabel);

	// The label is sized to its text plus 20 and then centred by that width, so a changed wording
	// stays centred.
	const std::string hint = "Click the box below to copy the save id";
	const int hintWidth = Graphics::TextWidth(hint) + 20;
	auto* hintLabel = new ui::Label(ui::Point((size.x - hintWidth) / 2, 35), ui::Point(hintWidth, 16), hint);
	hintLabel->Style().horizontalAlign = ui::AlignCentre;
	hintLabel->textColour = ui::Colour(150, 150, 150);
	AddComponent(hintLabel);

	const std::string id = std::to_string(saveId);
	const int boxWidth = Graphics::TextWidth(id) + 10;
	AddComponent(new ui::CopyTextButton(ui::Point((size.x - boxWidth) / 2, 50), ui::Point(boxWidth, 18), id, hintLabel));

	cancelButton = AddButton("OK", ui::Point(0, size.y - 16), ui::Point(size.x, 16),
		new ui::DismissAction<SaveIDMessage>(this));

	// Comes last, so the window is complete before it goes on the stack.
	ui::WindowManager::Ref().PushWindow(this);
}

void SaveIDMessage::OnTryExit(ui::ExitCause)
{
	Dismiss();
}

void SaveIDMessage::Dismiss()
{
	// Leaves the stack before the deletion is requested, so the stack does not keep a dialog that
	// is about to go.
	PopIfTop();
	DeleteLater();
}
