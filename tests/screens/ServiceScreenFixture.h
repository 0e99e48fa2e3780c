// For the tests of the online screens: the game controller with the real screens, over a client
// in a scratch folder that talks to a fresh fake service. The client is pointed at the service
// before the controller is made, so the controller hears the client's news (the logged-in user).
#pragma once
#include <memory>
#include <string>
#include "../client/FakeService.h"
#include "../client/WaitFor.h"
#include "GameModelSupport.h"
#include "UiTestSupport.h"
#include "client/Client.h"
#include "client/HTTP.h"
#include "client/RequestBroker.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "screens/ScreenOpener.h"
#include "scripting/CommandInterface.h"

class ServiceScreenTest : public uitest::UiTest
{
protected:
	void SetUp() override
	{
		uitest::UiTest::SetUp();
		REQUIRE_FAKE_SERVICE(service);
		Client::Reset(service.Config(client.folder.path));
		HttpInit(nullptr);
		// A stalled reply fails within the test's time, not the program's.
		HttpSetStallLimit(1500);
		controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
			commands = std::make_unique<CommandInterface>(c, m);
			return commands.get();
		});
		controller->SetSecondaryScreens(&screens);
		model = controller->GetModel();
		wm().PushWindow(controller->GetView());
	}

	void TearDown() override
	{
		controller.reset();
		commands.reset();
		uitest::UiTest::TearDown();
		RequestBroker::Ref().Shutdown();
		HttpSetStallLimit(15000);
		HttpShutdown();
	}

	// The service's user, logged in through the client and made current.
	User LogIn(const std::string& name = "ann", const std::string& password = "secret pass", int id = 42)
	{
		service.AddUser(name, password, id);
		User user(0, "");
		EXPECT_EQ(0, Client::Ref().Login(name, password, user)) << Client::Ref().GetLastError();
		Client::Ref().SetAuthUser(user);
		return user;
	}

	// Frames of the program until done() holds, the broker's results delivered on the way.
	static bool FramesUntil(const std::function<bool()>& done)
	{
		return WaitFor([&] {
			Client::Ref().Tick();
			wm().Tick();
			return done();
		});
	}

	static void Type(const std::string& keys)
	{
		for (char c : keys)
			wm().KeyPressed(c, (uint16_t)c, false, false, false);
	}

	FakeService service;
	ScratchClient client; // the model reads and writes preferences in its folder
	ScreenOpener screens;
	std::unique_ptr<CommandInterface> commands;
	std::unique_ptr<GameController> controller;
	GameModel* model = nullptr;
};
