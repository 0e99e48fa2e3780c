// What the standard dialogues share: they draw the same frame, close the same way, and know
// whether they are still on the window stack, which their blocking forms watch.
#pragma once
#include <string>
#include "ui/ButtonAction.h"
#include "ui/Colour.h"
#include "ui/Window.h"
#include "ui/PromptAnswer.h"

namespace ui
{
	class Button;
	class Label;

	class Dialog : public Window
	{
	public:
		Dialog(Point position, Point size);

		// Black over the rectangle grown by one pixel on each side, then a (200, 200, 200)
		// outline of the rectangle.
		void OnDraw() override;

		// On the window stack: the top window, or covered by another one. False once popped.
		bool IsOnStack() const;

	protected:
		// The first step of every close path: takes the dialogue off the stack when it is the
		// top window (the answer's callback runs after it, then DeleteLater).
		void PopIfTop();

		// Children in the dialogues' common look; each is added to the window.
		// A title: one line, aligned left and vertically centred.
		Label* AddTitle(const std::string& text, Point at, Point size, Colour colour);
		// A message: wrapped to the width, aligned left and top; its height follows the text.
		Label* AddMessage(const std::string& text, Point at, int width);
		// A button aligned left and vertically centred, owning its action.
		Button* AddButton(const std::string& text, Point at, Point size, ButtonAction* action);
	};

	// The buttons' close actions: each holds its dialogue (which owns the button that owns
	// the action) and calls the dialogue's close path.
	template <typename D>
	class CloseAction : public ButtonAction
	{
	public:
		CloseAction(D* dialog, PromptAnswer answer) : dialog(dialog), answer(answer) {}
		void ActionCallback(Button*) override { dialog->Close(answer); }

	private:
		D* dialog;
		PromptAnswer answer;
	};

	template <typename D>
	class DismissAction : public ButtonAction
	{
	public:
		explicit DismissAction(D* dialog) : dialog(dialog) {}
		void ActionCallback(Button*) override { dialog->Dismiss(); }

	private:
		D* dialog;
	};
}
