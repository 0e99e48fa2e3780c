// The console strip driven through the window manager over a window standing for the game:
// lines run through a recording command interface, the history keeps the last 25 across a
// restart, Up and Down walk it, the closing keys and the tilde, the coloured input line, the
// eight history lines and what the strip draws.
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameModelSupport.h"
#include "UiTestSupport.h"
#include "client/Client.h"
#include "graphics/PixelOps.h"
#include "screens/console/ConsoleController.h"
#include "screens/console/ConsoleModel.h"
#include "screens/console/ConsoleView.h"
#include "game/CommandInterface.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
	using ui::Point;
	using Lines = std::vector<std::string>;

	// Answers "=" + line with the line's length as status, notes whether the console was still
	// on top when each line ran, colours "!" lines, and throws for "throw".
	class RecordingCommands : public CommandInterface
	{
	public:
		RecordingCommands() : CommandInterface(nullptr, nullptr) {}
		int Command(const std::string& command) override
		{
			ran.push_back(command);
			consoleOnTop.push_back(console && ui::WindowManager::Ref().GetWindow() == console);
			if (command == "throw")
				throw std::runtime_error("Invalid conversion from Point to String");
			lastError = "=" + command;
			return (int)command.size();
		}
		std::string FormatCommand(const std::string& command) override
		{
			return command.compare(0, 1, "!") == 0 ? "\bt" + command : command;
		}

		ui::Window* console = nullptr;
		Lines ran;
		std::vector<bool> consoleOnTop;
	};

	class ConsoleScreenTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			wm().PushWindow(&game);
			Open();
		}

		void TearDown() override
		{
			controller.reset();
			wm().PopWindow(); // the game stand-in is the test's
			uitest::UiTest::TearDown();
		}

		// Made as the game controller makes it, and shown.
		void Open()
		{
			controller = std::make_unique<ConsoleController>(nullptr, &commands);
			view = controller->GetView();
			commands.console = view;
			wm().PushWindow(view);
		}

		// The program closing and starting again: the history is stored, the preferences file
		// written and read back.
		void Restart()
		{
			controller.reset();
			client.Restart();
			Open();
		}

		static void Key(int key, uint16_t character = 0)
		{
			wm().KeyPressed(key, character ? character : (uint16_t)key, false, false, false);
		}

		static void Type(const std::string& text)
		{
			for (char c : text)
				Key(c);
		}

		void Enter(const std::string& line)
		{
			if (wm().GetWindow() != view)
				wm().PushWindow(view);
			Type(line);
			Key(ui::KeyReturn);
		}

		ui::Textbox* Field() const { return view->GetCommandField(); }

		std::deque<ConsoleCommand> Entries() const { return controller->GetModel()->GetPreviousCommands(); }

		Lines History() const
		{
			Lines lines;
			for (const ConsoleCommand& command : Entries())
				lines.push_back(command.Command);
			return lines;
		}

		ScratchClient client;
		RecordingCommands commands;
		ui::Window game{ Point(0, 0), Point(WINDOWW, WINDOWH) };
		std::unique_ptr<ConsoleController> controller;
		ConsoleView* view = nullptr;
	};
}

TEST_F(ConsoleScreenTest, ReturnRunsTheLineAndKeepsItWithItsAnswer)
{
	struct Case
	{
		std::string line;
		int key;
		bool closes;
		bool runs;
	};
	const Case cases[] = {
		{ "1+1", ui::KeyReturn, false, true },
		{ "x = 2", ui::KeyKeypadEnter, false, true },
		{ "!load 1234", ui::KeyReturn, true, true }, // closed before it runs
		{ "!load", ui::KeyReturn, false, true },
		{ "", ui::KeyReturn, true, false },
		{ "", ui::KeyKeypadEnter, true, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line + " key " + std::to_string(c.key));
		if (wm().GetWindow() != view)
			wm().PushWindow(view);
		const size_t entries = Entries().size(), runs = commands.ran.size();
		Type(c.line);
		Key(c.key);
		EXPECT_EQ(wm().GetWindow(), c.closes ? &game : (ui::Window*)view);
		EXPECT_EQ(Field()->GetText(), "");
		EXPECT_EQ(Field()->GetDisplayText(), "");
		if (!c.runs)
		{
			EXPECT_EQ(commands.ran.size(), runs);
			EXPECT_EQ(Entries().size(), entries);
			continue;
		}
		ASSERT_EQ(commands.ran.size(), runs + 1);
		EXPECT_EQ(commands.ran.back(), c.line);
		EXPECT_EQ(commands.consoleOnTop.back(), !c.closes);
		ASSERT_EQ(Entries().size(), entries + 1);
		const ConsoleCommand entry = Entries().back();
		EXPECT_EQ(entry.Command, c.line);
		EXPECT_EQ(entry.ReturnStatus, (int)c.line.size());
		EXPECT_EQ(entry.ReturnValue, "=" + c.line);
		EXPECT_EQ(controller->GetModel()->GetCurrentCommandIndex(), (int)Entries().size());
	}
}

TEST_F(ConsoleScreenTest, ALineThatThrowsAnswersWithTheMessageAndTheConsoleStays)
{
	Enter("throw");
	ASSERT_EQ(Entries().size(), 1u);
	EXPECT_EQ(Entries().back().ReturnValue, "Invalid conversion from Point to String");
	EXPECT_EQ(Entries().back().ReturnStatus, -1);
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)view);
	Enter("next");
	EXPECT_EQ(Entries().back().ReturnValue, "=next");
}

TEST_F(ConsoleScreenTest, TheLast25CommandsAreKeptAndComeBackAfterARestart)
{
	Lines last25;
	for (int i = 1; i <= 26; i++)
	{
		Enter("print(" + std::to_string(i) + ")");
		if (i > 1)
			last25.push_back("print(" + std::to_string(i) + ")");
	}
	EXPECT_EQ(History(), last25);

	Restart();
	EXPECT_EQ(Client::Ref().GetPrefStringArray("Console.History"), last25);
	EXPECT_EQ(History(), last25);
	for (const ConsoleCommand& entry : Entries())
	{
		EXPECT_EQ(entry.ReturnStatus, 0);
		EXPECT_EQ(entry.ReturnValue, "");
	}
	Key(ui::KeyUp);
	EXPECT_EQ(Field()->GetText(), "print(26)");
}

TEST_F(ConsoleScreenTest, AStoredArrayOf40LoadsItsNewest25InOrder)
{
	controller.reset();
	Lines stored, newest;
	for (int i = 0; i < 40; i++)
	{
		stored.push_back("c" + std::to_string(i));
		if (i >= 15)
			newest.push_back(stored.back());
	}
	Client::Ref().SetPrefStringArray("Console.History", stored);
	Open();
	EXPECT_EQ(History(), newest);
	EXPECT_EQ(controller->GetModel()->GetCurrentCommandIndex(), 25);
	EXPECT_EQ(Field()->GetText(), "");
}

TEST_F(ConsoleScreenTest, UpAndDownWalkTheHistoryBetweenTheOldestAndAnEmptyLine)
{
	Key(ui::KeyUp); // nothing to walk back to
	EXPECT_EQ(Field()->GetText(), "");
	EXPECT_EQ(controller->GetModel()->GetCurrentCommandIndex(), 0);
	for (const char* line : { "a", "b", "c" })
		Enter(line);
	struct Step
	{
		int key;
		const char* shown;
	};
	const Step steps[] = {
		{ ui::KeyUp, "c" },   { ui::KeyUp, "b" },   { ui::KeyDown, "c" }, { ui::KeyDown, "" },
		{ ui::KeyDown, "" },  { ui::KeyUp, "c" },   { ui::KeyUp, "b" },   { ui::KeyUp, "a" },
		{ ui::KeyUp, "a" },
	};
	int n = 0;
	for (const Step& step : steps)
	{
		SCOPED_TRACE(n++);
		Key(step.key);
		EXPECT_EQ(Field()->GetText(), step.shown);
	}
	EXPECT_EQ(History(), (Lines{ "a", "b", "c" })); // walking runs nothing
	EXPECT_EQ(commands.ran.size(), 3u);
}

TEST_F(ConsoleScreenTest, EscapeAndBackquoteCloseButATildeIsTyped)
{
	struct Case
	{
		int key;
		uint16_t character;
		bool closes;
	};
	const Case cases[] = {
		{ ui::KeyEscape, ui::KeyEscape, true },
		{ '`', '`', true },
		{ '`', '~', false },
		{ ui::KeyEscape, '~', false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.character));
		if (wm().GetWindow() != view)
			wm().PushWindow(view);
		Field()->SetText("ab");
		Key(c.key, c.character);
		EXPECT_EQ(wm().GetWindow(), c.closes ? &game : (ui::Window*)view);
		EXPECT_EQ(Field()->GetText(), c.closes ? "ab" : "ab~");
	}
	EXPECT_TRUE(commands.ran.empty());
	EXPECT_FALSE(controller->HasExited()); // closing only hides it
}

TEST_F(ConsoleScreenTest, AConsoleLanguageLineIsShownColouredAndRunPlain)
{
	Type("!set");
	EXPECT_EQ(Field()->GetText(), "!set");
	EXPECT_EQ(Field()->GetDisplayText(), "\bt!set");
	Key(ui::KeyReturn);
	EXPECT_EQ(commands.ran.back(), "!set");
	EXPECT_EQ(History(), (Lines{ "!set" }));

	Type("x");
	EXPECT_EQ(Field()->GetDisplayText(), "x"); // another language's line comes back as it is
	Key(ui::KeyUp); // a recalled line is coloured too
	EXPECT_EQ(Field()->GetText(), "!set");
	EXPECT_EQ(Field()->GetDisplayText(), "\bt!set");
}

TEST_F(ConsoleScreenTest, OnlyTheEightNewestCommandsShowAboveTheField)
{
	for (int i = 1; i <= 10; i++)
		Enter("l" + std::to_string(i));
	const std::vector<ui::Label*>& labels = view->GetCommandList();
	ASSERT_EQ(labels.size(), 16u);
	for (int k = 0; k < 8; k++)
	{
		SCOPED_TRACE(k);
		const int y = 118 - 16 * k;
		const std::string line = "l" + std::to_string(10 - k);
		ui::Label* answer = labels[2 * k];
		ui::Label* command = labels[2 * k + 1];
		EXPECT_EQ(answer->GetPosition(), Point(314, y));
		EXPECT_EQ(answer->GetSize(), Point(314, 16));
		EXPECT_EQ(answer->GetText(), "=" + line);
		EXPECT_EQ(command->GetPosition(), Point(0, y));
		EXPECT_EQ(command->GetSize(), Point(314, 16));
		EXPECT_EQ(command->GetText(), line);
		EXPECT_EQ(command->GetParentWindow(), (ui::Window*)view);
	}
	EXPECT_EQ(view->GetComponentCount(), 17); // the field and the lines: the old ones are gone
	EXPECT_EQ(Field()->GetPosition(), Point(0, 134));
	EXPECT_EQ(Field()->GetSize(), Point(629, 16));
}

// A line wider than its half is shown cut with "...", so the command ends before its answer
// begins and the answer before the window's edge; copying still takes the whole line.
TEST_F(ConsoleScreenTest, ALongLineIsCutInsideItsHalf)
{
	std::string line = "print('";
	while (Graphics::TextWidth(line) < 420)
		line += "abcdefgh ";
	line += "')";
	Enter(line);
	const std::vector<ui::Label*>& labels = view->GetCommandList();
	ASSERT_EQ(labels.size(), 2u);
	for (ui::Label* label : labels)
	{
		SCOPED_TRACE(label->GetText());
		const std::string shown = label->GetDisplayText();
		ASSERT_GE(shown.size(), 3u);
		EXPECT_EQ(shown.substr(shown.size() - 3), "...");
		EXPECT_EQ(label->GetText().compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);
		EXPECT_LE(Graphics::TextWidth(shown), 314 - 8);
	}
	labels[1]->CopySelection();
	EXPECT_EQ(clipboard.text, line);

	raster->FillRect(0, 0, WINDOWW, WINDOWH, 0, 0, 0, 255);
	wm().Draw();
	// The newest line's row: nothing lit from the command's end to the answer's first glyph,
	// nor in the answer's right margin.
	int lit = 0;
	for (int y = 118; y < 134; y++)
		for (int x : { 310, 311, 312, 313, 314, 315, 316, 317, 625, 626, 627, 628 })
			lit += Pixel(x, y) != 0;
	EXPECT_EQ(lit, 0);
	int answerGlyphs = 0;
	for (int y = 118; y < 134; y++)
		for (int x = 318; x < 330; x++)
			answerGlyphs += Pixel(x, y) != 0;
	EXPECT_GT(answerGlyphs, 0);
}

TEST_F(ConsoleScreenTest, TheStripDarkensWhatIsBehindAndDrawsTwoWhiteLines)
{
	const unsigned grey = pixel::Rgb(100, 120, 140);
	raster->FillRect(0, 0, WINDOWW, WINDOWH, 100, 120, 140, 255);
	view->OnDraw();
	const unsigned dark = pixel::Blend(grey, 0, 0, 0, 110);
	struct Probe
	{
		int x, y;
		unsigned expected;
	};
	const Probe probes[] = {
		{ 0, 0, dark },
		{ 628, 133, dark },
		{ 300, 134, pixel::Blend(dark, 255, 255, 255, 160) },
		{ 628, 149, dark },
		{ 300, 150, pixel::Blend(grey, 255, 255, 255, 200) },
		{ 300, 151, grey },
		{ 0, 200, grey },
	};
	for (const Probe& p : probes)
	{
		SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
		EXPECT_EQ(Pixel(p.x, p.y), p.expected);
	}
}
