/*
 * Stores the tools it is given and lends them out as plain pointers in the order added.
 */
#include "game/Menu.h"
#include "game/Tool.h"

// Defined here because deleting the tools needs the full Tool type, which the header only
// declares.
Menu::~Menu() = default;

void Menu::AddTool(std::unique_ptr<Tool> tool)
{
	tools.push_back(std::move(tool));
}

std::vector<Tool*> Menu::GetToolList() const
{
	std::vector<Tool*> list;
	list.reserve(tools.size());
	for (const auto& tool : tools)
		list.push_back(tool.get());
	return list;
}
