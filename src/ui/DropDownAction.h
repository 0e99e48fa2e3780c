// What a screen hears from a drop-down; the drop-down owns its action and deletes it with itself.
#pragma once
#include <string>
#include <utility>

namespace ui
{
	class DropDown;

	class DropDownAction
	{
	public:
		// The user chose an option (text and value) from the list.
		virtual void OptionChangedCallback(DropDown* /*sender*/, std::pair<std::string, int> /*option*/) {}
		virtual ~DropDownAction() = default;
	};
}
