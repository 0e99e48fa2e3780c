// The console opened from the game screen's key with the real screens handed to the controller,
// over the plain command interface: lines get its answer, the console hides and comes back with
// its history, and the history is stored when the game controller goes.
#include "ScreenTestSupport.h"
#include "client/Client.h"
#include "game/GameView.h"
#include "screens/ScreenOpener.h"
#include "screens/console/ConsoleController.h"
#include "screens/console/ConsoleModel.h"
#include "screens/console/ConsoleView.h"
#include "ui/Input.h"

namespace
{
	class ScreenOpenerConsoleTest : public GameControllerFixture
	{
	protected:
		void SetUp() override
		{
			GameControllerFixture::SetUp();
			controller->SetSecondaryScreens(&screens);
			wm().PushWindow(controller->GetView());
		}

		static void Key(int key, uint16_t character)
		{
			wm().KeyPressed(key, character, false, false, false);
		}

		ScreenOpener screens;
	};
}

TEST_F(ScreenOpenerConsoleTest, TheConsoleKeyOpensAConsoleThatRunsLinesAndKeepsItsHistory)
{
	Key('`', '`');
	auto* console = dynamic_cast<ConsoleController*>(controller->GetConsole());
	ASSERT_TRUE(console);
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)console->GetView());

	Type("sim.partCreate(-1, 10, 10, 1)");
	Key(ui::KeyReturn, ui::KeyReturn);
	std::deque<ConsoleCommand> entries = console->GetModel()->GetPreviousCommands();
	ASSERT_EQ(entries.size(), 1u);
	EXPECT_EQ(entries[0].Command, "sim.partCreate(-1, 10, 10, 1)");
	EXPECT_EQ(entries[0].ReturnStatus, -1);
	EXPECT_EQ(entries[0].ReturnValue, "No interpreter");

	Key(ui::KeyEscape, ui::KeyEscape);
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	Key('`', '`'); // the same console, history and all
	EXPECT_EQ(controller->GetConsole(), console);
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)console->GetView());
	EXPECT_EQ(console->GetModel()->GetPreviousCommands().size(), 1u);

	controller.reset();
	EXPECT_EQ(Client::Ref().GetPrefStringArray("Console.History"),
	          (std::vector<std::string>{ "sim.partCreate(-1, 10, 10, 1)" }));
}
