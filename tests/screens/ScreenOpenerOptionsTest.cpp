// The options and render options screens opened from the game screen's bottom-bar buttons,
// with the real screens handed to the controller as the shell hands them: the screen comes up,
// changes what the game then uses, and the controller lets it go once it has closed.
#include <memory>
#include <string>

#include "GameModelSupport.h"
#include "UiTestSupport.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/QuickOption.h"
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "screens/ScreenOpener.h"
#include "screens/options/OptionsView.h"
#include "screens/render/RenderView.h"
#include "game/CommandInterface.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "ui/Button.h"

namespace
{
	using ui::Point;

	// Counts the news every quick option sends.
	class CountingListener : public QuickOptionListener
	{
	public:
		void OnValueChanged(QuickOption*) override { heard++; }
		int heard = 0;
	};

	class ScreenOpenerOptionsTest : public uitest::UiTest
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
			controller->SetSecondaryScreens(&screens);
			wm().PushWindow(controller->GetView());
		}

		void TearDown() override
		{
			controller.reset();
			commands.reset();
			wm().Tick();
			uitest::UiTest::TearDown();
		}

		// The game view's button with this tool tip, pressed and released at its middle.
		void PressBarButton(const std::string& tip)
		{
			GameView* view = controller->GetView();
			for (int i = 0; i < view->GetComponentCount(); i++)
				if (auto* button = dynamic_cast<ui::Button*>(view->GetComponent(i)))
					if (button->GetToolTip() == tip)
					{
						Point at = button->GetPosition() + Point(button->GetSize().x / 2, button->GetSize().y / 2);
						wm().MouseMoved(at.x, at.y);
						Click(at.x, at.y);
						return;
					}
			FAIL() << "no button " << tip;
		}

		// One frame of the game screen as the frame loop runs it.
		void Frame()
		{
			wm().Tick();
			wm().Draw();
		}

		ScratchClient client;
		ScreenOpener screens;
		std::unique_ptr<CommandInterface> commands;
		std::unique_ptr<GameController> controller;
	};

	TEST_F(ScreenOpenerOptionsTest, TheOptionsButtonOpensTheScreenWhoseChangesTheGameThenShows)
	{
		CountingListener listener;
		for (QuickOption* option : controller->GetModel()->GetQuickOptions())
			option->AddListener(&listener);
		Simulation* sim = controller->GetModel()->GetSimulation();
		ASSERT_EQ(sim->aheat_enable, 0);

		PressBarButton("Simulation options");
		auto* options = dynamic_cast<OptionsView*>(wm().GetWindow());
		ASSERT_NE(options, nullptr);
		Point box = options->position + Point(12, 57); // ambient heat
		wm().MouseMoved(box.x, box.y);
		Click(box.x, box.y);
		EXPECT_EQ(sim->aheat_enable, 1);
		EXPECT_EQ(listener.heard, 0);

		wm().KeyPressed(27, 0, false, false, false);
		EXPECT_EQ(wm().GetWindow(), controller->GetView());
		EXPECT_GT(listener.heard, 0); // the quick options were told on closing
		Frame();
		Frame();

		// Opened again, it shows the setting it left.
		PressBarButton("Simulation options");
		options = dynamic_cast<OptionsView*>(wm().GetWindow());
		ASSERT_NE(options, nullptr);
		controller.reset(); // the controller's end takes an open screen with it
		EXPECT_EQ(wm().GetWindow(), nullptr);
	}

	TEST_F(ScreenOpenerOptionsTest, TheRendererButtonOpensTheRenderOptionsOverTheGame)
	{
		Renderer* renderer = controller->GetModel()->GetRenderer();
		PressBarButton("Renderer options");
		auto* render = dynamic_cast<RenderView*>(wm().GetWindow());
		ASSERT_NE(render, nullptr);
		wm().KeyPressed('6', '6', false, false, false);
		EXPECT_EQ(renderer->GetColourMode(), COLOUR_HEAT);

		Click(300, 100); // above the strip
		EXPECT_EQ(wm().GetWindow(), controller->GetView());
		Frame();
		Frame();
		// The heat preset stays, and the game model keeps it for the next run.
		EXPECT_EQ(renderer->GetColourMode(), COLOUR_HEAT);
		controller.reset();
		EXPECT_EQ(client.Restart().GetPrefUInteger("Renderer.ColourMode", 0), COLOUR_HEAT);
	}
}
