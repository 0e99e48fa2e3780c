// The file and stamp browsers opened from the game screen with the real screens: the open
// button with Ctrl held lists the working folder's "Saves", and the stamp key opens the stamp
// browser; what is chosen there lands in the game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "GameControllerFixture.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/WorldIO.h"
#include "game/CommandInterface.h"
#include "screens/ScreenOpener.h"
#include "screens/files/FileBrowserActivity.h"
#include "screens/stamps/LocalBrowserView.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/Input.h"
#include "ui/SaveButton.h"

namespace
{
	class ScreenOpenerFilesTest : public GameControllerFixture
	{
	protected:
		void SetUp() override
		{
			GameControllerFixture::SetUp();
			controller->SetSecondaryScreens(&screens);
			wm().PushWindow(controller->GetView());
		}

		static std::unique_ptr<GameSave> Line(int element, int length)
		{
			auto sim = std::make_unique<Simulation>(); // far too big for the stack
			for (int x = 10; x < 10 + length; x++)
				sim->PartCreate(-1, x, 20, element);
			return std::unique_ptr<GameSave>(SaveArea(*sim, 8, 16, 40, 28));
		}

		int Count(int element) const
		{
			Simulation* sim = model->GetSimulation();
			int count = 0;
			for (int i = 0; i <= sim->lastActiveIndex; i++)
				count += sim->parts[i].type == element;
			return count;
		}

		ScreenOpener screens;
	};
}

TEST_F(ScreenOpenerFilesTest, CtrlAndTheOpenButtonBrowseTheSavesFolderAndOpenAFile)
{
	WorkInFolder here(client.folder.path);
	std::filesystem::create_directory("Saves");
	std::vector<char> bytes = Line(PT_DUST, 6)->Serialise();
	ASSERT_FALSE(Client::WriteFile(bytes, "Saves/dunes.qcs"));

	wm().KeyPressed(ui::KeyLeftCtrl, 0, ui::ModLeftCtrl);
	Click(9, WINDOWH - 16 + 7); // the open button at the bottom left
	wm().KeyReleased(ui::KeyLeftCtrl, 0, 0u);
	auto* browser = dynamic_cast<FileBrowserActivity*>(wm().GetWindow());
	ASSERT_NE(browser, nullptr);
	for (int i = 0; i < 2000 && browser->GetButtons().empty(); i++)
	{
		wm().Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_EQ(browser->GetButtons().size(), 1u);
	ui::SaveButton* button = browser->GetButtons()[0];
	EXPECT_EQ(button->GetSaveFile()->GetName(), "Saves/dunes.qcs");
	ui::Point at = button->GetScreenPos() + ui::Point(50, 30);
	Click(at.x, at.y); // closes the browser as well

	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	ASSERT_NE(model->GetSaveFile(), nullptr);
	EXPECT_EQ(model->GetSaveFile()->GetDisplayName(), "dunes");
	EXPECT_EQ(Count(PT_DUST), 6);
}

TEST_F(ScreenOpenerFilesTest, TheStampKeyOpensTheStampBrowserAndAPickedStampIsPlaced)
{
	struct Case
	{
		const char* name;
		bool ctrlHeld;
		bool movedToFront;
	} cases[] = {
		{ "a plain click", false, true },
		{ "Ctrl held", true, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string older = Client::Ref().AddStamp(*Line(PT_WATR, 3));
		const std::string newer = Client::Ref().AddStamp(*Line(PT_DUST, 5));
		model->SetPlaceSave(nullptr);

		wm().KeyPressed('k', 'k', 0u);
		wm().KeyReleased('k', 'k', 0u);
		auto* view = dynamic_cast<LocalBrowserView*>(wm().GetWindow());
		ASSERT_NE(view, nullptr);
		ASSERT_GE(view->GetStampButtons().size(), 2u);
		ui::SaveButton* pick = view->GetStampButtons()[1];
		ASSERT_EQ(pick->GetSaveFile()->GetName(), older);
		if (c.ctrlHeld)
			wm().KeyPressed(ui::KeyLeftCtrl, 0, ui::ModLeftCtrl);
		ui::Point at = pick->GetScreenPos() + ui::Point(40, 50);
		Click(at.x, at.y);
		wm().Tick(); // the browser closes on the frame after the pick
		controller->Update(); // and goes
		if (c.ctrlHeld)
			wm().KeyReleased(ui::KeyLeftCtrl, 0, 0u); // the game screen hears it now

		EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
		ASSERT_NE(model->GetPlaceSave(), nullptr);
		const int water = Count(PT_WATR), dust = Count(PT_DUST);
		controller->PlaceSave(ui::Point(c.ctrlHeld ? 300 : 200, 200)); // on empty ground
		EXPECT_EQ(Count(PT_WATR) - water, 3);
		EXPECT_EQ(Count(PT_DUST), dust);
		EXPECT_EQ(Client::Ref().GetStamps(0, 1).at(0), c.movedToFront ? older : newer);
	}
}
