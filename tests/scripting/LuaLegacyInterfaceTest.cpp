// The legacy table's drawing, dialog, setting, screenshot and script-download rows, driven
// through console lines of a Lua interface that sits under a real game controller.
#include <gtest/gtest.h>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "../client/FakeService.h"
#include "../game/GameModelSupport.h"
#include "../ui/ModalLoopSupport.h"
#include "../ui/UiTestSupport.h"
#include "client/HTTP.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "renderer/Renderer.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "base/TextHelpers.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/Label.h"

namespace
{
	struct LineCase
	{
		const char* line;
		const char* answer;
	};

	// Each test gets a fresh controller with the interface under test plugged into it. Lines go in
	// through Answer, and the effect is then looked up in the raster, the window manager, the
	// model, its renderer or the scratch folder.
	class LegacyInterfaceTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			// The controller obtains its interface through this callback. The raw pointer kept
			// here gives the tests the full type, and it has to be filled before SetWindow is
			// called on it below.
			controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
				lua = new LuaScriptInterface(c, m);
				return lua;
			});
			model = controller->GetModel();
			lua->SetWindow(controller->GetView());
			wm().PushWindow(controller->GetView());
			raster->Clear();
		}

		void TearDown() override
		{
			// The interface first: it lets go of the simulation the controller owns.
			delete lua;
			lua = nullptr;
			controller.reset();
			uitest::UiTest::TearDown();
		}

		// Runs one console line and gives what the interface holds as its last error, which is
		// also where a line's result ends up: type(vtl.log) answers "function" without an explicit
		// return. A line that succeeds quietly answers an empty string, even straight after one
		// that raised.
		std::string Answer(const std::string& line)
		{
			lua->Command(line);
			return lua->GetLastError();
		}

		// Runs the cases in order on one Lua state, so a case may read what an earlier one set.
		// After a mismatch the remaining cases still run.
		void ExpectAnswers(std::initializer_list<LineCase> cases)
		{
			for (const LineCase& c : cases)
			{
				SCOPED_TRACE(c.line);
				EXPECT_EQ(c.answer, Answer(c.line));
			}
		}

		// Sends each character as both key and character code, with no modifiers. It suits plain
		// ASCII, as a negative char would be cast to a code far above 255. Static, so that loop
		// steps without captures can call it.
		static void Type(const std::string& keys)
		{
			for (char c : keys)
				wm().KeyPressed(c, (uint16_t)c, false, false, false);
		}

		unsigned Pixel(int x, int y) const { return raster->pixels[y * WINDOWW + x]; }

		static std::string ReadAll(const std::string& path)
		{
			std::ifstream in(path, std::ios::binary);
			std::ostringstream bytes;
			bytes << in.rdbuf();
			return bytes.str();
		}

		// Width and height from a PNG's header; (0, 0) when the file is not one.
		static std::pair<uint32_t, uint32_t> PngSize(const std::string& path)
		{
			const std::string bytes = ReadAll(path);
			// 8 signature bytes, 4 of chunk length, 4 of chunk type, then width and height at 4
			// each make 24, so past this check the reads below stay inside the string.
			if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
				return { 0, 0 };
			// PNG numbers are big-endian: the bytes 00 00 02 64 give 2 * 256 + 100 = 612. Going
			// through unsigned char keeps a byte of 0x80 or more from being sign-extended into the
			// higher ones.
			auto word = [&](size_t at) {
				return uint32_t((unsigned char)bytes[at]) << 24 | uint32_t((unsigned char)bytes[at + 1]) << 16 |
				       uint32_t((unsigned char)bytes[at + 2]) << 8 | uint32_t((unsigned char)bytes[at + 3]);
			};
			return { word(16), word(20) };
		}

		// The texts of the top window's labels, joined by "|".
		static std::string TopLabels()
		{
			// Labels come in the order the window holds them, each followed by a bar, the last
			// included. A text box counts as a label, so an empty one shows as a second bar in a
			// row and one holding "start" as "start|". With no window the result is empty.
			std::string texts;
			ui::Window* window = wm().GetWindow();
			for (int i = 0; window && i < window->GetComponentCount(); i++)
				if (auto* label = dynamic_cast<ui::Label*>(window->GetComponent(i)))
					texts += label->GetText() + "|";
			return texts;
		}

		ScratchClient client; // before the controller: the model reads and writes preferences
		std::unique_ptr<GameController> controller;
		LuaScriptInterface* lua = nullptr; // the controller never deletes its interface
		GameModel* model = nullptr;
	};
}

TEST_F(LegacyInterfaceTest, EveryRowIsAFunctionOfTheLegacyTable)
{
	const char* names[] = { "test", "drawtext", "drawpixel", "drawrect", "fillrect", "drawline", "textwidth", "log",
	                        "input", "message_box", "throw_error", "get_name", "setdebug", "hud", "set_console",
	                        "active_menu", "display_mode", "setfire", "setfpscap", "setwindowsize", "screenshot",
	                        "getscript" };
	for (const char* name : names)
	{
		SCOPED_TRACE(name);
		EXPECT_EQ("function", Answer(std::string("type(vtl.") + name + ")"));
	}
	// The rows of both lists live in the one table, which print still names.
	ExpectAnswers({ { "rawequal(print, vtl.log)", "true" }, { "type(vtl.log) == type(vtl.drawpixel)", "true" } });
}

TEST_F(LegacyInterfaceTest, DrawingChecksPositionsAndArguments)
{
	// The window is 629 by 424, so (628, 423) is the last pixel that passes. 2^32 + 5 would wrap
	// to 5 and be accepted; the expected text shows it held at 16777216, and fillrect shows one
	// more because it reports its inner corner. The same step inward makes fillrect(628, 0) fail
	// at 629, while fillrect(-1, -1) starts at (0, 0) and passes. A line may start and end
	// outside.
	ExpectAnswers({
		{ "vtl.drawpixel(629, 0)", "console:1: Screen coordinates out of range (629,0)" },
		{ "vtl.drawpixel(0, 424)", "console:1: Screen coordinates out of range (0,424)" },
		{ "vtl.drawpixel(-1, 5)", "console:1: Screen coordinates out of range (-1,5)" },
		{ "vtl.drawpixel(628, 423)", "" },
		// Far-off numbers are range-checked as they are, never after wrapping into an int.
		{ "vtl.drawpixel(2^32 + 5, 0)", "console:1: Screen coordinates out of range (16777216,0)" },
		{ "vtl.fillrect(2^32 - 2, 0)", "console:1: Screen coordinates out of range (16777217,1)" },
		{ "vtl.drawrect(629, 0, 5, 5)", "console:1: Screen coordinates out of range (629,0)" },
		{ "vtl.drawrect(0, -3)", "console:1: Screen coordinates out of range (0,-3)" },
		// fillrect checks and reports the corner it fills from.
		{ "vtl.fillrect(628, 0)", "console:1: Screen coordinates out of range (629,1)" },
		{ "vtl.fillrect(-1, -1)", "" },
		{ "vtl.drawtext(0, 424, 'a')", "console:1: Screen coordinates out of range (0,424)" },
		{ "vtl.drawline(-50, -50, 5000, 5000)", "" },
		{ "vtl.drawline(0, 0, 1e12, -1e12)", "" },
		{ "vtl.drawrect(0, 0, 1e12, 1e12)", "" },
		{ "vtl.drawpixel('x')", "console:1: bad argument #1 to 'drawpixel' (number expected, got string)" },
		{ "vtl.drawrect(1, 1, 2, 2, {})", "console:1: bad argument #5 to 'drawrect' (number expected, got table)" },
	});
	EXPECT_EQ(std::to_string(Graphics::TextWidth("")), Answer("vtl.textwidth()"));
	EXPECT_EQ(std::to_string(Graphics::TextWidth("W\x0f\xff\x01\x01ide")), Answer("vtl.textwidth('W\\15\\255\\1\\1ide')"));
}

TEST_F(LegacyInterfaceTest, RectanglesCoverOneMoreThanTheirSizeAndFillTheirInside)
{
	// An outline from x 620 with width 20 ends at the raster's edge: 9 pixels wide, 6 high.
	ASSERT_EQ("", Answer("vtl.drawrect(620, 0, 20, 5, 255, 0, 0)"));
	for (int x = 620; x < WINDOWW; x++)
		EXPECT_EQ(0xFF0000u, Pixel(x, 0)) << x;
	EXPECT_EQ(0u, Pixel(619, 0));
	EXPECT_EQ(0xFF0000u, Pixel(620, 5));
	EXPECT_EQ(0xFF0000u, Pixel(625, 5));
	EXPECT_EQ(0u, Pixel(620, 6));
	EXPECT_EQ(0u, Pixel(622, 3)); // the inside stays

	raster->Clear();
	ASSERT_EQ("", Answer("vtl.fillrect(620, 0, 20, 5, 0, 255, 0)"));
	// Given the numbers the outline had, the fill takes columns from 621 and rows 1 to 4, which is
	// what lies within that outline's edges.
	EXPECT_EQ(0u, Pixel(620, 1));
	EXPECT_EQ(0u, Pixel(621, 0));
	EXPECT_EQ(0x00FF00u, Pixel(621, 1));
	EXPECT_EQ(0x00FF00u, Pixel(628, 4));
	EXPECT_EQ(0u, Pixel(621, 5));

	// Channels are limited to 0..255 before use.
	ASSERT_EQ("", Answer("vtl.drawpixel(3, 3, 300, -5, 128)"));
	// 300 becomes 255 (FF), -5 becomes 0, and 128 is 80 in hexadecimal, packed as red, green,
	// blue.
	EXPECT_EQ(0xFF0080u, Pixel(3, 3));
	ASSERT_EQ("", Answer("vtl.drawline(10, 20, 14, 20, 0, 0, 255)"));
	EXPECT_EQ(0x0000FFu, Pixel(10, 20));
	EXPECT_EQ(0x0000FFu, Pixel(14, 20));
	EXPECT_EQ(0u, Pixel(15, 20));
}

TEST_F(LegacyInterfaceTest, TextNeedsTheWindowRaster)
{
	ASSERT_EQ("", Answer("vtl.drawtext(10, 10, 'W', 255, 255, 255)"));
	bool drawn = false;
	for (int y = 10; y < 22; y++)
		for (int x = 10; x < 20; x++)
			drawn |= Pixel(x, y) != 0;
	EXPECT_TRUE(drawn);

	// Text needs this raster while drawpixel still succeeds without it. The case at (-1, 10) also
	// fixes the order of the checks: the position is reported although the raster is missing too.
	ScriptContext().raster = nullptr;
	ExpectAnswers({
		{ "vtl.drawtext(10, 10, 'W')", "console:1: Screen buffer does not exist" },
		{ "vtl.drawtext(-1, 10, 'W')", "console:1: Screen coordinates out of range (-1,10)" },
		{ "vtl.drawpixel(1, 1)", "" },
	});
}

TEST_F(LegacyInterfaceTest, OutputRows)
{
	testing::internal::CaptureStdout();
	EXPECT_EQ("", Answer("vtl.test(5) vtl.test()"));
	EXPECT_EQ("Test successful, got 5\nTest successful, got 0\n", testing::internal::GetCapturedStdout());

	ExpectAnswers({
		{ "vtl.setdebug()", "console:1: setdebug: Deprecated" },
		{ "vtl.setdebug(1)", "console:1: setdebug: Deprecated" },
		{ "vtl.get_name()", "" },
	});
	User user(42, "ann");
	model->SetUser(user);
	EXPECT_EQ("ann", Answer("vtl.get_name()"));
}

TEST_F(LegacyInterfaceTest, InputAnswersTheTextOrNothingWhenCancelled)
{
	// Each Then queues what to do once a dialog is waiting. It has to come before the line that
	// opens the dialog, as vtl.input does not return until the dialog is closed.
	uitest::ScriptedLoop loop;
	loop.Then([] {
		EXPECT_EQ("Title|Enter some text:||", TopLabels());
		LegacyInterfaceTest::Type("hello");
		EXPECT_TRUE(uitest::ClickButton("Okay"));
	});
	EXPECT_EQ("hello", Answer("vtl.input()"));

	loop.Then([] {
		EXPECT_EQ("Name|Who are you?|start|", TopLabels());
		EXPECT_TRUE(uitest::ClickButton("Okay"));
	});
	EXPECT_EQ("start", Answer("vtl.input('Name', 'Who are you?', 'start')"));

	loop.Then([] {
		LegacyInterfaceTest::Type("lost");
		EXPECT_TRUE(uitest::ClickButton("Cancel"));
	});
	EXPECT_EQ("", Answer("vtl.input()"));
	// Zero means that no dialog came up without a queued step; the view on top again means that
	// none was left behind.
	EXPECT_EQ(0, loop.gaveUp);
	EXPECT_EQ((ui::Window*)controller->GetView(), wm().GetWindow());
}

TEST_F(LegacyInterfaceTest, MessagesShowWithoutRaising)
{
	// message_box returns at once, leaving its dialog up.
	EXPECT_EQ("", Answer("vtl.message_box()"));
	EXPECT_NE(nullptr, dynamic_cast<InformationMessage*>(wm().GetWindow()));
	EXPECT_EQ("Title|Message|", TopLabels());
	EXPECT_TRUE(uitest::ClickButton("Dismiss"));
	wm().Tick();
	EXPECT_EQ((ui::Window*)controller->GetView(), wm().GetWindow());

	// throw_error waits for its dismissal and raises nothing.
	uitest::ScriptedLoop loop;
	loop.Then([] {
		EXPECT_NE(nullptr, dynamic_cast<ErrorMessage*>(wm().GetWindow()));
		EXPECT_EQ("Error|Broken|", TopLabels());
		EXPECT_TRUE(uitest::ClickButton("Dismiss"));
	});
	EXPECT_EQ("after", Answer("vtl.throw_error('Broken') return 'after'"));
	// An empty queue proves that the step ran, so the dialog did appear.
	EXPECT_TRUE(loop.Empty());
	EXPECT_EQ(0, loop.gaveUp);
}

TEST_F(LegacyInterfaceTest, SwitchesReadWithoutAnArgumentOrMinusOne)
{
	// Reads answer what an earlier case wrote, so the order matters. A 7 given to hud reads back
	// as 1. Menus run from 0 to 14, and 2^32 + 3 must not wrap into a valid 3. A cap of 1.99 is
	// refused, not rounded up to 2.
	ExpectAnswers({
		{ "vtl.hud(0)", "" },
		{ "vtl.hud()", "0" },
		{ "vtl.hud(-1)", "0" },
		{ "vtl.hud(7)", "" },
		{ "vtl.hud()", "1" },
		{ "vtl.active_menu(15)", "console:1: Invalid menu" },
		{ "vtl.active_menu(-2)", "console:1: Invalid menu" },
		{ "vtl.active_menu(2^32 + 3)", "console:1: Invalid menu" },
		{ "vtl.active_menu(3)", "" },
		{ "vtl.active_menu()", "3" },
		{ "vtl.active_menu(0)", "" },
		{ "vtl.active_menu(-1)", "0" },
		{ "vtl.active_menu(14)", "" },
		{ "vtl.active_menu()", "14" },
		{ "vtl.setfpscap(1)", "console:1: fps cap too small" },
		{ "vtl.setfpscap(1.99)", "console:1: fps cap too small" },
		{ "vtl.setfpscap(30)", "" },
		{ "vtl.setfpscap()", "30" },
		{ "vtl.setfpscap(45.7)", "" },
		{ "vtl.setfpscap(-1)", "45" },
		{ "vtl.display_mode(11)", "console:1: Invalid display mode" },
		{ "vtl.display_mode(-2)", "console:1: Invalid display mode" },
	});
	EXPECT_TRUE(controller->GetHudEnable());
	// The cap keeps its fraction; only the answer given to the script is cut to 45.
	EXPECT_FLOAT_EQ(45.7f, wm().GetFrameRateCap());
}

TEST_F(LegacyInterfaceTest, DisplayModesChooseRenderPresets)
{
	const std::vector<RenderPreset>& presets = model->GetRenderer()->renderModePresets;
	ASSERT_EQ(11u, presets.size());
	// Mode n picks preset n + 1, wrapping round at the end of the 11: 9 gives 10, and 10 gives (10
	// + 1) % 11 = 0. -1 lands on 0 by the same sum, so for this row it is a mode and not a request
	// to read. No argument gives preset 4.
	struct Case
	{
		const char* line;
		int preset;
	} cases[] = {
		{ "vtl.display_mode(10)", 0 },
		{ "vtl.display_mode(-1)", 0 },
		{ "vtl.display_mode(0)", 1 },
		{ "vtl.display_mode(9)", 10 },
		{ "vtl.display_mode()", 4 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		// An unrelated colour mode before each case shows that the line itself changed it. The
		// first two cases choose the same preset, so the second could otherwise pass by doing
		// nothing.
		model->GetRenderer()->SetColourMode(0x12345);
		ASSERT_EQ("", Answer(c.line));
		EXPECT_EQ(presets[c.preset].Name, model->GetInfoTip());
		EXPECT_EQ(presets[c.preset].ColourMode, model->GetRenderer()->GetColourMode());
	}
}

TEST_F(LegacyInterfaceTest, WindowSizeAndFire)
{
	// A scale of 3 falls back to 1 and a fullscreen value of 2 counts as off, like missing
	// arguments. The second case follows one that left both set otherwise, so it really has to
	// change them.
	struct Case
	{
		const char* line;
		int scale;
		bool fullscreen;
	} cases[] = {
		{ "vtl.setwindowsize(2, 1)", 2, true },
		{ "vtl.setwindowsize(3, 2)", 1, false },
		{ "vtl.setwindowsize(2)", 2, false },
		{ "vtl.setwindowsize()", 1, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		ASSERT_EQ("", Answer(c.line));
		EXPECT_EQ(c.scale, wm().GetScale());
		EXPECT_EQ(c.fullscreen, wm().IsFullscreen());
	}

	Renderer* renderer = model->GetRenderer();
	// Read before any change, so that setfire without an argument can be checked to bring back the
	// starting strength. One table cell stands for the rest.
	const int normal = renderer->fireAlpha[4][4];
	ASSERT_EQ("", Answer("vtl.setfire(0.5)"));
	EXPECT_LT(renderer->fireAlpha[4][4], normal);
	ASSERT_EQ("", Answer("vtl.setfire()"));
	EXPECT_EQ(normal, renderer->fireAlpha[4][4]);
}

TEST_F(LegacyInterfaceTest, ConsoleSwitchReadsWhetherTheGameIsCovered)
{
	EXPECT_EQ("0", Answer("vtl.set_console()"));
	ui::Window cover(ui::Point(10, 10), ui::Point(50, 50));
	wm().PushWindow(&cover);
	// The answer is 1 because another window lies over the game view, although no console was
	// opened.
	EXPECT_EQ("1", Answer("vtl.set_console(-1)"));
	wm().PopWindow();
	EXPECT_EQ("0", Answer("vtl.set_console()"));
	// Without the screens seam there is no console to show; closing one that is not up is quiet.
	ExpectAnswers({ { "vtl.set_console(1)", "" }, { "vtl.set_console(0)", "" }, { "vtl.set_console()", "0" } });
}

TEST_F(LegacyInterfaceTest, ScreenshotsCountUpAndNeverReplaceAPicture)
{
	const std::string& folder = client.folder.path;
	ASSERT_EQ("", Answer("vtl.screenshot() vtl.screenshot(0)"));
	// Without an argument, or with 0, the picture is the 612 by 384 simulation area; 1 takes the
	// whole 629 by 424 window.
	EXPECT_EQ(std::make_pair(612u, 384u), PngSize(folder + "/screenshot_000000.png"));
	EXPECT_EQ(std::make_pair(612u, 384u), PngSize(folder + "/screenshot_000001.png"));

	// A picture already there (the game screen's, or an earlier run's) is stepped over.
	{
		// The temporary stream closes at the end of the statement, so the text is on disk before
		// the next screenshot looks for a free number.
		std::ofstream(folder + "/screenshot_000002.png") << "keep";
	}
	ASSERT_EQ("", Answer("vtl.screenshot(1)"));
	EXPECT_EQ("keep", ReadAll(folder + "/screenshot_000002.png"));
	EXPECT_EQ(std::make_pair(629u, 424u), PngSize(folder + "/screenshot_000003.png"));
	EXPECT_EQ((std::vector<std::string>{ "screenshot_000000.png", "screenshot_000001.png", "screenshot_000002.png",
	                                      "screenshot_000003.png" }),
	          client.folder.Entries());
}

namespace
{
	class ScriptDownloadTest : public LegacyInterfaceTest
	{
	protected:
		void SetUp() override
		{
			LegacyInterfaceTest::SetUp();
			REQUIRE_FAKE_SERVICE(service);
			Client::Reset(service.Config(client.folder.path));
			HttpInit(nullptr);
		}

		void TearDown() override
		{
			// HTTP stops before the controller goes. The service is a member and outlives
			// TearDown, so it is still there at this point.
			HttpShutdown();
			LegacyInterfaceTest::TearDown();
		}

		// Scripts are installed as author_name.lua, so author a and name b give Lua/a_b.lua in the
		// scratch folder.
		std::string LuaFile(const std::string& name) const { return client.folder.File("Lua/" + name); }

		FakeService service;
	};
}

TEST_F(ScriptDownloadTest, InstallsAfterThePromptAndRuns)
{
	// The script adds one to a global on each run, so the value of installed tells how often it
	// ran.
	service.SetReply("/GetScript.api", 200, "installed = (installed or 0) + 1\n", -1);
	User user(42, "ann");
	user.SessionID = "session-1";
	Client::Ref().SetAuthUser(user);

	uitest::ScriptedLoop loop;
	loop.Then([] {
		EXPECT_NE(nullptr, dynamic_cast<ConfirmPrompt*>(wm().GetWindow()));
		EXPECT_EQ("Do you want to install script?|my script by ann-b|", TopLabels());
		EXPECT_TRUE(uitest::ClickButton("Install"));
	});
	EXPECT_EQ("", Answer("vtl.getscript('ann-b', 'my script', 1)"));
	EXPECT_EQ("1", Answer("installed"));
	EXPECT_EQ("installed = (installed or 0) + 1\n", ReadAll(LuaFile("ann-b_my script.lua")));

	ASSERT_EQ(1, service.RequestCount());
	const FakeService::Request request = service.RequestAt(0);
	EXPECT_EQ("/GetScript.api", request.path);
	// The recorded query values are still in escaped form, hence the escaping on the expected
	// side.
	EXPECT_EQ(UrlEscape("ann-b"), request.Query("Author"));
	EXPECT_EQ(UrlEscape("my script"), request.Query("Filename"));
	ASSERT_NE(nullptr, request.Header("X-Auth-User-Id"));
	EXPECT_EQ("42", *request.Header("X-Auth-User-Id"));

	// The same script again: the overwrite prompt names the file; declining keeps it as it is.
	{
		std::ofstream(LuaFile("ann-b_my script.lua")) << "mine";
	}
	const std::string path = LuaFile("ann-b_my script.lua");
	loop.Then([] { EXPECT_TRUE(uitest::ClickButton("Install")); });
	loop.Then([path] {
		EXPECT_EQ("File already exists, overwrite?|" + path + "|", TopLabels());
		EXPECT_TRUE(uitest::ClickButton("Cancel"));
	});
	// Running was asked for, but declining the overwrite cancels that too: installed stays at 1.
	EXPECT_EQ("", Answer("vtl.getscript('ann-b', 'my script', 1)"));
	EXPECT_EQ("mine", ReadAll(path));
	EXPECT_EQ("1", Answer("installed"));

	// Overwriting without running writes and leaves the script alone.
	loop.Then([] { EXPECT_TRUE(uitest::ClickButton("Install")); });
	loop.Then([] { EXPECT_TRUE(uitest::ClickButton("Overwrite")); });
	EXPECT_EQ("", Answer("vtl.getscript('ann-b', 'my script')"));
	EXPECT_EQ("installed = (installed or 0) + 1\n", ReadAll(path));
	EXPECT_EQ("1", Answer("installed"));
	EXPECT_EQ(0, loop.gaveUp);
}

TEST_F(ScriptDownloadTest, NothingIsFetchedWithoutTheUsersYes)
{
	// No answer at all (no frame loop to show the prompt in) counts as no.
	EXPECT_EQ("", Answer("vtl.getscript('a', 'b', 1)"));
	uitest::ScriptedLoop loop;
	loop.Then([] { EXPECT_TRUE(uitest::ClickButton("Cancel")); });
	EXPECT_EQ("", Answer("vtl.getscript('a', 'b', 1)"));
	EXPECT_EQ(0, service.RequestCount());
	EXPECT_TRUE(client.folder.Entries().empty());
}

TEST_F(ScriptDownloadTest, BadAuthorsAndNamesAreRefusedBeforeAnything)
{
	uitest::ScriptedLoop loop; // given no answers: any prompt would count as given up
	// The texts pass through two sets of escapes: four backslashes here are two in Lua source and
	// one in the name. The zero-byte case needs the whole length to be examined, since a check
	// that stopped at the zero would see only b. Missing and empty arguments share a text of their
	// own.
	const LineCase cases[] = {
		{ "vtl.getscript('', 'b')", "console:1: Script Author or ID not given" },
		{ "vtl.getscript('a')", "console:1: Script Author or ID not given" },
		{ "vtl.getscript()", "console:1: Script Author or ID not given" },
		{ "vtl.getscript('../x', 'b', 1)", "console:1: Invalid script author or name" },
		{ "vtl.getscript('a', '../../b')", "console:1: Invalid script author or name" },
		{ "vtl.getscript('..', 'b')", "console:1: Invalid script author or name" },
		{ "vtl.getscript('a/b', 'c')", "console:1: Invalid script author or name" },
		{ "vtl.getscript('a', 'b\\\\c')", "console:1: Invalid script author or name" },
		{ "vtl.getscript('c:', 'b')", "console:1: Invalid script author or name" },
		{ "vtl.getscript('a', 'b\\nc')", "console:1: Invalid script author or name" },
		{ "vtl.getscript('a', 'b\\0c')", "console:1: Invalid script author or name" },
		{ "vtl.getscript('a', 'b\") x=1 --', 1)", "console:1: Invalid script author or name" },
	};
	for (const LineCase& c : cases)
	{
		SCOPED_TRACE(c.line);
		EXPECT_EQ(c.answer, Answer(c.line));
	}
	EXPECT_EQ(0, loop.gaveUp);
	EXPECT_EQ(0, service.RequestCount());
	EXPECT_TRUE(client.folder.Entries().empty());
}

TEST_F(ScriptDownloadTest, ServiceFailuresRaiseTheirTexts)
{
	// The answers are std::string because two of them are put together from HttpStatusText. An
	// empty body counts as a failure even with status 200.
	struct Case
	{
		int status;
		const char* body;
		std::string answer;
	} cases[] = {
		{ 404, "no such script", std::string("console:1: ") + HttpStatusText(404) },
		{ 500, "broken", std::string("console:1: ") + HttpStatusText(500) },
		{ 200, "", "console:1: Server did not return data." },
	};
	uitest::ScriptedLoop loop;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.status);
		service.SetReply("/GetScript.api", c.status, c.body);
		loop.Then([] { EXPECT_TRUE(uitest::ClickButton("Install")); });
		EXPECT_EQ(c.answer, Answer("vtl.getscript('a', 'b', 1)"));
	}
	EXPECT_FALSE(Client::FileExists(LuaFile("a_b.lua")));

	// A script that fails when run is still installed, and its error is not raised.
	service.SetReply("/GetScript.api", 200, "error('inside')");
	loop.Then([] { EXPECT_TRUE(uitest::ClickButton("Install")); });
	EXPECT_EQ("", Answer("vtl.getscript('a', 'b', 1)"));
	EXPECT_EQ("error('inside')", ReadAll(LuaFile("a_b.lua")));
	EXPECT_EQ(0, loop.gaveUp);
}
