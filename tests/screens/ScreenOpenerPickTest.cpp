// The colour picker and the element search opened from the game screen itself (its key and its
// button), through the real screen opener, and what they leave in the game model.
#include <memory>
#include <string>
#include "ScreenTestSupport.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "screens/ScreenOpener.h"
#include "screens/colourpicker/ColourPickerActivity.h"
#include "screens/elementsearch/ElementSearchActivity.h"
#include "game/CommandInterface.h"
#include "ui/Input.h"

namespace
{
	class ScreenOpenerPickTest : public GameControllerFixture
	{
	protected:
		void SetUp() override
		{
			GameControllerFixture::SetUp();
			controller->SetSecondaryScreens(&screens);
			wm().PushWindow(controller->GetView());
		}

		ScreenOpener screens;
	};
}

TEST_F(ScreenOpenerPickTest, TheEKeyOpensTheElementSearchWhosePickBecomesAnActiveTool)
{
	Tool* water = model->GetToolFromIdentifier("DEFAULT_PT_WATR");
	ASSERT_NE(water, nullptr);

	Type("e");
	auto* search = dynamic_cast<ElementSearchActivity*>(wm().GetWindow());
	ASSERT_NE(search, nullptr);
	Type("wat");
	EXPECT_EQ(search->GetFirstResult(), water);
	wm().KeyPressed(ui::KeyReturn, 13, false, false, false);
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), controller->GetView());
	EXPECT_EQ(model->GetActiveTool(0), water);

	// A right click on a result gives it to the right button.
	Type("e");
	search = dynamic_cast<ElementSearchActivity*>(wm().GetWindow());
	ASSERT_NE(search, nullptr);
	Type("wat");
	const ui::Point at = search->position + search->GetResultButtons().at(0)->GetPosition() + ui::Point(5, 5);
	Click(at.x, at.y, ui::ButtonRight);
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), controller->GetView());
	EXPECT_EQ(model->GetActiveTool(1), water);
}

TEST_F(ScreenOpenerPickTest, ThePickColourButtonOpensThePickerAndDoneSetsDecorationAndPresetColours)
{
	controller->SetActiveMenu(GameModel::MenuDecoration);
	Click(5 + 31 * 2 + 10, 390); // the third preset becomes the active one
	ASSERT_EQ(model->GetActiveColourPreset(), 2);
	const ui::Colour start = model->GetColourSelectorColour();
	ASSERT_NE(start.red, 7); // so that Done has something to change
	const std::vector<ui::Colour> presets = model->GetColourPresets();

	struct Case
	{
		const char* name;
		int closeKey;
		bool changes;
	};
	const Case cases[] = {
		{ "Escape leaves both colours", ui::KeyEscape, false },
		{ "Done sets both colours", ui::KeyReturn, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Click(298 + 8, 385 + 8);
		auto* picker = dynamic_cast<ColourPickerActivity*>(wm().GetWindow());
		ASSERT_NE(picker, nullptr);
		EXPECT_EQ(picker->GetAlpha(), start.alpha);
		// Red becomes 7.
		ui::Component* red = picker->GetComponent(0);
		const ui::Point box = picker->position + red->GetPosition();
		Click(box.x + red->GetSize().x - 2, box.y + 8);
		Type("\b\b\b7");
		wm().KeyPressed(c.closeKey, (uint16_t)c.closeKey, false, false, false);
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), controller->GetView());

		const ui::Colour expected = c.changes ? ui::Colour(7, start.green, start.blue, start.alpha) : start;
		EXPECT_EQ(model->GetColourSelectorColour(), expected);
		std::vector<ui::Colour> expectedPresets = presets;
		expectedPresets[2] = expected;
		EXPECT_EQ(model->GetColourPresets(), expectedPresets);
	}
}
