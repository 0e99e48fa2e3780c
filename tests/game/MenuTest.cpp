/*
 * Checks that a menu keeps its tools in the order they were added and destroys them with itself.
 */
#include <gtest/gtest.h>

#include "game/Menu.h"
#include "game/Tool.h"

namespace
{
	class CountedTool : public Tool
	{
	public:
		explicit CountedTool(int& deleted) : Tool(0, "T", "", 0, 0, 0, "TEST_TOOL"), deleted(deleted) {}
		~CountedTool() override { deleted++; }
		int& deleted;
	};
}

TEST(Menu, OwnsItsToolsInOrder)
{
	// Declared outside the inner scope, because the tool still writes to it while the menu is
	// destroyed.
	int deleted = 0;
	{
		Menu menu('p', "Powders");
		menu.AddTool(std::make_unique<CountedTool>(deleted));
		menu.AddTool(std::make_unique<Tool>(1, "second", "", 0, 0, 0, "SECOND"));
		ASSERT_EQ(menu.GetToolList().size(), 2u);
		EXPECT_EQ(menu.GetToolList()[1]->GetName(), "second");
		EXPECT_EQ(menu.GetIcon(), 'p');
		EXPECT_EQ(menu.GetDescription(), "Powders");
		EXPECT_EQ(deleted, 0);
	}
	EXPECT_EQ(deleted, 1);
}
