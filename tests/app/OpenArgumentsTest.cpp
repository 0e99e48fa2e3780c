// A save file and a save link named on the command line, opened into a game screen over an
// in-memory raster; the links against the fake service.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "../client/FakeService.h"
#include "../game/GameModelSupport.h"
#include "../ui/UiTestSupport.h"
#include "app/OpenArguments.h"
#include "app/Startup.h"
#include "client/Client.h"
#include "client/HTTP.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/WorldIO.h"
#include "game/CommandInterface.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"

namespace
{
	class OpenFileArgumentTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			// A fixed seed makes the random numbers repeat from run to run.
			SeedRand(1);
			// The callback hands the controller a raw pointer, while the fixture's commands member
			// keeps the ownership.
			controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
				commands = std::make_unique<CommandInterface>(c, m);
				return commands.get();
			});
			wm().PushWindow(controller->GetView());
		}

		void TearDown() override
		{
			// Whatever opened over the game screen, then the screen, which its controller deletes.
			while (ui::Window* top = wm().GetWindow())
			{
				// Popped before it is deleted, so the window manager does not keep a pointer to a
				// dead window.
				wm().PopWindow();
				if (top == controller->GetView())
					break;
				delete top;
			}
			// The controller was given the base fixture's raster, so it has to go before the base
			// is torn down.
			controller.reset();
			uitest::UiTest::TearDown();
		}

		// Writes into the scratch folder and returns the full path. A failed write marks the test
		// as failed, but the path still comes back and the test goes on.
		std::string WriteFile(const std::string& name, const std::vector<char>& bytes)
		{
			std::string path = client.folder.File(name);
			EXPECT_FALSE(Client::WriteFile(bytes, path)) << "true means it failed";
			return path;
		}

		Simulation& World() const { return *controller->GetModel()->GetSimulation(); }

		// The title and message of the error on top, then dismisses it with Return.
		std::vector<std::string> TakeError()
		{
			// Stays empty when the top window is not an error box, so a caller's comparison fails
			// instead of the cast result being used. Otherwise the labels come in component order,
			// the title before the message. They are copied out before Return is sent, because the
			// box may be gone after that.
			std::vector<std::string> texts;
			auto* error = dynamic_cast<ErrorMessage*>(wm().GetWindow());
			if (!error)
				return texts;
			for (int i = 0; i < error->GetComponentCount(); i++)
				if (auto* label = dynamic_cast<ui::Label*>(error->GetComponent(i)))
					texts.push_back(label->GetText());
			wm().KeyPressed(ui::KeyReturn, 0, false, false, false);
			wm().Tick();
			return texts;
		}

		ScratchClient client; // first: the model reads and writes its preferences
		// Declared before the controller, so it outlives the controller in member destruction as
		// well.
		std::unique_ptr<CommandInterface> commands; // the controller never deletes it
		std::unique_ptr<GameController> controller;
	};

	// A small world written the way the program writes saves: diamond at (40, 50), stone at
	// (41, 50), a sign.
	std::vector<char> SaveBytes()
	{
		auto source = std::make_unique<Simulation>();
		source->PartCreate(-1, 40, 50, PT_DMND);
		source->PartCreate(-1, 41, 50, PT_STNE);
		source->signs.push_back(Sign("Hello sand", 60, 70, 1));
		std::unique_ptr<GameSave> save(Save(*source));
		return save->Serialise();
	}

	// What the save reader says about the bytes (empty when it takes them).
	std::string ParserReason(const std::vector<char>& bytes)
	{
		// The constructor parses the bytes and throws when they are bad. Tests take the expected
		// message from here, so they need not repeat the parser's wording.
		try
		{
			GameSave save(bytes);
		}
		catch (const ParseException& error)
		{
			return error.what();
		}
		return "";
	}

	// The type of the live particle at the pixel, or 0 (the maps are rebuilt only by a step).
	int PartAt(const Simulation& sim, int x, int y)
	{
		// Scans the particle array itself and skips slots of type 0. Positions are floats, so they
		// are rounded to the nearest pixel: x = 39.6 gives (int)(40.1) = 40. If two particles
		// share a pixel, the one with the lower index is returned.
		for (int i = 0; i < NPART; i++)
			if (sim.parts[i].type && (int)(sim.parts[i].x + 0.5f) == x && (int)(sim.parts[i].y + 0.5f) == y)
				return sim.parts[i].type;
		return 0;
	}
}

TEST_F(OpenFileArgumentTest, FilesThatCannotBeOpenedShowAnErrorAndTheScreenGoesOn)
{
	std::vector<char> damaged = SaveBytes();
	damaged.resize(damaged.size() / 2); // cut off half way
	std::string reason = ParserReason(damaged);
	// If the parser took the shortened save, the "damaged file" case below would test nothing.
	ASSERT_FALSE(reason.empty());
	struct Case
	{
		const char* name;
		std::string path;
		std::string message;
	};
	// Three different messages are expected: a path that cannot be opened as a file, a file with
	// no bytes to read, and bytes that the save parser rejects, where its reason is added. The
	// files are written while this table is built, so they exist before the loop starts.
	const Case cases[] = {
		{ "a missing file", client.folder.File("missing.vts"), "Could not open file:\n" + client.folder.File("missing.vts") },
		{ "a folder", client.folder.path, "Could not open file:\n" + client.folder.path },
		{ "an empty file", WriteFile("empty.vts", {}), "Could not read file:\n" + client.folder.File("empty.vts") },
		{ "a damaged file", WriteFile("damaged.vts", damaged), "Could not open save file:\n" + reason },
	};
	// A marker at a pixel the sample save does not use. It must survive each failure, which shows
	// that the world is not cleared before the file has proved good.
	World().PartCreate(-1, 100, 100, PT_DMND);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		OpenFileArgument(*controller, c.path);
		EXPECT_EQ(TakeError(), (std::vector<std::string>{ "Error", c.message }));
		EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "one error, and the game screen is back";
		EXPECT_EQ(controller->GetModel()->GetSaveFile(), nullptr);
		EXPECT_EQ(PartAt(World(), 100, 100), PT_DMND) << "the world is left as it was";
	}
}

// The parser leaves "open" empty when no file was named, so an empty name has to mean nothing to
// do, unlike a missing file, which brings up an error.
TEST_F(OpenFileArgumentTest, AnEmptyNameOpensNothing)
{
	OpenFileArgument(*controller, "");
	EXPECT_EQ(wm().GetWindow(), controller->GetView());
	EXPECT_EQ(controller->GetModel()->GetSaveFile(), nullptr);
}

TEST_F(OpenFileArgumentTest, ASaveFileLoadsIntoTheWorld)
{
	std::vector<char> bytes = SaveBytes();
	ASSERT_FALSE(bytes.empty());
	std::string path = WriteFile("good.vts", bytes);
	// Water where the save has nothing: it would still be there if the save were merged into the
	// world instead of replacing it.
	World().PartCreate(-1, 200, 200, PT_WATR);

	OpenFileArgument(*controller, path);
	EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "no error";
	EXPECT_EQ(PartAt(World(), 40, 50), PT_DMND);
	EXPECT_EQ(PartAt(World(), 41, 50), PT_STNE);
	EXPECT_EQ(PartAt(World(), 200, 200), 0) << "the save replaces the world";
	ASSERT_EQ(World().signs.size(), 1u);
	EXPECT_EQ(World().signs[0].text, "Hello sand");
	SaveFile* file = controller->GetModel()->GetSaveFile();
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(file->GetName(), path);
	// Both the folder and the extension are dropped.
	EXPECT_EQ(file->GetDisplayName(), "good") << "the save button shows the file's name, not its path";
	EXPECT_NE(file->GetGameSave(), nullptr) << "the model keeps a copy of the save";
}

TEST(FromStartFolder, RelativePathsAreMadeAbsolute)
{
	ScratchFolder folder;
	WorkInFolder here(folder.path);
	// The system's name for the working folder can differ from the scratch path when that path
	// runs through a symbolic link, so the expected results are built from the resolved form.
	// realpath allocates the result when its second argument is null, hence the copy and the free.
	char* real = realpath(folder.path.c_str(), nullptr);
	ASSERT_NE(real, nullptr);
	const std::string start = real;
	free(real);
	struct Case
	{
		std::string path, expected;
	};
	// The join is plain text: ".." stays in the result and the file need not exist. An empty path
	// stays empty, since turning it into the start folder would make "no file" look like a folder
	// to open. An absolute path passes through unchanged.
	const Case cases[] = {
		{ "", "" },
		{ "good.qcs", start + "/good.qcs" },
		{ "../saves/good.qcs", start + "/../saves/good.qcs" },
		{ "/elsewhere/good.qcs", "/elsewhere/good.qcs" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.path);
		EXPECT_EQ(FromStartFolder(c.path), c.expected);
	}
}

// "cd saves && vantorel ddir ../data open good.qcs": the file is the one beside the user, not
// one in the data folder.
TEST_F(OpenFileArgumentTest, ARelativePathIsTheStartFolders)
{
	ASSERT_EQ(mkdir(client.folder.File("saves").c_str(), 0700), 0);
	ASSERT_EQ(mkdir(client.folder.File("data").c_str(), 0700), 0);
	WriteFile("saves/good.qcs", SaveBytes());
	WorkInFolder start(client.folder.File("saves"));
	// This must come before EnterDataDirectory changes the working folder. Afterwards the same
	// name would resolve to data/good.qcs, which does not exist. "../data" is itself relative to
	// the saves folder.
	std::string path = FromStartFolder("good.qcs");
	ASSERT_TRUE(EnterDataDirectory("../data"));

	OpenFileArgument(*controller, path);
	EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "no error";
	EXPECT_EQ(PartAt(World(), 40, 50), PT_DMND);
	ASSERT_NE(controller->GetModel()->GetSaveFile(), nullptr);
	EXPECT_EQ(controller->GetModel()->GetSaveFile()->GetDisplayName(), "good");
}

TEST(LoadingBox, DrawnOverTheMiddleOfTheWindow)
{
	Graphics raster;
	// An opaque red ground, so that the blended colours below show both the box's alpha and what
	// lay under it.
	raster.FillRect(0, 0, WINDOWW, WINDOWH, 200, 0, 0, 255);
	DrawLoadingBox(raster);
	auto at = [&](int x, int y) { return raster.pixels[y * WINDOWW + x]; };
	// The box covers 202 by 52 pixels, from (left, top) to (left + 201, top + 51), so the checks
	// at left - 1 and left + 202 fall just outside it.
	const int left = WINDOWW / 2 - 101, top = WINDOWH / 2 - 26; // 213, 186
	EXPECT_EQ(at(left - 1, top - 1), 0xC80000u) << "outside the box";
	// The red that remains is 200 * (255 - 210) >> 8 = 9000 >> 8 = 35; green and blue stay 0.
	EXPECT_EQ(at(left, top), unsigned((200 * 45) >> 8) << 16) << "black at alpha 210";
	EXPECT_EQ(at(left + 201, top + 51), unsigned((200 * 45) >> 8) << 16);
	EXPECT_EQ(at(left + 202, top + 52), 0xC80000u);
	// The outline is blended over the black box, not the bare ground, so the 35 left there shines
	// through in red only: (45900 + 2625) >> 8 = 189 for red and 45900 >> 8 = 179 for green and
	// blue.
	const unsigned outline = (255 * 180 + 35 * 75) >> 8, fill = (255 * 180) >> 8;
	EXPECT_EQ(at(left + 1, top + 1), outline << 16 | fill << 8 | fill) << "white at alpha 180";
	EXPECT_EQ(at(left + 200, top + 50), outline << 16 | fill << 8 | fill);

	// "Loading save..." in (140, 140, 255), centred on the box, from y = H / 2 - 5.
	int low = WINDOWW, high = -1, rows = 0;
	// Searches inside the outline for pixels of exactly the text colour; partly blended glyph
	// edges do not count. rows goes up once per matching pixel, so the check after the loop asks
	// for more than 20 pixels, enough to show that text was really drawn.
	for (int y = top + 2; y < top + 50; y++)
		for (int x = left + 2; x < left + 200; x++)
			if (at(x, y) == 0x8C8CFFu)
			{
				low = std::min(low, x);
				high = std::max(high, x);
				EXPECT_GE(y, WINDOWH / 2 - 5);
				EXPECT_LT(y, WINDOWH / 2 + 5);
				rows++;
			}
	ASSERT_GT(rows, 20);
	const int width = Graphics::TextWidth("Loading save...");
	// The left edge must match exactly, while the right edge only has to stay within the measured
	// width.
	EXPECT_EQ(low, WINDOWW / 2 - width / 2);
	EXPECT_LE(high, WINDOWW / 2 - width / 2 + width);
}

namespace
{
	// The game screen with the client pointed at a fake service that holds save 1234.
	class SaveLinkTest : public OpenFileArgumentTest
	{
	protected:
		// The order matters: the service must be running before the client is given its address,
		// and the client must be in place before the base fixture makes the game screen.
		void SetUp() override
		{
			ASSERT_TRUE(service.Started()) << "the fake service (python3) did not start";
			// Before the game screen is made: it registers with the client of the moment.
			Client::Reset(service.Config(client.folder.path)).SetPrefBool("InstallCheck", true);
			HttpInit(nullptr);
			OpenFileArgumentTest::SetUp();
			FakeService::Save save;
			save.id = 1234;
			save.name = "Diamond and stone";
			save.user = "builder";
			const std::vector<char> bytes = SaveBytes();
			save.data.assign(bytes.begin(), bytes.end());
			service.AddSave(save);
			// Copies the good save and changes only the id and data, so its description can still
			// be fetched and the failure comes from parsing the data.
			FakeService::Save broken = save;
			broken.id = 1235;
			broken.data = "not a save at all";
			service.AddSave(broken);
		}

		// The reverse of SetUp: the game screen goes while HTTP is still up.
		void TearDown() override
		{
			OpenFileArgumentTest::TearDown();
			HttpShutdown();
		}

		// Opens the link; how many requests had reached the service each time the loading box
		// was asked for.
		std::vector<int> Open(const std::string& link)
		{
			// One entry per call of the box callback. {0} means one call before the first request,
			// and an empty list means the box was not asked for.
			std::vector<int> shown;
			OpenSaveLink(*controller, link, [&] { shown.push_back(service.RequestCount()); });
			return shown;
		}

		FakeService service;
	};
}

TEST_F(SaveLinkTest, ALinkOpensTheOnlineSave)
{
	for (const char* link : { "vtsave:1234", "vtsave:1234#Diamond and stone" })
	{
		SCOPED_TRACE(link);
		// Clears what the previous link loaded, so the second round cannot pass on the first one's
		// particles.
		controller->EraseAll();
		World().PartCreate(-1, 200, 200, PT_WATR);
		// The count so far is also the index of the next request: the description is at before and
		// the save data at before + 1.
		int before = service.RequestCount();
		EXPECT_EQ(Open(link), std::vector<int>{ before }) << "the box is shown once, before anything is asked";
		EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "no error";
		EXPECT_EQ(PartAt(World(), 40, 50), PT_DMND);
		EXPECT_EQ(PartAt(World(), 41, 50), PT_STNE);
		EXPECT_EQ(PartAt(World(), 200, 200), 0) << "the save replaces the world";
		SaveInfo* save = controller->GetModel()->GetSave();
		ASSERT_NE(save, nullptr);
		EXPECT_EQ(save->GetID(), 1234);
		EXPECT_EQ(save->GetTitle(), "Diamond and stone");
		EXPECT_NE(save->GetGameSave(), nullptr);
		EXPECT_EQ(service.RequestAt(before).path, "/Browse/View.json");
		EXPECT_EQ(service.RequestAt(before).Query("ID"), "1234");
		EXPECT_EQ(service.RequestAt(before).Query("Date"), "") << "the current version";
		EXPECT_EQ(service.RequestAt(before + 1).path, "/1234.qcs");
	}
}

TEST_F(SaveLinkTest, BadLinksSayInvalidSaveLinkAndLoadNothing)
{
	struct Case
	{
		const char* name;
		std::string link;
		int requests; // that reach the service
	};
	// Links whose id reads as 0 are turned down without asking the service. For any other id both
	// the description and the data are requested, even when the service has no such save, hence 2.
	const Case cases[] = {
		{ "no id", "vtsave:", 0 },
		{ "letters", "vtsave:abc", 0 },
		{ "nothing before the #", "vtsave:#1234", 0 },
		{ "id 0", "vtsave:0", 0 },
		{ "a save the service does not have", "vtsave:999", 2 },
		{ "data that is not a save", "vtsave:1235", 2 },
	};
	World().PartCreate(-1, 100, 100, PT_DMND);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		int before = service.RequestCount();
		// The box comes up for a bad link too, ahead of any request.
		EXPECT_EQ(Open(c.link), std::vector<int>{ before });
		EXPECT_EQ(TakeError(), (std::vector<std::string>{ "Error", "Invalid save link" }));
		EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "one error, and the game screen is back";
		EXPECT_EQ(service.RequestCount() - before, c.requests);
		EXPECT_EQ(controller->GetModel()->GetSave(), nullptr);
		EXPECT_EQ(PartAt(World(), 100, 100), PT_DMND) << "the world is left as it was";
	}

	// The data is there but the description is not.
	service.SetFault("/Browse/View.json", FakeService::Fault::Html404);
	// Save 1234 has good data, so this shows that the data alone is not enough to load it.
	EXPECT_EQ(Open("vtsave:1234").size(), 1u);
	EXPECT_EQ(TakeError(), (std::vector<std::string>{ "Error", "Invalid save link" }));
	EXPECT_EQ(controller->GetModel()->GetSave(), nullptr);
	EXPECT_EQ(PartAt(World(), 100, 100), PT_DMND);
}

TEST_F(SaveLinkTest, OtherLinksAreIgnoredWithoutAWord)
{
	World().PartCreate(-1, 100, 100, PT_DMND);
	// SaveLinkId gives -1 for links like these, not 0, and that is the difference between silence
	// and "Invalid save link". The last one fails on its capitals alone.
	for (const char* link : { "http://example.invalid/1234", "1234", "VTSAVE:1234" })
	{
		SCOPED_TRACE(link);
		EXPECT_EQ(Open(link), std::vector<int>{ 0 }) << "the box is still shown";
		EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "no message";
	}
	EXPECT_TRUE(Open("").empty()) << "no link, no box";
	EXPECT_EQ(service.RequestCount(), 0);
	EXPECT_EQ(controller->GetModel()->GetSave(), nullptr);
	EXPECT_EQ(PartAt(World(), 100, 100), PT_DMND);
}

TEST_F(SaveLinkTest, TheFileOpensFirstThenTheLink)
{
	// Goes through the real parser, so these cases cover the order of the words as well as the
	// opening. The loading box callback does nothing here.
	auto openWith = [&](std::vector<const char*> arguments) {
		arguments.insert(arguments.begin(), "vantorel");
		OpenCommandLineSaves(*controller, ParseCommandLine((int)arguments.size(), arguments.data()), [] {});
	};
	const std::string good = WriteFile("good.vts", SaveBytes());
	const std::string missing = client.folder.File("missing.vts");

	// Both run: the file's error stands over the loaded link.
	openWith({ "open", missing.c_str(), "vtsave", "vtsave:1234" });
	ASSERT_NE(controller->GetModel()->GetSave(), nullptr);
	// A failed file does not stop the link: the save is already held while the file's error still
	// waits on top.
	EXPECT_EQ(TakeError(), (std::vector<std::string>{ "Error", "Could not open file:\n" + missing }));

	// The link is opened last, so its save is the one held.
	controller->EraseAll();
	openWith({ "open", good.c_str(), "vtsave", "vtsave:1234" });
	EXPECT_EQ(wm().GetWindow(), controller->GetView());
	// Opening the online save drops the file that was loaded just before it.
	EXPECT_EQ(controller->GetModel()->GetSaveFile(), nullptr);
	ASSERT_NE(controller->GetModel()->GetSave(), nullptr);

	// Nothing after a link is read: the missing file is never tried.
	controller->EraseAll();
	// The parser stops after the link's value, so "open" keeps its empty default. Had the missing
	// file been tried, its error box would be on top instead of the game screen.
	openWith({ "vtsave", "vtsave:1234", "open", missing.c_str() });
	EXPECT_EQ(wm().GetWindow(), controller->GetView()) << "no error";
	ASSERT_NE(controller->GetModel()->GetSave(), nullptr);
	// The world was cleared before this call, so the diamond must come from this link.
	EXPECT_EQ(PartAt(World(), 40, 50), PT_DMND);
}
