// The game controller that the tests of its screens open them over: a client in a scratch folder,
// the plain command interface, and the window manager of the toolkit tests.
#pragma once
#include <memory>
#include <string>
#include "GameModelSupport.h"
#include "../ui/UiTestSupport.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "scripting/CommandInterface.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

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

	// The texts of the top window's labels (text boxes left out), each followed by "|".
	static std::string TopWindowTexts()
	{
		std::string texts;
		ui::Window* top = wm().GetWindow();
		for (int i = 0; top && i < top->GetComponentCount(); i++)
			if (auto* label = dynamic_cast<ui::Label*>(top->GetComponent(i)); label && !dynamic_cast<ui::Textbox*>(label))
				texts += label->GetText() + "|";
		return texts;
	}

	ScratchClient client; // before the controller: the model reads and writes preferences
	std::unique_ptr<CommandInterface> commands;
	std::unique_ptr<GameController> controller;
	GameModel* model = nullptr;
};
