// The property editor on a small world: a water pool of 5 x 3 with a lone water particle
// beside it and a dust particle touching it, edited through the window as the user does.
#include <cstring>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "game/PropertyTool.h"
#include "game/PropertyWindow.h"
#include "simulation/Particle.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/DropDown.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/WindowManager.h"

namespace
{
	const ui::Point Pool(100, 100); // top-left of the pool
	const ui::Point Lone(120, 101);
	const ui::Point Dust(105, 101); // touches the pool's right edge

	class WhiteScreen : public ui::Window
	{
	public:
		WhiteScreen() : ui::Window(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH)) {}
		void OnDraw() override { ui::WindowManager::Ref().GetGraphics()->FillRect(0, 0, WINDOWW, WINDOWH, 255, 255, 255, 255); }
	};

	// Collects label texts in component order; other controls fail the cast and are skipped. The
	// whole list is compared later, so an extra label also fails.
	std::vector<std::string> LabelTexts(ui::Window* window)
	{
		std::vector<std::string> texts;
		for (int i = 0; i < window->GetComponentCount(); i++)
			if (auto* label = dynamic_cast<ui::Label*>(window->GetComponent(i)))
				texts.push_back(label->GetText());
		return texts;
	}
}

class PropertyEditorTest : public uitest::UiTest
{
protected:
	void SetUp() override
	{
		uitest::UiTest::SetUp();
		MakeWorld();
	}

	void MakeWorld()
	{
		SeedRand(1);
		sim.reset(new Simulation());
		// These indices belong to the simulation just replaced; without the clear, a rebuild would
		// append to them.
		pool.clear();
		// Fills x 100 to 104 and y 100 to 102 row by row, so pool[0] is the particle at Pool.
		for (int y = 0; y < 3; y++)
			for (int x = 0; x < 5; x++)
				pool.push_back(sim->PartCreate(-3, Pool.x + x, Pool.y + y, PT_WATR));
		lone = sim->PartCreate(-3, Lone.x, Lone.y, PT_WATR);
		dust = sim->PartCreate(-3, Dust.x, Dust.y, PT_DUST);
		ASSERT_GE(lone, 0);
		ASSERT_GE(dust, 0);
	}

	// Clicks the tool at the point; the editor it opens is the top window.
	PropertyWindow* Open(ui::Point at)
	{
		tool.Click(sim.get(), nullptr, at);
		auto* window = dynamic_cast<PropertyWindow*>(wm().GetWindow());
		EXPECT_NE(window, nullptr);
		return window;
	}

	// Picks the field, types the text and presses OK with the pointer.
	void Edit(ui::Point at, const std::string& field, const std::string& text)
	{
		PropertyWindow* window = Open(at);
		if (!window)
			return;
		window->GetPropertyList()->SetOption(field);
		// Makes sure the named field is selected before the value goes in. A failure returns from
		// Edit alone, leaving the editor open.
		ASSERT_EQ(window->GetPropertyList()->GetOption().first, field);
		window->GetValueBox()->SetText(text);
		// In the 200 by 87 window this is the middle column, 9 rows above the bottom edge.
		ui::Point okay = window->position + ui::Point(100, 78);
		wm().MouseMoved(okay.x, okay.y);
		wm().MouseButtonDown(okay.x, okay.y, 1);
		wm().MouseButtonUp(okay.x, okay.y, 1);
		wm().Tick();
	}

	std::vector<Particle> Parts() const { return std::vector<Particle>(sim->parts, sim->parts + NPART); }

	// Compares raw bytes, so a change to any field of any slot shows. The length comes from a, so
	// b must hold at least as many particles; Parts gives both NPART.
	static bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b)
	{
		return std::memcmp(a.data(), b.data(), a.size() * sizeof(Particle)) == 0;
	}

	PropertyTool tool;
	std::unique_ptr<Simulation> sim;
	std::vector<int> pool;
	int lone = -1, dust = -1;
};

TEST_F(PropertyEditorTest, EachKindOfFieldIsWrittenIntoTheConnectedPool)
{
	struct Case
	{
		const char* field;
		const char* text;
		int offset;       // into Particle
		unsigned int bits; // the four bytes expected there
	};
	// Reinterprets the float's bytes as an integer, so one column serves float and integer fields:
	// 500.5 becomes 0x43FA4000.
	auto f = [](float v) { unsigned int u; std::memcpy(&u, &v, 4); return u; };
	// ctype takes an element name in either case, a decimal number, or hexadecimal after 0x or #.
	// "12abc" keeps the leading 12, and -7 is expected as its wrapped 32-bit pattern, 0xFFFFFFF9.
	const Case cases[] = {
		{ "temp", "500.5", offsetof(Particle, temp), f(500.5f) },
		{ "vx", "-2", offsetof(Particle, vx), f(-2.0f) },
		{ "x", "300", offsetof(Particle, x), f(300.0f) },
		{ "life", "300", offsetof(Particle, life), 300 },
		{ "ctype", "WATR", offsetof(Particle, ctype), PT_WATR },
		{ "ctype", "dust", offsetof(Particle, ctype), PT_DUST },
		{ "ctype", "12", offsetof(Particle, ctype), 12 },
		{ "ctype", "0xC", offsetof(Particle, ctype), 12 },
		{ "ctype", "#C", offsetof(Particle, ctype), 12 },
		{ "tmp", "12abc", offsetof(Particle, tmp), 12 },
		{ "tmp2", "-7", offsetof(Particle, tmp2), (unsigned int)-7 },
		{ "dcolour", "#FF00FF", offsetof(Particle, dcolour), 0xFF00FF },
		{ "dcolour", "0xFF00FF", offsetof(Particle, dcolour), 0xFF00FF },
		{ "flags", "0x10", offsetof(Particle, flags), 0x10 },
		{ "type", "DUST", offsetof(Particle, type), PT_DUST },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.field) + " = " + c.text);
		// Each case starts afresh, since an earlier edit, such as x = 300, would otherwise still
		// be on the pool.
		MakeWorld();
		const std::vector<Particle> before = Parts();
		// Clicks (102,101), the middle of the pool, so the edit has to spread both ways to reach
		// the edges.
		Edit(Pool + ui::Point(2, 1), c.field, c.text);
		EXPECT_EQ(wm().GetWindow(), nullptr); // closed, and no error shown
		for (int i : pool)
		{
			unsigned int bits;
			std::memcpy(&bits, reinterpret_cast<const char*>(&sim->parts[i]) + c.offset, 4);
			EXPECT_EQ(bits, c.bits) << "particle " << i;
		}
		// Water without contact and contact without water must both stay byte for byte the same:
		// the fill needs the same type and a connection.
		EXPECT_EQ(std::memcmp(&sim->parts[lone], &before[lone], sizeof(Particle)), 0);
		EXPECT_EQ(std::memcmp(&sim->parts[dust], &before[dust], sizeof(Particle)), 0);
	}
}

TEST_F(PropertyEditorTest, BadValuesShowTheErrorAndWriteNothing)
{
	int disabled = -1;
	// Stops at the first element that isn't enabled. If none were found, -1 would repeat a case
	// below, so the assertion ends the test.
	for (int t = 1; t < PT_NUM && disabled < 0; t++)
		if (!sim->elements[t].Enabled)
			disabled = t;
	ASSERT_GT(disabled, 0);

	struct Case
	{
		const char* field;
		// Holds its own copy, because the text from std::to_string is a temporary that a bare
		// pointer would outlive.
		std::string text;
		const char* message;
	};
	// A number can parse and still be refused: 300 and -1 aren't usable types, and 611.6 is
	// rejected although it truncates to 611.
	const Case cases[] = {
		{ "type", "300", "Invalid Particle Type" },
		{ "type", std::to_string(disabled), "Invalid Particle Type" },
		{ "type", "-1", "Invalid Particle Type" },
		{ "temp", "abc", "Invalid value provided" },
		{ "life", "zz", "Invalid value provided" },
		{ "ctype", "0xZZ", "Invalid value provided" },
		{ "flags", "#", "Invalid value provided" }, // too short for hexadecimal, not decimal
		// Positions must stay on the field.
		{ "x", "612", "Invalid value provided" },
		{ "x", "611.6", "Invalid value provided" },
		{ "y", "-1", "Invalid value provided" },
		{ "y", "384", "Invalid value provided" },
		{ "y", "1e9", "Invalid value provided" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.field) + " = " + c.text);
		const std::vector<Particle> before = Parts();
		Edit(Pool, c.field, c.text);
		ui::Window* error = wm().GetWindow();
		ASSERT_NE(dynamic_cast<ErrorMessage*>(error), nullptr);
		EXPECT_EQ(LabelTexts(error), (std::vector<std::string>{ "Could not set property", c.message }));
		EXPECT_TRUE(Same(Parts(), before));
		wm().KeyPressed(ui::KeyReturn, 0, false, false, false); // dismiss
		wm().Tick();
		// An empty stack shows that the editor went away too, not just the message, so the next
		// case opens on its own.
		EXPECT_EQ(wm().GetWindow(), nullptr);
	}
}

TEST_F(PropertyEditorTest, OnlyTheFourNumberKindsAreValues)
{
	// "12" would parse as a number, so the error must come from the field's kind.
	const PropertyDescriptor text{ "Name", StructProperty_String, 0 };
	EXPECT_EQ(PropertyWindow::Parse(*sim, text, "12").error, "Invalid property");
	const PropertyDescriptor unsignedField{ "flags", StructProperty_UInteger, offsetof(Particle, flags) };
	EXPECT_EQ(PropertyWindow::Parse(*sim, unsignedField, "#ff").value.uinteger, 0xFFu);
}

TEST_F(PropertyEditorTest, PointsOffTheFieldOrEmptyWriteNothing)
{
	// Four points lie one step past each edge of the 612 by 384 field; the last is on it, but
	// MakeWorld puts nothing there. The editor still opens and closes without an error.
	const ui::Point points[] = { { -1, 100 }, { 612, 100 }, { 100, -1 }, { 100, 384 }, { 50, 50 } };
	for (ui::Point at : points)
	{
		SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
		const std::vector<Particle> before = Parts();
		Edit(at, "temp", "500");
		EXPECT_EQ(wm().GetWindow(), nullptr);
		EXPECT_TRUE(Same(Parts(), before));
	}
}

TEST_F(PropertyEditorTest, EmptyBoxClosesWithoutWriting)
{
	const std::vector<Particle> before = Parts();
	Edit(Pool, "temp", "");
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_TRUE(Same(Parts(), before));
}

TEST_F(PropertyEditorTest, ReturnPressesOkay)
{
	PropertyWindow* window = Open(Pool);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->GetFocus(), window->GetValueBox());
	window->GetPropertyList()->SetOption("life");
	for (char c : std::string("42"))
		wm().KeyPressed(c, uint16_t(c), false, false, false);
	wm().KeyPressed(ui::KeyReturn, 0, false, false, false);
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_EQ(sim->parts[pool[0]].life, 42);
}

TEST_F(PropertyEditorTest, UpAndDownStepThroughTheFieldsAndStopAtTheEnds)
{
	PropertyWindow* window = Open(Pool);
	ASSERT_NE(window, nullptr);
	ui::DropDown* list = window->GetPropertyList();
	EXPECT_EQ(list->GetOption().first, "type");
	const int options = int(list->GetOptions().size());
	ASSERT_EQ(options, 12);

	wm().KeyPressed(ui::KeyUp, 0, false, false, false);
	EXPECT_EQ(list->GetOption().first, "type");
	wm().KeyPressed(ui::KeyDown, 0, false, false, false);
	EXPECT_EQ(list->GetOption().first, "life");
	// From the second of 12 options the last is 10 steps away, so 14 presses push against the end
	// four times. Wrapping would land on the fourth option.
	for (int i = 0; i < options + 2; i++)
		wm().KeyPressed(ui::KeyDown, 0, false, false, false);
	EXPECT_EQ(list->GetOption().first, "dcolour");
	wm().KeyPressed(ui::KeyUp, 0, false, false, false);
	EXPECT_EQ(list->GetOption().first, "tmp2");
}

// Over a white screen the editor is black inside, with the dialogues' grey outline and one
// black pixel beyond it; before, the field showed through between its controls.
TEST_F(PropertyEditorTest, DrawsTheDialogueFrameOverWhatLiesUnderIt)
{
	wm().PushWindow(new WhiteScreen);
	wm().Draw();
	PropertyWindow* window = Open(Pool);
	ASSERT_NE(window, nullptr);
	wm().Draw();
	const ui::Point at = window->position;
	EXPECT_EQ(at, ui::Point((WINDOWW - 200) / 2, (WINDOWH - 87) / 2));
	EXPECT_EQ(Pixel(at.x, at.y), 0xC8C8C8u);
	EXPECT_EQ(Pixel(at.x + 199, at.y + 86), 0xC8C8C8u);
	EXPECT_EQ(Pixel(at.x - 1, at.y - 1), 0u);
	EXPECT_EQ(Pixel(at.x + 200, at.y + 87), 0u);
	// Two pixels out the white screen must remain, which limits the black border to one pixel at
	// these corners.
	EXPECT_EQ(Pixel(at.x - 2, at.y - 2), 0xFFFFFFu);
	EXPECT_EQ(Pixel(at.x + 201, at.y + 88), 0xFFFFFFu);
	// Rows no control covers: above the title, and between the value box and "OK".
	for (int y : { at.y + 2, at.y + 66 })
	{
		// Counts pixels that aren't black between the grey side lines, columns 1 to 198, so a
		// failure tells how much shows through.
		int lit = 0;
		for (int x = at.x + 1; x < at.x + 199; x++)
			lit += Pixel(x, y) != 0;
		EXPECT_EQ(lit, 0) << "row " << y - at.y;
	}
}
