/*
 * Draws the console and turns its keys into controller calls. Return sends the field's text to be
 * run, and the model answers through NotifyPreviousCommandsChanged, which rebuilds the labels. Up
 * and Down move the model's index, and NotifyCurrentCommandChanged brings the chosen line into the
 * field. The controller must be attached before a key is pressed or the text is edited, since both
 * paths use it unchecked.
 */
#include "screens/console/ConsoleView.h"
#include <deque>
#include "graphics/Graphics.h"
#include "screens/console/ConsoleController.h"
#include "screens/console/ConsoleModel.h"
#include "ui/CutToWidth.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kBackquote = 96;

	// Colours the field after every edit; the text itself stays plain.
	class CommandHighlighter : public ui::TextboxAction
	{
	public:
		explicit CommandHighlighter(ConsoleView* view) : view(view) {}
		void TextChangedCallback(ui::Textbox*) override { view->UpdateDisplayText(); }

	private:
		ConsoleView* view;
	};

	void AlignLeftMiddle(ui::Component* component)
	{
		component->Style().horizontalAlign = ui::AlignLeft;
		component->Style().verticalAlign = ui::AlignMiddle;
	}
}

ConsoleView::ConsoleView() :
	ui::Window(ui::Point(0, 0), ui::Point(Width, Height))
{
	commandField = new ui::Textbox(ui::Point(0, Height - LineHeight), ui::Point(Width, LineHeight), "", "");
	AlignLeftMiddle(commandField);
	commandField->SetBorder(false);
	commandField->SetActionCallback(new CommandHighlighter(this));
	AddComponent(commandField);
	SetFocus(commandField);
}

void ConsoleView::UpdateDisplayText()
{
	// The formatted copy goes only to the display text, so GetText still returns the line to run.
	commandField->SetDisplayText(controller->FormatCommand(commandField->GetText()));
}

void ConsoleView::NotifyPreviousCommandsChanged(ConsoleModel* model)
{
	for (ui::Label* label : commandList)
	{
		// Taken out of the window before the delete, so the window is not left holding a dead
		// pointer.
		RemoveComponent(label);
		delete label;
	}
	commandList.clear();
	std::deque<ConsoleCommand> history = model->GetPreviousCommands();
	// The newest entry sits directly above the input line and older ones climb from there. Entries
	// that would start at or above the top edge get no label, though the model still holds them.
	int y = Height - 2 * LineHeight;
	for (auto it = history.rbegin(); it != history.rend() && y > 0; ++it, y -= LineHeight)
	{
		auto* answer = new ui::Label(ui::Point(Width / 2, y), ui::Point(Width / 2, LineHeight), it->ReturnValue);
		auto* command = new ui::Label(ui::Point(0, y), ui::Point(Width / 2, LineHeight), it->Command);
		for (ui::Label* label : { answer, command })
		{
			AlignLeftMiddle(label);
			// A long line is cut inside its half, so a command never runs into its answer.
			ui::ShowCutToWidth(*label, label->GetSize().x - label->Style().marginLeft - label->Style().marginRight);
			AddComponent(label);
			commandList.push_back(label);
		}
	}
}

void ConsoleView::NotifyCurrentCommandChanged(ConsoleModel* model)
{
	// Stepping past the newest entry yields an empty command, which clears the field.
	commandField->SetText(model->GetCurrentCommand().Command);
	UpdateDisplayText();
}

void ConsoleView::DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	switch (key)
	{
	case ui::KeyReturn:
	case ui::KeyKeypadEnter:
		// Never the window's okay handling: the line is the console's.
		controller->EvaluateCommand(commandField->GetText());
		// Cleared only after the line has been handed over. Adding to the history does not touch
		// the field, so the old line would otherwise stay in it.
		commandField->SetText("");
		commandField->SetDisplayText("");
		return;
	case ui::KeyEscape:
	case kBackquote:
		// A tilde typed on the backquote key is passed on as text; without it the key closes the
		// console, as Escape does.
		if (character == '~')
			ui::Window::DispatchKeyPress(key, '~', shift, ctrl, alt);
		else
			controller->CloseConsole();
		return;
	case ui::KeyUp:
		// The field is not set here: the new index comes back through NotifyCurrentCommandChanged.
		controller->PreviousCommand();
		return;
	case ui::KeyDown:
		controller->NextCommand();
		return;
	default:
		ui::Window::DispatchKeyPress(key, character, shift, ctrl, alt);
	}
}

void ConsoleView::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const int left = position.x, top = position.y;
	// Partly transparent, so what lies behind the console shows through.
	g->FillRect(left, top, size.x, size.y, 0, 0, 0, 110);
	// Separates the history from the input line.
	g->DrawLine(left, top + size.y - LineHeight, left + size.x, top + size.y - LineHeight, 255, 255, 255, 160);
	g->DrawLine(left, top + size.y, left + size.x, top + size.y, 255, 255, 255, 200);
}
