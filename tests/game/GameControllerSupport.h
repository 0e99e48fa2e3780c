// A game controller over the test raster with the plain command interface and a client in a
// scratch folder, its view on top and the secondary screens it was given; and small saves of a
// row of one element for the screens to carry.
#pragma once
#include <memory>
#include "../ui/UiTestSupport.h"
#include "GameModelSupport.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "save/GameSave.h"
#include "save/WorldIO.h"
#include "scripting/CommandInterface.h"
#include "simulation/Simulation.h"

class ControllerOnScreenTest : public uitest::UiTest
{
protected:
	// From SetUp, after the fixture's own members are made. screens may be null.
	void StartController(SecondaryScreens* screens)
	{
		controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
			commands = std::make_unique<CommandInterface>(c, m);
			return commands.get();
		});
		controller->SetSecondaryScreens(screens);
		model = controller->GetModel();
		wm().PushWindow(controller->GetView());
	}

	void TearDown() override
	{
		controller.reset(); // takes its view off the stack first
		commands.reset();
		uitest::UiTest::TearDown();
	}

	// A save of a row of length particles of one element, from (10, 20) on.
	static std::unique_ptr<GameSave> RowSave(int element, int length = 4)
	{
		auto sim = std::make_unique<Simulation>(); // far too big for the stack
		for (int x = 10; x < 10 + length; x++)
			sim->PartCreate(-1, x, 20, element);
		return std::unique_ptr<GameSave>(SaveArea(*sim, 8, 16, 20 + length, 28));
	}

	// Particles of the element in the controller's simulation.
	int Count(int element) const
	{
		Simulation* sim = model->GetSimulation();
		int count = 0;
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			count += sim->parts[i].type == element;
		return count;
	}

	ScratchClient client;
	std::unique_ptr<CommandInterface> commands;
	std::unique_ptr<GameController> controller;
	GameModel* model = nullptr;
};
