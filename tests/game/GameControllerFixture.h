// The game controller that the tests of its screens open them over: a client in a scratch folder,
// the plain command interface, and the window manager of the toolkit tests.
#pragma once
#include <memory>
#include <string>
#include "GameModelSupport.h"
#include "../ui/UiTestSupport.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/CommandInterface.h"

class GameControllerFixture : public uitest::UiTest
{
protected:
	void SetUp() override
	{
		uitest::UiTest::SetUp();
		controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
			commands = std::make_unique<CommandInterface>(c, m);
			return commands.get();
		});
		model = controller->GetModel();
	}

	void TearDown() override
	{
		controller.reset();
		commands.reset();
		uitest::UiTest::TearDown();
	}

public: // case tables' actions drive the screens through these
	static void Type(const std::string& keys)
	{
		for (char c : keys)
			wm().KeyPressed(c, (uint16_t)c, false, false, false);
	}

	ScratchClient client; // before the controller: the model reads and writes preferences
	std::unique_ptr<CommandInterface> commands;
	std::unique_ptr<GameController> controller;
	GameModel* model = nullptr;
};
