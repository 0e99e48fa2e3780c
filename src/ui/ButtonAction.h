// What a screen hears from a button; the button owns its action and deletes it with itself.
#pragma once

namespace ui
{
	class Button;

	class ButtonAction
	{
	public:
		virtual void ActionCallback(Button* sender);     // a left-button click
		virtual void AltActionCallback(Button* sender);  // a right-button click
		virtual void MouseEnterCallback(Button* sender); // the pointer entered an enabled button
		virtual ~ButtonAction();
	};
}
