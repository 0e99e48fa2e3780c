/*
 * Exercises the quick options that a game model builds: their order and hints, the state and info
 * tip after each press, the console callback and the notices to listeners. The fixture builds the
 * menu with a callback that counts console requests, attaches a recording observer and empties it,
 * so a test sees just the events it causes. Tests look an option up by its icon, press it through
 * Perform, and compare its toggle state with what the observer took.
 */
#include "GameModelSupport.h"

#include "game/QuickOption.h"
#include "renderer/Renderer.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"

namespace
{
	// Keeps the icon of each option that reports a change, so a test can compare the order of the
	// notices as well as their number.
	class CountingListener : public QuickOptionListener
	{
	public:
		void OnValueChanged(QuickOption* option) override { seen.push_back(option->GetIcon()); }
		std::vector<std::string> seen;
	};

	class QuickOptionTest : public GameModelTest
	{
	protected:
		QuickOptionTest()
		{
			model->BuildQuickOptionMenu([this] { consoleShown++; });
			model->AddObserver(&observer);
			observer.Take();
		}
		// Members of this class are destroyed before the base class part, so the observer must be
		// taken off the model here, while it still exists.
		~QuickOptionTest() override { model->RemoveObserver(&observer); }

		QuickOption* Option(const std::string& icon)
		{
			for (QuickOption* option : model->GetQuickOptions())
				if (option->GetIcon() == icon)
					return option;
			return nullptr;
		}

		RecordingObserver observer;
		int consoleShown = 0;
	};
}

TEST_F(QuickOptionTest, SixOptionsInOrderWithTheirHints)
{
	std::vector<std::string> icons, descriptions;
	for (QuickOption* option : model->GetQuickOptions())
	{
		icons.push_back(option->GetIcon());
		descriptions.push_back(option->GetDescription());
		EXPECT_EQ(option->GetKind(), QuickOption::Toggle);
	}
	EXPECT_EQ(icons, (std::vector<std::string>{ "P", "G", "D", "N", "A", "C" }));
	EXPECT_EQ(descriptions[0], "Sand effect");
	EXPECT_EQ(descriptions[1], "Draw gravity field \x08g(ctrl+g)");
	EXPECT_EQ(descriptions[5], "Show Console \x08g(~)");
}

TEST_F(QuickOptionTest, PressingTogglesTheStateWithItsTip)
{
	struct Case
	{
		const char* icon;
		std::vector<std::string> tips; // after the first and the second press
	} cases[] = {
		{ "P", {} },
		{ "G", { "InfoTip:Gravity Grid: On", "InfoTip:Gravity Grid: Off" } },
		{ "D", { "InfoTip:Decorations Layer: Off", "InfoTip:Decorations Layer: On" } },
		{ "N", { "InfoTip:Newtonian Gravity: On", "InfoTip:Newtonian Gravity: Off" } },
		{ "A", { "InfoTip:Ambient Heat: On", "InfoTip:Ambient Heat: Off" } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.icon);
		QuickOption* option = Option(c.icon);
		ASSERT_NE(option, nullptr);
		bool before = option->GetToggle();
		option->Perform();
		EXPECT_NE(option->GetToggle(), before);
		option->Perform();
		EXPECT_EQ(option->GetToggle(), before);
		// One Take covers both presses, so the tips must match in number and order. The empty list
		// for P means that neither press gives a tip.
		EXPECT_EQ(observer.Take(), c.tips);
	}
}

TEST_F(QuickOptionTest, ConsoleOptionNeverShowsPressedAndOpensTheConsole)
{
	QuickOption* console = Option("C");
	EXPECT_FALSE(console->GetToggle());
	console->Perform();
	EXPECT_EQ(consoleShown, 1);
	EXPECT_FALSE(console->GetToggle());
}

TEST_F(QuickOptionTest, ModelChangesRefreshTheListenersAndARebuildDropsThem)
{
	CountingListener listener;
	for (QuickOption* option : model->GetQuickOptions())
		option->AddListener(&listener);
	// A change to one setting notifies the listeners of all six options, in menu order.
	model->SetAmbientHeat(true);
	EXPECT_EQ(listener.seen, (std::vector<std::string>{ "P", "G", "D", "N", "A", "C" }));
	listener.seen.clear();
	observer.Take();

	model->BuildQuickOptionMenu(nullptr);
	EXPECT_EQ(observer.Take(), std::vector<std::string>{ "QuickOptions" });
	// The listener was attached to the options of the earlier menu; an update after the rebuild
	// must no longer reach it.
	model->UpdateQuickOptions();
	EXPECT_TRUE(listener.seen.empty());
	Option("C")->Perform(); // no console to show: nothing happens
}
