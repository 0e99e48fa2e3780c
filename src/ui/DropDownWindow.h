// The list a drop-down opens: one button per option in a window pushed over the drop-down.
// Choosing an option, pressing outside or Escape pops the window; it then deletes itself.
#pragma once
#include <string>
#include "ui/ButtonAction.h"
#include "ui/ComponentStyle.h"
#include "ui/Window.h"

namespace ui
{
	class DropDown;

	class DropDownWindow : public Window
	{
	public:
		// dropDown must be in a window; it outlives the list (the list is modal over it).
		explicit DropDownWindow(DropDown* dropDown);

		void OnDraw() override;
		void OnTryExit(ExitCause cause) override;

		// What an option's button does: hands its text to the window.
		class ItemSelectedAction : public ButtonAction
		{
		public:
			ItemSelectedAction(DropDownWindow* window, const std::string& option) : window(window), option(option) {}
			void ActionCallback(Button* sender) override;

		private:
			DropDownWindow* window; // owns the button that owns this action
			std::string option;
		};

	private:
		void Choose(const std::string& option);

		ComponentStyle style; // the drop-down's
		DropDown* dropDown;
	};
}
