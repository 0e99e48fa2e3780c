// The game screen's input, driven as the frame loop drives it: a controller with a plain command
// interface over an in-memory raster, its view on the window manager, and pointer, wheel and
// key events (SDL 1.2 key symbols and modifier bits) followed by ticks. Each test looks at what
// the user would notice: particles in the world, the active tools, the brush, the zoom, the
// model's switches and the view's modes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameModelSupport.h"
#include "GameScreenSupport.h"
#include "game/GameController.h"
#include "game/GameView.h"
#include "renderer/Renderer.h"
#include "save/SaveFile.h"
#include "game/CommandInterface.h"
#include "simulation/Air.h"
#include "simulation/Brush.h"
#include "simulation/Gravity.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"

using ui::Point;

namespace
{
	// Key symbols used below (letters are their lower-case codes).
	constexpr int KeyTab = ui::KeyTab, KeySpace = ui::KeySpace, KeyInsert = ui::KeyInsert, KeyF1 = ui::KeyF1;
	// These printable keys use their ASCII codes: '=' is 61, '[' is 91 and ']' is 93. All three
	// are below 128, so Character() hands the same number on as the typed character.
	constexpr int KeyEquals = 61, KeyLeftBracket = 91, KeyRightBracket = 93;
	constexpr int KeyShift = ui::KeyLeftShift, KeyCtrl = ui::KeyLeftCtrl, KeyAlt = ui::KeyLeftAlt;
	// Just the left-hand modifier bits are used, matching the left-hand keys above.
	// ModifiersDown() and ModifiersUp() pair each bit with its key, so a new modifier has to be
	// added to both of their lists.
	constexpr unsigned Shift = ui::ModLeftShift, Ctrl = ui::ModLeftCtrl, Alt = ui::ModLeftAlt;

	// Lets every event through, or none while closed, as a script hook that consumes them.
	class GateInterface : public CommandInterface
	{
	public:
		using CommandInterface::CommandInterface;
		// The result says whether the event may go on to the view: true lets it through, false
		// swallows it. The six handlers share one flag, so a test closes or opens the whole gate
		// at once.
		bool OnMouseMove(int, int, int, int) override { return open; }
		bool OnMouseDown(int, int, int) override { return open; }
		bool OnMouseUp(int, int, int) override { return open; }
		bool OnMouseWheel(int, int, int) override { return open; }
		bool OnKeyPress(int, int, bool, bool, bool) override { return open; }
		bool OnKeyRelease(int, int, bool, bool, bool) override { return open; }
		bool open = true;
	};

	// Box around the particles that Find() matched, with inclusive edges. It starts inverted (left
	// and top at the far end, right and bottom at -1), so the first particle sets all four edges.
	// With no match the width comes out as -XRES, so check count before trusting the edges.
	struct Bounds
	{
		int count = 0;
		int left = XRES, top = YRES, right = -1, bottom = -1;
		// Both edges belong to the box, hence the + 1: columns 100 to 119 are 20 wide.
		int Width() const { return right - left + 1; }
		int Height() const { return bottom - top + 1; }
	};
}

// Fixture that builds a whole game screen per test and drives it from outside. Events and ticks go
// to the window manager, which passes them to the window on top, while results are read straight
// from the model, view and simulation. The world starts paused; a test that needs movement
// unpauses it. The order is MakeController(), events, then CloseController(), and Restart() runs
// that cycle again within one test.
class GameViewInputTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The window manager gets the raster before a controller exists, because MakeController()
		// pushes the view on it at once.
		StartGameScreenWindowManager(raster.get());
		MakeController();
	}

	void TearDown() override
	{
		// The controller and its view go first, while the graphics are still attached; then the
		// window manager lets go of the raster, which dies with the fixture.
		CloseController();
		wm().SetGraphics(nullptr);
	}

	void MakeController()
	{
		// The window manager is shared by all tests, so the pointer is put back to the origin
		// before the new view is built. Otherwise a test would start from wherever the last one
		// left it.
		wm().SetMousePosition(Point(0, 0));
		// The controller asks this callback for its command interface. The lambda keeps the raw
		// pointer as well, so tests can close the gate and CloseController() can delete it.
		controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
			gate = new GateInterface(c, m);
			return gate;
		});
		// These three are borrowed from the controller. They dangle once it is reset, until the
		// next MakeController() sets them again, so don't keep copies of them across a Restart().
		view = controller->GetView();
		model = controller->GetModel();
		sim = model->GetSimulation();
		wm().PushWindow(view);
		// A still world, so what a stroke paints stays where it was painted.
		model->SetPaused(true);
	}

	// Takes the screen down from the top of the stack. Prompts that a test opened, such as the
	// quit prompt, lie above the view and are popped and deleted here; the view itself is left for
	// the controller. The loop also ends on an empty stack, where GetWindow() gives null.
	void CloseController()
	{
		while (ui::Window* top = wm().GetWindow())
		{
			if (top == view)
				break;
			// Popping doesn't delete the window. It must leave the stack before it is freed, or
			// the manager would still hold a dead pointer; a window that its owner deletes is
			// popped and nothing more.
			wm().PopWindow();
			if (!top->IsDeletedByOwner())
				delete top;
		}
		controller.reset(); // takes the view off the stack and deletes it
		// The controller never deletes its command interface; here the test owns it.
		delete gate;
		// Cleared so that a second call is harmless: deleting null does nothing.
		gate = nullptr;
		wm().Tick(); // deletions still pending
	}

	// A fresh screen, for cases that must not see each other's state.
	void Restart()
	{
		// The old screen is gone before the client is reset, so no living model sees its
		// preferences change underneath it.
		CloseController();
		// The model wrote its settings (the debug HUD among them) into the client: start
		// from the preferences on disk again.
		Client::Reset(client.config);
		// The same seed for each restart gives each case the same random sequence, whatever the
		// cases before it used up.
		SeedRand(1);
		MakeController();
	}

	static ui::WindowManager& wm() { return ui::WindowManager::Ref(); }

	// Keys below 128 type their own code, the others type nothing (0). Modifiers aren't applied:
	// Shift with '1' still sends '1', and the modifier bits alone tell the two apart.
	static uint16_t Character(int key) { return key < 128 ? (uint16_t)key : 0; }
	void Move(int x, int y) { wm().MouseMoved(x, y); }
	void Press(int x, int y, unsigned button = ui::ButtonLeft) { wm().MouseButtonDown(x, y, button); }
	void Release(int x, int y, unsigned button = ui::ButtonLeft) { wm().MouseButtonUp(x, y, button); }
	// Press and release come with no tick between them, so no frame runs while the button is down.
	// Use Drag() where the held button must see a frame.
	void Click(int x, int y, unsigned button = ui::ButtonLeft)
	{
		Move(x, y);
		Press(x, y, button);
		Release(x, y, button);
	}
	// The wheel event carries the current pointer position, so call Move() first to choose what
	// lies under it.
	void Wheel(int d) { wm().MouseWheel(wm().GetMousePosition().x, wm().GetMousePosition().y, d); }
	void KeyDown(int key, unsigned mods = 0) { wm().KeyPressed(key, Character(key), mods); }
	void KeyUp(int key, unsigned mods = 0) { wm().KeyReleased(key, Character(key), mods); }
	void Tick(int frames = 1)
	{
		for (int i = 0; i < frames; i++)
			wm().Tick();
	}

	// The modifier keys go down one by one (each press carrying those already held), as a
	// keyboard sends them; Up lets them go in the reverse order.
	void ModifiersDown(unsigned mods)
	{
		// For Shift | Ctrl this sends Shift down with Shift, then Ctrl down with Shift | Ctrl:
		// each bit is added before its own press is sent.
		unsigned held = 0;
		for (auto [bit, key] : { std::pair{ Shift, KeyShift }, std::pair{ Ctrl, KeyCtrl }, std::pair{ Alt, KeyAlt } })
			if (mods & bit)
			{
				held |= bit;
				KeyDown(key, held);
			}
	}
	void ModifiersUp(unsigned mods)
	{
		// The bit is cleared before the release is sent, so the event carries what is still held.
		// For Ctrl | Shift, Ctrl goes up with Shift left, then Shift goes up with 0.
		unsigned held = mods;
		for (auto [bit, key] : { std::pair{ Alt, KeyAlt }, std::pair{ Ctrl, KeyCtrl }, std::pair{ Shift, KeyShift } })
			if (mods & bit)
			{
				held &= ~bit;
				KeyUp(key, held);
			}
	}
	// A key typed with modifiers held.
	void Chord(int key, unsigned mods = 0)
	{
		// The key goes up while the modifiers are still held, so both of its events carry the same
		// bits.
		ModifiersDown(mods);
		KeyDown(key, mods);
		KeyUp(key, mods);
		ModifiersUp(mods);
	}

	// A left-button drag from a to b with one tick in between.
	void Drag(Point a, Point b, unsigned button = ui::ButtonLeft)
	{
		Move(a.x, a.y);
		Press(a.x, a.y, button);
		// A pointer that stays put sends no move.
		if (b.x != a.x || b.y != a.y)
			Move(b.x, b.y);
		// This one frame is what a pen stroke needs to be seen by the frame loop before the button
		// goes up. Without it Drag() would be no more than a click with a move.
		Tick();
		Release(b.x, b.y, button);
	}

	// A pmap entry holds the type in its low 8 bits and the particle's index above them;
	// StillPointerPaintsEveryFrame takes the index with >> 8. The map is indexed row first,
	// [y][x].
	int TypeAt(int x, int y) const { return sim->pmap[y][x] & 0xFF; }

	// Scans the particle array rather than pmap, so particles that share a pixel are each counted.
	// Use minX to leave out an original: with blocks built near x = 100, a minX of 200 finds just
	// the pasted copy.
	Bounds Find(int type, int minX = 0) const
	{
		Bounds b;
		for (int i = 0; i < NPART; i++)
		{
			const Particle& p = sim->parts[i];
			// Positions are floats; adding 0.5 before the cut to int rounds to the nearest pixel,
			// so 99.6 counts as 100.
			int x = (int)(p.x + 0.5f), y = (int)(p.y + 0.5f);
			if (p.type != type || x < minX)
				continue;
			b.count++;
			b.left = std::min(b.left, x);
			b.right = std::max(b.right, x);
			b.top = std::min(b.top, y);
			b.bottom = std::max(b.bottom, y);
		}
		return b;
	}

	int Count(int type) const { return Find(type).count; }

	// A count equal to the area together with the right corners shows a filled block, provided no
	// two particles share a pixel.
	static void ExpectBlock(const Bounds& b, int count, Point topLeft, Point bottomRight)
	{
		EXPECT_EQ(b.count, count);
		EXPECT_EQ(b.left, topLeft.x);
		EXPECT_EQ(b.top, topLeft.y);
		EXPECT_EQ(b.right, bottomRight.x);
		EXPECT_EQ(b.bottom, bottomRight.y);
	}

	// A solid block of particles, made directly in the world.
	void Block(int x0, int y0, int w, int h, int type)
	{
		// PartCreate() returns the new particle's index, so a negative result means none was made.
		// A failed ASSERT leaves this helper but not the calling test, which runs on with a
		// partial block.
		for (int y = y0; y < y0 + h; y++)
			for (int x = x0; x < x0 + w; x++)
				ASSERT_GE(sim->PartCreate(SLOT_FORCED, x, y, type), 0);
	}

	// Lists x and y of the used slots in slot order. Two snapshots are equal only if no particle
	// moved, appeared or vanished, and the comparison is exact, with no tolerance.
	std::vector<float> Positions() const
	{
		std::vector<float> out;
		for (int i = 0; i < NPART; i++)
			if (sim->parts[i].type)
			{
				out.push_back(sim->parts[i].x);
				out.push_back(sim->parts[i].y);
			}
		return out;
	}

	// Tool 0 is the one on the left button. The "(none)" text makes a missing tool fail a
	// comparison with a readable message instead of crashing the test.
	std::string LeftTool() const
	{
		Tool* tool = controller->GetActiveTool(0);
		return tool ? tool->GetIdentifier() : "(none)";
	}

	void UseLeft(const std::string& identifier)
	{
		Tool* tool = model->GetToolFromIdentifier(identifier);
		// An unknown identifier returns here, before a null tool could be made active; the calling
		// test carries on with its old tool.
		ASSERT_NE(tool, nullptr) << identifier;
		controller->SetActiveTool(0, tool);
	}

	ScratchClient client; // first: the model reads its preferences and the stamps live here
	// Members are destroyed in reverse order, so the raster and the client outlive the controller
	// even if the controller is still there when the fixture ends.
	std::unique_ptr<Graphics> raster = std::make_unique<Graphics>();
	std::unique_ptr<GameController> controller;
	// Owned by the test and deleted in CloseController() after the controller that uses it.
	GateInterface* gate = nullptr;
	GameView* view = nullptr;
	GameModel* model = nullptr;
	Simulation* sim = nullptr;
};

//-----------------------------------------------------------------------------
// Strokes with the pointer buttons
//-----------------------------------------------------------------------------

TEST_F(GameViewInputTest, LeftStrokePaintsDustAlongTheLineAndRightStrokeErases)
{
	// No tool is chosen first: dust is what a fresh screen has on the left button, and the tests
	// that count PT_DUST rely on it.
	Drag(Point(100, 100), Point(150, 100));
	for (int x = 100; x <= 150; x++)
		ASSERT_EQ(TypeAt(x, 100), PT_DUST) << x;

	// Start and end are the same point, so this is a single dab held for one frame.
	Drag(Point(125, 100), Point(125, 100), ui::ButtonRight);
	EXPECT_EQ(TypeAt(125, 100), PT_NONE);
	EXPECT_EQ(TypeAt(100, 100), PT_DUST); // outside the eraser's brush
	EXPECT_EQ(LeftTool(), "DEFAULT_PT_DUST");
}

TEST_F(GameViewInputTest, MiddleAndAltLeftSampleButAltWithShiftOrCtrlDoesNot)
{
	struct Case
	{
		const char* name;
		unsigned mods;
		unsigned button;
		const char* leftTool;
	};
	const Case cases[] = {
		{ "middle", 0, ui::ButtonMiddle, "DEFAULT_PT_WATR" },
		{ "alt+left", Alt, ui::ButtonLeft, "DEFAULT_PT_WATR" },
		{ "alt+shift+left", Alt | Shift, ui::ButtonLeft, "DEFAULT_PT_DUST" },
		{ "alt+ctrl+left", Alt | Ctrl, ui::ButtonLeft, "DEFAULT_PT_DUST" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each case needs a new screen, since a tool sampled in one case would still be active in
		// the next.
		Restart();
		Block(200, 200, 1, 1, PT_WATR);
		ModifiersDown(c.mods);
		// The pointer is on the single water particle. A sample makes water the left tool; with
		// Shift or Ctrl added the press draws instead, and the tool stays dust.
		Drag(Point(200, 200), Point(200, 200), c.button);
		ModifiersUp(c.mods);
		EXPECT_EQ(LeftTool(), c.leftTool);
	}
}

TEST_F(GameViewInputTest, ShiftDrawsOneLineAtTheReleaseAndAltSnapsItsEnd)
{
	for (bool snap : { false, true })
	{
		SCOPED_TRACE(snap ? "alt" : "no alt");
		Restart();
		Move(100, 100);
		ModifiersDown(Shift | (snap ? Alt : 0));
		EXPECT_EQ(view->GetDrawMode(), GameView::DrawLine);
		Press(100, 100);
		Move(200, 110);
		// Two frames pass with the button held, which would be enough for a pen stroke to leave
		// dust. In line mode they must leave none.
		Tick(2);
		EXPECT_EQ(Count(PT_DUST), 0) << "nothing before the release";
		Release(200, 110);
		ModifiersUp(Shift | (snap ? Alt : 0));
		EXPECT_EQ(TypeAt(100, 100), PT_DUST);
		// The raw end lies 10 pixels below the snapped one. That is more than the default brush
		// radius of 4, so dust can't show at both points and the pair of checks tells which end
		// was used.
		EXPECT_EQ(TypeAt(200, 100), snap ? PT_DUST : PT_NONE);
		EXPECT_EQ(TypeAt(200, 110), snap ? PT_NONE : PT_DUST);
		EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
	}
}

TEST_F(GameViewInputTest, SnappingKeepsTheLengthAndTurnsToTheNearestAngle)
{
	struct Case
	{
		// line is the expected end from LineSnapCoords(), which may turn to the axes or the
		// diagonals; rect is the one from RectSnapCoords(), which picks diagonals alone and so
		// gives a square.
		Point start, end, line, rect;
	};
	// Worked example for the end 130,120: the offset 30,20 is about 36.06 long at about 34
	// degrees, nearest to 45. Each side becomes 36.06 x 0.707 = 25.5, just under the half, so the
	// end is 125,125. For 110,109 each side is 9.51 and rounds up to 10. The last row has no
	// length and must stay where it is.
	const Case cases[] = {
		{ { 100, 100 }, { 200, 110 }, { 200, 100 }, { 171, 171 } },
		{ { 100, 100 }, { 110, 109 }, { 110, 110 }, { 110, 110 } },
		{ { 100, 100 }, { 90, 101 }, { 90, 100 }, { 93, 107 } },
		{ { 100, 100 }, { 103, 150 }, { 100, 150 }, { 135, 135 } },
		{ { 100, 100 }, { 130, 120 }, { 125, 125 }, { 125, 125 } },
		{ { 100, 100 }, { 160, 80 }, { 163, 100 }, { 145, 55 } },
		{ { 100, 100 }, { 70, 130 }, { 70, 130 }, { 70, 130 } },
		{ { 100, 100 }, { 100, 100 }, { 100, 100 }, { 100, 100 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.end.x) + "," + std::to_string(c.end.y));
		Point line = view->LineSnapCoords(c.start, c.end), rect = view->RectSnapCoords(c.start, c.end);
		EXPECT_EQ(line.x, c.line.x);
		EXPECT_EQ(line.y, c.line.y);
		EXPECT_EQ(rect.x, c.rect.x);
		EXPECT_EQ(rect.y, c.rect.y);
	}
}

TEST_F(GameViewInputTest, CtrlDrawsTheBoxBetweenPressAndRelease)
{
	ModifiersDown(Ctrl);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawRect);
	Move(100, 100);
	Press(100, 100);
	Move(120, 130);
	Tick();
	EXPECT_EQ(Count(PT_DUST), 0);
	Release(120, 130);
	ModifiersUp(Ctrl);
	// Both corners belong to the box, so 100 to 120 is 21 columns and 100 to 130 is 31 rows. The
	// exact count also shows that the brush radius adds no border.
	ExpectBlock(Find(PT_DUST), 21 * 31, Point(100, 100), Point(120, 130));
}

TEST_F(GameViewInputTest, CtrlShiftFloodsTheInsideOfAWallLoop)
{
	// Cells 20-30 framed with walls: the inside is cells 21-29, pixels 84-119.
	for (int i = 20; i <= 30; i++)
		sim->wallMap[20][i] = sim->wallMap[30][i] = sim->wallMap[i][20] = sim->wallMap[i][30] = WL_WALL;
	ModifiersDown(Ctrl | Shift);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawFill);
	Drag(Point(100, 100), Point(100, 100));
	ModifiersUp(Ctrl | Shift);
	// Nine inner cells of 4 pixels make 36 per side: cell 21 starts at 84 and cell 29 ends at 29 x
	// 4 + 3 = 119. One particle past the walls would break the count or the corners.
	ExpectBlock(Find(PT_DUST), 36 * 36, Point(84, 84), Point(119, 119));
}

TEST_F(GameViewInputTest, CtrlShiftWithAHeatToolStaysPenAndScalesTheStrength)
{
	UseLeft("DEFAULT_TOOL_HEAT");
	// Ctrl alone boxes, even with a heat tool, at the plain strength.
	KeyDown(KeyCtrl, Ctrl);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawRect);
	EXPECT_EQ(model->GetToolStrength(), 1.0f);
	// Shift joins Ctrl, which means flood fill with dust. With the heat tool the mode goes back to
	// the pen, and the pair multiplies the strength by ten.
	KeyDown(KeyShift, Ctrl | Shift);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
	EXPECT_EQ(model->GetToolStrength(), 10.0f);
	KeyUp(KeyShift, Ctrl);
	// The order of the keys matters: Ctrl pressed by itself gave 1.0 above, but Ctrl left over
	// after Shift goes up gives 0.1.
	EXPECT_EQ(model->GetToolStrength(), 0.1f);
	KeyUp(KeyCtrl, 0);
	EXPECT_EQ(model->GetToolStrength(), 1.0f);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
}

TEST_F(GameViewInputTest, ShiftReleasedMidStrokeKeepsTheLineUntilTheRelease)
{
	Move(100, 100);
	KeyDown(KeyShift, Shift);
	Press(100, 100);
	// Shift goes up while the button is still down. The mode chosen at the press has to last until
	// the button's release, or the line would turn into a pen stroke halfway.
	KeyUp(KeyShift, 0);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawLine);
	Move(200, 100);
	Tick();
	EXPECT_EQ(Count(PT_DUST), 0);
	Release(200, 100);
	// The middle of the line was never under the pointer, so dust there shows that a line was
	// drawn and not just its two ends.
	EXPECT_EQ(TypeAt(150, 100), PT_DUST);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
	// The next stroke is a pen stroke again.
	Move(300, 300);
	Press(300, 300);
	Tick();
	Release(300, 300);
	EXPECT_EQ(TypeAt(300, 300), PT_DUST);
}

TEST_F(GameViewInputTest, WindLineBlowsEveryFrameWhileHeldAlwaysSnapped)
{
	sim->air->airMode = 4; // the air keeps what the tool gives it
	// Picked from its menu, as the user does: the view learns of it through its tool button.
	controller->SetActiveMenu(GameModel::MenuTools);
	UseLeft("DEFAULT_UI_WIND");
	Move(100, 100);
	KeyDown(KeyShift, Shift);
	Press(100, 100);
	Move(140, 110);
	float last = 0.0f;
	for (int frame = 0; frame < 3; frame++)
	{
		// Pixel 100 lies in air cell 25 (100 / 4), where the line starts. Each tick must add to
		// the speed there, so it is compared with the frame before instead of a fixed number.
		Tick();
		EXPECT_GT(sim->vx[25][25], last) << frame;
		// The raw line to 140,110 slopes down and would give some vertical speed. Exactly zero
		// shows that it was snapped although Alt isn't held.
		EXPECT_EQ(sim->vy[25][25], 0.0f) << "the line is snapped to the horizontal";
		last = sim->vx[25][25];
	}
	Release(140, 110);
	KeyUp(KeyShift, 0);
}

TEST_F(GameViewInputTest, PressOutsideTheFieldStartsNoStrokeAndTakesNoSnapshot)
{
	Drag(Point(100, 100), Point(100, 100));
	// The dab's size depends on the brush, so it is measured here and not written down as a
	// number.
	const int painted = Count(PT_DUST);
	ASSERT_GT(painted, 0);

	// The right-hand column between the quick options and the menu sections.
	Move(620, 120);
	Press(620, 120);
	// The drag goes on into the field with the button down. It must paint nothing, because the
	// press didn't begin there.
	Move(300, 300);
	Tick(2);
	Release(300, 300);
	Tick();
	EXPECT_EQ(Count(PT_DUST), painted);

	// Undo goes back before the first stroke: the press outside left the snapshot alone.
	Chord('z', Ctrl);
	EXPECT_EQ(Count(PT_DUST), 0);
}

TEST_F(GameViewInputTest, StillPointerPaintsEveryFrame)
{
	Block(200, 200, 1, 1, PT_DMND);
	// The particle's index, taken from the bits above the type, stays valid because the paused
	// world neither moves nor replaces it.
	const int i = sim->pmap[200][200] >> 8;
	UseLeft("DEFAULT_TOOL_HEAT");
	Move(200, 200);
	Press(200, 200);
	float last = sim->parts[i].temp;
	for (int frame = 0; frame < 4; frame++)
	{
		Tick();
		// The pointer isn't moved between these ticks, so any rise in temperature comes from the
		// frame alone.
		EXPECT_GT(sim->parts[i].temp, last) << frame;
		last = sim->parts[i].temp;
	}
	Release(200, 200);
	Tick();
	// After the release one more frame must leave the temperature exactly as it was: the stroke
	// has ended.
	EXPECT_EQ(sim->parts[i].temp, last);
}

TEST_F(GameViewInputTest, WheelResizesTheBrushByAxisAndTheZoomWhileItIsLive)
{
	struct Case
	{
		const char* name;
		unsigned mods;
		// Expected radii after one notch up from 4,4: Shift limits the change to the width, Ctrl
		// to the height, and both together stop it.
		int rx, ry;
	};
	const Case cases[] = {
		{ "plain", 0, 5, 5 },
		{ "shift", Shift, 5, 4 },
		{ "ctrl", Ctrl, 4, 5 },
		{ "shift+ctrl", Shift | Ctrl, 4, 4 },
	};
	Move(300, 200);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The cases share one screen here, so the radius is set back for each of them.
		model->GetBrush()->SetRadius(4, 4);
		ModifiersDown(c.mods);
		Wheel(1);
		ModifiersUp(c.mods);
		EXPECT_EQ(model->GetBrush()->GetRadiusX(), c.rx);
		EXPECT_EQ(model->GetBrush()->GetRadiusY(), c.ry);
	}

	model->GetBrush()->SetRadius(4, 4);
	// Z is held without a release, which keeps the zoom live and gives the wheel to it.
	KeyDown('z');
	ASSERT_TRUE(model->GetZoomEnabled());
	const int size = model->GetZoomSize();
	Wheel(-1);
	EXPECT_EQ(model->GetZoomSize(), size - 1);
	EXPECT_EQ(model->GetBrush()->GetRadiusX(), 4);
	KeyUp('z');
	EXPECT_FALSE(model->GetZoomEnabled());
}

TEST_F(GameViewInputTest, ZoomShowsWhileHeldAndAClickFixesIt)
{
	Move(300, 200);
	KeyDown('z');
	EXPECT_TRUE(model->GetZoomEnabled());
	Tick();
	const int size = model->GetZoomSize();
	Wheel(1);
	EXPECT_EQ(model->GetZoomSize(), size + 1);

	// The click on a live zoom fixes it and paints nothing.
	Click(300, 200);
	// A frame after the click gives a stroke begun by mistake the chance to paint, so the zero
	// count below means something.
	Tick();
	EXPECT_EQ(Count(PT_DUST), 0);
	KeyUp('z');
	EXPECT_TRUE(model->GetZoomEnabled()) << "a fixed zoom stays";

	// Fixed: the wheel is the brush's again, and the zoom stays where it was.
	const Point scope = model->GetZoomPosition();
	Wheel(1);
	EXPECT_EQ(model->GetZoomSize(), size + 1);
	// One notch takes the brush from its default radius 4 to 5, while the zoom size above stays as
	// it was.
	EXPECT_EQ(model->GetBrush()->GetRadiusX(), 5);
	Move(100, 100);
	Tick();
	EXPECT_EQ(model->GetZoomPosition().x, scope.x);
	EXPECT_EQ(model->GetZoomPosition().y, scope.y);

	// Z again lets it follow the pointer; its release hides it.
	KeyDown('z');
	Tick();
	// The zoom was fixed with the pointer at x = 300 and the pointer is now at 100, so following
	// it must change the position.
	EXPECT_NE(model->GetZoomPosition().x, scope.x);
	KeyUp('z');
	EXPECT_FALSE(model->GetZoomEnabled());
}

//-----------------------------------------------------------------------------
// Undo, clipboard, stamps and placing
//-----------------------------------------------------------------------------

TEST_F(GameViewInputTest, CtrlZUndoesTheLastStroke)
{
	Drag(Point(100, 100), Point(150, 100));
	const int first = Count(PT_DUST);
	Drag(Point(100, 200), Point(150, 200));
	ASSERT_GT(Count(PT_DUST), first);
	Chord('z', Ctrl);
	EXPECT_EQ(Count(PT_DUST), first);
	// Z alone turns the zoom on; with Ctrl it must undo and nothing else.
	EXPECT_FALSE(model->GetZoomEnabled());
}

TEST_F(GameViewInputTest, CopyThenPasteTurnedAQuarterPlacesTheTurnedCopy)
{
	Block(100, 100, 20, 4, PT_DMND);
	Chord('c', Ctrl);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectCopy);
	EXPECT_EQ(view->GetButtonTip(), GameView::CopyTip);
	// The corners lie on cell edges: 96 is 24 x 4 and 127 ends cell 31. The area leaves empty
	// space around the 20 x 4 block.
	Drag(Point(96, 96), Point(127, 107));
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
	ASSERT_NE(model->GetClipboard(), nullptr);
	EXPECT_EQ(Count(PT_DMND), 80) << "a copy leaves the area";

	Move(300, 200);
	Chord('v', Ctrl);
	ASSERT_EQ(view->GetSelectMode(), GameView::SelectPlace);
	// While placing, R turns the save. In normal mode the same key opens the recording prompt, as
	// the key table below checks.
	Chord('r');
	Tick();
	Click(300, 200);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
	// The original lies at x 100 to 119, so the limit of 200 leaves just the copy, whose sides
	// have swapped from 20 x 4 to 4 x 20.
	Bounds pasted = Find(PT_DMND, 200);
	EXPECT_EQ(pasted.count, 80);
	EXPECT_EQ(pasted.Width(), 4);
	EXPECT_EQ(pasted.Height(), 20);
}

TEST_F(GameViewInputTest, PlaceModeKeysNudgeTheSaveByOnePixel)
{
	struct Case
	{
		const char* name;
		std::vector<int> keys;
		int dx, dy;
	};
	// The steps add up per axis: D and Right give dx 2 and S gives dy 1; A gives dx -1, while Up,
	// W and Down give -1 - 1 + 1 = -1.
	const Case cases[] = {
		{ "none", {}, 0, 0 },
		{ "d, right, s", { 'd', ui::KeyRight, 's' }, 2, 1 },
		{ "a, up, w, down", { 'a', ui::KeyUp, 'w', ui::KeyDown }, -1, -1 },
		{ "left", { ui::KeyLeft }, -1, 0 },
	};
	// Kept outside the loop so that it survives the restarts. The case without keys has to come
	// first, since the others measure their offset from it.
	Bounds reference;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Restart();
		// One particle inside a copied area, with room on every side.
		Block(112, 112, 1, 1, PT_DMND);
		Chord('c', Ctrl);
		Drag(Point(100, 100), Point(123, 123));
		Move(300, 200);
		Chord('v', Ctrl);
		for (int key : c.keys)
			Chord(key);
		EXPECT_EQ(view->GetSelectMode(), GameView::SelectPlace) << "the nudge keys end nothing";
		Tick();
		Click(300, 200);
		Bounds placed = Find(PT_DMND, 200);
		ASSERT_EQ(placed.count, 1);
		if (c.keys.empty())
			reference = placed;
		EXPECT_EQ(placed.left - reference.left, c.dx);
		EXPECT_EQ(placed.top - reference.top, c.dy);
	}
}

TEST_F(GameViewInputTest, PlacedSaveIsCentredOnThePointerAndKeptInsideTheField)
{
	struct Case
	{
		Point pointer;
		int left, top;
	};
	// Half of 20 x 12 is 10 x 6, so a centred copy at 300,200 would start at 290,194; the expected
	// corner is the next lower multiple of 4, which is 288,192. Near 610,382 the copy is pushed
	// back until its far edges touch the field's, and near 2,2 it would start below zero and is
	// held at 0,0.
	const Case cases[] = {
		{ { 300, 200 }, 288, 192 },
		{ { 610, 382 }, XRES - 20, YRES - 12 },
		{ { 2, 2 }, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
		Restart();
		// A copy that the particles fill to its edges, 20 x 12 (whole cells, odd halves).
		Block(100, 100, 20, 12, PT_DMND);
		Chord('c', Ctrl);
		Drag(Point(100, 100), Point(119, 111));
		// The original is wiped after the copy, so the search below finds the placed particles
		// alone, even where the two areas would overlap.
		sim->ClearArea(0, 0, XRES - 1, YRES - 1);
		Move(c.pointer.x, c.pointer.y);
		Chord('v', Ctrl);
		Tick();
		Click(c.pointer.x, c.pointer.y);
		Bounds placed = Find(PT_DMND);
		EXPECT_EQ(placed.count, 240);
		EXPECT_EQ(placed.left, c.left);
		EXPECT_EQ(placed.top, c.top);
	}
}

TEST_F(GameViewInputTest, ReleaseOnTheBottomBarPlacesNothing)
{
	Block(100, 100, 20, 4, PT_DMND);
	Chord('c', Ctrl);
	Drag(Point(100, 100), Point(119, 103));
	Move(300, 200);
	Chord('v', Ctrl);
	Tick();
	Move(300, 410);
	// There is no press in the field first: the button goes up over the bar at y = 410, which ends
	// place mode without placing. Had it placed, the count would be 160.
	Release(300, 410);
	EXPECT_EQ(Count(PT_DMND), 80);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
}

TEST_F(GameViewInputTest, CtrlXCutsTheDraggedArea)
{
	Block(100, 100, 20, 4, PT_DMND);
	Chord('x', Ctrl);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectCut);
	EXPECT_EQ(view->GetButtonTip(), GameView::CutTip);
	Drag(Point(96, 96), Point(127, 107));
	EXPECT_EQ(Count(PT_DMND), 0);
	ASSERT_NE(model->GetClipboard(), nullptr);

	Move(300, 200);
	Chord('v', Ctrl);
	Tick();
	Click(300, 200);
	// The cut emptied the world, so these 80 come from the clipboard.
	EXPECT_EQ(Count(PT_DMND), 80);
}

TEST_F(GameViewInputTest, RightButtonCancelsASelection)
{
	Block(100, 100, 20, 4, PT_DMND);
	Chord('x', Ctrl);
	Drag(Point(96, 96), Point(127, 107), ui::ButtonRight);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
	EXPECT_EQ(Count(PT_DMND), 80);
	// The screen is fresh and its clipboard starts empty, so null shows that the cancelled drag
	// stored nothing.
	EXPECT_EQ(model->GetClipboard(), nullptr);
}

TEST_F(GameViewInputTest, StampSelectionStoresAStampThatLShowsInPlaceMode)
{
	Block(100, 100, 20, 4, PT_DMND);
	Chord('s');
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectStamp);
	EXPECT_EQ(view->GetButtonTip(), GameView::StampTip);
	Drag(Point(96, 96), Point(127, 107));
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
	// The scratch client starts without stamps, so this one came from the drag.
	EXPECT_EQ(Client::Ref().GetStampsCount(), 1);

	Move(300, 200);
	Chord('l');
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectPlace);
	ASSERT_NE(model->GetPlaceSave(), nullptr);
	Tick();
	Click(300, 200);
	EXPECT_EQ(Find(PT_DMND, 200).count, 80);
}

TEST_F(GameViewInputTest, OnlySpaceAndZActDuringASelection)
{
	Move(300, 200);
	Chord('c', Ctrl);
	ASSERT_EQ(view->GetSelectMode(), GameView::SelectCopy);
	// The values are noted before the keys, so the checks don't depend on what the defaults are.
	const int airMode = sim->air->airMode, grid = model->GetRenderer()->gridSize, brush = model->GetBrushIndex();
	const bool heat = model->GetAmbientHeat();
	const unsigned colourMode = model->GetRenderer()->GetColourMode();
	// These keys change something in normal mode: air mode, grid, ambient heat, brush shape,
	// render preset, air reset and brush size. Here they must be ignored.
	for (int key : { (int)'y', (int)'g', (int)'u', KeyTab, (int)'3', KeyEquals, KeyRightBracket })
		Chord(key);
	Wheel(1);
	EXPECT_EQ(sim->air->airMode, airMode);
	EXPECT_EQ(model->GetRenderer()->gridSize, grid);
	EXPECT_EQ(model->GetBrushIndex(), brush);
	EXPECT_EQ(model->GetAmbientHeat(), heat);
	EXPECT_EQ(model->GetRenderer()->GetColourMode(), colourMode);
	// Covers both the ']' key and the wheel notch above, each of which would have enlarged the
	// brush from 4.
	EXPECT_EQ(model->GetBrush()->GetRadiusX(), 4);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectCopy);

	Chord(KeySpace);
	// The fixture starts paused, so one working Space leaves the world running.
	EXPECT_FALSE(model->GetPaused());
	KeyDown('z');
	EXPECT_TRUE(model->GetZoomEnabled());
	KeyUp('z');
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectCopy);
}

//-----------------------------------------------------------------------------
// Keys
//-----------------------------------------------------------------------------

TEST_F(GameViewInputTest, SpacePausesTheWorldAndFStepsOneFrame)
{
	model->SetPaused(false);
	// Dust high in an open, running world falls, so there is movement for the pause to stop.
	Block(100, 50, 20, 2, PT_DUST);
	Tick(3);
	Chord(KeySpace);
	ASSERT_TRUE(model->GetPaused());
	const std::vector<float> still = Positions();
	Tick(2);
	EXPECT_EQ(Positions(), still);

	// F just orders a step; it is carried out by the next tick. The later ticks must then change
	// nothing, which shows that exactly one frame ran.
	Chord('f');
	EXPECT_TRUE(model->GetPaused());
	Tick();
	const std::vector<float> stepped = Positions();
	EXPECT_NE(stepped, still);
	Tick(2);
	EXPECT_EQ(Positions(), stepped);
}

TEST_F(GameViewInputTest, NTogglesNewtonianGravityAndLeavesTheAirAlone)
{
	// The paused world doesn't change the air by itself, so exact values can be expected after the
	// key.
	sim->pv[10][10] = 5.0f;
	sim->vx[10][10] = 2.0f;
	ASSERT_FALSE(sim->grav->IsEnabled());
	Chord('n');
	EXPECT_TRUE(sim->grav->IsEnabled());
	EXPECT_EQ(sim->pv[10][10], 5.0f);
	EXPECT_EQ(sim->vx[10][10], 2.0f);
	Chord('n');
	EXPECT_FALSE(sim->grav->IsEnabled());
	EXPECT_EQ(sim->pv[10][10], 5.0f);
}

TEST_F(GameViewInputTest, EveryKeyOfTheTableDoesWhatItSays)
{
	// One row of the table: prepare sets the scene on a fresh screen, the key is sent, and check
	// runs at once with no tick between. A row can therefore only test what the event itself
	// changes.
	struct Case
	{
		const char* name;
		int key;
		unsigned mods;
		std::function<void()> prepare;
		std::function<void()> check;
		bool hold = false; // the key stays down for the check
	};
	auto nothing = [] {};
	auto presetLoaded = [this](int n) {
		// The preset is read from the renderer itself, so the check follows the table of presets
		// and holds no copy of its values.
		const RenderPreset& preset = model->GetRenderer()->renderModePresets[n];
		EXPECT_EQ(model->GetInfoTip(), preset.Name);
		EXPECT_EQ(model->GetRenderer()->GetRenderModes(), preset.RenderModes);
		EXPECT_EQ(model->GetRenderer()->GetDisplayModes(), preset.DisplayModes);
		EXPECT_EQ(model->GetRenderer()->GetColourMode(), preset.ColourMode);
	};
	// Shared by the prepare and check steps of a row, which capture them by reference. They must
	// outlive the loop that runs the rows.
	int slot = -1;
	int startMenu = -1;
	std::vector<Case> cases = {
		{ "Tab: next brush", KeyTab, 0, nothing, [this] { EXPECT_EQ(model->GetBrushIndex(), 1); } },
		{ "Escape: quit prompt", ui::KeyEscape, 0, nothing, [this] { EXPECT_NE(wm().GetWindow(), view); } },
		{ "q: quit prompt", 'q', 0, nothing, [this] { EXPECT_NE(wm().GetWindow(), view); } },
		{ "Space: pause", KeySpace, 0, nothing, [this] { EXPECT_FALSE(model->GetPaused()); } },
		{ "=: reset air", KeyEquals, 0, [this] { sim->pv[5][5] = 3.0f; sim->vy[6][6] = 1.0f; },
			[this] { EXPECT_EQ(sim->pv[5][5], 0.0f); EXPECT_EQ(sim->vy[6][6], 0.0f); } },
		{ "ctrl+=: reset sparks", KeyEquals, Ctrl,
			[&] {
				// A spark remembers in ctype what it runs through. Metal is made, turned into a
				// spark and given ctype metal, so the reset has something to turn it back into.
				slot = sim->PartCreate(SLOT_FORCED, 50, 50, PT_METL);
				sim->PartChangeType(slot, 50, 50, PT_SPRK);
				sim->parts[slot].ctype = PT_METL;
				sim->pv[5][5] = 3.0f;
			},
			[&] {
				EXPECT_EQ(sim->parts[slot].type, PT_METL);
				// The plain key clears the pressure; with Ctrl it must stay, so the two resets are
				// kept apart.
				EXPECT_EQ(sim->pv[5][5], 3.0f);
			} },
		{ "[: brush smaller, in steps of a fifth", KeyLeftBracket, 0, [this] { model->GetBrush()->SetRadius(20, 20); },
			[this] { EXPECT_EQ(model->GetBrush()->GetRadiusX(), 16); } },
		{ "]: brush bigger", KeyRightBracket, 0, [this] { model->GetBrush()->SetRadius(20, 20); },
			[this] { EXPECT_EQ(model->GetBrush()->GetRadiusY(), 24); } },
		{ "alt+]: brush bigger by one", KeyRightBracket, Alt, [this] { model->GetBrush()->SetRadius(20, 20); },
			[this] { EXPECT_EQ(model->GetBrush()->GetRadiusX(), 21); } },
		{ "shift+]: brush wider only", KeyRightBracket, Shift, [this] { model->GetBrush()->SetRadius(20, 20); },
			[this] {
				EXPECT_EQ(model->GetBrush()->GetRadiusX(), 24);
				EXPECT_EQ(model->GetBrush()->GetRadiusY(), 20);
			} },
		{ "] with the zoom live: zoom bigger", KeyRightBracket, 0, [this] { KeyDown('z'); },
			[this] {
				EXPECT_EQ(model->GetZoomSize(), 35);
				EXPECT_EQ(model->GetBrush()->GetRadiusX(), 4);
			} },
		{ "b: decoration menu", 'b', 0, [this] { model->SetPaused(false); },
			[this] {
				EXPECT_TRUE(model->GetDecoration());
				EXPECT_TRUE(model->GetPaused());
				EXPECT_EQ(model->GetActiveMenu(), GameModel::MenuDecoration);
			} },
		{ "b again: back to the last menu", 'b', 0,
			[&] {
				// The starting menu is noted before the first B, which opens the decoration menu;
				// the row's own B must then lead back to it.
				startMenu = model->GetActiveMenu();
				Chord('b');
			},
			[&] { EXPECT_EQ(model->GetActiveMenu(), startMenu); } },
		{ "ctrl+b: decoration layer", 'b', Ctrl, [this] { model->SetDecoration(false); },
			[this] {
				EXPECT_TRUE(model->GetDecoration());
				EXPECT_NE(model->GetActiveMenu(), GameModel::MenuDecoration);
			} },
		{ "ctrl+c: copy selection", 'c', Ctrl, nothing,
			[this] {
				EXPECT_EQ(view->GetSelectMode(), GameView::SelectCopy);
				EXPECT_EQ(view->GetButtonTip(), GameView::CopyTip);
			} },
		{ "c: nothing", 'c', 0, nothing, [this] { EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone); } },
		{ "ctrl+x: cut selection", 'x', Ctrl, nothing,
			[this] {
				EXPECT_EQ(view->GetSelectMode(), GameView::SelectCut);
				EXPECT_EQ(view->GetButtonTip(), GameView::CutTip);
			} },
		{ "f: one step", 'f', 0, [this] { model->SetPaused(false); },
			[this] {
				// No tick has run yet, so the ordered step is still waiting to be used.
				EXPECT_EQ(sim->pendingSteps, 1);
				EXPECT_TRUE(model->GetPaused());
			} },
		{ "g: finer grid", 'g', 0, nothing, [this] { EXPECT_EQ(model->GetRenderer()->gridSize, 1); } },
		{ "shift+g: grid back around", 'g', Shift, nothing, [this] { EXPECT_EQ(model->GetRenderer()->gridSize, 9); } },
		{ "ctrl+g: gravity grid", 'g', Ctrl, nothing,
			[this] {
				EXPECT_TRUE(model->GetGravityGrid());
				EXPECT_EQ(model->GetRenderer()->gridSize, 0);
			} },
		{ "h: HUD", 'h', 0, nothing, [this] { EXPECT_FALSE(view->GetHudEnable()); } },
		{ "ctrl+h: intro off", 'h', Ctrl, nothing,
			[this] {
				// Other keys cut the intro to 50; Ctrl with H ends it at 0 and must leave the HUD
				// on.
				EXPECT_EQ(view->GetIntroTime(), 0);
				EXPECT_TRUE(view->GetHudEnable());
			} },
		{ "F1 twice: intro help", KeyF1, 0, [this] { Chord(KeyF1); },
			[this] { EXPECT_EQ(view->GetIntroTime(), 8047); } },
		{ "i: invert air", 'i', 0, [this] { sim->pv[5][5] = 3.0f; }, [this] { EXPECT_EQ(sim->pv[5][5], -3.0f); } },
		{ "n: Newtonian gravity", 'n', 0, nothing,
			[this] {
				EXPECT_TRUE(sim->grav->IsEnabled());
				// Gravity is stopped here, before the next row's restart takes this simulation
				// down.
				sim->grav->Stop();
			} },
		{ "u: ambient heat", 'u', 0, nothing, [this] { EXPECT_TRUE(model->GetAmbientHeat()); } },
		{ "y: air mode", 'y', 0, nothing,
			[this] {
				EXPECT_EQ(sim->air->airMode, 1);
				EXPECT_EQ(model->GetInfoTip(), "Air: Pressure Off");
			} },
		{ "z: zoom while held", 'z', 0, nothing, [this] { EXPECT_TRUE(model->GetZoomEnabled()); }, true },
		{ "z released: zoom gone", 'z', 0, nothing, [this] { EXPECT_FALSE(model->GetZoomEnabled()); } },
		{ "ctrl+z: undo", 'z', Ctrl,
			[this] {
				// Block() writes straight into the world and takes no snapshot as a stroke would,
				// so there would be nothing to undo without this call.
				controller->PushUndoState();
				Block(10, 10, 2, 2, PT_DMND);
			},
			[this] {
				EXPECT_EQ(Count(PT_DMND), 0);
				EXPECT_FALSE(model->GetZoomEnabled());
			} },
		{ "Delete: specific delete", ui::KeyDelete, 0, nothing, [this] { EXPECT_EQ(controller->GetReplaceModeFlags(), 2); } },
		{ "Insert: replace mode", KeyInsert, 0, [this] { controller->SetReplaceModeFlags(2); },
			[this] { EXPECT_EQ(controller->GetReplaceModeFlags(), 3); } },
		{ "shift+1 with the debug HUD: preset 10", '1', Shift, [this] { view->SetDebugHUD(true); },
			[&] { presetLoaded(10); } },
		{ "shift+1 without the debug HUD: preset 1", '1', Shift, nothing, [&] { presetLoaded(1); } },
		{ "1 with the debug HUD: preset 1", '1', 0, [this] { view->SetDebugHUD(true); }, [&] { presetLoaded(1); } },
		{ "r: recording prompt", 'r', 0, nothing, [this] { EXPECT_NE(wm().GetWindow(), view); } },
		{ "ctrl+r: no prompt", 'r', Ctrl, nothing, [this] { EXPECT_EQ(wm().GetWindow(), view); } },
	};
	// Each lambda copies its digit, since the loop variable has changed by the time the check
	// runs.
	for (int digit = 0; digit <= 9; digit++)
		cases.push_back({ "digit", '0' + digit, 0, nothing, [&presetLoaded, digit] { presetLoaded(digit); } });

	for (const Case& c : cases)
	{
		// The key number tells the ten "digit" rows apart in a failure message.
		SCOPED_TRACE(std::string(c.name) + " (key " + std::to_string(c.key) + ")");
		// Also closes any prompt the previous row left open, which would otherwise catch this
		// row's key.
		Restart();
		Move(300, 200);
		c.prepare();
		// A held key is never released: the next restart discards the view that saw it go down.
		if (c.hold)
		{
			ModifiersDown(c.mods);
			KeyDown(c.key, c.mods);
		}
		else
			Chord(c.key, c.mods);
		c.check();
	}
}

TEST_F(GameViewInputTest, CtrlTurnsTheOpenAndSaveButtonsToTheirLocalLook)
{
	// The open button is looked up by its place at the bottom left corner. If the layout moves it,
	// the search finds nothing and the ASSERT below stops the test.
	ui::Button* open = nullptr;
	for (int i = 0; i < view->GetComponentCount(); i++)
		if (view->GetComponent(i)->GetPosition().x == 1 && view->GetComponent(i)->GetPosition().y == GameView::Height - 16)
			open = dynamic_cast<ui::Button*>(view->GetComponent(i));
	ASSERT_NE(open, nullptr);
	SplitButton* save = view->GetSaveButton();
	SaveFile file("local.vts");
	model->SetSaveFile(&file);
	// The starting look matters: both checks must be false here for the change under Ctrl to prove
	// anything.
	ASSERT_FALSE(save->GetShowSplit());
	ASSERT_FALSE(save->enabled);

	KeyDown(KeyCtrl, Ctrl);
	for (ui::Button* button : { open, static_cast<ui::Button*>(save) })
	{
		EXPECT_EQ(button->Style().background.normal, ui::White);
		EXPECT_EQ(button->Style().background.hover, ui::White);
		EXPECT_EQ(button->Style().text.normal, ui::Black);
		EXPECT_EQ(button->Style().text.hover, ui::Black);
	}
	// With a save file set, Ctrl makes saving possible without a login, because it then goes to
	// the local disk.
	EXPECT_TRUE(save->enabled);
	EXPECT_TRUE(save->GetShowSplit());

	KeyUp(KeyCtrl, 0);
	for (ui::Button* button : { open, static_cast<ui::Button*>(save) })
	{
		EXPECT_EQ(button->Style().background.normal, ui::Colour(0, 0, 0, 255));
		EXPECT_EQ(button->Style().background.hover, ui::Colour(20, 20, 20, 255));
		EXPECT_EQ(button->Style().text.normal, ui::White);
		EXPECT_EQ(button->Style().text.hover, ui::White);
	}
	EXPECT_FALSE(save->enabled) << "nobody is logged in";
	EXPECT_FALSE(save->GetShowSplit());
}

TEST_F(GameViewInputTest, AKeyOrAPressCutsTheIntroShort)
{
	EXPECT_EQ(view->GetIntroTime(), 2048);
	Click(620, 120);
	// No tick has run, so 50 is exactly what the press set. The point is outside the field, so the
	// intro is cut even by a press that paints nothing.
	EXPECT_EQ(view->GetIntroTime(), 50);
	Restart();
	Chord('y');
	EXPECT_EQ(view->GetIntroTime(), 50);
}

TEST_F(GameViewInputTest, EventsAScriptConsumesNeverReachTheView)
{
	gate->open = false;
	Move(100, 100);
	Press(100, 100);
	EXPECT_EQ(view->GetIntroTime(), 50) << "the press still cuts the intro";
	Move(150, 100);
	Tick(2);
	Release(150, 100);
	EXPECT_EQ(Count(PT_DUST), 0);

	Chord(KeySpace);
	// Space would have unpaused the world, so its still being paused shows that the key was
	// swallowed.
	EXPECT_TRUE(model->GetPaused());
	KeyDown(KeyShift, Shift);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
	EXPECT_FALSE(view->ShiftHeld());
	Wheel(1);
	EXPECT_EQ(model->GetBrush()->GetRadiusX(), 4);

	// The same key works once the gate is open, which shows that the gate and nothing else held it
	// back before.
	gate->open = true;
	Chord(KeySpace);
	EXPECT_FALSE(model->GetPaused());
}

TEST_F(GameViewInputTest, LosingTheTopOfTheStackEndsStrokeAndModifiers)
{
	Move(100, 100);
	ModifiersDown(Ctrl | Shift | Alt);
	ASSERT_EQ(view->GetDrawMode(), GameView::DrawFill);
	// The stroke starts in fill mode and is still open when the window below covers the view.
	Press(100, 100);

	ui::Window* cover = new ui::Window(Point(200, 200), Point(50, 50));
	// Being covered is what makes the view drop its stroke and modifiers; no key or button has
	// gone up at this point.
	wm().PushWindow(cover);
	EXPECT_EQ(view->GetDrawMode(), GameView::DrawPoints);
	EXPECT_FALSE(view->CtrlHeld());
	EXPECT_FALSE(view->ShiftHeld());
	EXPECT_FALSE(view->AltHeld());
	EXPECT_EQ(model->GetToolStrength(), 1.0f);
	// Popping leaves the window alive, so the test deletes it. The view is on top again and gets
	// the events that follow.
	wm().PopWindow();
	delete cover;

	// The releases went to the other window; the view paints nothing more.
	Tick(2);
	EXPECT_EQ(Count(PT_DUST), 0);
	// A late release finds no open stroke. If the view still remembered the press, this would
	// flood the field with dust.
	Release(100, 100);
	EXPECT_EQ(Count(PT_DUST), 0);
}
