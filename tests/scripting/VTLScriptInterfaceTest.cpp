/*
 * Exercises the console's small command language. A line goes through Command, its answer or error
 * text is read back with GetLastError, and the simulation, the controller's notes or the window
 * manager then show what the line did. Many expectations are slot numbers, because create answers
 * the index of the new particle; they rely on each test starting with an empty world that hands
 * out slots from 0 upwards. Formatting a line for display is checked as well, and it must run
 * nothing.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "../game/GameModelSupport.h"
#include "../ui/UiTestSupport.h"
#include "WatchedController.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "scripting/VTLScriptInterface.h"
#include "simulation/Air.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// The controller needs an interface of its own, so it gets a plain CommandInterface, while the
	// interpreter under test stands beside it on the same controller and model.
	class ConsoleLanguageTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			controller = std::make_unique<WatchedController>(raster.get(), [this](GameController* c, GameModel* m) {
				plain = std::make_unique<CommandInterface>(c, m);
				return plain.get();
			});
			vtl = std::make_unique<VTLScriptInterface>(controller.get(), controller->GetModel());
			sim = controller->GetModel()->GetSimulation();
		}

		void TearDown() override
		{
			// Taken down against the order of building: the interpreter points at the controller,
			// and the controller points at the plain interface.
			vtl.reset();
			controller.reset();
			plain.reset();
			uitest::UiTest::TearDown();
		}

		// The line's answer; Command itself always answers 0.
		std::string Run(const std::string& line)
		{
			EXPECT_EQ(0, vtl->Command(line)) << line;
			return vtl->GetLastError();
		}

		// Counts over the whole particle array instead of trusting a counter of the simulation.
		int Live() const
		{
			int live = 0;
			for (const Particle& part : sim->parts)
				live += part.type != 0;
			return live;
		}

		int Make(int type, int x, int y) { return sim->PartCreate(SLOT_NORMAL, x, y, type); }

		ScratchClient client; // before the controller: the model reads and writes preferences
		std::unique_ptr<CommandInterface> plain;
		std::unique_ptr<WatchedController> controller;
		std::unique_ptr<VTLScriptInterface> vtl;
		Simulation* sim = nullptr;
	};

	struct LineCase
	{
		const char* line;
		const char* answer;
	};
}

TEST_F(ConsoleLanguageTest, ValuesAnswerTheirText)
{
	// #10 and 0x10 are both hexadecimal. #ffffffff fills all 32 bits and so reads as -1, 3.9 loses
	// its fraction, and 5x3 is read as far as the x. With several values on a line the last is the
	// answer. A point may begin with a minus sign but not have one after the comma: -4,2 is a
	// point, while 10,-5 is an ordinary word.
	const LineCase cases[] = {
		{"#10", "16"}, {"0x10", "16"}, {"-3", "-3"}, {"3.9", "3"}, {"1 2 3", "3"}, {"#ffffffff", "-1"},
		{"5x3", "5"}, {"", "0"}, {"7 ", "0"}, // a trailing blank adds an empty word: the number 0
		{"dust", "dust"}, {"Set", "Set"}, {"10,-5", "10,-5"},
		// A point has no text form; it is answered as typed and never ends the program.
		{"10,20", "10,20"}, {"1 -4,2", "-4,2"},
	};
	for (const LineCase& c : cases)
	{
		SCOPED_TRACE(c.line);
		EXPECT_EQ(c.answer, Run(c.line));
	}
	EXPECT_EQ(0, Live());
}

TEST_F(ConsoleLanguageTest, ErrorsAnswerTheirMessageAndChangeNothing)
{
	// The world is empty throughout, yet a bad value for all is still an error, so values are
	// checked even when nothing is selected. Property names heed their case, while the cake does
	// not. A missing argument counts as Null. Column 700 and row 384 lie off the field, whereas
	// 10,10 is on it but holds no particle, which gives a different message.
	const LineCase cases[] = {
		{"set type dust cake", "Cake is a lie, not an element"},
		{"set ctype all CaKe", "Cake is a lie, not an element"},
		{"set type all nosuch", "Invalid element"},
		{"set type all 256", "Invalid element"},
		{"set type all -1", "Invalid element"},
		{"set temp none 300", "Cannot set properties of particles that do not exist"},
		{"set temp all", "Invalid value for assignment"},
		{"set temp all 1,1", "Invalid value for assignment"},
		{"set life 5 10", "Invalid particle"},
		{"set life 235008 10", "Invalid particle"},
		{"set life 10,10 1", "Invalid particle"},
		{"set life 700,10 1", "Invalid position"},
		{"set life nosuch 1", "Invalid particle type"},
		{"set flags all 1", "Invalid property"},
		{"set Temp all 1", "Invalid property"},
		{"set 1,1 all 1", "Invalid conversion from Point to String"},
		{"create 10,10 20,20", "Invalid type"},
		{"create dust", "Invalid conversion from Null to Point"},
		{"create dust 10,-5", "Invalid conversion from String to Point"},
		{"create dust 700,10", "Invalid position"},
		{"create dust 10,384", "Invalid position"},
		{"create nosuch 10,10", "Invalid particle type"},
		{"create -1 10,10", "Invalid particle type"},
		{"reset temps", "Unknown reset command"},
		{"reset 1,1", "Invalid conversion from Point to String"},
		{"delete abc", "Invalid particle reference"},
		{"delete", "Invalid particle reference"},
		{"delete 235008", "Invalid particle index"},
		{"kill -1", "Invalid particle index"},
		{"delete 612,0", "Invalid position"},
		{"load abc", "Invalid conversion from String to Number"},
		{"bubble", "Invalid conversion from Null to Point"},
		{"bubble -1,5", "Invalid position"},
	};
	for (const LineCase& c : cases)
	{
		SCOPED_TRACE(c.line);
		EXPECT_EQ(c.answer, Run(c.line));
		EXPECT_EQ(0, Live());
	}
	EXPECT_TRUE(controller->previews.empty());
}

TEST_F(ConsoleLanguageTest, TheLastValueOutlivesALaterError)
{
	// The first creation answers its slot, 0, and the failure after it neither replaces that
	// answer nor takes the particle back.
	EXPECT_EQ("0", Run("create dust 10,10 create dust 700,700"));
	EXPECT_EQ(1, Live());
	EXPECT_EQ("2", Run("create dust 20,20 create dust 30,30")); // the second one's index
	EXPECT_EQ(3, Live());
	EXPECT_EQ(30.0f, sim->parts[2].x);
	// A line whose first value fails answers the error, and the next line starts afresh.
	EXPECT_EQ("Invalid position", Run("create dust 700,700 5"));
	EXPECT_EQ("5", Run("5"));
}

TEST_F(ConsoleLanguageTest, CreateTakesANameOrANumber)
{
	// The answer is the new particle's slot, and the number 14 names the same element as metl.
	EXPECT_EQ("0", Run("create dust 10,10"));
	EXPECT_EQ("1", Run("create 14 11,10"));
	EXPECT_EQ("2", Run("create c4 12,10")); // through the name lookup's aliases
	EXPECT_EQ(PT_DUST, sim->parts[0].type);
	EXPECT_EQ(PT_METL, sim->parts[1].type);
	EXPECT_EQ(PT_PLEX, sim->parts[2].type);
	EXPECT_EQ(11.0f, sim->parts[1].x);
	// The world refuses a taken pixel: the answer is the world's own -1.
	EXPECT_EQ("-1", Run("create metl 11,10"));
	EXPECT_EQ(3, Live());
}

TEST_F(ConsoleLanguageTest, SetWritesTheSelectedParticles)
{
	// These three take slots 0, 1 and 2, so the particle created inside the next command must be
	// in slot 3, as written out below.
	const int dust1 = Make(PT_DUST, 10, 10), dust2 = Make(PT_DUST, 20, 10), metal = Make(PT_METL, 30, 10);

	// The inner create takes its two arguments and answers 3; set uses that as the index of the
	// particle to write and 5 as the value. Its own answer is the number of particles written.
	EXPECT_EQ("1", Run("set tmp create dust 40,10 5")); // an argument may be a command
	const int made = 3;
	EXPECT_EQ(5, sim->parts[made].tmp);

	EXPECT_EQ("3", Run("set tmp dust 7"));
	EXPECT_EQ(7, sim->parts[dust1].tmp);
	EXPECT_EQ(7, sim->parts[dust2].tmp);
	EXPECT_EQ(7, sim->parts[made].tmp);
	EXPECT_EQ(0, sim->parts[metal].tmp);

	EXPECT_EQ("1", Run("set life " + std::to_string(metal) + " #ff"));
	EXPECT_EQ(255, sim->parts[metal].life);

	// Element names are values too, so a ctype can be written by name.
	EXPECT_EQ("4", Run("set ctype all metl"));
	for (int i : {dust1, dust2, metal, made})
		EXPECT_EQ(PT_METL, sim->parts[i].ctype);

	// A float field takes the whole number.
	EXPECT_EQ("4", Run("set temp all 300.7"));
	for (int i : {dust1, dust2, metal, made})
		EXPECT_EQ(300.0f, sim->parts[i].temp);

	// This turns the last metal particle into dust, which is what leaves the following selection
	// of metl empty.
	EXPECT_EQ("1", Run("set type " + std::to_string(metal) + " dust"));
	EXPECT_EQ(PT_DUST, sim->parts[metal].type);
	EXPECT_EQ("0", Run("set tmp metl 1")); // none left: nothing written, no error
}

TEST_F(ConsoleLanguageTest, DeleteByPositionOrIndex)
{
	// An empty pixel or a slot already free is no error and answers 0 like a real deletion, unlike
	// an index or position out of range.
	const int a = Make(PT_DUST, 10, 10), b = Make(PT_METL, 20, 20);
	EXPECT_EQ("0", Run("delete 5,5")); // an empty pixel
	EXPECT_EQ(2, Live());
	EXPECT_EQ("0", Run("delete 10,10"));
	EXPECT_EQ(0, sim->parts[a].type);
	EXPECT_EQ(0, sim->pmap[10][10]);
	EXPECT_EQ("0", Run("kill " + std::to_string(b)));
	EXPECT_EQ(0, sim->parts[b].type);
	EXPECT_EQ("0", Run("kill " + std::to_string(b))); // already free
	EXPECT_EQ(0, Live());
}

TEST_F(ConsoleLanguageTest, ResetPressureVelocityAndTemperature)
{
	// The air maps are indexed by row and then column. Row 95, column 152 is the last cell, so a
	// reset that stopped short would leave the -7 behind. Resetting the velocity must not touch
	// the pressure.
	Air& air = *sim->air;
	air.pv[3][4] = 5.0f;
	air.vx[3][4] = 6.0f;
	air.vy[95][152] = -7.0f;
	EXPECT_EQ("0", Run("reset velocity"));
	EXPECT_EQ(5.0f, air.pv[3][4]);
	EXPECT_EQ(0.0f, air.vx[3][4]);
	EXPECT_EQ(0.0f, air.vy[95][152]);
	EXPECT_EQ("0", Run("reset pressure"));
	EXPECT_EQ(0.0f, air.pv[3][4]);

	const int dust = Make(PT_DUST, 10, 10), metal = Make(PT_METL, 20, 10);
	// One particle is far too hot and the other far too cold, so the reset has to work in both
	// directions.
	sim->parts[dust].temp = 1000.0f;
	sim->parts[metal].temp = 1.0f;
	EXPECT_EQ("0", Run("reset temp"));
	EXPECT_EQ(sim->elements[PT_DUST].Temperature, sim->parts[dust].temp);
	EXPECT_EQ(sim->elements[PT_METL].Temperature, sim->parts[metal].temp);
}

TEST_F(ConsoleLanguageTest, ResetSparksRestoresWhatWasSparked)
{
	// The ctype of a spark names the element it goes back to. Life starts at 1 so that the 4 found
	// afterwards must have been written by the reset.
	const int sparked = Make(PT_METL, 10, 10);
	sim->PartChangeType(sparked, 10, 10, PT_SPRK);
	sim->parts[sparked].ctype = PT_METL;
	sim->parts[sparked].life = 1;
	// Sparks that name nothing to go back to are removed: no element, a negative one, one
	// past the records, and a disabled one.
	const int badCtypes[] = {0, -5, PT_NUM, PT_WATR};
	sim->elements[PT_WATR].Enabled = 0;
	std::vector<int> bad;
	for (int k = 0; k < 4; k++)
	{
		const int i = Make(PT_METL, 20 + k, 10);
		sim->PartChangeType(i, 20 + k, 10, PT_SPRK);
		sim->parts[i].ctype = badCtypes[k];
		bad.push_back(i);
	}
	const int other = Make(PT_DUST, 40, 10);

	EXPECT_EQ("0", Run("reset sparks"));
	EXPECT_EQ(PT_METL, sim->parts[sparked].type);
	EXPECT_EQ(4, sim->parts[sparked].life);
	EXPECT_EQ(PT_METL, TYP(sim->pmap[10][10]));
	for (int i : bad)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(0, sim->parts[i].type);
	}
	EXPECT_EQ(PT_DUST, sim->parts[other].type);
	// The restored metal and the untouched dust remain; the four sparks without a usable ctype are
	// gone.
	EXPECT_EQ(2, Live());
}

TEST_F(ConsoleLanguageTest, BubbleMakesOneClosedRingOfSoap)
{
	EXPECT_EQ("0", Run("bubble 100,100"));
	// A full turn is about 6.283 radians and 6.283 / 0.2 = 31.4, so 31 steps fit, the last one at
	// 6.0.
	EXPECT_EQ(31, Live());

	int start = -1;
	for (int i = 0; i < NPART && start < 0; i++)
		if (sim->parts[i].type)
			start = i;
	ASSERT_GE(start, 0);
	// The first is at (x + 18, y); then one every 0.2 radians, truncated.
	EXPECT_EQ(118.0f, sim->parts[start].x);
	EXPECT_EQ(100.0f, sim->parts[start].y);

	std::set<int> seen;
	// Follows the ring through tmp, which holds the index of the next particle, while tmp2 must
	// point back to the one just left.
	int at = start;
	for (int step = 0; step < 31; step++)
	{
		SCOPED_TRACE(step);
		const Particle& part = sim->parts[at];
		ASSERT_EQ(PT_SOAP, part.type);
		EXPECT_EQ(7, part.ctype);
		const float angle = 0.2f * (float)step;
		// At step 1 the angle is 0.2: 100 + 18 * 0.980 = 117.64 is cut to 117, and 100 + 18 *
		// 0.199 = 103.58 to 103.
		EXPECT_EQ((float)(int)(100.0f + 18.0f * cosf(angle)), part.x);
		EXPECT_EQ((float)(int)(100.0f + 18.0f * sinf(angle)), part.y);
		// The link is about to be used as an index, so a bad one must stop the test before it
		// reads outside the array.
		ASSERT_GE(part.tmp, 0);
		ASSERT_LT(part.tmp, NPART);
		EXPECT_EQ(at, sim->parts[part.tmp].tmp2); // the next one links back
		seen.insert(at);
		at = part.tmp;
	}
	// Back at the start after 31 steps, with 31 different slots seen, means one closed ring and
	// not several smaller loops.
	EXPECT_EQ(start, at);
	EXPECT_EQ(31u, seen.size());
}

TEST_F(ConsoleLanguageTest, ABubbleThatCannotCloseIsTakenBack)
{
	// The centre is on the field but the ring runs off its right edge.
	EXPECT_EQ("Invalid position", Run("bubble 600,100"));
	// The ring's first pixel would be at 600 + 18 = 618, past the last column 611.
	EXPECT_EQ(0, Live());
	// A taken pixel on the ring stops it as well, and leaves the occupant alone.
	const int occupant = Make(PT_METL, 118, 100);
	// The metal stands on 100 + 18 = 118, the pixel where this ring begins.
	EXPECT_EQ("Invalid position", Run("bubble 100,100"));
	EXPECT_EQ(1, Live());
	EXPECT_EQ(PT_METL, sim->parts[occupant].type);
}

TEST_F(ConsoleLanguageTest, LoadAsksForThePreview)
{
	EXPECT_EQ("0", Run("load 1234"));
	EXPECT_EQ("0", Run("load #10"));
	// The controller under test notes the previews it is asked for; #10 arrives as 16, and the two
	// remaining numbers are 0.
	EXPECT_EQ(controller->previews, (std::vector<std::vector<int>>{{1234, 0, 0}, {16, 0, 0}}));
}

TEST_F(ConsoleLanguageTest, QuitEndsTheFrameLoops)
{
	ASSERT_TRUE(wm().IsRunning());
	EXPECT_EQ("0", Run("quit"));
	EXPECT_FALSE(wm().IsRunning());
}

TEST_F(ConsoleLanguageTest, FormatColoursEachWord)
{
	// Each word is followed by a blank and preceded by a backspace character and a colour letter:
	// t for a command, g for other words, o for numbers and points. Two blanks in a row enclose an
	// empty word, coloured as a number because it reads as 0. Quit with a capital is not the
	// command and 10,-5 is not a point, so both take the colour of plain words.
	const LineCase cases[] = {
		{"set tmp 0 5", "\btset \bgtmp \bo0 \bo5 "},
		{"create dust 10,10", "\btcreate \bgdust \bo10,10 "},
		{"a  #ff", "\bga \bo \bo#ff "},
		{"", "\bo "},
		{"Quit 10,-5", "\bgQuit \bg10,-5 "},
	};
	for (const LineCase& c : cases)
	{
		SCOPED_TRACE(c.line);
		EXPECT_EQ(c.answer, vtl->FormatCommand(c.line));
		EXPECT_EQ("", vtl->GetLastError()); // formatting runs nothing
	}
	// Had formatting run the create line among the cases, a particle would be left here.
	EXPECT_EQ(0, Live());
	EXPECT_TRUE(wm().IsRunning());
}
