#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include "GameModelSupport.h"
#include "game/CommandInterface.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "simulation/Particle.h"

namespace
{
	// The call is kept as a function on a base reference, so one entry can drive the plain class
	// and any subclass.
	struct EventCase
	{
		const char* name;
		std::function<bool(CommandInterface&)> send;
	};

	// A result of true lets the event go on to the program, false means it was consumed. The
	// entries include null tools and a pointer position outside the field, which the plain class
	// must accept too.
	const EventCase everyEvent[] = {
		{"brush changed", [](CommandInterface& ci) { return ci.OnBrushChanged(1, 4, 7); }},
		{"tool changed, left", [](CommandInterface& ci) { return ci.OnActiveToolChanged(0, nullptr); }},
		{"tool changed, replace mode", [](CommandInterface& ci) { return ci.OnActiveToolChanged(3, nullptr); }},
		{"pointer moved", [](CommandInterface& ci) { return ci.OnMouseMove(300, 200, -3, 5); }},
		{"pointer moved outside", [](CommandInterface& ci) { return ci.OnMouseMove(-10, 9999, 0, 0); }},
		{"button down", [](CommandInterface& ci) { return ci.OnMouseDown(10, 20, 1); }},
		{"button up", [](CommandInterface& ci) { return ci.OnMouseUp(10, 20, 3); }},
		{"wheel up", [](CommandInterface& ci) { return ci.OnMouseWheel(5, 5, 1); }},
		{"wheel down", [](CommandInterface& ci) { return ci.OnMouseWheel(5, 5, -2); }},
		{"key press", [](CommandInterface& ci) { return ci.OnKeyPress('a', 'a', false, false, false); }},
		{"key press with modifiers", [](CommandInterface& ci) { return ci.OnKeyPress(273, 0, true, true, true); }},
		{"key release", [](CommandInterface& ci) { return ci.OnKeyRelease('z', 'z', false, true, false); }},
	};

	// Reads the pointers the base class keeps, to tell the two apart.
	class PointerReader : public CommandInterface
	{
	public:
		using CommandInterface::CommandInterface;
		// The base class keeps both pointers and lastError out of public reach, so a subclass is
		// needed to read or set them.
		GameModel* Model() const { return model; }
		GameController* Controller() const { return controller; }
		void SetAnswer(const std::string& text) { lastError = text; }
	};

	// An interpreter that consumes everything, through the operations it must override.
	class Consumer : public CommandInterface
	{
	public:
		Consumer() : CommandInterface(nullptr, nullptr) {}
		// OnTick returns nothing, so a count is the only sign that the override ran.
		int ticks = 0;
		// Marking these as override turns a changed signature in the base class into a compile
		// error, instead of a new function that is never called through the base.
		bool OnBrushChanged(int, int, int) override { return false; }
		bool OnActiveToolChanged(int, Tool*) override { return false; }
		bool OnMouseMove(int, int, int, int) override { return false; }
		bool OnMouseDown(int, int, int) override { return false; }
		bool OnMouseUp(int, int, int) override { return false; }
		bool OnMouseWheel(int, int, int) override { return false; }
		bool OnKeyPress(int, int, bool, bool, bool) override { return false; }
		bool OnKeyRelease(int, int, bool, bool, bool) override { return false; }
		void OnTick() override { ticks++; }
		int Command(const std::string& command) override
		{
			// The answer goes through lastError even when the command succeeds with 0, so
			// GetLastError serves for both outcomes.
			lastError = "ran " + command;
			return 0;
		}
		std::string FormatCommand(const std::string& command) override { return "[" + command + "]"; }
	};
}

TEST(CommandInterface, LetsEveryEventThroughAndLeavesTheAnswerAlone)
{
	CommandInterface ci(nullptr, nullptr);
	for (const EventCase& event : everyEvent)
	{
		SCOPED_TRACE(event.name);
		EXPECT_TRUE(event.send(ci));
		// Checked after each event, so the trace names the one that wrote an answer.
		EXPECT_EQ("", ci.GetLastError());
	}
	ci.OnTick();
	EXPECT_EQ("", ci.GetLastError());

	// Events after a command keep its answer.
	ci.Command("x");
	// The same events again, now with an answer in place: an event that cleared it would have gone
	// unnoticed in the first loop, where it was empty anyway.
	for (const EventCase& event : everyEvent)
	{
		SCOPED_TRACE(event.name);
		EXPECT_TRUE(event.send(ci));
		EXPECT_EQ("No interpreter", ci.GetLastError());
	}
}

TEST(CommandInterface, EveryCommandAnswersNoInterpreter)
{
	// The length of 3 is needed to keep the text after the zero byte. Built from the pointer
	// alone, the string would end at "a".
	const std::string commands[] = {
		"x", "", "print(1)", "set type all dust", std::string("a\0b", 3), "line one\nline two", std::string(5000, 'q'),
	};
	CommandInterface ci(nullptr, nullptr);
	EXPECT_EQ("", ci.GetLastError());
	for (const std::string& command : commands)
	{
		// Keeps the 5000 characters out of the failure message. On the empty command substr(0, 20)
		// is valid and gives an empty string.
		SCOPED_TRACE(command.substr(0, 20));
		EXPECT_EQ(-1, ci.Command(command));
		EXPECT_EQ("No interpreter", ci.GetLastError());
	}
}

TEST(CommandInterface, CommandOverwritesAnEarlierAnswer)
{
	PointerReader ci(nullptr, nullptr);
	// Plants a text other than the fixed answer, so that the overwriting can be seen.
	ci.SetAnswer("an earlier answer");
	EXPECT_EQ("an earlier answer", ci.GetLastError());
	EXPECT_EQ(-1, ci.Command("x"));
	EXPECT_EQ("No interpreter", ci.GetLastError());
}

TEST(CommandInterface, FormatCommandReturnsTheTextUnchanged)
{
	// A \x escape takes in all hex digits that follow it, so the second \x20 ends only because 'r'
	// is not one. A text starting with a to f there would change the byte.
	const std::string texts[] = {
		"", "tpt.set_pause(1)", "\x0f\xff\x20\x20red text\x0e", std::string("a\0b", 3), "  spaced  ",
	};
	CommandInterface ci(nullptr, nullptr);
	for (const std::string& text : texts)
	{
		SCOPED_TRACE(text);
		EXPECT_EQ(text, ci.FormatCommand(text));
		EXPECT_EQ("", ci.GetLastError());
	}
}

TEST(CommandInterface, KeepsTheControllerAndTheModelApart)
{
	// Never dereferenced: only the addresses are compared.
	int controllerStandIn = 0, modelStandIn = 0;
	// Two live variables have different addresses, so each getter is tied to its own argument. Two
	// null pointers would compare equal whatever was stored.
	GameController* controller = reinterpret_cast<GameController*>(&controllerStandIn);
	GameModel* model = reinterpret_cast<GameModel*>(&modelStandIn);
	PointerReader ci(controller, model);
	EXPECT_EQ(controller, ci.Controller());
	EXPECT_EQ(model, ci.Model());
}

TEST(CommandInterface, AnInterpreterReplacesEveryOperation)
{
	Consumer consumer;
	// Calls go through a base reference, the way a caller that knows only CommandInterface makes
	// them, so they reach the subclass only if the operations are virtual.
	CommandInterface& ci = consumer;
	for (const EventCase& event : everyEvent)
	{
		SCOPED_TRACE(event.name);
		EXPECT_FALSE(event.send(ci));
	}
	ci.OnTick();
	EXPECT_EQ(1, consumer.ticks);
	EXPECT_EQ(0, ci.Command("go"));
	EXPECT_EQ("ran go", ci.GetLastError());
	EXPECT_EQ("[go]", ci.FormatCommand("go"));
}

TEST(CommandInterface, PropertyOffsetAddressesTheNamedField)
{
	// The format tells how the four bytes are to be written: 3 for a float, 0 for an integer. Each
	// entry also knows how to check its field and how to zero it.
	struct FieldCase
	{
		const char* name;
		int format;
		std::function<void(Particle&)> clear; // sets the named field back to zero
		std::function<bool(const Particle&)> holdsWritten;
	};
	// All four bytes differ and none is zero, so a shifted or partial write cannot pass. 512.25
	// has an exact float value, which makes comparing with == sound.
	const int written = 0x12345678;
	const float writtenFloat = 512.25f;
	const FieldCase cases[] = {
		{"type", 0, [](Particle& p) { p.type = 0; }, [&](const Particle& p) { return p.type == written; }},
		{"life", 0, [](Particle& p) { p.life = 0; }, [&](const Particle& p) { return p.life == written; }},
		{"ctype", 0, [](Particle& p) { p.ctype = 0; }, [&](const Particle& p) { return p.ctype == written; }},
		{"temp", 3, [](Particle& p) { p.temp = 0; }, [&](const Particle& p) { return p.temp == writtenFloat; }},
		{"tmp2", 0, [](Particle& p) { p.tmp2 = 0; }, [&](const Particle& p) { return p.tmp2 == written; }},
		{"tmp", 0, [](Particle& p) { p.tmp = 0; }, [&](const Particle& p) { return p.tmp == written; }},
		{"vy", 3, [](Particle& p) { p.vy = 0; }, [&](const Particle& p) { return p.vy == writtenFloat; }},
		{"vx", 3, [](Particle& p) { p.vx = 0; }, [&](const Particle& p) { return p.vx == writtenFloat; }},
		{"x", 3, [](Particle& p) { p.x = 0; }, [&](const Particle& p) { return p.x == writtenFloat; }},
		{"y", 3, [](Particle& p) { p.y = 0; }, [&](const Particle& p) { return p.y == writtenFloat; }},
		{"dcolour", 0, [](Particle& p) { p.dcolour = 0; }, [&](const Particle& p) { return p.dcolour == (unsigned)written; }},
		{"dcolor", 0, [](Particle& p) { p.dcolour = 0; }, [&](const Particle& p) { return p.dcolour == (unsigned)written; }},
	};
	for (const FieldCase& field : cases)
	{
		SCOPED_TRACE(field.name);
		// Neither of the expected formats, so a lookup that found the field but left the format
		// unset would fail.
		int format = -7;
		int offset = CommandInterface::GetPropertyOffset(field.name, format);
		// These checks are fatal because the offset is used for a raw write below: one outside the
		// range would write past the particle.
		ASSERT_EQ(field.format, format);
		ASSERT_GE(offset, 0);
		ASSERT_LE(offset + 4, (int)sizeof(Particle));

		// Write as a script would, through the address plus the offset in the given format.
		Particle p;
		// Clears the padding bytes as well, which the memcmp at the end compares along with the
		// fields.
		std::memset(&p, 0, sizeof(p));
		unsigned char* address = reinterpret_cast<unsigned char*>(&p) + offset;
		if (format == 3)
			std::memcpy(address, &writtenFloat, sizeof(writtenFloat));
		else
			std::memcpy(address, &written, sizeof(written));
		EXPECT_TRUE(field.holdsWritten(p));

		// Nothing else moved.
		field.clear(p);
		Particle zero;
		std::memset(&zero, 0, sizeof(zero));
		EXPECT_EQ(0, std::memcmp(&p, &zero, sizeof(p)));
	}
}

TEST(CommandInterface, PropertyOffsetMissLeavesTheFormatAlone)
{
	// Near misses: the match is exact, so other case, a missing last letter and blanks before or
	// after the name all fail.
	const char* misses[] = {"Temp", "TYPE", "flags", "pavg", "", "dcolou", "tmp3", "temp ", " x"};
	for (const char* name : misses)
	{
		SCOPED_TRACE(name);
		// A caller's format survives a failed lookup, so only the returned -1 tells that the name
		// was not found.
		int format = 77;
		EXPECT_EQ(-1, CommandInterface::GetPropertyOffset(name, format));
		EXPECT_EQ(77, format);
	}
}

// Names resolve through the model's world; the element records are edited here as a script that
// disables or renames elements would.
TEST_F(GameModelTest, ParticleTypeByName)
{
	CommandInterface ci(nullptr, model.get());
	// A reference to the model's own simulation, so the edits below are what the lookup sees.
	Simulation& sim = *model->GetSimulation();
	sim.elements[PT_PLEX].Enabled = 0; // the aliases hold without their elements
	sim.elements[PT_C5].Enabled = 0;
	// Differs in case from the "dust" looked up below, because names are matched without regard to
	// case.
	sim.elements[PT_SAND].Name = "Dust"; // a second "dust", above DUST's number
	sim.elements[PT_WATR].Enabled = 0;
	// "c4" and "c5" give their types even with those elements disabled, whereas "C-4" is not an
	// alias and must match an enabled element's name.
	struct Case
	{
		const char* name;
		int type;
	} cases[] = {
		{ "c4", PT_PLEX }, { "C4", PT_PLEX }, { "c5", PT_C5 }, { "NoNe", PT_NONE },
		{ "dust", PT_DUST }, { "DUST", PT_DUST }, // the lower of two equal names
		{ "WATR", -1 },                            // disabled: never found by name
		{ "C-4", -1 }, { "", -1 }, { "no such element", -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.type, ci.GetParticleType(c.name));
	}
	// With the lower match disabled the search goes on to the next "dust". The records are read at
	// each call, so the change counts at once.
	sim.elements[PT_DUST].Enabled = 0;
	EXPECT_EQ(PT_SAND, ci.GetParticleType("dust"));
}

TEST_F(GameModelTest, CommandInterfaceLogsIntoTheModel)
{
	CommandInterface ci(nullptr, model.get());
	// The two levels differ, yet both messages are kept, and the level is not part of the stored
	// text.
	ci.Log(0, "an error");
	ci.Log(2, "printed");
	// The newest message is at the front, so the second one logged comes first.
	EXPECT_EQ(model->GetLog(), (std::deque<std::string>{ "printed", "an error" }));
}
