/*
 * Builds an information dialogue in one of two fixed sizes and pushes it once its children are in
 * place. The large form measures the wrapped message to set how far its panel scrolls; the small
 * one uses a plain label. Dismiss has no callback to run, so nobody is told of the closing.
 */
#include "ui/InformationMessage.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/WindowManager.h"

InformationMessage::InformationMessage(const std::string& title, const std::string& message, bool large) :
	ui::Dialog(ui::Centred, large ? ui::Point(400, 250) : ui::Point(200, 75))
{
	const int width = size.x;
	AddTitle(title, ui::Point(4, 5), ui::Point(width - 8, 16), ui::InformationTitle);
	if (large)
	{
		auto* panel = new ui::ScrollPanel(ui::Point(4, 24), ui::Point(width - 8, 206));
		AddComponent(panel); // before its child, which takes the panel's window
		ui::Label* text = AddMessage(message, ui::Point(4, 0), width - 28);
		panel->AddChild(text);
		// The label has its wrapped height by now. Twenty lines make 240 + 4 = 244, which is 38
		// more than the panel's own 206.
		panel->innerSize = ui::Point(panel->GetSize().x, text->GetSize().y + 4);
	}
	else
	{
		// The label is built directly because AddMessage would wrap the text and replace the fixed
		// height of 60.
		auto* text = new ui::Label(ui::Point(4, 24), ui::Point(width - 8, 60), message);
		text->Style().horizontalAlign = ui::AlignLeft;
		text->Style().verticalAlign = ui::AlignTop;
		AddComponent(text);
	}
	okayButton = AddButton("Dismiss", ui::Point(0, size.y - 16), ui::Point(width, 16),
		new ui::DismissAction<InformationMessage>(this));
	cancelButton = okayButton;

	ui::WindowManager::Ref().PushWindow(this);
}

void InformationMessage::Dismiss()
{
	PopIfTop();
	DeleteLater();
}
