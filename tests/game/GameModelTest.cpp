/*
 * Checks what a game model does against its simulation, preferences and observers, with the
 * fixture supplying a scratch client, a raster and a fresh model for each test. Observer tests
 * register a recorder, empty it with Take, act, and compare the exact order of notifications, then
 * remove it because the local observer dies before the model. Preferences are read in the model's
 * constructor and written when it is destroyed, so tests about stored settings or files end the
 * model or build a new one at a chosen moment. Saves are made from the live simulation and handed
 * back through SetSave, SetSaveFile or SetPlaceSave.
 */
#include "GameModelSupport.h"
#include <algorithm>

#include "game/DecorationTool.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/WorldIO.h"
#include "simulation/Brush.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Gives the shown names in menu order, so a whole tool list can be compared with literal
	// strings, order included.
	std::vector<std::string> Names(const std::vector<Tool*>& tools)
	{
		std::vector<std::string> names;
		for (const Tool* tool : tools)
			names.push_back(tool->GetName());
		return names;
	}

	// The whole field as a save, with its settings flags as given.
	std::unique_ptr<GameSave> SaveOf(Simulation& sim, bool gravity)
	{
		std::unique_ptr<GameSave> save(Save(sim));
		// With the flag set, opening the save switches on Newtonian gravity in the simulation,
		// which is how tests tell that a save's settings were applied.
		save->gravityEnable = gravity;
		return save;
	}
}

// Tools go by identifier and show the element's name: the hole identifiers belong to the
// vacuum and the vent, the hole names to the gravity holes. Only the eraser draws an icon.
TEST_F(GameModelTest, ElementToolsGoByIdentifierAndShowNames)
{
	struct Case
	{
		const char* identifier;
		int element;
		const char* name;
	} cases[] = {
		{ "DEFAULT_PT_BHOL", PT_BHOL, "VACU" },
		{ "DEFAULT_PT_WHOL", PT_WHOL, "VENT" },
		{ "DEFAULT_PT_NBHL", PT_NBHL, "BHOL" },
		{ "DEFAULT_PT_NWHL", PT_NWHL, "WHOL" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.identifier);
		Tool* tool = model->GetToolFromIdentifier(c.identifier);
		// Fatal, because the lines below dereference the tool; a missing one ends the whole test,
		// not just this row.
		ASSERT_NE(tool, nullptr);
		EXPECT_EQ(tool->toolID, c.element);
		EXPECT_EQ(tool->GetName(), c.name);
		EXPECT_EQ(tool->GetTexture(26, 14), nullptr);
	}
	std::unique_ptr<PixelBuffer> eraser = model->GetToolFromIdentifier("DEFAULT_PT_NONE")->GetTexture(26, 14);
	ASSERT_NE(eraser, nullptr);
	// Pixels are stored row by row, so 3 * 26 + 9 = 87 is column 9 of row 3 in the 26-wide icon.
	EXPECT_EQ(eraser->pixels[3 * 26 + 9], 0xFE0000u);
	EXPECT_EQ(eraser->pixels[0], 0u);
}

TEST_F(GameModelTest, FreshModelHasItsMenusAndDefaultTools)
{
	std::vector<Menu*> menus = model->GetMenuList();
	// The menus are indexed up to 14 below, so a shorter list has to stop the test here.
	ASSERT_EQ(menus.size(), 15u);
	EXPECT_EQ(Names(menus[14]->GetToolList()),
	          (std::vector<std::string>{ "ADD", "SUB", "MUL", "DIV", "SMDG", "CLR", "SET" }));
	std::vector<std::string> toolsMenu = Names(menus[13]->GetToolList());
	// Guards the end() - 4 below, which would step before the start of a shorter list. What stands
	// ahead of the last four tools is left open.
	ASSERT_GE(toolsMenu.size(), 4u);
	EXPECT_EQ(std::vector<std::string>(toolsMenu.end() - 4, toolsMenu.end()),
	          (std::vector<std::string>{ "WIND", "PROP", "SIGN", "SMPL" }));
	EXPECT_EQ(model->GetToolFromIdentifier("DEFAULT_UI_WIND")->GetDescription(), "Creates air movement.");
	EXPECT_EQ(menus[0]->GetToolList().size(), 16u);
	EXPECT_EQ(menus[0]->GetToolList()[4]->GetIdentifier(), "DEFAULT_WL_4");
	// The element number sits in the low byte and the kind above it: 78 + 256 * 3 = 846 for the
	// tool at position 3. at() throws instead of reading past a short menu.
	EXPECT_EQ(menus[12]->GetToolList().at(3)->toolID, 78 + 256 * 3);

	struct Case
	{
		int selection;
		const char* identifier;
	} cases[] = {
		{ GameModel::SelectLeft, "DEFAULT_PT_DUST" },
		{ GameModel::SelectRight, "DEFAULT_PT_NONE" },
		{ GameModel::SelectReplace, "DEFAULT_PT_NONE" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.selection);
		// Checked first because two null pointers would pass the comparison below.
		ASSERT_NE(model->GetActiveTool(c.selection), nullptr);
		EXPECT_EQ(model->GetActiveTool(c.selection), model->GetToolFromIdentifier(c.identifier));
	}
	Tool* sampler = model->GetToolFromIdentifier("DEFAULT_UI_SAMPLE");
	ASSERT_NE(sampler, nullptr);
	EXPECT_EQ(model->GetActiveTool(GameModel::SelectMiddle), sampler);
	EXPECT_EQ(sampler, menus[13]->GetToolList().back());
	EXPECT_NE(model->GetToolFromIdentifier("DEFAULT_UI_PROPERTY"), nullptr);
	EXPECT_EQ(model->GetLastTool(), model->GetActiveTool(GameModel::SelectLeft));
	EXPECT_EQ(model->GetActiveMenu(), 8);
	EXPECT_EQ(Names(model->GetToolList()), Names(menus[8]->GetToolList()));
	EXPECT_EQ(model->GetElementTool(PT_DUST), model->GetActiveTool(GameModel::SelectLeft));
}

TEST_F(GameModelTest, RenderModesDefaultAndColourPresetsInOrder)
{
	// Vector equality also compares order, so the same modes listed in another order would fail.
	EXPECT_EQ(model->GetRenderer()->GetRenderModes(), (std::vector<unsigned int>{ 0xFFF380, 0xFF00F270, 0x400F381 }));
	EXPECT_TRUE(model->GetRenderer()->GetDisplayModes().empty());
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(200, 100, 50, 255));
	std::vector<ui::Colour> presets = model->GetColourPresets();
	ASSERT_EQ(presets.size(), 8u);
	EXPECT_EQ(presets[1], ui::Colour(0, 255, 255));
	EXPECT_EQ(presets[7], ui::Colour(0, 0, 0));
	// Every decoration tool paints in the selector's colour.
	for (Tool* tool : model->GetMenuList()[14]->GetToolList())
		EXPECT_EQ(static_cast<DecorationTool*>(tool)->colour, ui::Colour(200, 100, 50, 255));
}

// Runs the settings through three lives of the program: stored values are planted for a new model
// to read, that model changes them, and its destruction must store the results.
TEST_F(GameModelTest, PreferencesAreReadAtStartAndAllWrittenAtTheEnd)
{
	// The model stores its settings as it is destroyed, so it has to go before the values below
	// are planted, or it would overwrite them.
	model.reset();
	Client& before = client.Restart();
	// Colour parts are clamped to 0..255 when read: 300 becomes 255 and -4 becomes 0, while green
	// and blue keep 100 and 50.
	before.SetPrefInteger("Decoration.Red", 300);
	before.SetPrefInteger("Decoration.Alpha", -4);
	before.SetPrefInteger("Simulation.EdgeMode", 1);
	before.SetPrefString("Renderer.RenderModes", "not a list");
	// Writes the planted values to disk and reads them back, so the new model sees what a later
	// run would see. The reference held in before is not used past this point.
	client.Restart();

	model = std::make_unique<GameModel>(&raster);
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(255, 100, 50, 0));
	EXPECT_EQ(model->GetRenderer()->GetRenderModes().size(), 3u); // the wrong kind keeps the defaults
	EXPECT_EQ(model->GetEdgeMode(), 1);
	EXPECT_EQ(model->GetSimulation()->edgeMode, 1);

	// Change every setting the model keeps, open a save (which runs without edges), then quit.
	Renderer& renderer = *model->GetRenderer();
	renderer.SetColourMode(3);
	renderer.SetDisplayModes({ 7u });
	renderer.SetRenderModes({ 0xF388u });
	renderer.debugLines = true;
	model->SetGravityGrid(true);
	model->SetDecoration(false);
	model->GetSimulation()->prettyPowders = 1;
	SaveFile file("opened.vts");
	// release() gives up the pointer as the save is handed to the file, so the temporary
	// unique_ptr does not delete it.
	file.SetGameSave(SaveOf(*model->GetSimulation(), true).release());
	model->SetSaveFile(&file); // brings its own settings, Newtonian gravity among them
	// Only the simulation loses its edges; the model still remembers mode 1, and that is the value
	// stored at the end.
	EXPECT_EQ(model->GetSimulation()->edgeMode, 0);
	EXPECT_TRUE(model->GetSimulation()->grav->IsEnabled());
	// Set after the save is opened, since the save's own settings could replace an earlier value.
	model->SetAmbientHeat(true);
	// Four different values, so that two swapped channels would show up in the stored preferences.
	model->SetColourSelectorColour(ui::Colour(10, 20, 30, 40));
	// Destroying the model hands its settings to the client; only the Restart below puts them on
	// disk, so this order matters.
	model.reset();

	Client& after = client.Restart();
	// Here and below the fallback differs from the expected value, so a preference that was never
	// written fails instead of passing by its default.
	EXPECT_EQ(after.GetPrefUInteger("Renderer.ColourMode", 0), 3u);
	EXPECT_EQ(after.GetPrefUIntegerArray("Renderer.DisplayModes"), std::vector<unsigned int>{ 7u });
	EXPECT_EQ(after.GetPrefUIntegerArray("Renderer.RenderModes"), std::vector<unsigned int>{ 0xF388u });
	EXPECT_TRUE(after.GetPrefBool("Renderer.GravityField", false));
	EXPECT_FALSE(after.GetPrefBool("Renderer.Decorations", true));
	EXPECT_TRUE(after.GetPrefBool("Renderer.DebugMode", false));
	EXPECT_EQ(after.GetPrefInteger("Simulation.EdgeMode", -1), 1); // the user's, not the save's
	EXPECT_EQ(after.GetPrefInteger("Simulation.NewtonianGravity", -1), 1);
	EXPECT_EQ(after.GetPrefInteger("Simulation.AmbientHeat", -1), 1);
	EXPECT_EQ(after.GetPrefInteger("Simulation.PrettyPowder", -1), 1);
	EXPECT_EQ(after.GetPrefInteger("Decoration.Red", -1), 10);
	EXPECT_EQ(after.GetPrefInteger("Decoration.Green", -1), 20);
	EXPECT_EQ(after.GetPrefInteger("Decoration.Blue", -1), 30);
	EXPECT_EQ(after.GetPrefInteger("Decoration.Alpha", -1), 40);
}

TEST_F(GameModelTest, NewObserverHearsTheWholeStateInOrder)
{
	RecordingObserver observer;
	model->AddObserver(&observer);
	// Registering alone brings the observer up to date, with no change to the model. Tests that
	// look at later events therefore call Take once straight after AddObserver.
	EXPECT_EQ(observer.Take(),
	          (std::vector<std::string>{ "Renderer", "Paused", "Save", "Brush", "MenuList", "ToolList", "User", "Zoom",
	                                     "ColourSelectorVisibility", "ColourSelectorColour", "ColourPresets",
	                                     "ColourActivePreset", "QuickOptions", "LastTool" }));
	model->BuildMenus();
	EXPECT_EQ(observer.Take(), (std::vector<std::string>{ "MenuList", "ToolList", "ActiveTools", "LastTool" }));
	model->RemoveObserver(&observer);
	// Would send Paused to a registered observer, so the empty list shows that removal took
	// effect.
	model->SetPaused(true);
	EXPECT_TRUE(observer.Take().empty());
}

// A view that keeps the active tools it was told of and reads them whenever told again.
class ToolReadingObserver : public RecordingObserver
{
public:
	// Replaces the recording version without calling it, so no ActiveTools entry is written to
	// calls.
	void NotifyActiveToolsChanged(GameModel* model) override
	{
		for (int i = 0; i < GameModel::SelectionCount; i++)
		{
			held[i] = model->GetActiveTool(i);
			// Reads through the pointer during the notification, so the model must already have
			// put its new tools, or null, in the slots by the time it tells its observers.
			if (held[i])
				names.push_back(held[i]->GetName());
		}
	}
	Tool* held[GameModel::SelectionCount] = {};
	std::vector<std::string> names;
};

TEST_F(GameModelTest, RebuildAfterAnElementIsDisabledLeavesANullToolAndFindsOthersAgain)
{
	ToolReadingObserver view;
	model->AddObserver(&view);
	model->SetActiveTool(GameModel::SelectRight, model->GetToolFromIdentifier("DEFAULT_PT_WATR"));
	// Changing the element leaves the existing tools alone; they are remade by BuildMenus below.
	model->GetSimulation()->elements[PT_DUST].Enabled = 0; // as a script does
	model->BuildMenus();

	// Active tools are found again by identifier after a rebuild. Dust no longer has a tool, so
	// its slot becomes null instead of keeping a pointer to the old one.
	EXPECT_EQ(model->GetActiveTool(GameModel::SelectLeft), nullptr);
	EXPECT_EQ(view.held[GameModel::SelectLeft], nullptr);
	EXPECT_EQ(model->GetLastTool(), nullptr);
	EXPECT_EQ(model->GetElementTool(PT_DUST), nullptr);
	Tool* water = model->GetActiveTool(GameModel::SelectRight);
	ASSERT_NE(water, nullptr);
	EXPECT_EQ(water, model->GetToolFromIdentifier("DEFAULT_PT_WATR")); // the new tool, not the old one
	EXPECT_EQ(view.held[GameModel::SelectRight], water);

	// Everything that reads the active set copes with the hole.
	model->SetActiveMenu(14);
	model->SetActiveMenu(8);
	// No preset is chosen in a fresh model, so -1 counts as choosing the active one again, which
	// fills the empty left slot with the decoration tool expected below.
	model->SetActiveColourPreset(-1);
	model->SetLastTool(model->GetActiveTool(GameModel::SelectLeft));
	EXPECT_EQ(model->GetActiveTool(GameModel::SelectLeft), model->GetToolFromIdentifier("DEFAULT_DECOR_SET"));

	model->GetSimulation()->elements[PT_DUST].Enabled = 1;
	model->BuildMenus();
	EXPECT_EQ(Identifier(model->GetActiveTool(GameModel::SelectRight)), "DEFAULT_PT_WATR");
	model->RemoveObserver(&view);
}

TEST_F(GameModelTest, MenuSectionsBeyondTheCatalogueAreUnlisted)
{
	// The catalogue has menus 0 to 14, so section 40 has no menu to go into.
	model->GetSimulation()->elements[PT_WATR].MenuSection = 40;
	model->BuildMenus();
	std::vector<Tool*> unlisted = model->GetUnlistedTools();
	Tool* water = model->GetElementTool(PT_WATR);
	ASSERT_NE(water, nullptr);
	EXPECT_NE(std::find(unlisted.begin(), unlisted.end(), water), unlisted.end());
	// Lookup by identifier does not reach unlisted tools, though GetElementTool still finds them.
	EXPECT_EQ(model->GetToolFromIdentifier("DEFAULT_PT_WATR"), nullptr);
}

// The hidden elements stay out of every menu: some are not menu-visible, the others are in
// sections past the catalogue's last (15 and 16), and both tests are needed.
TEST_F(GameModelTest, HiddenElementsAreInNoMenu)
{
	const std::vector<Tool*> unlisted = model->GetUnlistedTools();
	const std::vector<Menu*> menus = model->GetMenuList();
	for (int t : { PT_LIFE, PT_146, PT_116, PT_LOLZ, PT_LOVE, PT_MORT, PT_PSTS })
	{
		SCOPED_TRACE(t);
		Tool* tool = model->GetElementTool(t);
		if (!tool)
		{
			EXPECT_FALSE(model->GetSimulation()->elements[t].Enabled) << "only a disabled element has no tool";
			// A disabled element has no tool to look for, so the menu checks would have nothing to
			// compare.
			continue;
		}
		EXPECT_NE(std::find(unlisted.begin(), unlisted.end(), tool), unlisted.end());
		for (const Menu* menu : menus)
		{
			const std::vector<Tool*> listed = menu->GetToolList();
			EXPECT_EQ(std::find(listed.begin(), listed.end(), tool), listed.end());
		}
	}
	// A visible element in a real section is listed, as a control.
	const std::vector<Tool*> explosives = menus[SC_EXPLOSIVE]->GetToolList();
	EXPECT_NE(std::find(explosives.begin(), explosives.end(), model->GetElementTool(PT_LIGH)), explosives.end());
}

TEST_F(GameModelTest, DecorationMenuHasItsOwnToolSet)
{
	RecordingObserver observer;
	model->AddObserver(&observer);
	observer.Take();
	model->SetActiveMenu(14);
	// Entering the decoration menu swaps the active tools as well as the list, hence two
	// notifications.
	EXPECT_EQ(observer.Take(), (std::vector<std::string>{ "ToolList", "ActiveTools" }));
	EXPECT_EQ(Identifier(model->GetActiveTool(0)), "DEFAULT_DECOR_SET");
	EXPECT_EQ(Identifier(model->GetActiveTool(1)), "DEFAULT_DECOR_CLR");
	model->SetActiveMenu(3);
	model->SetActiveMenu(5);
	// Leaving 14 for 3 swaps the active set back, while 3 to 5 stays within the same set and sends
	// only ToolList.
	EXPECT_EQ(observer.Take(), (std::vector<std::string>{ "ToolList", "ActiveTools", "ToolList" }));
	EXPECT_EQ(Identifier(model->GetActiveTool(0)), "DEFAULT_PT_DUST");
	model->SetActiveMenu(15); // out of range: ignored
	model->SetActiveTool(4, nullptr);
	EXPECT_TRUE(observer.Take().empty());
	EXPECT_EQ(model->GetActiveMenu(), 5);
	model->RemoveObserver(&observer);
}

// The index is taken as a 32-bit unsigned number modulo the three brushes: -1 is 4294967295, which
// leaves 0, and -2 is 4294967294, which leaves 2. A signed remainder would give negative indices.
TEST_F(GameModelTest, BrushIndexWrapsAsUnsigned)
{
	ASSERT_EQ(model->GetBrushList().size(), 3u);
	struct Case
	{
		int index;
		int selected;
	} cases[] = { { 3, 0 }, { -1, 0 }, { 4, 1 }, { 2, 2 }, { -2, 2 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.index);
		model->SetBrushIndex(c.index);
		EXPECT_EQ(model->GetBrushIndex(), c.selected);
		EXPECT_EQ(model->GetBrush(), model->GetBrushList()[c.selected]);
	}
}

TEST_F(GameModelTest, CustomBrushesFollowTheThreeShapes)
{
	ASSERT_EQ(mkdir(client.folder.File("Brushes").c_str(), 0700), 0);
	// Nine bytes make a square brush of side 3, as 3 * 3 = 9.
	WriteBytes(client.folder.File("Brushes/dot.vtb"), std::string(9, '\xff'));
	// Custom brushes are picked up when a model is built, so the file must exist first and the
	// fixture's own model cannot be used.
	model = std::make_unique<GameModel>(&raster);
	ASSERT_EQ(model->GetBrushList().size(), 4u);
	EXPECT_EQ(model->GetBrushList()[3]->GetWidth(), 3);
	model->SetBrushIndex(-1); // 2^32 - 1 is a multiple of 4, less one
	EXPECT_EQ(model->GetBrushIndex(), 3);
}

TEST_F(GameModelTest, ChoosingTheActivePresetAgainPutsTheDecorationToolOnTheLeft)
{
	RecordingObserver observer;
	model->AddObserver(&observer);
	observer.Take();
	// With no preset active there is nothing to recolour, so the call changes nothing and tells
	// nobody.
	model->SetPresetColour(ui::Colour(1, 2, 3));
	EXPECT_TRUE(observer.Take().empty());
	EXPECT_EQ(model->GetColourPresets()[0], ui::Colour(255, 255, 255));

	model->SetActiveColourPreset(3);
	EXPECT_EQ(observer.Take(), std::vector<std::string>{ "ColourActivePreset" });
	EXPECT_EQ(Identifier(model->GetActiveTool(0)), "DEFAULT_PT_DUST");
	// The first choice of preset 3 only made it active; this repeat is what replaces dust on the
	// left.
	model->SetActiveColourPreset(3);
	EXPECT_EQ(observer.Take(), (std::vector<std::string>{ "ActiveTools", "ColourActivePreset" }));
	EXPECT_EQ(Identifier(model->GetActiveTool(0)), "DEFAULT_DECOR_SET");
	EXPECT_EQ(model->GetActiveColourPreset(), 3);

	model->SetPresetColour(ui::Colour(1, 2, 3));
	EXPECT_EQ(observer.Take(), std::vector<std::string>{ "ColourPresets" });
	EXPECT_EQ(model->GetColourPresets()[3], ui::Colour(1, 2, 3));
	model->RemoveObserver(&observer);
}

TEST_F(GameModelTest, UndoKeepsOneSnapshotAndRestoresItAgain)
{
	Simulation& sim = *model->GetSimulation();
	EXPECT_FALSE(model->PopUndoState());
	ASSERT_GE(sim.PartCreate(-3, 10, 10, PT_DUST), 0);
	ASSERT_TRUE(model->PushUndoState());
	ASSERT_GE(sim.PartCreate(-3, 20, 10, PT_DUST), 0);
	// The second push replaces the first, so the snapshot now holds the particles at x 10 and 20.
	ASSERT_TRUE(model->PushUndoState());
	EXPECT_EQ(model->GetUndoHistorySize(), 1u);
	ASSERT_GE(sim.PartCreate(-3, 30, 10, PT_DUST), 0);

	// Popping restores the snapshot without using it up, so a second undo succeeds and gives the
	// same field. The particle at x 30 came after the push and is gone.
	for (int undo = 0; undo < 2; undo++)
	{
		SCOPED_TRACE(undo);
		ASSERT_TRUE(model->PopUndoState());
		EXPECT_EQ(model->GetUndoHistorySize(), 1u);
		// pmap is indexed by row and then column, so the particle made at x 20, y 10 is at
		// [10][20].
		EXPECT_NE(sim.pmap[10][10], 0);
		EXPECT_NE(sim.pmap[10][20], 0);
		EXPECT_EQ(sim.pmap[10][30], 0);
	}
}

TEST_F(GameModelTest, LogKeepsTheNewestHundredEntries)
{
	RecordingObserver observer;
	model->AddObserver(&observer);
	observer.Take();
	for (int i = 1; i <= 101; i++)
		model->Log(std::to_string(i));
	std::deque<std::string> log = model->GetLog();
	ASSERT_EQ(log.size(), 100u);
	// New entries go to the front; the 101st pushed out entry 1, leaving 2 as the oldest.
	EXPECT_EQ(log.front(), "101");
	EXPECT_EQ(log.back(), "2");
	EXPECT_EQ(observer.calls.back(), "Log:101");
	model->RemoveObserver(&observer);
}

TEST_F(GameModelTest, NotificationsAreOwnedAndRemovedOnce)
{
	RecordingObserver observer;
	model->AddObserver(&observer);
	observer.Take();
	model->AddNotification(std::make_unique<Notification>("one"));
	Notification* held = model->GetNotifications().at(0);
	EXPECT_EQ(held->Message, "one");
	// The model owned the notification, so held must not be read after this.
	model->RemoveNotification(held);
	Notification stranger("not held");
	// An address the model does not hold leaves the list alone but still notifies, which accounts
	// for the third entry below.
	model->RemoveNotification(&stranger);
	EXPECT_TRUE(model->GetNotifications().empty());
	EXPECT_EQ(observer.Take(), (std::vector<std::string>{ "Notifications", "Notifications", "Notifications" }));
	model->RemoveObserver(&observer);
}

TEST_F(GameModelTest, OpeningASaveRunsWithoutEdgesUntilTheNextReset)
{
	Simulation& sim = *model->GetSimulation();
	// Taken before the edge mode changes, so the save does not contain the border walls.
	std::unique_ptr<GameSave> data = SaveOf(sim, true);
	model->SetEdgeMode(1);
	ASSERT_NE(sim.wallMap[0][0], 0);
	data->paused = true;
	SaveInfo online(5, 0, 0, 0, "author", "title");
	online.SetGameSave(data.release());

	model->SetSave(&online);
	EXPECT_NE(model->GetSave(), &online); // a copy
	EXPECT_EQ(model->GetSave()->GetID(), 5);
	EXPECT_EQ(sim.edgeMode, 0);
	EXPECT_EQ(sim.wallMap[0][0], 0);
	EXPECT_EQ(model->GetEdgeMode(), 1);
	EXPECT_TRUE(sim.grav->IsEnabled());
	EXPECT_TRUE(model->GetPaused());

	// A reset puts the user's edge mode, still held by the model, back into the simulation, and
	// the border walls return with it.
	model->ResetSimulation();
	EXPECT_EQ(sim.edgeMode, 1);
	EXPECT_NE(sim.wallMap[0][0], 0);
	EXPECT_TRUE(sim.grav->IsEnabled()); // left as it was
	sim.grav->Stop();
}

TEST_F(GameModelTest, SaveWithoutDataOnlyReplacesTheHeldSave)
{
	SaveFile file("local.vts");
	model->SetSaveFile(&file);
	ASSERT_NE(model->GetSaveFile(), nullptr);
	Simulation& sim = *model->GetSimulation();
	ASSERT_GE(sim.PartCreate(-3, 10, 10, PT_DUST), 0);
	SaveInfo online(7, 0, 0, 0, "author", "title");
	model->SetSave(&online);
	// Opening an online save drops the held file, so the model does not keep both at once.
	EXPECT_EQ(model->GetSaveFile(), nullptr);
	EXPECT_EQ(model->GetSave()->GetID(), 7);
	// The particle survives because a save without game data leaves the simulation untouched.
	EXPECT_NE(sim.pmap[10][10], 0);
	model->SetSave(nullptr);
	EXPECT_EQ(model->GetSave(), nullptr);
}

TEST_F(GameModelTest, PlaceSaveIsACopyAndObserversAreToldEachTime)
{
	RecordingObserver observer;
	model->AddObserver(&observer);
	observer.Take();
	std::unique_ptr<GameSave> save(Save(*model->GetSimulation()));
	model->SetPlaceSave(save.get());
	GameSave* held = model->GetPlaceSave();
	EXPECT_NE(held, save.get());
	// The argument is the model's own copy here, so freeing the old save before copying the new
	// one would read freed memory.
	model->SetPlaceSave(held); // the same save again: kept, and told again
	EXPECT_EQ(model->GetPlaceSave(), held);
	model->SetPlaceSave(nullptr);
	EXPECT_EQ(model->GetPlaceSave(), nullptr);
	EXPECT_EQ(observer.Take(), (std::vector<std::string>{ "PlaceSave", "PlaceSave", "PlaceSave" }));
	model->RemoveObserver(&observer);
}
