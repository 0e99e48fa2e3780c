// For the tests of the online screens: the game controller's fixture with the client pointed at
// a fresh fake service, the program's screen opener handed to the controller, and a pump that
// runs frames (the client's deliveries, then the window manager's tick) until something holds.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "GameControllerFixture.h"
#include "../client/FakeService.h"
#include "../client/WaitFor.h"
#include "client/Client.h"
#include "game/GameView.h"
#include "client/HTTP.h"
#include "client/RequestBroker.h"
#include "client/User.h"
#include "save/GameSave.h"
#include "save/WorldIO.h"
#include "screens/ScreenOpener.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/Label.h"
#include "ModalLoopSupport.h"

class OnlineScreenTest : public GameControllerFixture
{
protected:
	void SetUp() override
	{
		REQUIRE_FAKE_SERVICE(service);
		client.config = service.Config(client.folder.path);
		// Not a first run: the game screen's first tick would ask to install.
		Client::Reset(client.config).SetPrefBool("InstallCheck", true);
		HttpInit(nullptr);
		HttpSetStallLimit(1500); // a request the service never answers fails within the test's time
		GameControllerFixture::SetUp();
		controller->SetSecondaryScreens(&opener);
		wm().PushWindow(controller->GetView());
	}

	void TearDown() override
	{
		GameControllerFixture::TearDown();
		RequestBroker::Ref().Shutdown();
		HttpSetStallLimit(15000);
		HttpShutdown();
	}

	// Frames until done holds; false when it never did.
	static bool Pump(const std::function<bool()>& done)
	{
		return WaitFor([&] {
			Client::Ref().Tick();
			wm().Tick();
			return done();
		});
	}

	// Adds the user to the service and logs in as them.
	User LogIn(const std::string& name = "ann", int id = 42, const std::string& elevation = "")
	{
		service.AddUser(name, "pass " + name, id, elevation);
		User user(0, "");
		EXPECT_EQ(0, Client::Ref().Login(name, "pass " + name, user)) << Client::Ref().GetLastError();
		Client::Ref().SetAuthUser(user);
		return user;
	}

	// The bytes of a small save: a row of four dust pixels.
	static std::string SmallSaveData()
	{
		auto sim = std::make_unique<Simulation>(); // far too big for the stack
		for (int x = 10; x < 14; x++)
			sim->PartCreate(-1, x, 20, PT_DUST);
		std::unique_ptr<GameSave> save(SaveArea(*sim, 8, 16, 24, 28));
		std::vector<char> bytes = save->Serialise();
		return std::string(bytes.begin(), bytes.end());
	}

	// The texts of the top window's labels, each followed by "|".
	static std::string TopLabels()
	{
		std::string texts;
		ui::Window* window = wm().GetWindow();
		for (int i = 0; window && i < window->GetComponentCount(); i++)
			if (auto* label = dynamic_cast<ui::Label*>(window->GetComponent(i)))
				texts += label->GetText() + "|";
		return texts;
	}

	// Requests to paths beginning with prefix.
	std::vector<FakeService::Request> RequestsTo(const std::string& prefix) const
	{
		std::vector<FakeService::Request> found;
		for (const FakeService::Request& request : service.Requests())
			if (request.path.compare(0, prefix.size(), prefix) == 0)
				found.push_back(request);
		return found;
	}

	FakeService service;
	ScreenOpener opener;
};
