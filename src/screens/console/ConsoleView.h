// The console window: a translucent 629 x 150 strip at the top of the screen. The input field
// runs along its bottom edge, coloured as it is typed by the command interface; above it the
// newest commands (left half) and their answers (right half), at most eight lines, each cut
// with "..." to its half. Return runs the line, Up and Down walk the history, Escape or the
// backquote key closes (a tilde, typed on the backquote key, is typed).
#pragma once
#include <cstdint>
#include <vector>
#include "ui/Window.h"

class ConsoleController;
class ConsoleModel;

namespace ui
{
	class Label;
	class Textbox;
}

class ConsoleView : public ui::Window
{
public:
	static constexpr int Width = 629;
	static constexpr int Height = 150;
	static constexpr int LineHeight = 16;

	ConsoleView();

	void AttachController(ConsoleController* controller) { this->controller = controller; }
	ConsoleController* GetController() const { return controller; }
	ui::Textbox* GetCommandField() const { return commandField; }
	// The history lines shown now, an answer then its command for each, newest first.
	const std::vector<ui::Label*>& GetCommandList() const { return commandList; }

	// News from the model.
	void NotifyPreviousCommandsChanged(ConsoleModel* model); // rebuilds the history lines
	void NotifyCurrentCommandChanged(ConsoleModel* model);   // the field shows the selected command

	// Return, Escape, backquote, Up and Down are the console's; the rest go to the field.
	void DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnDraw() override;

	// The field's display text from its text through the command interface.
	void UpdateDisplayText();

private:
	ConsoleController* controller = nullptr; // not owned
	ui::Textbox* commandField;               // a child
	std::vector<ui::Label*> commandList;     // children
};
