// The game controller over an in-memory raster with a client in a scratch folder: brush, zoom
// and point mapping, the switches and their tips, figure keys and letter shortcuts, link signs,
// painting with the active tools, undo, the clipboard, stamps and placing saves.
#include <algorithm>
#include <ostream>
#include <memory>
#include <string>
#include <vector>
#include "../ui/UiTestSupport.h"
#include "GameModelSupport.h"
#include "GameViewTestAccess.h"
#include "game/GameController.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "renderer/Renderer.h"
#include "save/GameSave.h"
#include "game/CommandInterface.h"
#include "simulation/Air.h"
#include "simulation/Brush.h"
#include "simulation/Random.h"
#include "simulation/Sign.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/ErrorMessage.h"
#include "ui/OpenLink.h"

namespace
{
	// RecordLink is a free function with no fixture to write to, so the addresses collect here.
	// SetUp empties the list, and the link sign test empties it again before each of its rows.
	std::vector<std::string> openedLinks;
	void RecordLink(const std::string& url)
	{
		openedLinks.push_back(url);
	}

	// Counts brush notices; can refuse keys and button releases as a script would.
	class WatchingInterface : public CommandInterface
	{
	public:
		WatchingInterface(GameController* c, GameModel* m, bool refuse) : CommandInterface(c, m), refuse(refuse) {}
		bool OnBrushChanged(int shape, int rx, int ry) override
		{
			brushNotices++;
			// Kept in the order shape, x radius, y radius, and empty until the first notice. A
			// later notice overwrites it, so it tells nothing about a call that sent none.
			lastBrush = { shape, rx, ry };
			return true;
		}
		bool OnActiveToolChanged(int selection, Tool*) override
		{
			toolNotices.push_back(selection);
			return true;
		}
		void OnTick() override { ticks++; }
		// False is the refusal. The controller hands this answer back as the result of its own
		// KeyPress, which is how the tests see it.
		bool OnKeyPress(int, int, bool, bool, bool) override { return !refuse; }
		bool OnKeyRelease(int, int, bool, bool, bool) override { return !refuse; }
		bool OnMouseUp(int, int, int) override { return !refuse; }

		bool refuse;
		int brushNotices = 0;
		std::vector<int> lastBrush;
		std::vector<int> toolNotices;
		int ticks = 0;
	};

	// Records the previews that link signs ask for.
	class WatchedController : public GameController
	{
	public:
		using GameController::GameController;
		// Keeps the id instead of opening anything, so a followed save link shows up as one entry
		// in previews and no preview screen gets in the way of the test.
		void OpenSavePreview(int saveId, int saveDate, bool instant) override
		{
			previews.push_back(saveId);
			(void)saveDate;
			(void)instant;
		}
		std::vector<int> previews;
	};

	// The element at every pixel, read from the particles themselves: placing a save leaves the
	// maps to the next frame's rebuild.
	class World
	{
	public:
		// Adding 0.5 before the cast rounds a position to the nearest pixel: 10.4 gives 10 and
		// 10.6 gives 11. Slots of type 0 are empty and skipped, and positions outside the field
		// are dropped before they can index the table. Where two particles share a pixel, the
		// later slot wins.
		explicit World(const Simulation& sim) : types(XRES * YRES, 0)
		{
			for (const Particle& part : sim.parts)
			{
				const int x = (int)(part.x + 0.5f), y = (int)(part.y + 0.5f);
				if (part.type && x >= 0 && y >= 0 && x < XRES && y < YRES)
					types[y * XRES + x] = part.type;
			}
		}
		// There is no range check, so x must lie in 0 to XRES - 1 and y in 0 to YRES - 1.
		int At(int x, int y) const { return types[y * XRES + x]; }
		// Counts pixels rather than particles, so a stack on one pixel counts once. Count(0) gives
		// the empty pixels, which PrintTo subtracts from the whole field.
		int Count(int type) const { return (int)std::count(types.begin(), types.end(), type); }
		// Two worlds are equal when the element at each pixel agrees. Temperature, life and other
		// particle fields play no part, nor do signs, which the undo test checks separately.
		bool operator==(const World& other) const { return types == other.types; }
		bool operator!=(const World& other) const { return types != other.types; }

		std::vector<int> types;
	};

	// gtest prints a world as its particle count, not as 235,008 numbers.
	void PrintTo(const World& world, std::ostream* out)
	{
		*out << XRES * YRES - world.Count(0) << " particles";
	}

	int MapType(const Simulation& sim, int x, int y)
	{
		// Reads the simulation's own map, row first, where World reads the particles. The spark
		// test needs both views, because a changed or removed particle must also be changed in the
		// map.
		return TYP(sim.pmap[y][x]);
	}

	// Each test gets a fresh controller with a recording interface that lets everything through. A
	// test that needs refusals calls Make(true) first, which replaces the controller, the
	// interface and the two borrowed pointers.
	class GameControllerTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			// A fixed seed makes whatever the simulation draws from this generator repeat from run
			// to run.
			SeedRand(1);
			openedLinks.clear();
			// Set before Make, so the recorder is in place before a controller exists that could
			// open a link.
			ui::SetLinkOpener(RecordLink);
			Make(false);
		}

		void TearDown() override
		{
			// The controller takes its view off the stack; the interface outlives it.
			controller.reset();
			commands.reset();
			// Takes the recorder out again once the controller is gone, so later tests in the same
			// program do not write to this list.
			ui::SetLinkOpener(nullptr);
			uitest::UiTest::TearDown();
		}

		// Tears down and rebuilds in the same order as TearDown. Pointers a test took earlier,
		// such as a view or a tool, belong to the old controller and must be fetched again
		// afterwards.
		void Make(bool refusing)
		{
			controller.reset();
			commands.reset();
			controller = std::make_unique<WatchedController>(raster.get(), [this, refusing](GameController* c, GameModel* m) {
				// The controller calls this with itself and its model and receives a bare pointer.
				// Ownership stays in commands, which therefore has to live longer than the
				// controller.
				commands = std::make_unique<WatchingInterface>(c, m, refusing);
				return commands.get();
			});
			// Both pointers are borrowed and would dangle after a rebuild if they were not read
			// anew here.
			model = controller->GetModel();
			sim = model->GetSimulation();
		}

		Tool* ToolNamed(const std::string& identifier) const { return model->GetToolFromIdentifier(identifier); }

		// A one-pixel brush paints exactly the pixels a test names.
		void PixelBrush() { model->GetBrush()->SetRadius(0, 0); }

		ScratchClient client; // before the controller: the model reads and writes preferences
		// Declared before the controller because members are destroyed in reverse order. Even
		// without TearDown the controller would go first, then the interface, then the client.
		std::unique_ptr<WatchingInterface> commands;
		std::unique_ptr<WatchedController> controller;
		GameModel* model = nullptr;
		Simulation* sim = nullptr;
	};
}

// {==== Construction, client news, ticks ====

TEST_F(GameControllerTest, TheInterfaceHearsTheBrushAndTheThreeButtonToolsAtStart)
{
	EXPECT_EQ(commands->brushNotices, 1);
	// Shape 0 with a radius of 4 both ways is the starting brush. Tests that count pixels along a
	// line have to call PixelBrush first, or the strokes come out wider.
	EXPECT_EQ(commands->lastBrush, (std::vector<int>{ 0, 4, 4 }));
	EXPECT_EQ(commands->toolNotices, (std::vector<int>{ 0, 1, 2 }));
}

TEST_F(GameControllerTest, TheClientsUserReachesTheModelUntilTheControllerIsGone)
{
	Client::Ref().SetAuthUser(User(5, "someone"));
	EXPECT_EQ(model->GetUser().ID, 5);
	EXPECT_EQ(model->GetUser().Username, "someone");
	// Dropped by hand so that the next change of user happens with no controller alive. The reset
	// in TearDown then finds nothing left to do.
	controller.reset();
	// A listener left behind would be called here after its deletion.
	Client::Ref().SetAuthUser(User(0, ""));
}

TEST_F(GameControllerTest, ServerNotificationsOpenOnlyWebLinks)
{
	controller->NotifyNewNotification(nullptr, { "news", "https://example.org/news" });
	// The address is not a web one, yet the notice is still shown: the list below holds three
	// entries. The filter takes effect when the notice is clicked, not when it is added.
	controller->NotifyNewNotification(nullptr, { "odd", "file:///etc/passwd" });
	controller->NotifyUpdateAvailable(&Client::Ref());
	std::vector<Notification*> shown = model->GetNotifications();
	ASSERT_EQ(shown.size(), 3u);
	EXPECT_EQ(shown[0]->Message, "news");
	EXPECT_EQ(shown[2]->Message, "A new version is available - click here to update");
	// All three notices are clicked, and the single expected entry shows that neither the file
	// address nor the update notice reached the link opener.
	for (Notification* notification : shown)
		notification->Action();
	EXPECT_EQ(openedLinks, std::vector<std::string>{ "https://example.org/news" });
	// The middle entry goes and the other two keep their order. shown is a copy of the list, so it
	// still holds the old pointer, which is not followed again.
	controller->RemoveNotification(shown[1]);
	EXPECT_EQ(model->GetNotifications(), (std::vector<Notification*>{ shown[0], shown[2] }));
}

TEST_F(GameControllerTest, TicksReachTheInterfaceAndTheFirstMarksTheInstallPrompt)
{
	Client::Ref().SetPrefBool("InstallCheck", false); // a first run
	controller->Tick();
	controller->Tick();
	EXPECT_EQ(commands->ticks, 2);
	// The false default makes a key that was never stored fail the check as well as one still set
	// to false.
	EXPECT_TRUE(Client::Ref().GetPrefBool("InstallCheck", false));
}

// }====

// {==== Brush, grid and zoom ====

TEST_F(GameControllerTest, ResizeBrushStepsClampsAndTellsTheInterface)
{
	// In the logarithmic rows the step grows with the radius: 4 goes to 5, while 20 goes to 24.
	// Results stay within 0 and 200, so 198 + 5 ends at 200. With neither axis flag both radii
	// move, with one flag only that radius moves, and with both flags nothing changes and no
	// notice is sent.
	struct Case
	{
		int rx, ry, delta;
		bool logarithmic, xAxis, yAxis;
		int wantX, wantY;
		// A clamped resize still sends its notice: 0 stepped down stays 0 and 200 stepped up stays
		// 200, yet the interface hears of both.
		bool notice;
	} cases[] = {
		{ 4, 4, 1, true, false, false, 5, 5, true },
		{ 20, 20, 1, true, false, false, 24, 24, true },
		{ 0, 0, -1, false, false, false, 0, 0, true },
		{ 198, 198, 5, false, false, false, 200, 200, true },
		{ 200, 200, 1, true, false, false, 200, 200, true },
		{ 10, 10, 3, false, true, false, 13, 10, true },
		{ 10, 10, 3, false, false, true, 10, 13, true },
		{ 10, 12, 3, false, true, true, 10, 12, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.rx) + " by " + std::to_string(c.delta));
		Brush* brush = model->GetBrush();
		brush->SetRadius(c.rx, c.ry);
		// Clears the notice sent at construction and those of earlier rows, so the count below
		// belongs to this one call.
		commands->brushNotices = 0;
		controller->ResizeBrush(c.delta, c.logarithmic, c.xAxis, c.yAxis);
		EXPECT_EQ(brush->GetRadiusX(), c.wantX);
		EXPECT_EQ(brush->GetRadiusY(), c.wantY);
		EXPECT_EQ(commands->brushNotices, c.notice ? 1 : 0);
		// The row without a notice leaves lastBrush holding the previous row's values, so
		// comparing it there would test nothing.
		if (c.notice)
		{
			EXPECT_EQ(commands->lastBrush, (std::vector<int>{ model->GetBrushIndex(), c.wantX, c.wantY }));
		}
	}
}

TEST_F(GameControllerTest, ResizeZoomKeepsTheSizeInRangeAndFitsTheFactor)
{
	// The size stays within 5 and 64. The logarithmic step grows with it: 32 goes to 35, while 9
	// goes down by one to 8. The factor is 256 divided by the size, rounded down: 256 / 5 gives 51
	// and 256 / 35 gives 7, which keeps the window at no more than 256 pixels a side.
	struct Case
	{
		int size, delta;
		bool logarithmic;
		int wantSize, wantFactor;
	} cases[] = {
		{ 64, 1, false, 64, 4 },
		{ 5, -1, false, 5, 51 },
		{ 31, 1, false, 32, 8 },
		{ 32, 1, true, 35, 7 },
		{ 9, -1, true, 8, 32 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.size);
		model->SetZoomSize(c.size);
		controller->ResizeZoom(c.delta, c.logarithmic);
		EXPECT_EQ(model->GetZoomSize(), c.wantSize);
		EXPECT_EQ(model->GetZoomFactor(), c.wantFactor);
	}
}

TEST_F(GameControllerTest, ZoomPositionKeepsTheScopeOnTheFieldAndTheWindowAwayFromThePointer)
{
	// The scope is centred on the pointer, 16 pixels back for a size of 32, then held on the
	// field: (300, 10) gives (284, 0), and the far corner stops at 612 - 32 = 580 and 384 - 32 =
	// 352. The window is 32 * 8 = 256 wide, so on the right it starts at 612 - 256 = 356. It sits
	// there for a pointer at x 300 and moves to the left edge at x 306, the middle of the field.
	struct Case
	{
		ui::Point pointer, scope, window;
	} cases[] = {
		{ { 300, 10 }, { 284, 0 }, { 356, 0 } },
		{ { 306, 10 }, { 290, 0 }, { 0, 0 } },
		{ { 611, 383 }, { 580, 352 }, { 0, 0 } },
		{ { 100, 200 }, { 84, 184 }, { 356, 0 } },
	};
	model->SetZoomSize(32);
	model->SetZoomFactor(8);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
		controller->SetZoomPosition(c.pointer);
		EXPECT_EQ(model->GetZoomPosition(), c.scope);
		EXPECT_EQ(model->GetZoomWindowPosition(), c.window);
	}
}

TEST_F(GameControllerTest, WindowPointsMapIntoTheFieldAndThroughTheZoomWindow)
{
	// With the zoom off a point is only clamped, to 0 through 611 across and 0 through 383 down.
	EXPECT_EQ(controller->ToSimulationPoint(ui::Point(700, -5)), ui::Point(611, 0));
	EXPECT_EQ(controller->ToSimulationPoint(ui::Point(-3, 500)), ui::Point(0, 383));

	model->SetZoomSize(32);
	model->SetZoomFactor(8);
	controller->SetZoomPosition(ui::Point(300, 10)); // scope (284, 0), window (356, 0)
	controller->SetZoomEnabled(true);
	// Inside the window the offset is divided by the factor and added to the scope's corner. In
	// the first row the offset is 3 * 8 + 7 = 31 across, which rounds down to 3 and gives 287; the
	// 40 down gives 5.
	struct Case
	{
		ui::Point window, field;
	} cases[] = {
		{ { 356 + 3 * 8 + 7, 5 * 8 }, { 284 + 3, 5 } },
		{ { 356, 0 }, { 284, 0 } },
		{ { 700, 100 }, { 284 + (611 - 356) / 8, 100 / 8 } }, // clamped to x 611 first, still on the window
		{ { 700, 900 }, { 611, 383 } },                        // the window is 256 high: (611, 383) misses it
		{ { 10, 10 }, { 10, 10 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.window.x) + "," + std::to_string(c.window.y));
		EXPECT_EQ(controller->ToSimulationPoint(c.window), c.field);
	}
	// Rounds each coordinate down to a multiple of the 4-pixel cell, 13 to 12 and 7 to 4. It is a
	// static call and does not depend on the zoom set up above.
	EXPECT_EQ(GameController::SnapToCell(ui::Point(13, 7)), ui::Point(12, 4));

	// The scope in the field's far corner: the window's far edge maps to the last pixel, not past it.
	controller->SetZoomPosition(ui::Point(611, 383)); // scope (580, 352), window (0, 0)
	EXPECT_EQ(model->GetZoomPosition(), ui::Point(580, 352));
	// Pixel 256 lies one past the last magnified pixel but still counts as the window. 256 / 8 =
	// 32 gives 580 + 32 = 612 and 352 + 32 = 384, each one off the field, so the result has to be
	// clamped once more after the mapping.
	EXPECT_EQ(controller->ToSimulationPoint(ui::Point(256, 256)), ui::Point(611, 383));
	EXPECT_EQ(controller->ToSimulationPoint(ui::Point(255, 255)), ui::Point(580 + 31, 352 + 31));
}

TEST_F(GameControllerTest, GridSizeWrapsBothWays)
{
	Renderer* renderer = model->GetRenderer();
	// Sizes run from 0 to 9 and wrap at both ends. A direction of 0 steps down like a negative
	// one, as the last row shows with 3 going to 2.
	struct Case
	{
		int from, direction, to;
	} cases[] = { { 0, -1, 9 }, { 9, 1, 0 }, { 3, 1, 4 }, { 3, 0, 2 } };
	for (const Case& c : cases)
	{
		renderer->gridSize = c.from;
		controller->CycleGridSize(c.direction);
		EXPECT_EQ(renderer->gridSize, c.to) << c.from << " by " << c.direction;
	}
}

// }====

// {==== Switches and labels ====

TEST_F(GameControllerTest, AirAndGravityModesCycleWithTheirTips)
{
	sim->air->airMode = 0;
	// Listed in the order the steps reach them, so entry k names mode k + 1, and the last entry
	// names mode 0, reached by wrapping round.
	const char* airTips[] = { "Air: Pressure Off", "Air: Velocity Off", "Air: Off", "Air: No Update", "Air: On" };
	for (int k = 0; k < 5; k++)
	{
		controller->CycleAirMode();
		EXPECT_EQ(sim->air->airMode, (k + 1) % 5);
		EXPECT_EQ(model->GetInfoTip(), airTips[k]);
	}
	sim->gravityMode = 0;
	// Shifted by one like the air tips: mode 1 is off, mode 2 is radial and mode 0, reached last,
	// is vertical.
	const char* gravityTips[] = { "Gravity: Off", "Gravity: Radial", "Gravity: Vertical" };
	for (int k = 0; k < 3; k++)
	{
		controller->CycleGravityMode();
		EXPECT_EQ(sim->gravityMode, (k + 1) % 3);
		EXPECT_EQ(model->GetInfoTip(), gravityTips[k]);
	}
}

TEST_F(GameControllerTest, ResetAirClearsTheAirAndThePressureThatSolidsRemember)
{
	sim->air->pv[10][20] = 5.0f;
	sim->air->vx[50][100] = -3.0f;
	// The air is kept per cell, row first. With 4-pixel cells the field has 153 by 96 of them, so
	// this is the very last cell and shows that the clearing reaches the far corner.
	sim->air->vy[95][152] = 2.0f;
	struct Case
	{
		int type;
		bool forgets;
	} cases[] = { { PT_GLAS, true }, { PT_QRTZ, true }, { PT_TUNG, true }, { PT_METL, false } };
	std::vector<int> slots;
	for (const Case& c : cases)
	{
		// slots.size() doubles as the row number, placing the particles at x 40, 42, 44 and 46 so
		// that no two share a pixel.
		int i = sim->PartCreate(SLOT_FORCED, 40 + 2 * (int)slots.size(), 40, c.type);
		// A failed creation gives a negative index, which must not be used on parts in the lines
		// below.
		ASSERT_GE(i, 0);
		sim->parts[i].pavg[0] = 7.0f;
		sim->parts[i].pavg[1] = -7.0f;
		slots.push_back(i);
	}
	controller->ResetAir();
	EXPECT_EQ(sim->air->pv[10][20], 0.0f);
	EXPECT_EQ(sim->air->vx[50][100], 0.0f);
	EXPECT_EQ(sim->air->vy[95][152], 0.0f);
	for (size_t k = 0; k < slots.size(); k++)
	{
		SCOPED_TRACE(cases[k].type);
		const Particle& part = sim->parts[slots[k]];
		// Metal is the control row: its two values must survive, which shows that the reset picks
		// its elements and does not wipe every particle.
		EXPECT_EQ(part.pavg[0], cases[k].forgets ? 0.0f : 7.0f);
		EXPECT_EQ(part.pavg[1], cases[k].forgets ? 0.0f : -7.0f);
	}
}

TEST_F(GameControllerTest, ResetSparkRestoresTheSparkedElementOrRemovesTheSpark)
{
	// Looks up an element that is switched off instead of naming one, so the test keeps working
	// when the set of elements changes. The search starts at 1, which leaves 0 free to mean that
	// none was found.
	int disabled = 0;
	for (int t = 1; t < PT_NUM && !disabled; t++)
		if (!sim->elements[t].Enabled)
			disabled = t;
	ASSERT_NE(disabled, 0);
	// A spark keeps the element it came from in ctype. Only the first row names one that can be
	// restored; the others hold 0, a number too large, a negative one and a switched-off element,
	// and those sparks must vanish.
	struct Case
	{
		int ctype;
		int wantType; // 0: removed
	} cases[] = { { PT_METL, PT_METL }, { 0, 0 }, { 300, 0 }, { -4, 0 }, { disabled, 0 } };
	std::vector<int> slots;
	for (const Case& c : cases)
	{
		const int x = 60 + 3 * (int)slots.size();
		int i = sim->PartCreate(SLOT_FORCED, x, 60, PT_METL);
		ASSERT_GE(i, 0);
		sim->PartChangeType(i, x, 60, PT_SPRK);
		// Written after the change of type, so that whatever the change itself leaves in ctype and
		// life is replaced by the row's values.
		sim->parts[i].ctype = c.ctype;
		// Starts above zero, so the later check that life is 0 proves that the restored metal was
		// reset.
		sim->parts[i].life = 4;
		slots.push_back(i);
	}
	controller->ResetSpark();
	for (size_t k = 0; k < slots.size(); k++)
	{
		SCOPED_TRACE(cases[k].ctype);
		const Particle& part = sim->parts[slots[k]];
		EXPECT_EQ(part.type, cases[k].wantType);
		EXPECT_EQ(MapType(*sim, 60 + 3 * (int)k, 60), cases[k].wantType);
		if (cases[k].wantType)
		{
			EXPECT_EQ(part.life, 0);
		}
	}
	EXPECT_EQ(sim->CheckMaps(), "");
}

TEST_F(GameControllerTest, LabelsNameElementsLifeTypesAndWalls)
{
	// For LIFE the ctype picks the rule's name, as with 3. A ctype of 24 names no rule, so the
	// label falls back to the element's own name. The numbers 300 and -1 check both ends of the
	// element range.
	struct Case
	{
		int type, ctype;
		std::string want;
	} cases[] = {
		{ PT_LIFE, 3, sim->lifeTypes[3].name },
		{ PT_LIFE, 24, sim->elements[PT_LIFE].Name },
		{ PT_DUST, 0, "DUST" },
		{ 300, 0, "" },
		{ -1, 0, "" },
	};
	for (const Case& c : cases)
		EXPECT_EQ(controller->ElementLabel(c.type, c.ctype), c.want) << c.type << "/" << c.ctype;
	EXPECT_EQ(controller->WallLabel(1), sim->wallTypes[1].name);
	EXPECT_EQ(controller->WallLabel(16), "");
}

TEST_F(GameControllerTest, ARenderPresetSetsItsModesAndNamesItself)
{
	Renderer* renderer = model->GetRenderer();
	// A copy, taken before loading, so the checks compare against the preset as it stood. at()
	// throws on a bad index where [] would read past the end.
	const RenderPreset preset = renderer->renderModePresets.at(3);
	controller->LoadRenderPreset(3);
	EXPECT_EQ(model->GetInfoTip(), preset.Name);
	EXPECT_EQ(renderer->GetRenderModes(), preset.RenderModes);
	EXPECT_EQ(renderer->GetDisplayModes(), preset.DisplayModes);
	EXPECT_EQ(renderer->GetColourMode(), preset.ColourMode);
	// Loading preset 11 must leave the tip of preset 3 standing.
	controller->LoadRenderPreset(11);
	EXPECT_EQ(model->GetInfoTip(), preset.Name);
}

// }====

// {==== Keys ====

TEST_F(GameControllerTest, FigureKeysSetAndClearTheCommandBits)
{
	// Each direction is one bit: 1 and 2 for the sideways pair, 4 and 8 for the other two.
	// Releasing a sideways key clears both sideways bits, so 15 becomes 12, and saves the old
	// value 15 in pcomm. Releasing one of the others clears its own bit, 15 to 11 or 15 to 7, and
	// leaves pcomm alone.
	struct Case
	{
		int key;
		bool press;
		unsigned char before;
		bool second; // which figure the key steers
		unsigned char want, wantPrevious;
	} cases[] = {
		{ 275, true, 0, false, 2, 0 },
		{ 276, true, 0, false, 1, 0 },
		{ 273, true, 0, false, 4, 0 },
		{ 274, true, 0, false, 8, 0 },
		{ 'a', true, 0, true, 1, 0 },
		{ 's', true, 0, true, 8, 0 },
		{ 275, false, 15, false, 12, 15 },
		{ 273, false, 15, false, 11, 0 },
		{ 274, false, 15, false, 7, 0 },
		{ 'd', false, 15, true, 12, 15 },
		{ 'w', false, 15, true, 11, 0 },
	};
	sim->elementCount[PT_STKM2] = 1; // the letters only steer
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.key) + (c.press ? " down" : " up"));
		// Both figures start blank in each row, so that bits from an earlier key cannot hide a
		// missing change or pass for a wrong one.
		sim->player = Stickman();
		sim->player2 = Stickman();
		Stickman& steered = c.second ? sim->player2 : sim->player;
		Stickman& other = c.second ? sim->player : sim->player2;
		steered.comm = c.before;
		bool passed = c.press ? controller->KeyPress(c.key, c.key, false, false, false)
		                      : controller->KeyRelease(c.key, c.key, false, false, false);
		EXPECT_TRUE(passed);
		EXPECT_EQ(steered.comm, c.want);
		EXPECT_EQ(steered.pcomm, c.wantPrevious);
		// The figure that is not steered must stay at 0, which catches a key that reaches both.
		EXPECT_EQ(other.comm, 0);
	}
}

TEST_F(GameControllerTest, LetterShortcutsGiveWayToTheSecondFigureUnlessCtrlIsHeld)
{
	// The letter sets the second figure's bit in every row, whether or not that figure exists.
	// Only the shortcut depends on the other two flags: it is held back when the figure is there
	// and ctrl is not pressed.
	struct Case
	{
		bool secondFigure, ctrl;
		int key;
		bool shortcut;
		unsigned char figureBits;
	} cases[] = {
		{ false, false, 'w', true, 4 },
		{ true, false, 'w', false, 4 },
		{ true, true, 'w', true, 4 },
		{ false, false, 'd', true, 2 },
		{ true, false, 'd', false, 2 },
		{ true, true, 'd', true, 2 },
		{ false, false, 's', true, 8 },
		{ true, false, 's', false, 8 },
		{ true, true, 's', true, 8 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(1, (char)c.key) + (c.secondFigure ? " figure" : "") + (c.ctrl ? " ctrl" : ""));
		// The s rows leave the view selecting, and a selecting view blocks the shortcuts of later
		// rows, so each row gets its own controller. The view has to be fetched after this call.
		Make(false);
		GameView* view = controller->GetView();
		sim->elementCount[PT_STKM2] = c.secondFigure ? 1 : 0;
		sim->gravityMode = 0;
		// The debug display is toggled, so the check needs the value from before the key rather
		// than a fixed one.
		const bool debugBefore = view->GetDebugHUD();
		EXPECT_TRUE(controller->KeyPress(c.key, c.key, false, c.ctrl, false));
		EXPECT_EQ(sim->player2.comm, c.figureBits);
		// && binds tighter than ?:, so this reads as: 1 if the key is w and the shortcut fires,
		// otherwise 0. One step from mode 0 gives 1.
		EXPECT_EQ(sim->gravityMode, c.key == 'w' && c.shortcut ? 1 : 0);
		EXPECT_EQ(view->GetDebugHUD(), c.key == 'd' && c.shortcut ? !debugBefore : debugBefore);
		EXPECT_EQ(view->IsSelecting(), c.key == 's' && c.shortcut);
	}
}

TEST_F(GameControllerTest, NoShortcutWhileTheViewSelects)
{
	// There is no second figure here, so s acts as the shortcut that starts a selection. The
	// assertion that follows makes sure the w below really meets a selecting view.
	controller->KeyPress('s', 's', false, false, false);
	ASSERT_TRUE(controller->GetView()->IsSelecting());
	sim->gravityMode = 0;
	controller->KeyPress('w', 'w', false, false, false);
	EXPECT_EQ(sim->gravityMode, 0);
}

TEST_F(GameControllerTest, KeysTheInterfaceRefusesChangeNothing)
{
	Make(true);
	sim->gravityMode = 0;
	// Ctrl is held for all four keys, so the letters would fire their shortcuts if the refusal
	// were ignored. The number 275 covers the first figure and the letters cover the second.
	for (int key : { 275, int('w'), int('d'), int('s') })
	{
		SCOPED_TRACE(key);
		EXPECT_FALSE(controller->KeyPress(key, key, false, true, false));
		EXPECT_EQ(sim->player.comm, 0);
		EXPECT_EQ(sim->player2.comm, 0);
	}
	EXPECT_EQ(sim->gravityMode, 0);
	EXPECT_FALSE(controller->GetView()->IsSelecting());
	sim->player.comm = 15;
	EXPECT_FALSE(controller->KeyRelease(275, 0, false, false, false));
	// Without the refusal this release would clear both sideways bits and leave 12.
	EXPECT_EQ(sim->player.comm, 15);
}

// }====

// {==== Link signs ====

TEST_F(GameControllerTest, ButtonReleaseOverALinkSignFollowsIt)
{
	const std::string thread77 = "https://" + Client::Ref().Config().serviceHost + "/Discussions/Thread/View.html?Thread=77";
	EXPECT_EQ(GameController::ThreadAddress(77), thread77);
	// Positions against the sign's box: its middle, its far corner, which still counts as a hit,
	// and one pixel beyond its right edge, which does not.
	enum Where { Middle, FarCorner, JustOutside };
	// A c link asks for a save preview and a t link opens a thread address. A number with a letter
	// in it, one too long to fit, a missing one and zero all lead nowhere. With the sign tool on
	// the left button a release of button 1 does not follow the link, while button 3 still does.
	struct Case
	{
		const char* text;
		bool signToolLeft;
		unsigned button;
		Where where;
		std::vector<int> previews;
		std::vector<std::string> links;
	} cases[] = {
		{ "{c:1234|x}", false, 1, Middle, { 1234 }, {} },
		{ "{c:1234|a longer label}", false, 1, FarCorner, { 1234 }, {} },
		{ "{t:77|x}", false, 1, Middle, {}, { thread77 } },
		{ "{c:1234|x}", false, 1, JustOutside, {}, {} },
		{ "{c:12a4|x}", false, 1, Middle, {}, {} },
		{ "{c:123456789012345678901234567890|x}", false, 1, Middle, {}, {} },
		{ "{c:|x}", false, 1, Middle, {}, {} },
		{ "{c:0|x}", false, 1, Middle, {}, {} },
		{ "plain text", false, 1, Middle, {}, {} },
		{ "{c:1234|x}", true, 1, Middle, {}, {} },
		{ "{c:1234|x}", true, 3, Middle, { 1234 }, {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.text) + (c.signToolLeft ? " sign tool" : "") + " button " + std::to_string(c.button));
		controller->previews.clear();
		openedLinks.clear();
		sim->signs.clear();
		sim->signs.emplace_back(c.text, 200, 150, Sign::Left);
		model->SetActiveTool(0, ToolNamed(c.signToolLeft ? "DEFAULT_UI_SIGN" : "DEFAULT_PT_DUST"));
		int x, y, w, h;
		const Sign& sign = sim->signs[0];
		// The box is measured from the displayed text, not the raw link text, so its width changes
		// with the label. The points are therefore computed for each row rather than fixed.
		sign.GetBounds(sign.GetDisplayText(sim), &x, &y, &w, &h);
		ui::Point at(x + w / 2, y + h / 2);
		if (c.where == FarCorner)
			at = ui::Point(x + w, y + h);
		else if (c.where == JustOutside)
			at = ui::Point(x + w + 1, y + h / 2);
		// The result is true whether or not a link was followed: it reports that the interface let
		// the release through.
		EXPECT_TRUE(controller->MouseUp(at.x, at.y, c.button));
		EXPECT_EQ(controller->previews, c.previews);
		EXPECT_EQ(openedLinks, c.links);
	}
}

TEST_F(GameControllerTest, AReleaseTheInterfaceRefusesFollowsNoLink)
{
	Make(true);
	sim->signs.emplace_back("{c:1234|x}", 200, 150, Sign::Left);
	int x, y, w, h;
	sim->signs[0].GetBounds(sim->signs[0].GetDisplayText(sim), &x, &y, &w, &h);
	// The point is the middle of the sign, where the same text is followed when nothing refuses,
	// so only the refusal can explain the empty list.
	EXPECT_FALSE(controller->MouseUp(x + w / 2, y + h / 2, 1));
	EXPECT_TRUE(controller->previews.empty());
}

// }====

// {==== Painting ====

TEST_F(GameControllerTest, QueuedPointsPaintADabOrAConnectedLine)
{
	PixelBrush();
	// The queue is taken by reference and emptied, which is why each call here gets its own named
	// deque.
	std::deque<ui::Point> one{ ui::Point(10, 10) };
	controller->PaintQueuedPoints(0, one);
	EXPECT_TRUE(one.empty());
	EXPECT_EQ(World(*sim).At(10, 10), PT_DUST);
	EXPECT_EQ(World(*sim).Count(PT_DUST), 1);

	std::deque<ui::Point> path{ ui::Point(100, 50), ui::Point(110, 50), ui::Point(110, 60) };
	controller->PaintQueuedPoints(0, path);
	EXPECT_TRUE(path.empty());
	const World world(*sim);
	for (int k = 0; k <= 10; k++)
	{
		EXPECT_EQ(world.At(100 + k, 50), PT_DUST) << "row pixel " << k;
		EXPECT_EQ(world.At(110, 50 + k), PT_DUST) << "column pixel " << k;
	}
	// The row and the column have 11 pixels each and share the corner (110, 50), so they add 21 to
	// the single dab.
	EXPECT_EQ(world.Count(PT_DUST), 1 + 21);

	// Without a tool the queue is dropped unpainted.
	model->SetActiveTool(0, nullptr);
	std::deque<ui::Point> dropped{ ui::Point(200, 200), ui::Point(210, 200) };
	controller->PaintQueuedPoints(0, dropped);
	EXPECT_TRUE(dropped.empty());
	EXPECT_EQ(World(*sim).Count(PT_DUST), 22);
}

TEST_F(GameControllerTest, LinesBoxesAndFillsUseTheSelectionsToolAndStrength)
{
	PixelBrush();
	controller->SetToolStrength(0.5f);
	controller->DrawLine(0, ui::Point(30, 30), ui::Point(40, 30));
	// Both ends are painted: x 30 through 40 makes 11 pixels.
	EXPECT_EQ(World(*sim).Count(PT_DUST), 11);
	EXPECT_EQ(model->GetActiveTool(0)->strength, 0.5f);

	// The corners are given far one first, so the call has to sort them. The box is 5 by 3 pixels,
	// 15 in all, and does not touch the line drawn before.
	controller->DrawRect(0, ui::Point(104, 102), ui::Point(100, 100));
	const World boxed(*sim);
	for (int y = 100; y <= 102; y++)
		for (int x = 100; x <= 104; x++)
			EXPECT_EQ(boxed.At(x, y), PT_DUST) << x << "," << y;
	EXPECT_EQ(boxed.Count(PT_DUST), 11 + 15);

	// The right button's NONE tool floods the box away and becomes the last tool.
	controller->DrawFill(1, ui::Point(102, 101));
	// The flood stops at the edge of the box. The 11 pixels left are the separate line, which is
	// not connected to it.
	EXPECT_EQ(World(*sim).Count(PT_DUST), 11);
	EXPECT_EQ(model->GetLastTool(), model->GetActiveTool(1));

	// A click is the tool's own business: the last tool stays.
	controller->ClickTool(0, ui::Point(300, 300));
	EXPECT_EQ(model->GetLastTool(), model->GetActiveTool(1));
}

TEST_F(GameControllerTest, TheGravityWallOnAnyButtonShowsTheGravityZones)
{
	// Found by its place in the first menu, so a change to the order of that menu's tools has to
	// be followed here.
	Tool* gravityWall = model->GetMenuList()[0]->GetToolList()[14];
	Renderer* renderer = model->GetRenderer();
	controller->SetActiveTool(1, gravityWall);
	EXPECT_TRUE(renderer->gravityZonesEnabled);
	EXPECT_EQ(model->GetLastTool(), gravityWall);
	controller->SetActiveTool(0, ToolNamed("DEFAULT_PT_WATR"));
	// Changing the left button must not switch the zones off, because button 1 still holds the
	// wall. They go only when that button gets another tool.
	EXPECT_TRUE(renderer->gravityZonesEnabled);
	controller->SetActiveTool(1, ToolNamed("DEFAULT_PT_NONE"));
	EXPECT_FALSE(renderer->gravityZonesEnabled);

	// Selection 3 is not a mouse button tool like the first three: its element goes to the
	// simulation's replace mode.
	controller->SetActiveTool(3, ToolNamed("DEFAULT_PT_WATR"));
	EXPECT_EQ(sim->replaceModeSelected, PT_WATR);
	// While decorating the middle button's choice goes to the left button.
	controller->SetActiveMenu(GameModel::MenuDecoration);
	EXPECT_TRUE(model->GetColourSelectorVisibility());
	Tool* clear = ToolNamed("DEFAULT_DECOR_CLR");
	controller->SetActiveTool(2, clear);
	EXPECT_EQ(model->GetActiveTool(0), clear);
}

// }====

// {==== Per frame ====

TEST_F(GameControllerTest, UpdateChoosesTheFiguresElementFromTheRightTool)
{
	Tool* lifeTool = model->GetMenuList()[GameModel::MenuLife]->GetToolList()[0];
	// Water and sand can be carried and metal cannot, but photons, neutrons and lightning are
	// accepted too. Walls, life rules and an empty button fall back to dust.
	struct Case
	{
		const char* name;
		Tool* tool;
		int want;
	} cases[] = {
		{ "water", ToolNamed("DEFAULT_PT_WATR"), PT_WATR },
		{ "sand", ToolNamed("DEFAULT_PT_SAND"), PT_SAND },
		{ "metal", ToolNamed("DEFAULT_PT_METL"), PT_DUST },
		{ "photons", ToolNamed("DEFAULT_PT_PHOT"), PT_PHOT },
		{ "neutrons", ToolNamed("DEFAULT_PT_NEUT"), PT_NEUT },
		{ "lightning", ToolNamed("DEFAULT_PT_LIGH"), PT_LIGH },
		{ "a wall", ToolNamed("DEFAULT_WL_1"), PT_DUST },
		{ "a life rule", lifeTool, PT_DUST },
		{ "nothing", nullptr, PT_DUST },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		model->SetActiveTool(1, c.tool);
		// Neither figure may keep -1, so a row passes only if Update wrote both values itself.
		sim->player.elem = sim->player2.elem = -1;
		controller->Update();
		EXPECT_EQ(sim->player.elem, c.want);
		EXPECT_EQ(sim->player2.elem, c.want);
	}
	// A figure on the field keeps what it holds.
	model->SetActiveTool(1, ToolNamed("DEFAULT_PT_WATR"));
	// Marks the first figure as present on the field. The second is left unmarked, so the same
	// Update call must skip one and give water to the other.
	sim->player.spwn = 1;
	sim->player.elem = PT_SAND;
	controller->Update();
	EXPECT_EQ(sim->player.elem, PT_SAND);
	EXPECT_EQ(sim->player2.elem, PT_WATR);
}

TEST_F(GameControllerTest, UpdateAtTheWindowsFarCornerReadsInsideTheField)
{
	// Mouse events go through the window stack, so the view has to be on it before the move or its
	// position would not change.
	wm().PushWindow(controller->GetView());
	wm().MouseMoved(628, 423);
	controller->Update();
	EXPECT_EQ(controller->GetView()->GetMousePosition(), ui::Point(628, 423));
	// The view keeps the true pointer while the renderer gets the clamped one. Handing (628, 423)
	// on unchanged would point past the field's last pixel (611, 383).
	EXPECT_EQ(model->GetRenderer()->mouseX, 611);
	EXPECT_EQ(model->GetRenderer()->mouseY, 383);
}

TEST_F(GameControllerTest, UpdateOffTheFieldSamplesNothingButKeepsTheCount)
{
	wm().PushWindow(controller->GetView());
	// Placed exactly where the pointer at x 620 would be clamped to. Without it an empty sample
	// would prove nothing, as the pixel would be empty anyway.
	sim->PartCreate(SLOT_FORCED, 611, 100, PT_DMND);
	sim->NUM_PARTS = 7; // as the last frame counted
	wm().MouseMoved(620, 100);
	controller->Update();
	const CellSample sample = GameViewTestAccess::Sample(*controller->GetView());
	EXPECT_FALSE(sample.isMouseInSim);
	EXPECT_EQ(sample.PositionX, 620);
	EXPECT_EQ(sample.PositionY, 100);
	EXPECT_EQ(sample.particle.type, 0) << "the clamped pixel is not read";
	EXPECT_EQ(sample.NumParts, 7);
}

// }====

// {==== Undo, clipboard, stamps, placing ====

TEST_F(GameControllerTest, UndoGoesBackToTheStartOfTheLastStrokeEveryTime)
{
	PixelBrush();
	// Nothing has been drawn and no snapshot is pushed by the test, so the first undo has to rely
	// on one taken when the view was set up.
	const World atStart(*sim);
	controller->DrawRect(0, ui::Point(10, 10), ui::Point(20, 20));
	controller->PopUndoState();
	EXPECT_EQ(World(*sim), atStart) << "the view's first snapshot is the state at start";

	controller->PushUndoState();
	controller->DrawRect(0, ui::Point(10, 10), ui::Point(20, 20));
	const World afterFirst(*sim);
	controller->PushUndoState();
	controller->DrawRect(0, ui::Point(100, 10), ui::Point(120, 20));
	// Makes sure the second stroke changed something; otherwise the undo checks below would pass
	// without any undo.
	ASSERT_NE(World(*sim), afterFirst);
	controller->PopUndoState();
	EXPECT_EQ(World(*sim), afterFirst);
	// The second undo does not step back to the first stroke's snapshot but restores the same
	// state again.
	controller->PopUndoState();
	EXPECT_EQ(World(*sim), afterFirst);
}

// The erase button's change of save leaves a snapshot of the emptied field, which an undo
// used to bring back instead of the work.
TEST_F(GameControllerTest, UndoAfterErasingEverythingBringsTheWorkBack)
{
	PixelBrush();
	controller->DrawRect(0, ui::Point(10, 10), ui::Point(20, 20));
	// World does not cover signs, so this one shows whether the undo restores them as well.
	sim->signs.push_back(Sign("kept", 50, 60, 1));
	const World drawn(*sim);
	controller->EraseAll();
	ASSERT_EQ(World(*sim).Count(PT_DUST), 0);
	ASSERT_TRUE(sim->signs.empty());
	// The test pushes no snapshot itself, so this one step was left by the erasing, and it must
	// hold the drawn field rather than the empty one.
	EXPECT_EQ(model->GetUndoHistorySize(), 1u);
	// The start-up session check may change the user in between; the world stays the same,
	// and so does its undo step.
	User user(5, "ann");
	model->SetUser(user);
	controller->PopUndoState();
	EXPECT_EQ(World(*sim), drawn);
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, "kept");
	controller->PopUndoState();
	EXPECT_EQ(World(*sim), drawn) << "undoing again gives the same state again";
}

TEST_F(GameControllerTest, CutEmptiesTheWholeRectangleAndTheClipboardPlacesItBack)
{
	controller->DrawRect(0, ui::Point(8, 8), ui::Point(23, 23));
	const World before(*sim);
	// The area runs from 10 to 19 and deliberately misses the 4-pixel cell borders, so that the
	// exact rectangle and the whole cells around it can be told apart.
	controller->CopyRegion(ui::Point(10, 10), ui::Point(19, 19));
	ASSERT_NE(model->GetClipboard(), nullptr);
	EXPECT_EQ(World(*sim), before);

	// The corners are given in reverse, so the cut has to order them first.
	controller->CutRegion(ui::Point(19, 19), ui::Point(10, 10));
	ASSERT_NE(model->GetClipboard(), nullptr);
	const World cut(*sim);
	for (int y = 8; y <= 23; y++)
		for (int x = 8; x <= 23; x++)
		{
			// The cut removes exactly the 10 by 10 pixels asked for. The rest of the touched
			// cells, such as pixels 8 and 9, must stay.
			const bool inside = x >= 10 && x <= 19 && y >= 10 && y <= 19;
			EXPECT_EQ(cut.At(x, y), inside ? 0 : PT_DUST) << x << "," << y;
		}

	// The clipboard's box is whole cells (pixels 8-19), holding what lay in 10-19.
	controller->LoadClipboard();
	GameSave* placing = model->GetPlaceSave();
	ASSERT_NE(placing, nullptr);
	EXPECT_FALSE(placing->Collapsed());
	EXPECT_EQ(placing->cellsWide, 3);
	EXPECT_EQ(placing->cellsHigh, 3);
	// Pixel (8, 8) of the saved box lands on (200, 100), so the dust that began at (10, 10) begins
	// at (202, 102). The two rows and columns before it stay empty.
	controller->PlaceSave(ui::Point(200, 100));
	EXPECT_EQ(model->GetPlaceSave(), placing) << "the save being placed stays held";
	const World placed(*sim);
	for (int y = 100; y < 112; y++)
		for (int x = 200; x < 212; x++)
			EXPECT_EQ(placed.At(x, y), x >= 202 && y >= 102 ? PT_DUST : 0) << x << "," << y;
	EXPECT_EQ(placed.Count(PT_DUST), cut.Count(PT_DUST) + 100);
}

TEST_F(GameControllerTest, UndoAfterPlacingTakesThePasteAway)
{
	controller->DrawRect(0, ui::Point(8, 8), ui::Point(23, 23));
	controller->CopyRegion(ui::Point(8, 8), ui::Point(23, 23));
	controller->LoadClipboard();
	// No snapshot is pushed in this test, so the undo below works only if placing the save takes
	// its own snapshot first.
	const World beforePlacing(*sim);
	controller->PlaceSave(ui::Point(300, 200));
	ASSERT_EQ(World(*sim).At(300, 200), PT_DUST);
	controller->PopUndoState();
	EXPECT_EQ(World(*sim), beforePlacing);
}

TEST_F(GameControllerTest, PlacingPausesWhenTheSaveOrTheWorldWasPaused)
{
	controller->DrawRect(0, ui::Point(8, 8), ui::Point(23, 23));
	controller->CopyRegion(ui::Point(8, 8), ui::Point(23, 23));
	struct Case
	{
		bool savePaused, worldPaused, want;
	} cases[] = { { true, false, true }, { false, true, true }, { false, false, false }, { true, true, true } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.savePaused) + std::to_string(c.worldPaused));
		// Loaded anew for each row, because the row then overwrites the pause flag on the save
		// being placed.
		controller->LoadClipboard();
		model->GetPlaceSave()->paused = c.savePaused;
		controller->SetPaused(c.worldPaused);
		controller->PlaceSave(ui::Point(100, 100));
		EXPECT_EQ(model->GetPaused(), c.want);
	}
	// A copy takes the world's pause state.
	controller->SetPaused(true);
	controller->CopyRegion(ui::Point(8, 8), ui::Point(23, 23));
	EXPECT_TRUE(model->GetClipboard()->paused);
}

TEST_F(GameControllerTest, TurningWorksOnThePlaceSaveAndTheClipboardStaysUnturned)
{
	controller->DrawRect(0, ui::Point(8, 8), ui::Point(15, 11)); // two cells wide, one high
	controller->CopyRegion(ui::Point(8, 8), ui::Point(15, 11));
	controller->LoadClipboard();
	GameSave* placing = model->GetPlaceSave();
	ASSERT_EQ(placing->cellsWide, 2);
	ASSERT_EQ(placing->cellsHigh, 1);
	// The four numbers form a matrix for a quarter turn, which swaps the sides: two cells by one
	// becomes one by two. The save is changed in place, so the pointer taken earlier stays the one
	// being placed.
	controller->TransformPlaceSave(0, 1, -1, 0);
	EXPECT_EQ(model->GetPlaceSave(), placing);
	EXPECT_EQ(placing->cellsWide, 1);
	EXPECT_EQ(placing->cellsHigh, 2);
	controller->TranslatePlaceSave(ui::Point(1, 0));
	EXPECT_EQ(model->GetPlaceSave(), placing);

	// Loading again gives the unturned two by one shape, which shows that the turn worked on a
	// separate save and not on the clipboard's. placing is not used after this point, as the held
	// save may have been replaced.
	controller->LoadClipboard();
	EXPECT_EQ(model->GetPlaceSave()->cellsWide, 2);
	EXPECT_EQ(model->GetPlaceSave()->cellsHigh, 1);
}

TEST_F(GameControllerTest, StampsAreStoredAndPlacedBack)
{
	controller->DrawRect(0, ui::Point(8, 8), ui::Point(15, 15));
	const std::string id = controller->CreateStamp(ui::Point(8, 8), ui::Point(15, 15));
	ASSERT_FALSE(id.empty());
	EXPECT_EQ(Client::Ref().GetStamps(0, 1), std::vector<std::string>{ id });
	EXPECT_TRUE(Client::FileExists(client.folder.File("stamps/" + id + ".stm")));
	// The view is not pushed in this test, so any window on the stack here would be the error
	// message.
	EXPECT_EQ(wm().GetWindow(), nullptr) << "no error shown";

	// Takes no id: it loads the stamp that was just stored, the only one in this scratch folder.
	controller->LoadStamp();
	ASSERT_NE(model->GetPlaceSave(), nullptr);
	controller->PlaceSave(ui::Point(400, 300));
	const World placed(*sim);
	for (int y = 300; y < 308; y++)
		for (int x = 400; x < 408; x++)
			EXPECT_EQ(placed.At(x, y), PT_DUST) << x << "," << y;
}

TEST_F(GameControllerTest, AStampThatCannotBeWrittenShowsAnError)
{
	// A plain file already has the folder's name, so the folder cannot be made and the write fails
	// on any file system.
	WriteBytes(client.folder.File("stamps"), "a file where the stamp folder should be");
	controller->DrawRect(0, ui::Point(8, 8), ui::Point(15, 15));
	EXPECT_EQ(controller->CreateStamp(ui::Point(8, 8), ui::Point(15, 15)), "");
	// dynamic_cast gives null both for an empty stack and for a window of another kind, so this
	// one check covers the window being there and its type.
	EXPECT_NE(dynamic_cast<ErrorMessage*>(wm().GetWindow()), nullptr);
	EXPECT_EQ(Client::Ref().GetStampsCount(), 0);
}

// }====
