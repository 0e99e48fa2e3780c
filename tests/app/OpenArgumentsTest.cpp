// A save file named on the command line, opened into a game screen over an in-memory raster.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "../game/GameModelSupport.h"
#include "../ui/UiTestSupport.h"
#include "app/OpenArguments.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/WorldIO.h"
#include "scripting/CommandInterface.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"

namespace
{
	class OpenFileArgumentTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			SeedRand(1);
			controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
				commands = std::make_unique<CommandInterface>(c, m);
				return commands.get();
			});
			wm().PushWindow(controller->GetView());
		}

		void TearDown() override
		{
			// Whatever opened over the game screen, then the screen, which its controller deletes.
			while (ui::Window* top = wm().GetWindow())
			{
				wm().PopWindow();
				if (top == controller->GetView())
					break;
				delete top;
			}
			controller.reset();
			uitest::UiTest::TearDown();
		}

		std::string WriteFile(const std::string& name, const std::vector<char>& bytes)
		{
			std::string path = client.folder.File(name);
			EXPECT_FALSE(Client::WriteFile(bytes, path)) << "true means it failed";
			return path;
		}

		Simulation& World() const { return *controller->GetModel()->GetSimulation(); }

		// The title and message of the error on top, then dismisses it with Return.
		std::vector<std::string> TakeError()
		{
			std::vector<std::string> texts;
			auto* error = dynamic_cast<ErrorMessage*>(wm().GetWindow());
			if (!error)
				return texts;
			for (int i = 0; i < error->GetComponentCount(); i++)
				if (auto* label = dynamic_cast<ui::Label*>(error->GetComponent(i)))
					texts.push_back(label->GetText());
			wm().KeyPressed(ui::KeyReturn, 0, false, false, false);
			wm().Tick();
			return texts;
		}

		ScratchClient client; // first: the model reads and writes its preferences
		std::unique_ptr<CommandInterface> commands; // the controller never deletes it
		std::unique_ptr<GameController> controller;
	};

	// A small world written the way the program writes saves: diamond at (40, 50), stone at
	// (41, 50), a sign.
	std::vector<char> SaveBytes()
	{
		auto source = std::make_unique<Simulation>();
		source->PartCreate(-1, 40, 50, PT_DMND);
		source->PartCreate(-1, 41, 50, PT_STNE);
		source->signs.push_back(Sign("Hello sand", 60, 70, 1));
		std::unique_ptr<GameSave> save(Save(*source));
		return save->Serialise();
	}

	// What the save reader says about the bytes (empty when it takes them).
	std::string ParserReason(const std::vector<char>& bytes)
	{
		try
		{
			GameSave save(bytes);
		}
		catch (const ParseException& error)
		{
			return error.what();
		}
		return "";
	}

	// The type of the live particle at the pixel, or 0 (the maps are rebuilt only by a step).
	int PartAt(const Simulation& sim, int x, int y)
	{
		for (int i = 0; i < NPART; i++)
			if (sim.parts[i].type && (int)(sim.parts[i].x + 0.5f) == x && (int)(sim.parts[i].y + 0.5f) == y)
				return sim.parts[i].type;
		return 0;
	}
}

TEST_F(OpenFileArgumentTest, FilesThatCannotBeOpenedShowAnErrorAndTheScreenGoesOn)
{
	std::vector<char> damaged = SaveBytes();
	damaged.resize(damaged.size() / 2); // cut off half way
	std::string reason = ParserReason(damaged);
	ASSERT_FALSE(reason.empty());
	struct Case
	{
		const char* name;
		std::string path;
		std::string message;
	};
	const Case cases[] = {
		{ "a missing file", client.folder.File("missing.vts"), "Could not open file" },
		{ "a folder", client.folder.path, "Could not open file" },
		{ "an empty file", WriteFile("empty.vts", {}), "Could not read file" },
		{ "a damaged file", WriteFile("damaged.vts", damaged), "Could not open save file:\n" + reason },
	};
	World().PartCreate(-1, 100, 100, PT_DMND);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		OpenFileArgument(*controller, c.path);
		EXPECT_EQ(TakeError(), (std::vector<std::string>{ "Error", c.message }));
		EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "one error, and the game screen is back";
		EXPECT_EQ(controller->GetModel()->GetSaveFile(), nullptr);
		EXPECT_EQ(PartAt(World(), 100, 100), PT_DMND) << "the world is left as it was";
	}
}

TEST_F(OpenFileArgumentTest, AnEmptyNameOpensNothing)
{
	OpenFileArgument(*controller, "");
	EXPECT_EQ(wm().GetWindow(), controller->GetView());
	EXPECT_EQ(controller->GetModel()->GetSaveFile(), nullptr);
}

TEST_F(OpenFileArgumentTest, ASaveFileLoadsIntoTheWorld)
{
	std::vector<char> bytes = SaveBytes();
	ASSERT_FALSE(bytes.empty());
	std::string path = WriteFile("good.vts", bytes);
	World().PartCreate(-1, 200, 200, PT_WATR);

	OpenFileArgument(*controller, path);
	EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "no error";
	EXPECT_EQ(PartAt(World(), 40, 50), PT_DMND);
	EXPECT_EQ(PartAt(World(), 41, 50), PT_STNE);
	EXPECT_EQ(PartAt(World(), 200, 200), 0) << "the save replaces the world";
	ASSERT_EQ(World().signs.size(), 1u);
	EXPECT_EQ(World().signs[0].text, "Hello sand");
	SaveFile* file = controller->GetModel()->GetSaveFile();
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(file->GetName(), path);
	EXPECT_NE(file->GetGameSave(), nullptr) << "the model keeps a copy of the save";
}
