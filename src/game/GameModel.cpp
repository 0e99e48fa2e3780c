// GameModel.cpp
//
// [SECTION] construction and preferences
// [SECTION] observers
// [SECTION] menus and tools (BuildMenus)
// [SECTION] brushes
// [SECTION] decoration colour and presets
// [SECTION] simulation and renderer settings
// [SECTION] saves and user
// [SECTION] undo, clipboard, stamps, the save being placed
// [SECTION] log, notifications, info tip
// [SECTION] quick options
#include "game/GameModel.h"

#include <algorithm>
#include "client/Client.h"
#include "game/BrushFiles.h"
#include "game/DecorationTool.h"
#include "game/ElementTool.h"
#include "game/EllipseBrush.h"
#include "game/GameModelObserver.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/PropertyTool.h"
#include "game/QuickOptions.h"
#include "game/SampleTool.h"
#include "game/SignTool.h"
#include "game/Tool.h"
#include "game/TriangleBrush.h"
#include "game/WallTool.h"
#include "game/WindTool.h"
#include "graphics/PixelOps.h"
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/WorldIO.h"
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"

namespace
{
	// Catalogue and record texts may be null.
	std::string Text(const char* text)
	{
		// Constructing a std::string from a null pointer is undefined behaviour, so null becomes
		// the empty string here, and callers need to test only for emptiness.
		return text ? text : "";
	}

	// A decoration channel from the preferences, which the user may have edited.
	int ColourChannel(int value)
	{
		// Out-of-range numbers go to the nearest end: 300 becomes 255 and -5 becomes 0.
		return std::clamp(value, 0, 255);
	}

	// What a list of owned objects hands out: the objects stay where they are.
	template <typename T> std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owned)
	{
		// The caller gets its own list of bare pointers. The list survives changes to the owning
		// one, but a pointer in it dangles as soon as the owner drops that object.
		std::vector<T*> list;
		list.reserve(owned.size());
		for (const auto& item : owned)
			list.push_back(item.get());
		return list;
	}

	// Element numbers that BuildMenus treats apart: most choose a different tool class, while
	// ElementLIFE is the base number for the tools of the life rules.
	constexpr int ElementSTKM = 55, ElementLIFE = 78, ElementLIGH = 87, ElementTESC = 88, ElementSTKM2 = 128,
	              ElementFIGH = 158;
}

// {==== [SECTION] construction and preferences ====

GameModel::GameModel(Graphics* raster) :
	colourPresets{
		ui::Colour(255, 255, 255), ui::Colour(0, 255, 255), ui::Colour(255, 0, 255), ui::Colour(255, 255, 0),
		ui::Colour(255, 0, 0),     ui::Colour(0, 255, 0),   ui::Colour(0, 0, 255),   ui::Colour(0, 0, 0),
	},
	simulation(new Simulation()),
	renderer(std::make_unique<Renderer>(raster, simulation.get()))
{
	// These modes are the fallback. ReadPreferences replaces a list only when the stored one is
	// not empty, so they must be set before it runs.
	renderer->SetRenderModes({ RENDER_FIRE, RENDER_EFFE, RENDER_BASC });
	renderer->SetDisplayModes({});
	renderer->SetColourMode(0);
	ReadPreferences();

	Client& client = Client::Ref();
	User authUser = client.GetAuthUser();
	// An ID of 0 means nobody is logged in, and user then keeps its initial value.
	if (authUser.ID != 0)
		user = authUser;
	std::vector<std::string> newestStamp = client.GetStamps(0, 1);
	if (!newestStamp.empty())
	{
		// The stamp is copied out because file, and the save inside it, is gone at the end of this
		// block. With no stamp, or one without a readable save, the field stays as it was.
		std::unique_ptr<SaveFile> file = client.GetStamp(newestStamp[0]);
		if (file && file->GetGameSave())
			stamp = std::make_unique<GameSave>(*file->GetGameSave());
	}

	BuildMenus();
	MakeBrushes();

	// With the menus already built, this call also hands the colour to the decoration tools in
	// them. A later rebuild takes the colour from the field instead.
	SetColourSelectorColour(ui::Colour(ColourChannel(client.GetPrefInteger("Decoration.Red", 200)),
	                                   ColourChannel(client.GetPrefInteger("Decoration.Green", 100)),
	                                   ColourChannel(client.GetPrefInteger("Decoration.Blue", 50)),
	                                   ColourChannel(client.GetPrefInteger("Decoration.Alpha", 255))));
}

// Called from the constructor before any observer is registered, so it sets the renderer and
// simulation fields directly and notifies nobody.
void GameModel::ReadPreferences()
{
	Client& client = Client::Ref();
	renderer->SetColourMode(client.GetPrefUInteger("Renderer.ColourMode", 0));
	std::vector<unsigned int> displayModes = client.GetPrefUIntegerArray("Renderer.DisplayModes");
	if (!displayModes.empty())
		renderer->SetDisplayModes(displayModes);
	std::vector<unsigned int> renderModes = client.GetPrefUIntegerArray("Renderer.RenderModes");
	if (!renderModes.empty())
		renderer->SetRenderModes(renderModes);
	renderer->gravityFieldEnabled = client.GetPrefBool("Renderer.GravityField", false);
	renderer->decorationsEnabled = client.GetPrefBool("Renderer.Decorations", true);

	// The mode is held twice on purpose: edgeMode is what the user chose, while the simulation's
	// own mode is set to 0 whenever a save is applied.
	edgeMode = client.GetPrefInteger("Simulation.EdgeMode", 0);
	simulation->SetEdgeMode(edgeMode);
	if (client.GetPrefInteger("Simulation.NewtonianGravity", 0))
		simulation->grav->Start();
	simulation->aheat_enable = client.GetPrefInteger("Simulation.AmbientHeat", 0);
	simulation->prettyPowders = client.GetPrefInteger("Simulation.PrettyPowder", 0);
}

GameModel::~GameModel()
{
	// Must come first: it reads the renderer, the simulation and the selector colour, all of which
	// are still whole at this point.
	WritePreferences();
	// Tools first (menus own theirs), so nothing outlives what it points at; the world and its
	// renderer go last by declaration order.
	toolList.clear();
	// This list and toolList hold bare pointers into tools owned by menus and unlistedTools, so
	// both are emptied before the owners are.
	elementTools.clear();
	menus.clear();
	unlistedTools.clear();
	quickOptions.clear();
}

void GameModel::WritePreferences()
{
	Client& client = Client::Ref();
	client.SetPrefUInteger("Renderer.ColourMode", renderer->GetColourMode());
	client.SetPrefUIntegerArray("Renderer.DisplayModes", renderer->GetDisplayModes());
	client.SetPrefUIntegerArray("Renderer.RenderModes", renderer->GetRenderModes());
	client.SetPrefBool("Renderer.GravityField", renderer->gravityFieldEnabled);
	client.SetPrefBool("Renderer.Decorations", renderer->decorationsEnabled != 0);
	client.SetPrefBool("Renderer.DebugMode", renderer->debugLines);
	// The user's choice, not the simulation's: an opened save runs without edges for a while.
	client.SetPrefInteger("Simulation.EdgeMode", edgeMode);
	// Unlike the edge mode, gravity and ambient heat are read from the simulation as it stands, so
	// values brought in by an opened save are the ones stored.
	client.SetPrefInteger("Simulation.NewtonianGravity", simulation->grav->IsEnabled() ? 1 : 0);
	client.SetPrefInteger("Simulation.AmbientHeat", simulation->aheat_enable);
	client.SetPrefInteger("Simulation.PrettyPowder", simulation->prettyPowders);
	client.SetPrefInteger("Decoration.Red", colourSelectorColour.red);
	client.SetPrefInteger("Decoration.Green", colourSelectorColour.green);
	client.SetPrefInteger("Decoration.Blue", colourSelectorColour.blue);
	client.SetPrefInteger("Decoration.Alpha", colourSelectorColour.alpha);
}

// }====

// {==== [SECTION] observers ====

template <typename Call> void GameModel::NotifyAll(Call call)
{
	// By index: an observer may register another while it is told.
	for (size_t i = 0; i < observers.size(); i++)
		call(observers[i]);
}

// Registers the observer without taking ownership, then replays a run of notifications so that it
// can read the current state. The model must therefore be ready to be queried when this is called.
void GameModel::AddObserver(GameModelObserver* observer)
{
	observers.push_back(observer);
	observer->NotifyRendererChanged(this);
	observer->NotifyPausedChanged(this);
	observer->NotifySaveChanged(this);
	observer->NotifyBrushChanged(this);
	observer->NotifyMenuListChanged(this);
	observer->NotifyToolListChanged(this);
	observer->NotifyUserChanged(this);
	observer->NotifyZoomChanged(this);
	observer->NotifyColourSelectorVisibilityChanged(this);
	observer->NotifyColourSelectorColourChanged(this);
	observer->NotifyColourPresetsChanged(this);
	observer->NotifyColourActivePresetChanged(this);
	observer->NotifyQuickOptionsChanged(this);
	observer->NotifyLastToolChanged(this);
	UpdateQuickOptions();
}

// std::remove shifts the other observers forward and erase cuts off the tail, so a pointer
// registered twice goes completely and an unknown one changes nothing.
void GameModel::RemoveObserver(GameModelObserver* observer)
{
	observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

// }====

// {==== [SECTION] menus and tools (BuildMenus) ====

void GameModel::BuildMenus()
{
	// What to find again after the rebuild.
	std::string regularIdentifiers[SelectionCount];
	// Identifiers are kept rather than pointers because the tools themselves are destroyed below.
	// An empty slot leaves an empty string, which later means the default stays. The decoration
	// set is not remembered and returns to its defaults.
	for (int i = 0; i < SelectionCount; i++)
		if (regularToolSet[i])
			regularIdentifiers[i] = regularToolSet[i]->GetIdentifier();
	int previousMenu = activeMenu;

	// Every pointer into the old tools goes before the tools do.
	std::fill(std::begin(regularToolSet), std::end(regularToolSet), nullptr);
	std::fill(std::begin(decorationToolSet), std::end(decorationToolSet), nullptr);
	lastTool = nullptr;
	toolList.clear();
	elementTools.clear();
	menus.clear();
	unlistedTools.clear();

	// One menu per section.
	Simulation& sim = *simulation;
	// Menus are added in section order, so a section number is also the index into menus. The
	// lines below and SetActiveMenu depend on that.
	for (int section = 0; section < MenuCount; section++)
	{
		std::string icon = Text(sim.menuSections[section].icon);
		// A menu shows a single character, the first of the icon text; a section without icon text
		// gets a blank.
		menus.push_back(std::make_unique<Menu>(icon.empty() ? ' ' : icon[0], Text(sim.menuSections[section].name)));
	}

	// Element tools, by element number.
	for (int t = 0; t < PT_NUM; t++)
	{
		const Element& element = sim.elements[t];
		// A disabled element gets no tool at all, so GetElementTool returns null for its number.
		if (!element.Enabled)
			continue;
		int red = pixel::Red(element.Colour), green = pixel::Green(element.Colour), blue = pixel::Blue(element.Colour);
		std::string name = Text(element.Name), description = Text(element.Description);
		std::string identifier = Text(element.Identifier);
		std::unique_ptr<Tool> tool;
		switch (t)
		{
		// These three share PlopTool; LIGH and TESC have classes of their own, and the rest use
		// the plain ElementTool.
		case ElementSTKM:
		case ElementSTKM2:
		case ElementFIGH:
			tool = std::make_unique<PlopTool>(t, name, description, red, green, blue, identifier, element.IconGenerator);
			break;
		case ElementLIGH:
			tool = std::make_unique<Element_LIGH_Tool>(t, name, description, red, green, blue, identifier,
			                                           element.IconGenerator);
			break;
		case ElementTESC:
			tool = std::make_unique<Element_TESC_Tool>(t, name, description, red, green, blue, identifier,
			                                           element.IconGenerator);
			break;
		default:
			tool = std::make_unique<ElementTool>(t, name, description, red, green, blue, identifier, element.IconGenerator);
			break;
		}
		// The pointer is noted before ownership moves on, since tool is empty after std::move. The
		// object keeps its address, so the entry stays valid whichever list takes it.
		elementTools.push_back(tool.get());
		// The section number comes from the record, which scripts may set to anything.
		if (element.MenuSection >= 0 && element.MenuSection < MenuCount && element.MenuVisible)
			menus[element.MenuSection]->AddTool(std::move(tool));
		else
			unlistedTools.push_back(std::move(tool));
	}

	// One tool per life rule; the rule rides above the element number.
	for (int n = 0; n < GOL_TYPES; n++)
	{
		const GolType& life = sim.lifeTypes[n];
		// Rule 3 gives 78 | (3 << 8) = 78 + 768 = 846. The element number fits in the low eight
		// bits, so the two parts do not overlap. These tools are not entered in elementTools.
		menus[MenuLife]->AddTool(std::make_unique<ElementTool>(
			ElementLIFE | (n << 8), Text(life.name), Text(life.description), pixel::Red(life.colour),
			pixel::Green(life.colour), pixel::Blue(life.colour), "DEFAULT_PT_LIFE_" + Text(life.name)));
	}

	// Walls.
	for (int n = 0; n < UI_WALLCOUNT; n++)
	{
		const WallType& wall = sim.wallTypes[n];
		// Walls have no name to build an identifier from, so the number serves: wall 3 becomes
		// DEFAULT_WL_3. Renumbering walls would change which tool an identifier finds.
		menus[MenuWalls]->AddTool(std::make_unique<WallTool>(n, "", Text(wall.description), pixel::Red(wall.colour),
		                                                     pixel::Green(wall.colour), pixel::Blue(wall.colour),
		                                                     "DEFAULT_WL_" + std::to_string(n), wall.iconGenerator));
	}

	// The simulation's own tools, then the interface tools.
	for (size_t j = 0; j < sim.tools.size(); j++)
	{
		const SimTool& simTool = *sim.tools[j];
		// The tool's number is its position in sim.tools, so it holds good only while that list
		// keeps its order; a change there calls for a rebuild.
		menus[MenuTools]->AddTool(std::make_unique<Tool>(
			int(j), Text(simTool.Name), Text(simTool.Description), pixel::Red(simTool.Colour),
			pixel::Green(simTool.Colour), pixel::Blue(simTool.Colour), Text(simTool.Identifier)));
	}
	menus[MenuTools]->AddTool(
		std::make_unique<WindTool>(0, "WIND", "Creates air movement.", 64, 64, 64, "DEFAULT_UI_WIND"));
	menus[MenuTools]->AddTool(std::make_unique<PropertyTool>());
	menus[MenuTools]->AddTool(std::make_unique<SignTool>());
	menus[MenuTools]->AddTool(std::make_unique<SampleTool>(this));

	// Decoration, the plain colouring last.
	struct DecorationEntry
	{
		int mode;
		const char* name;
		const char* description;
		const char* identifier;
	};
	static const DecorationEntry decorationTools[] = {
		{ DECO_ADD, "ADD", "Colour blending: Add.", "DEFAULT_DECOR_ADD" },
		{ DECO_SUBTRACT, "SUB", "Colour blending: Subtract.", "DEFAULT_DECOR_SUB" },
		{ DECO_MULTIPLY, "MUL", "Colour blending: Multiply.", "DEFAULT_DECOR_MUL" },
		{ DECO_DIVIDE, "DIV", "Colour blending: Divide.", "DEFAULT_DECOR_DIV" },
		{ DECO_SMUDGE, "SMDG", "Smudge tool, blends surrounding deco together.", "DEFAULT_DECOR_SMDG" },
		{ DECO_CLEAR, "CLR", "Erase any set decoration.", "DEFAULT_DECOR_CLR" },
		{ DECO_DRAW, "SET", "Draw decoration (No blending).", "DEFAULT_DECOR_SET" },
	};
	for (const DecorationEntry& entry : decorationTools)
	{
		auto tool = std::make_unique<DecorationTool>(entry.mode, entry.name, entry.description, 0, 0, 0, entry.identifier);
		// New tools start with the colour now selected, so a rebuild does not lose the user's
		// choice.
		tool->colour = colourSelectorColour;
		menus[MenuDecoration]->AddTool(std::move(tool));
	}

	// Default tools, then the user's regular tools found again by identifier.
	const char* decorationDefaults[SelectionCount] = { "DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR", "DEFAULT_UI_SAMPLE",
		                                               "DEFAULT_PT_NONE" };
	const char* regularDefaults[SelectionCount] = { "DEFAULT_PT_DUST", "DEFAULT_PT_NONE", "DEFAULT_UI_SAMPLE",
		                                            "DEFAULT_PT_NONE" };
	for (int i = 0; i < SelectionCount; i++)
	{
		// The lookup searches the menus, so this step has to wait until they have all been filled.
		decorationToolSet[i] = GetToolFromIdentifier(decorationDefaults[i]);
		regularToolSet[i] = GetToolFromIdentifier(regularDefaults[i]);
	}
	for (int i = 0; i < SelectionCount; i++)
		if (!regularIdentifiers[i].empty())
			regularToolSet[i] = GetToolFromIdentifier(regularIdentifiers[i]);

	// Last tool and the menu shown.
	lastTool = activeToolSet[SelectLeft];
	// A negative index stands for no menu chosen yet and gives the powders. Any other index still
	// fits, because the number of menus is the same after each rebuild.
	activeMenu = previousMenu >= 0 ? previousMenu : MenuPowders;
	toolList = menus[activeMenu]->GetToolList();

	// The views hear of the new menus.
	NotifyAll([this](GameModelObserver* o) { o->NotifyMenuListChanged(this); });
	// Observers are told only now that menus, tool sets and last tool agree again; told earlier,
	// they could have read cleared lists or null tools.
	NotifyAll([this](GameModelObserver* o) { o->NotifyToolListChanged(this); });
	NotifyAll([this](GameModelObserver* o) { o->NotifyActiveToolsChanged(this); });
	NotifyAll([this](GameModelObserver* o) { o->NotifyLastToolChanged(this); });
}

std::vector<Menu*> GameModel::GetMenuList() const
{
	return Pointers(menus);
}

std::vector<Tool*> GameModel::GetToolList() const
{
	return toolList;
}

std::vector<Tool*> GameModel::GetUnlistedTools() const
{
	return Pointers(unlistedTools);
}

// Searches menu by menu and returns the first exact match, or null. Tools in unlistedTools are not
// searched, so a hidden element cannot be found this way.
Tool* GameModel::GetToolFromIdentifier(const std::string& identifier) const
{
	for (const auto& menu : menus)
		for (Tool* tool : menu->GetToolList())
			if (tool->GetIdentifier() == identifier)
				return tool;
	return nullptr;
}

// Searches the element tools whether or not a menu shows them, so hidden elements are found here.
// Tools of other kinds may carry the same number, which is why the menus are not searched.
Tool* GameModel::GetElementTool(int id) const
{
	for (Tool* tool : elementTools)
		if (tool->toolID == id)
			return tool;
	return nullptr;
}

void GameModel::SetActiveMenu(int index)
{
	// An index outside the list is ignored, leaving menu, tools and observers as they were.
	if (index < 0 || index >= int(menus.size()))
		return;
	activeMenu = index;
	toolList = menus[index]->GetToolList();
	NotifyAll([this](GameModelObserver* o) { o->NotifyToolListChanged(this); });

	// The decoration menu has its own tool selection and the other menus share the regular one.
	// Entering it swaps the set and leaving swaps back, so each side finds the tools it last had.
	// Moving between two regular menus changes no active tool and sends no such notice.
	Tool** set = index == MenuDecoration ? decorationToolSet : regularToolSet;
	if (set != activeToolSet)
	{
		activeToolSet = set;
		NotifyAll([this](GameModelObserver* o) { o->NotifyActiveToolsChanged(this); });
	}
}

void GameModel::SetActiveTool(int selection, Tool* tool)
{
	if (selection < 0 || selection >= SelectionCount)
		return;
	// Writes into whichever set is active, so a tool picked in the decoration menu does not
	// disturb the regular selection. Null is accepted and empties the slot.
	activeToolSet[selection] = tool;
	NotifyAll([this](GameModelObserver* o) { o->NotifyActiveToolsChanged(this); });
}

Tool* GameModel::GetActiveTool(int selection) const
{
	if (selection < 0 || selection >= SelectionCount)
		return nullptr;
	return activeToolSet[selection];
}

void GameModel::SetLastTool(Tool* tool)
{
	if (lastTool == tool)
		return;
	lastTool = tool;
	NotifyAll([this](GameModelObserver* o) { o->NotifyLastToolChanged(this); });
}

// }====

// {==== [SECTION] brushes ====

void GameModel::MakeBrushes()
{
	// The built-in shapes go in before the brush files are read, so they hold indexes 0 to 2.
	brushes.push_back(std::make_unique<EllipseBrush>(4, 4));
	brushes.push_back(std::make_unique<Brush>(4, 4));
	brushes.push_back(std::make_unique<TriangleBrush>(4, 4));
	// Beside the preferences: the working folder, unless the client was pointed elsewhere.
	LoadBrushFiles(brushes, Client::Ref().Config().PathOf("Brushes"));
}

Brush* GameModel::GetBrush() const
{
	// Null when there is no brush at the index, which includes an empty list.
	return brushIndex < int(brushes.size()) ? brushes[brushIndex].get() : nullptr;
}

std::vector<Brush*> GameModel::GetBrushList() const
{
	return Pointers(brushes);
}

void GameModel::SetBrushIndex(int i)
{
	// The index wraps round: with five brushes, 7 selects 2 and 5 selects 0. The unsigned
	// conversion keeps a negative index in range too, and the test avoids a division by zero.
	if (!brushes.empty())
		brushIndex = int(unsigned(i) % unsigned(brushes.size()));
	NotifyAll([this](GameModelObserver* o) { o->NotifyBrushChanged(this); });
}

// }====

// {==== [SECTION] decoration colour and presets ====

void GameModel::SetColourSelectorColour(ui::Colour colour)
{
	colourSelectorColour = colour;
	// Before the menus are built the colour is only stored. The cast is needed because an
	// element's record can name any section, so this menu may hold tools that are not decoration
	// tools.
	if (int(menus.size()) > MenuDecoration)
		for (Tool* tool : menus[MenuDecoration]->GetToolList())
			if (auto* decoration = dynamic_cast<DecorationTool*>(tool))
				decoration->colour = colour;
	NotifyAll([this](GameModelObserver* o) { o->NotifyColourSelectorColourChanged(this); });
}

void GameModel::SetColourSelectorVisibility(bool visible)
{
	if (colourSelectorVisible == visible)
		return;
	colourSelectorVisible = visible;
	NotifyAll([this](GameModelObserver* o) { o->NotifyColourSelectorVisibilityChanged(this); });
}

void GameModel::SetActiveColourPreset(int preset)
{
	// Choosing the preset that is already active puts the plain colouring tool in the left slot of
	// the active set. The first choice of a preset just makes it active; the selector colour is
	// not changed here.
	if (preset == activeColourPreset)
	{
		activeToolSet[SelectLeft] = GetToolFromIdentifier("DEFAULT_DECOR_SET");
		NotifyAll([this](GameModelObserver* o) { o->NotifyActiveToolsChanged(this); });
	}
	else
		activeColourPreset = preset;
	NotifyAll([this](GameModelObserver* o) { o->NotifyColourActivePresetChanged(this); });
}

void GameModel::SetPresetColour(ui::Colour colour)
{
	// An index outside the presets, such as a negative one, means there is no preset to store
	// into, and the colour is dropped.
	if (activeColourPreset < 0 || activeColourPreset >= int(colourPresets.size()))
		return;
	colourPresets[activeColourPreset] = colour;
	NotifyAll([this](GameModelObserver* o) { o->NotifyColourPresetsChanged(this); });
}

// }====

// {==== [SECTION] simulation and renderer settings ====

void GameModel::SetPaused(bool paused)
{
	simulation->paused = paused;
	NotifyAll([this](GameModelObserver* o) { o->NotifyPausedChanged(this); });
}

bool GameModel::GetPaused() const
{
	return simulation->paused != 0;
}

void GameModel::QueueFrameSteps(int count)
{
	// Steps add up: two calls with 1 before the simulation uses any leave two waiting.
	simulation->pendingSteps += count;
}

void GameModel::SetAmbientHeat(bool enabled)
{
	simulation->aheat_enable = enabled;
	// The options are refreshed after the field is set, so that their Update runs against the new
	// value.
	UpdateQuickOptions();
	SetInfoTip(enabled ? "Ambient Heat: On" : "Ambient Heat: Off");
}

bool GameModel::GetAmbientHeat() const
{
	return simulation->aheat_enable != 0;
}

void GameModel::SetDecoration(bool enabled)
{
	// A call that changes nothing ends here, so it shows no info tip. The field is compared as
	// zero or non-zero.
	if ((renderer->decorationsEnabled != 0) == enabled)
		return;
	renderer->decorationsEnabled = enabled;
	UpdateQuickOptions();
	SetInfoTip(enabled ? "Decorations Layer: On" : "Decorations Layer: Off");
}

bool GameModel::GetDecoration() const
{
	return renderer->decorationsEnabled != 0;
}

void GameModel::SetGravityGrid(bool enabled)
{
	renderer->gravityFieldEnabled = enabled;
	SetInfoTip(enabled ? "Gravity Grid: On" : "Gravity Grid: Off");
}

bool GameModel::GetGravityGrid() const
{
	return renderer->gravityFieldEnabled;
}

void GameModel::SetEdgeMode(int mode)
{
	// Records the user's choice as well as applying it, so ResetSimulation can bring it back after
	// a save has replaced it. Setting the mode on the simulation alone would not last.
	edgeMode = mode;
	simulation->SetEdgeMode(mode);
}

void GameModel::SetZoomEnabled(bool enabled)
{
	// The zoom state lives in the renderer alone; the model stores no copy. The zoom setters check
	// no range and notify on each call, even when the value is unchanged.
	renderer->zoomEnabled = enabled;
	NotifyAll([this](GameModelObserver* o) { o->NotifyZoomChanged(this); });
}

bool GameModel::GetZoomEnabled() const
{
	return renderer->zoomEnabled;
}

void GameModel::SetZoomFactor(int factor)
{
	renderer->zoomFactor = factor;
	NotifyAll([this](GameModelObserver* o) { o->NotifyZoomChanged(this); });
}

int GameModel::GetZoomFactor() const
{
	return renderer->zoomFactor;
}

void GameModel::SetZoomSize(int size)
{
	renderer->zoomScopeSize = size;
	NotifyAll([this](GameModelObserver* o) { o->NotifyZoomChanged(this); });
}

int GameModel::GetZoomSize() const
{
	return renderer->zoomScopeSize;
}

void GameModel::SetZoomPosition(ui::Point position)
{
	renderer->zoomScopeX = position.x;
	renderer->zoomScopeY = position.y;
	NotifyAll([this](GameModelObserver* o) { o->NotifyZoomChanged(this); });
}

ui::Point GameModel::GetZoomPosition() const
{
	return ui::Point(renderer->zoomScopeX, renderer->zoomScopeY);
}

void GameModel::SetZoomWindowPosition(ui::Point position)
{
	renderer->zoomWindowX = position.x;
	renderer->zoomWindowY = position.y;
	NotifyAll([this](GameModelObserver* o) { o->NotifyZoomChanged(this); });
}

ui::Point GameModel::GetZoomWindowPosition() const
{
	return ui::Point(renderer->zoomWindowX, renderer->zoomWindowY);
}

// }====

// {==== [SECTION] saves and user ====

// Replaces the world by save. gravityOnlyOnChange: start or stop Newtonian gravity only when
// it is not already as the save asks (a local file); otherwise it is restarted or stopped.
void GameModel::ApplySaveSettings(GameSave& save, bool gravityOnlyOnChange)
{
	// A save can pause the game but not resume it: a paused game stays paused whatever the save
	// says. Observers hear of this before the world is replaced.
	SetPaused(save.paused || GetPaused());
	Simulation& sim = *simulation;
	sim.gravityMode = save.gravityMode;
	sim.air->airMode = save.airMode;
	sim.legacyHeat = save.legacyEnable;
	sim.waterEqualisation = save.waterEEnabled;
	sim.aheat_enable = save.aheat_enable;
	bool running = sim.grav->IsEnabled();
	// With gravity already running and wanted, a local file leaves it alone while an online save
	// calls Start again. With gravity unwanted, a local file calls Stop only if it is running, an
	// online save in either case.
	if (save.gravityEnable && !(gravityOnlyOnChange && running))
		sim.grav->Start();
	else if (!save.gravityEnable && (running || !gravityOnlyOnChange))
		sim.grav->Stop();
	// A save brings its own edges; the user's edge mode comes back with the next reset.
	sim.SetEdgeMode(0);
	// The old particles and the picture built up from them go before the load; clearing afterwards
	// would wipe the content just loaded.
	sim.ClearSim();
	renderer->ClearAccumulation();
	Load(sim, &save);
}

void GameModel::SetSave(const SaveInfo* save)
{
	// Passing the held save back, as a reload does, keeps the same object, so pointers to it stay
	// valid while its world is loaded again. Any other save is copied and remains the caller's;
	// null drops the held one.
	if (save != onlineSave.get())
		onlineSave = save ? std::make_unique<SaveInfo>(*save) : nullptr;
	// The world comes from an online save or a local file, not both; SetSaveFile clears the other
	// side in the same way.
	localSaveFile.reset();
	// A record without world data, or null, leaves the running world as it is, though observers
	// still hear of the change.
	if (onlineSave && onlineSave->GetGameSave())
		ApplySaveSettings(*onlineSave->GetGameSave(), false);
	NotifyAll([this](GameModelObserver* o) { o->NotifySaveChanged(this); });
	UpdateQuickOptions();
}

void GameModel::SetVote(int direction)
{
	if (!onlineSave)
		return;
	Client& client = Client::Ref();
	// Any result but zero is a failure. The exception leaves before the held save is touched, so
	// its vote stays as it was; GameController::Vote turns the exception into a message.
	if (client.CastVote(onlineSave->GetID(), direction) != 0)
		throw GameModelException("Could not vote: " + client.GetLastError());
	onlineSave->SetVote(direction);
	NotifyAll([this](GameModelObserver* o) { o->NotifySaveChanged(this); });
}

void GameModel::SetSaveFile(const SaveFile* file)
{
	// The copy matters: the file browser's callback deletes its file as soon as this returns. The
	// held file itself passes through uncopied, which is how a reload works.
	if (file != localSaveFile.get())
		localSaveFile = file ? std::make_unique<SaveFile>(*file) : nullptr;
	onlineSave.reset();
	if (localSaveFile && localSaveFile->GetGameSave())
		ApplySaveSettings(*localSaveFile->GetGameSave(), true);
	NotifyAll([this](GameModelObserver* o) { o->NotifySaveChanged(this); });
	UpdateQuickOptions();
}

// Clears the world and returns its settings to their defaults, but keeps the held save, the pause
// state, Newtonian gravity and ambient heat. Because the held save remains, ReloadSave can still
// bring its world back.
void GameModel::ResetSimulation()
{
	Simulation& sim = *simulation;
	sim.gravityMode = 0;
	sim.air->airMode = 0;
	sim.legacyHeat = 0;
	sim.waterEqualisation = 0;
	sim.SetEdgeMode(edgeMode);
	sim.ClearSim();
	renderer->ClearAccumulation();
	NotifyAll([this](GameModelObserver* o) { o->NotifySaveChanged(this); });
	UpdateQuickOptions();
}

void GameModel::SetUser(const User& newUser)
{
	user = newUser;
	NotifyAll([this](GameModelObserver* o) { o->NotifyUserChanged(this); });
}

// }====

// {==== [SECTION] undo, clipboard, stamps, the save being placed ====

bool GameModel::PushUndoState()
{
	// The snapshot is made before the history is touched, so if none can be made the earlier undo
	// state survives.
	std::unique_ptr<Snapshot> snapshot(simulation->CreateSnapshot());
	if (!snapshot)
		return false;
	// Dropping the oldest entry before adding the new one holds the history at one: an empty
	// history grows to one, and one entry is replaced.
	if (!undoHistory.empty())
		undoHistory.pop_front();
	undoHistory.push_back(std::move(snapshot));
	return true;
}

void GameModel::SetUndoState(std::unique_ptr<Snapshot> snapshot)
{
	// Null is ignored and keeps the present history; otherwise the given snapshot, now owned here,
	// becomes the sole entry.
	if (!snapshot)
		return;
	undoHistory.clear();
	undoHistory.push_back(std::move(snapshot));
}

bool GameModel::PopUndoState()
{
	if (undoHistory.empty())
		return false;
	simulation->RestoreSnapshot(*undoHistory.back());
	// The last entry is kept after it is restored, so undoing again returns to that same state
	// instead of failing.
	if (undoHistory.size() > 1)
		undoHistory.pop_back();
	return true;
}

void GameModel::SetClipboard(std::unique_ptr<GameSave> save)
{
	clipboard = std::move(save);
}

void GameModel::SetStamp(const GameSave* save)
{
	if (save != stamp.get())
		stamp = save ? std::make_unique<GameSave>(*save) : nullptr;
}

std::string GameModel::AddStamp(std::unique_ptr<GameSave> save)
{
	// The stamp is held in memory before it is written, so it can still be placed when the file
	// fails. The caller recognises that failure by the empty name.
	stamp = std::move(save);
	return stamp ? Client::Ref().AddStamp(*stamp) : std::string();
}

void GameModel::SetPlaceSave(const GameSave* save)
{
	// The save being placed is a copy, so turning or expanding it leaves the clipboard and the
	// stamp as they were. TransformPlaceSave changes the held save directly and passes it back; it
	// is then not copied, but the notice below still goes out.
	if (save != placeSave.get())
		placeSave = save ? std::make_unique<GameSave>(*save) : nullptr;
	NotifyAll([this](GameModelObserver* o) { o->NotifyPlaceSaveChanged(this); });
}

// }====

// {==== [SECTION] log, notifications, info tip ====

void GameModel::Log(const std::string& message)
{
	// The newest message is at the front. One message comes in per call, so removing one from the
	// back is enough to stay within LogLimit.
	consoleLog.push_front(message);
	if (consoleLog.size() > LogLimit)
		consoleLog.pop_back();
	NotifyAll([this, &message](GameModelObserver* o) { o->NotifyLogChanged(this, message); });
}

void GameModel::AddNotification(std::unique_ptr<Notification> notification)
{
	notifications.push_back(std::move(notification));
	NotifyAll([this](GameModelObserver* o) { o->NotifyNotificationsChanged(this); });
}

void GameModel::RemoveNotification(Notification* notification)
{
	// Matched by address. Erasing the entry destroys the notification, so the caller's pointer
	// must not be used afterwards. An unknown pointer removes nothing, yet observers are still
	// told.
	auto held = std::find_if(notifications.begin(), notifications.end(),
	                         [notification](const auto& entry) { return entry.get() == notification; });
	if (held != notifications.end())
		notifications.erase(held);
	NotifyAll([this](GameModelObserver* o) { o->NotifyNotificationsChanged(this); });
}

std::vector<Notification*> GameModel::GetNotifications() const
{
	return Pointers(notifications);
}

void GameModel::SetInfoTip(const std::string& newInfoTip)
{
	infoTip = newInfoTip;
	NotifyAll([this](GameModelObserver* o) { o->NotifyInfoTipChanged(this); });
}

// }====

// {==== [SECTION] quick options ====

void GameModel::BuildQuickOptionMenu(std::function<void()> showConsole)
{
	// This destroys the old options, and pointers from an earlier GetQuickOptions dangle until the
	// notice below lets observers fetch the new list.
	quickOptions.clear();
	quickOptions.push_back(std::make_unique<SandEffectOption>(this));
	quickOptions.push_back(std::make_unique<DrawGravOption>(this));
	quickOptions.push_back(std::make_unique<DecorationsOption>(this));
	quickOptions.push_back(std::make_unique<NGravityOption>(this));
	quickOptions.push_back(std::make_unique<AHeatOption>(this));
	// The callback is moved into the option, which keeps it for as long as it lives, so whatever
	// showConsole refers to must last at least until the options are cleared.
	quickOptions.push_back(std::make_unique<ConsoleShowOption>(this, std::move(showConsole)));
	NotifyAll([this](GameModelObserver* o) { o->NotifyQuickOptionsChanged(this); });
	UpdateQuickOptions();
}

std::vector<QuickOption*> GameModel::GetQuickOptions() const
{
	return Pointers(quickOptions);
}

void GameModel::UpdateQuickOptions()
{
	// Before BuildQuickOptionMenu has run the list is empty and this does nothing, so the setters
	// can call it at any time.
	for (const auto& option : quickOptions)
		option->Update();
}

// }====
