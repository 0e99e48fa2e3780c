// One line of a context menu: the id its source hears when it is chosen, and its text.
#pragma once
#include <string>

namespace ui
{
	struct ContextMenuEntry
	{
		int id;
		std::string text;
		bool enabled; // a disabled entry is shown but cannot be chosen
	};
}
