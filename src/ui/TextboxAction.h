// What a screen hears from a text box; the box owns its action and deletes it with itself.
#pragma once

namespace ui
{
	class Textbox;

	class TextboxAction
	{
	public:
		virtual void TextChangedCallback(Textbox* /*sender*/) {} // after every edit, also one that changed nothing
		virtual ~TextboxAction() = default;
	};
}
