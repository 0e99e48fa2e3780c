// The game screen's frame, drawn as the frame loop draws it: a controller with a plain command
// interface over an in-memory raster, its view on the window manager, events, ticks and draws.
// Files land in the test's own working folder; pictures are checked by reading the raster or
// decoding the written files, texts through the HUD's text builders.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameModelSupport.h"
#include "GameScreenSupport.h"
#include "GameViewTestAccess.h"
#include "game/GameController.h"
#include "game/GameView.h"
#include "game/HudText.h"
#include "graphics/PixelOps.h"
#include "renderer/Renderer.h"
#include "game/CommandInterface.h"
#include "simulation/Brush.h"
#include "simulation/CellSample.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"

using ui::Point;

namespace
{
	using ui::KeyF1;
	const Point OffField(628, 423); // no button there either

	uint32_t BigEndian(const unsigned char* p)
	{
		return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
	}

	struct DecodedPng
	{
		int width = 0, height = 0;
		std::vector<unsigned int> pixels; // 0x00RRGGBB, as the raster holds them
	};

	// An 8-bit RGB, non-interlaced PNG as the image writer makes it. Fails the test (and returns
	// an empty picture) on anything else, a bad chunk checksum included.
	DecodedPng DecodePng(const std::string& file)
	{
		DecodedPng png;
		const auto* data = reinterpret_cast<const unsigned char*>(file.data());
		const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
		if (file.size() < 8 || std::memcmp(data, signature, 8) != 0)
		{
			ADD_FAILURE() << "no PNG signature";
			return png;
		}
		std::vector<unsigned char> compressed;
		bool ended = false;
		for (size_t at = 8; at + 12 <= file.size() && !ended;)
		{
			const uint32_t length = BigEndian(data + at);
			if (at + 12 + length > file.size())
			{
				ADD_FAILURE() << "a chunk runs past the end";
				return {};
			}
			const std::string type(file, at + 4, 4);
			const unsigned char* body = data + at + 8;
			if (crc32(crc32(0, data + at + 4, 4), body, length) != BigEndian(body + length))
			{
				ADD_FAILURE() << "bad checksum on " << type;
				return {};
			}
			if (type == "IHDR")
			{
				png.width = (int)BigEndian(body);
				png.height = (int)BigEndian(body + 4);
				if (length != 13 || body[8] != 8 || body[9] != 2 || body[12] != 0)
				{
					ADD_FAILURE() << "not 8-bit RGB without interlace";
					return {};
				}
			}
			else if (type == "IDAT")
				compressed.insert(compressed.end(), body, body + length);
			else if (type == "IEND")
				ended = true;
			at += 12 + length;
		}
		if (!ended || png.width <= 0 || png.height <= 0)
		{
			ADD_FAILURE() << "no IHDR or IEND";
			return {};
		}
		const size_t stride = (size_t)png.width * 3;
		std::vector<unsigned char> raw((stride + 1) * png.height);
		uLongf size = raw.size();
		if (uncompress(raw.data(), &size, compressed.data(), compressed.size()) != Z_OK || size != raw.size())
		{
			ADD_FAILURE() << "the image data does not inflate to its size";
			return {};
		}
		std::vector<unsigned char> previous(stride, 0), row(stride);
		for (int y = 0; y < png.height; y++)
		{
			const unsigned char* line = &raw[y * (stride + 1)];
			for (size_t i = 0; i < stride; i++)
			{
				const int left = i >= 3 ? row[i - 3] : 0, up = previous[i], upLeft = i >= 3 ? previous[i - 3] : 0;
				int predicted = 0;
				switch (line[0])
				{
				case 0: predicted = 0; break;
				case 1: predicted = left; break;
				case 2: predicted = up; break;
				case 3: predicted = (left + up) / 2; break;
				case 4:
				{
					const int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
					predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
					break;
				}
				default: ADD_FAILURE() << "filter " << int(line[0]); return {};
				}
				row[i] = (unsigned char)(line[1 + i] + predicted);
			}
			for (int x = 0; x < png.width; x++)
				png.pixels.push_back(pixel::Rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
			previous = row;
		}
		return png;
	}

	// Counts the scripts' per-frame ticks and notes whether the status line was on the raster
	// by then (scripts draw over a finished frame).
	class TickWatcher : public CommandInterface
	{
	public:
		TickWatcher(GameController* c, GameModel* m, const Graphics* raster) : CommandInterface(c, m), raster(raster) {}
		void OnTick() override
		{
			ticks++;
			statusLineDrawn = false;
			for (int y = 16; y < 26; y++)
				for (int x = 16; x < 40; x++)
					statusLineDrawn |= raster->pixels[y * WINDOWW + x] != 0;
		}
		const Graphics* raster;
		int ticks = 0;
		bool statusLineDrawn = false;
	};

	unsigned int Darkened(unsigned int p) // one black box at alpha 100 over p
	{
		return pixel::Blend(p, 0, 0, 0, 100);
	}
}

class GameViewDrawTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		StartGameScreenWindowManager(raster.get());
		wm().SetMousePosition(Point(0, 0));
		controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
			commandInterface = new TickWatcher(c, m, raster.get());
			return commandInterface;
		});
		view = controller->GetView();
		model = controller->GetModel();
		sim = model->GetSimulation();
		wm().PushWindow(view);
		model->SetPaused(true); // what is made stays where it was made
		Key(KeyF1);             // the intro would cover everything
		Move(OffField);
		wm().Tick();
	}

	void TearDown() override
	{
		controller.reset(); // takes the view off the stack and deletes it
		delete commandInterface; // the controller never deletes it; the test owns it
		wm().Tick();
		wm().SetGraphics(nullptr);
	}

	static ui::WindowManager& wm() { return ui::WindowManager::Ref(); }
	void Move(Point p) { wm().MouseMoved(p.x, p.y); }
	void Key(int key) // typed without modifiers
	{
		const uint16_t character = key < 128 ? (uint16_t)key : 0;
		wm().KeyPressed(key, character, 0u);
		wm().KeyReleased(key, character, 0u);
	}
	// One frame as the frame loop runs it: tick, then draw.
	void Frame()
	{
		wm().Tick();
		wm().Draw();
	}
	void Screenshot()
	{
		Key('p');
		wm().Draw();
	}

	unsigned int Pixel(int x, int y) const { return raster->pixels[y * WINDOWW + x]; }

	void Block(int x0, int y0, int w, int h, int type)
	{
		for (int y = y0; y < y0 + h; y++)
			for (int x = x0; x < x0 + w; x++)
				ASSERT_GE(sim->PartCreate(SLOT_FORCED, x, y, type), 0);
	}

	std::string File(const std::string& name) const { return client.folder.File(name); }
	bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

	// The sample the view gets for a field pixel, as the controller takes it.
	CellSample SampleAt(int x, int y) const { return sim->GetSample(x, y); }

	ScratchClient client; // first: the model reads its preferences and files land here
	std::unique_ptr<Graphics> raster = std::make_unique<Graphics>();
	std::unique_ptr<GameController> controller;
	TickWatcher* commandInterface = nullptr;
	GameView* view = nullptr;
	GameModel* model = nullptr;
	Simulation* sim = nullptr;
};

TEST_F(GameViewDrawTest, ScriptsTickOnceAFrameAfterTheFrameIsDrawn)
{
	const int before = commandInterface->ticks;
	wm().Tick();
	EXPECT_EQ(commandInterface->ticks, before) << "the window's tick is not the scripts' tick";
	wm().Draw();
	wm().Draw();
	EXPECT_EQ(commandInterface->ticks, before + 2);
	EXPECT_TRUE(commandInterface->statusLineDrawn);
}

// {==== Screenshots and recorded frames ====

TEST_F(GameViewDrawTest, ScreenshotIsAPngOfTheFieldAsDrawn)
{
	Block(100, 100, 60, 30, PT_DMND);
	Block(300, 200, 20, 80, PT_METL);
	Screenshot();
	ASSERT_TRUE(Exists("screenshot_000000.png"));
	const DecodedPng png = DecodePng(ReadBytes(File("screenshot_000000.png")));
	ASSERT_EQ(png.width, XRES);
	ASSERT_EQ(png.height, YRES);
	ASSERT_EQ(png.pixels.size(), (size_t)XRES * YRES);

	EXPECT_NE(png.pixels[120 * XRES + 130], 0u) << "the diamond block";
	EXPECT_NE(png.pixels[240 * XRES + 310], png.pixels[120 * XRES + 130]) << "the metal block";
	EXPECT_EQ(png.pixels[50 * XRES + 50], 0u);
	// The HUD goes over the top rows after the dump; below them the file is the raster.
	int differences = 0;
	for (int y = 40; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			differences += png.pixels[y * XRES + x] != Pixel(x, y);
	EXPECT_EQ(differences, 0);
}

TEST_F(GameViewDrawTest, ScreenshotsCountUpFromZero)
{
	Screenshot();
	Screenshot();
	EXPECT_TRUE(Exists("screenshot_000000.png"));
	EXPECT_TRUE(Exists("screenshot_000001.png"));
	EXPECT_FALSE(Exists("screenshot_000002.png"));
	EXPECT_EQ(view->GetScreenshotNumber(), 2);
	wm().Draw();
	EXPECT_FALSE(Exists("screenshot_000002.png")) << "one file per P";
}

TEST_F(GameViewDrawTest, ScreenshotsGoPastTheFilesAlreadyInTheFolder)
{
	// Only names of the pattern count: not other kinds, not other widths of number.
	for (const char* name : { "screenshot_000004.png", "screenshot_000002.png", "screenshot_000009.ppm",
	                          "screenshot_12.png", "frame_000007.ppm", "screenshot_00000x.png" })
		WriteBytes(File(name), "earlier run");
	Screenshot();
	EXPECT_TRUE(Exists("screenshot_000005.png"));
	EXPECT_EQ(ReadBytes(File("screenshot_000004.png")), "earlier run");
	EXPECT_EQ(view->GetScreenshotNumber(), 6);

	view->SetRecording(true);
	wm().Draw();
	EXPECT_TRUE(Exists("frame_000008.ppm"));
	EXPECT_EQ(ReadBytes(File("frame_000007.ppm")), "earlier run");
}

TEST_F(GameViewDrawTest, AFileThatCannotBeWrittenIsReportedAndKeepsItsNumber)
{
	std::filesystem::remove_all(client.folder.path);
	Screenshot();
	EXPECT_EQ(model->GetInfoTip(), "Could not write screenshot_000000.png");
	EXPECT_EQ(view->GetInfoTip(), "Could not write screenshot_000000.png");
	EXPECT_GT(view->GetInfoTipTime(), 0);
	EXPECT_EQ(view->GetScreenshotNumber(), 0);

	view->SetRecording(true);
	wm().Draw();
	EXPECT_EQ(model->GetInfoTip(), "Could not write frame_000000.ppm");
	EXPECT_EQ(view->GetRecordingNumber(), 0);
	view->SetRecording(false);

	std::filesystem::create_directory(client.folder.path);
	Screenshot();
	EXPECT_TRUE(Exists("screenshot_000000.png")) << "the failed number is tried again";
	EXPECT_EQ(view->GetScreenshotNumber(), 1);
}

TEST_F(GameViewDrawTest, RecordingWritesEveryDrawnFrameAsPpm)
{
	Block(200, 150, 10, 10, PT_DMND);
	view->SetRecording(true);
	for (int frame = 0; frame < 3; frame++)
		Frame();
	view->SetRecording(false);
	Frame();

	const std::string header = "P6\n612 384\n255\n";
	for (const char* name : { "frame_000000.ppm", "frame_000001.ppm", "frame_000002.ppm" })
	{
		SCOPED_TRACE(name);
		const std::string ppm = ReadBytes(File(name));
		ASSERT_EQ(ppm.size(), header.size() + (size_t)XRES * YRES * 3);
		EXPECT_EQ(ppm.compare(0, header.size(), header), 0);
		const size_t at = header.size() + ((size_t)155 * XRES + 205) * 3;
		const unsigned int p = Pixel(205, 155);
		EXPECT_EQ((unsigned char)ppm[at], pixel::Red(p));
		EXPECT_EQ((unsigned char)ppm[at + 1], pixel::Green(p));
		EXPECT_EQ((unsigned char)ppm[at + 2], pixel::Blue(p));
	}
	EXPECT_FALSE(Exists("frame_000003.ppm"));
	EXPECT_EQ(view->GetRecordingNumber(), 3);
}

// }====

// {==== Sample lines and status line ====

TEST_F(GameViewDrawTest, SampleLineNamesWhatLiesUnderThePointer)
{
	auto particle = [](int type, int ctype, float celsius, int life = 0, int tmp = 0, float carriedCtype = 0) {
		CellSample s;
		s.particle.type = type;
		s.particle.ctype = ctype;
		s.particle.temp = celsius + 273.15f;
		s.particle.life = life;
		s.particle.tmp = tmp;
		s.particle.pavg[1] = carriedCtype;
		return s;
	};
	CellSample wall;
	wall.WallType = 8;
	wall.AirPressure = 1.5f;
	CellSample empty;
	empty.AirPressure = -2.25f;
	CellSample outside = particle(PT_DUST, 0, 22);
	outside.isMouseInSim = false;

	struct Case
	{
		const char* name;
		CellSample sample;
		bool debug;
		std::string expected;
	} cases[] = {
		{ "dust", particle(PT_DUST, 0, 22), false, "DUST, Temp: 22.00, Pressure: 0.00" },
		{ "lava", particle(PT_LAVA, PT_METL, 1500), false, "Molten METL, Temp: 1500.00, Pressure: 0.00" },
		{ "lava of nothing", particle(PT_LAVA, 0, 1500), false, "LAVA, Temp: 1500.00, Pressure: 0.00" },
		{ "pipe", particle(PT_PIPE, 0, 22, 0, 0x100 | PT_WATR), false, "PIPE with WATR, Temp: 22.00, Pressure: 0.00" },
		{ "empty pipe", particle(PT_PIPE, 0, 22), false, "PIPE, Temp: 22.00, Pressure: 0.00" },
		{ "life", particle(PT_LIFE, 1, 22), false, "HLIF, Temp: 22.00, Pressure: 0.00" },
		{ "debug lava", particle(PT_LAVA, PT_METL, 1500, 3, 4), true,
		  "Molten METL, Temp: 1500.00, Life: 3, Tmp: 4, Pressure: 0.00" },
		{ "debug pipe of life", particle(PT_PPIP, 0, 22, 7, PT_LIFE, 2), true,
		  "PPIP with ASIM, Temp: 22.00, Life: 7, Tmp: 78, Pressure: 0.00" },
		{ "debug life", particle(PT_LIFE, 1, 22), true, "HLIF, Temp: 22.00, Life: 0, Tmp: 0, Pressure: 0.00" },
		{ "debug holder", particle(PT_CLNE, PT_WATR, 22), true, "CLNE (WATR), Temp: 22.00, Life: 0, Tmp: 0, Pressure: 0.00" },
		{ "debug holding nothing", particle(PT_DMND, 0, -10.5f), true,
		  "DMND (), Temp: -10.50, Life: 0, Tmp: 0, Pressure: 0.00" },
		{ "debug ctype out of range", particle(PT_CLNE, 300, 22), true,
		  "CLNE (), Temp: 22.00, Life: 0, Tmp: 0, Pressure: 0.00" },
		{ "wall", wall, false, "WALL, Pressure: 1.50" },
		{ "empty", CellSample(), false, "Empty, Pressure: 0.00" },
		{ "empty with pressure", empty, true, "Empty, Pressure: -2.25" },
		{ "off the field", outside, false, "Empty" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(hud::SampleText(c.sample, c.debug, *controller), c.expected);
	}
}

TEST_F(GameViewDrawTest, DebugSampleLineGivesIndexPositionAndGravity)
{
	CellSample s;
	s.PositionX = 10;
	s.PositionY = 20;
	EXPECT_EQ(hud::SampleDebugText(s), "X:10 Y:20");
	s.particle.type = PT_DUST;
	s.ParticleID = 5;
	EXPECT_EQ(hud::SampleDebugText(s), "#5, X:10 Y:20");
	s.Gravity = 1;
	s.GravityVelocityX = 0.5f;
	s.GravityVelocityY = -1.25f;
	EXPECT_EQ(hud::SampleDebugText(s), "#5, X:10 Y:20 GX: 0.50 GY: -1.25");
}

TEST_F(GameViewDrawTest, StatusLineTexts)
{
	struct Case
	{
		bool debug;
		int parts, flags, grid;
		std::string expected;
	} cases[] = {
		{ false, 12, 0, 0, "FPS: 60.00" },
		{ true, 12, 0, 0, "FPS: 60.00 Parts: 12" },
		{ false, 0, 1, 0, "FPS: 60.00 [REPLACE MODE]" },
		{ false, 0, 2, 0, "FPS: 60.00 [SPECIFIC DELETE]" },
		{ true, 3, 3, 4, "FPS: 60.00 Parts: 3 [REPLACE MODE] [SPECIFIC DELETE] [GRID: 4]" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.expected);
		EXPECT_EQ(hud::StatusText(60, c.debug, c.parts, c.flags, c.grid), c.expected);
	}
	EXPECT_EQ(hud::StatusText(59.996f, false, 0, 0, 0), "FPS: 60.00");
}

// The sample line's box darkens what lies under it, so its left edge shows the text's width and
// its darkening the line's alpha.
TEST_F(GameViewDrawTest, SampleLineIsDrawnRightAlignedAndDimmedByAToolTipNearTheTop)
{
	Block(380, 0, 232, 40, PT_DMND);
	Block(300, 300, 1, 1, PT_DUST);
	Move(Point(300, 300));
	Frame();
	const int w = Graphics::TextWidth("DUST, Temp: 22.00, Pressure: 0.00");
	const unsigned int plain = Pixel(400, 35); // below both boxes
	EXPECT_EQ(Pixel(592 - w - 1, 13), plain);
	EXPECT_NE(Pixel(592 - w, 13), plain);
	EXPECT_EQ(Pixel(592 - w, 13), pixel::Blend(plain, 0, 0, 0, 127));

	// A tool tip near the top dims the lines out of its way.
	struct Case
	{
		Point at;
		int time, alpha; // the lines' alpha; their box is drawn at half of it
	} cases[] = {
		{ { -1, -1 }, 0, 255 },     // no tip yet
		{ { 400, 120 }, 120, 255 }, // lower down it leaves them alone
		{ { 400, 119 }, 20, 195 },
		{ { 400, 4 }, 120, 50 },    // never below 50
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.at.y) + " at time " + std::to_string(c.time));
		GameViewTestAccess::SetToolTip(*view, c.at, c.time, ""); // no text: the tip itself draws nothing
		wm().Draw();
		EXPECT_EQ(Pixel(592 - w, 13), pixel::Blend(plain, 0, 0, 0, c.alpha / 2));
	}
}

TEST_F(GameViewDrawTest, RecordingBadgeTakesThePlaceOfTheSampleLines)
{
	// Only the red badge or the white line draws in this corner.
	auto corner = [this] {
		int red = 0, grey = 0;
		for (int y = 14; y < 28; y++)
			for (int x = 520; x < 605; x++)
			{
				const unsigned int p = Pixel(x, y);
				red += pixel::Red(p) > 150 && pixel::Green(p) < 100;
				grey += pixel::Red(p) > 100 && pixel::Red(p) == pixel::Green(p) && pixel::Green(p) == pixel::Blue(p);
			}
		return std::pair{ red, grey };
	};
	auto statusLine = [this] {
		int cyan = 0;
		for (int y = 14; y < 28; y++)
			for (int x = 14; x < 80; x++)
				cyan += pixel::Blue(Pixel(x, y)) > 100 && pixel::Blue(Pixel(x, y)) > pixel::Red(Pixel(x, y)) + 50;
		return cyan;
	};

	wm().Draw();
	EXPECT_EQ(corner().first, 0);
	EXPECT_GT(corner().second, 0) << "the sample line";
	EXPECT_GT(statusLine(), 0);

	view->SetRecording(true);
	wm().Draw();
	EXPECT_GT(corner().first, 0) << "the badge";
	EXPECT_EQ(corner().second, 0);
	EXPECT_GT(statusLine(), 0) << "recording keeps the status line";
}

TEST_F(GameViewDrawTest, StatusLineWaitsForTheIntroToFade)
{
	Block(0, 290, 10, 20, PT_DMND);
	wm().Draw();
	const unsigned int plain = Pixel(5, 300);
	Key(KeyF1); // the intro again
	ASSERT_GT(view->GetIntroTime(), 51);
	wm().Draw();
	int cyan = 0;
	for (int y = 14; y < 20; y++) // above the intro's first line
		for (int x = 14; x < 80; x++)
			cyan += pixel::Blue(Pixel(x, y)) > pixel::Red(Pixel(x, y)) + 20;
	EXPECT_EQ(cyan, 0);
	EXPECT_EQ(Pixel(5, 300), pixel::Blend(plain, 0, 0, 0, 102)) << "the intro's veil";
}

TEST_F(GameViewDrawTest, PhotonSpectrumColours)
{
	struct Case
	{
		int bit;
		ui::Colour expected;
	} cases[] = {
		{ 0, ui::Colour(0, 0, 255) },    // blue only, from the three bits 0-2
		{ 10, ui::Colour(0, 255, 255) }, // green and blue overlap
		{ 15, ui::Colour(0, 255, 0) },
		{ 20, ui::Colour(255, 248, 0) }, // r 5, g 4: k = 624 / 10
		{ 29, ui::Colour(255, 0, 0) },   // the window runs off the top
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.bit);
		const ui::Colour colour = hud::SpectrumColour(c.bit);
		EXPECT_EQ(colour, c.expected) << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue);
	}
}

TEST_F(GameViewDrawTest, PhotonUnderThePointerShowsItsSpectrum)
{
	const int i = sim->PartCreate(-1, 300, 300, PT_PHOT);
	ASSERT_GE(i, 0);
	sim->parts[i].ctype = (1 << 29) | 1;
	sim->parts[i].vx = sim->parts[i].vy = 0;
	Move(Point(300, 300));
	Frame();
	const int w = Graphics::TextWidth(hud::SampleText(SampleAt(300, 300), false, *controller));
	for (int y = 10; y <= 12; y++)
	{
		EXPECT_EQ(Pixel(622 - w, y), pixel::Rgb(0, 0, 255)) << "bit 0";
		EXPECT_EQ(Pixel(622 - w - 29, y), pixel::Rgb(255, 0, 0)) << "bit 29";
		EXPECT_EQ(Pixel(622 - w - 10, y), pixel::Rgb(64, 64, 64)) << "a clear bit";
	}
}

// }====

// {==== Log, tips and intro ====

TEST_F(GameViewDrawTest, LogKeepsTwentyAndFadesEachOlderLine)
{
	for (int k = 0; k <= 20; k++)
		model->Log("entry " + std::to_string(k));
	ASSERT_EQ(view->GetLogEntries().size(), 20u);
	EXPECT_EQ(view->GetLogEntries().front(), "entry 20");
	EXPECT_EQ(view->GetLogEntries().back(), "entry 1");

	wm().Draw();
	// Line k from the newest is at y = 350 - 14 k; its brightest glyph pixels carry its alpha.
	for (int k = 0; k < 20; k++)
	{
		SCOPED_TRACE(k);
		const int y0 = 350 - 14 * k, width = Graphics::TextWidth(view->GetLogEntries()[k]);
		int brightest = 0;
		for (int y = y0; y < y0 + 10; y++)
			for (int x = 20; x < 20 + width; x++)
				brightest = std::max(brightest, pixel::Red(Pixel(x, y)));
		const int alpha = 255 - 14 * k;
		EXPECT_EQ(brightest, alpha < 1 ? 0 : pixel::Red(pixel::Blend(0, 255, 255, 255, alpha)));
	}
}

TEST_F(GameViewDrawTest, IntroTextNamesTheProductAndThisPlatform)
{
	const std::string text = hud::IntroText();
	const std::string first = text.substr(0, text.find('\n'));
	EXPECT_EQ(first.compare(0, 2, "\bl"), 0);
	EXPECT_NE(first.find("Vantorel"), std::string::npos);
	EXPECT_NE(first.find("88.1"), std::string::npos);
	EXPECT_EQ(text.substr(first.size() + 1, 20), std::string(19, '\x7F') + "\n");

	const std::string last = text.substr(text.rfind('\n') + 1);
	EXPECT_EQ(last, "\bt" + hud::BuildLine());
	EXPECT_EQ(last.compare(0, 17, "\bt88.1.272 LINUX "), 0) << last;
#if defined(__x86_64__)
	EXPECT_NE(last.find(" X86_64 "), std::string::npos) << last;
#elif defined(__aarch64__)
	EXPECT_NE(last.find(" AARCH64 "), std::string::npos) << last;
#endif
	EXPECT_NE(last.find(" LUACONSOLE GRAVFFT"), std::string::npos) << last;
	EXPECT_EQ(last.find("WIN32"), std::string::npos);
}

// Drawn at x 16, each line ends inside the window; the zoom line used to run past its edge.
TEST_F(GameViewDrawTest, EveryIntroLineFitsTheWindow)
{
	std::istringstream text(hud::IntroText());
	int lines = 0;
	for (std::string line; std::getline(text, line); lines++)
		EXPECT_LE(16 + Graphics::TextWidth(line), WINDOWW) << line;
	EXPECT_GT(lines, 20);
}

// }====

// {==== Brush outline and selection overlay ====

TEST_F(GameViewDrawTest, BrushOutlineInvertsWhatLiesUnderIt)
{
	Brush* brush = model->GetBrush();
	ASSERT_NE(brush, nullptr);
	Graphics expected;
	brush->RenderPoint(ClipSurface(expected.View(), 0, 0, XRES, YRES), 300, 200);
	Block(330, 190, 40, 20, PT_DMND);
	brush->RenderPoint(ClipSurface(expected.View(), 0, 0, XRES, YRES), 350, 200);

	Move(Point(300, 200));
	wm().Draw();
	int outline = 0;
	for (int y = 190; y <= 210; y++)
		for (int x = 290; x <= 310; x++)
		{
			EXPECT_EQ(Pixel(x, y), expected.pixels[y * WINDOWW + x]) << x << "," << y;
			outline += Pixel(x, y) == 0xC0C0C0u;
		}
	EXPECT_GT(outline, 0);

	Move(Point(350, 200)); // over the diamond: the outline turns dark
	wm().Draw();
	int dark = 0;
	for (int y = 190; y <= 210; y++)
		for (int x = 340; x <= 360; x++)
			if (expected.pixels[y * WINDOWW + x])
				dark += Pixel(x, y) == 0x404040u;
			else
				EXPECT_NE(Pixel(x, y), 0x404040u) << x << "," << y;
	EXPECT_EQ(dark, outline);
}

// The sample tool picks up the colour the world has under the pointer, not the cursor's.
TEST_F(GameViewDrawTest, ColourSampleIsTakenBeforeTheCursorIsDrawn)
{
	Block(200, 200, 5, 5, PT_DMND);
	model->GetBrush()->SetRadius(0, 0); // the cursor is the one pixel under the pointer
	Move(Point(100, 100));
	wm().Draw();
	const unsigned int plain = Pixel(202, 202);
	Move(Point(202, 202));
	wm().Draw();
	ASSERT_EQ(Pixel(202, 202), 0x404040u) << "the cursor";
	EXPECT_EQ(model->GetRenderer()->sampleColour, plain);
}

TEST_F(GameViewDrawTest, WallBrushOutlinesWholeCells)
{
	model->SetLastTool(model->GetToolFromIdentifier("DEFAULT_WL_8"));
	const int r = model->GetBrush()->GetRadiusX() / 4 * 4;
	Move(Point(301, 202)); // inside the cell at (300, 200)
	wm().Draw();
	const int left = 300 - r, top = 200 - r, right = 300 + r + 3, bottom = 200 + r + 3;
	for (int x = left; x <= right; x++)
	{
		EXPECT_EQ(Pixel(x, top), 0xC0C0C0u) << x;
		EXPECT_EQ(Pixel(x, bottom), 0xC0C0C0u) << x;
	}
	for (int y = top; y <= bottom; y++)
	{
		EXPECT_EQ(Pixel(left, y), 0xC0C0C0u) << y;
		EXPECT_EQ(Pixel(right, y), 0xC0C0C0u) << y;
	}
	EXPECT_EQ(Pixel(301, 202), 0u);
	EXPECT_EQ(Pixel(left - 1, top), 0u);
}

TEST_F(GameViewDrawTest, SelectionDarkensEverythingOutsideIt)
{
	Block(50, 50, 200, 150, PT_DMND);
	wm().Draw();
	const unsigned int plain = Pixel(120, 120);
	ASSERT_NE(plain, 0u);

	view->BeginStampSelection();
	wm().Draw();
	EXPECT_EQ(Pixel(120, 120), Darkened(plain)) << "nothing chosen yet: all of it";
	bool tipShown = false; // the stamp tip in the bottom bar's tip place, yellow
	for (int y = 360; y < 370; y++)
		for (int x = 16; x < 200; x++)
			tipShown |= pixel::Red(Pixel(x, y)) > 200 && pixel::Blue(Pixel(x, y)) < 100;
	EXPECT_TRUE(tipShown);

	Move(Point(100, 100));
	wm().MouseButtonDown(100, 100, ui::ButtonLeft);
	Move(Point(150, 140));
	wm().Draw();
	EXPECT_EQ(Pixel(120, 120), plain) << "inside";
	EXPECT_EQ(Pixel(149, 139), plain);
	for (Point p : { Point(90, 90), Point(120, 90), Point(160, 90), Point(90, 120), Point(160, 120),
	                 Point(90, 150), Point(120, 150), Point(160, 150), Point(99, 99), Point(151, 99),
	                 Point(99, 141), Point(151, 141), Point(99, 100), Point(151, 140),
	                 Point(154, 140) /* no brush outline while selecting */ })
		EXPECT_EQ(Pixel(p.x, p.y), Darkened(plain)) << p.x << "," << p.y << ": darkened once";

	// The frame is dotted and inverting: dark over the light diamond.
	int dark = 0;
	for (int x = 100; x <= 150; x++)
	{
		const unsigned int p = Pixel(x, 100);
		EXPECT_TRUE(p == 0x404040u || p == plain) << x;
		dark += p == 0x404040u;
	}
	EXPECT_GT(dark, 0);
	EXPECT_LT(dark, 51);
	wm().MouseButtonUp(150, 140, ui::ButtonRight); // cancels
}

// }====
