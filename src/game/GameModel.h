// GameModel.h: everything the game screen shows and edits. The world and its renderer, the
// menus with their tools, the brushes, the active tools, the decoration colour and presets,
// the open save, the user, the undo snapshot, the clipboard, stamp and save being placed, the
// log, notifications and the info tip. Settings come from the preferences at construction and
// go back at destruction. Observers (views) hear of every change; see GameModelObserver.h.
//
// Sections: observers / menus and tools / brushes / decoration colour / simulation and
// renderer settings / saves and user / undo, clipboard, stamps / log and notifications /
// quick options.
//
// Main thread only. Tool pointers the model hands out live until the next BuildMenus (scripts
// call it), brush pointers as long as the model.
#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "client/User.h"
#include "ui/Colour.h"
#include "ui/Point.h"

class Brush;
class GameModelObserver;
class GameSave;
class Graphics;
class Menu;
class Notification;
class QuickOption;
class Renderer;
class SaveFile;
class SaveInfo;
class Simulation;
class Snapshot;
class Tool;

// A model operation that failed in a way the user is told about (a vote the service refused).
struct GameModelException : public std::exception
{
	explicit GameModelException(const std::string& message) : message(message) {}
	const char* what() const noexcept override { return message.c_str(); }
	std::string message;
};

class GameModel
{
public:
	// The four active tools of a set: which button paints with which.
	enum Selection
	{
		SelectLeft = 0,
		SelectRight = 1,
		SelectMiddle = 2,  // also a button pressed with alt alone
		SelectReplace = 3, // the element replace mode works on
		SelectionCount = 4,
	};
	static constexpr int MenuCount = 15;
	static constexpr int MenuWalls = 0, MenuPowders = 8, MenuLife = 12, MenuTools = 13, MenuDecoration = 14;
	static constexpr size_t LogLimit = 100;

	// The renderer draws into raster, which must outlive the model. Reads the preferences
	// through Client::Ref(), builds the menus and loads the custom brushes of the folder
	// "Brushes" in the client's working folder.
	explicit GameModel(Graphics* raster);
	// Writes the settings back into the client's preferences (not to disk: Client does that).
	~GameModel();
	GameModel(const GameModel&) = delete;
	GameModel& operator=(const GameModel&) = delete;

	// {==== Observers ====
	// Not owned. Registering sends the whole state, then refreshes the quick options.
	void AddObserver(GameModelObserver* observer);
	void RemoveObserver(GameModelObserver* observer);
	// }====

	// {==== Menus and tools ====
	// Makes the menus and every tool again from the element records and catalogues. The
	// regular tools are found again by identifier (null when gone); pointers held elsewhere
	// are stale afterwards, which the notifications at the end tell everyone.
	void BuildMenus();
	std::vector<Menu*> GetMenuList() const;
	std::vector<Tool*> GetToolList() const;      // the active menu's tools
	std::vector<Tool*> GetUnlistedTools() const; // element tools no menu shows
	// The first tool with exactly this identifier in menu order; unlisted tools are not
	// searched. Null when none.
	Tool* GetToolFromIdentifier(const std::string& identifier) const;
	// The first element tool (listed or not) with this tool id; null when none.
	Tool* GetElementTool(int id) const;
	// index 0-14; any other value is ignored. The decoration menu has its own active set.
	void SetActiveMenu(int index);
	int GetActiveMenu() const { return activeMenu; }
	// selection 0-3 (Selection); others are ignored or read as null. tool may be null.
	void SetActiveTool(int selection, Tool* tool);
	Tool* GetActiveTool(int selection) const;
	void SetLastTool(Tool* tool);
	Tool* GetLastTool() const { return lastTool; }
	void SetToolStrength(float strength) { toolStrength = strength; }
	float GetToolStrength() const { return toolStrength; }
	// }====

	// {==== Brushes ====
	Brush* GetBrush() const; // null only when there are no brushes
	std::vector<Brush*> GetBrushList() const;
	int GetBrushIndex() const { return brushIndex; }
	// Wraps around the list with i taken as unsigned, so -1 is the largest index, not the last.
	void SetBrushIndex(int i);
	// }====

	// {==== Decoration colour and presets ====
	// Also the colour of every decoration tool.
	void SetColourSelectorColour(ui::Colour colour);
	ui::Colour GetColourSelectorColour() const { return colourSelectorColour; }
	void SetColourSelectorVisibility(bool visible);
	bool GetColourSelectorVisibility() const { return colourSelectorVisible; }
	std::vector<ui::Colour> GetColourPresets() const { return colourPresets; }
	// Choosing the active preset again puts the plain decoration tool on the left button.
	void SetActiveColourPreset(int preset);
	int GetActiveColourPreset() const { return activeColourPreset; }
	// Recolours the active preset; nothing without one.
	void SetPresetColour(ui::Colour colour);
	// }====

	// {==== Simulation and renderer settings ====
	void SetPaused(bool paused);
	bool GetPaused() const;
	void QueueFrameSteps(int count);
	void SetAmbientHeat(bool enabled);
	bool GetAmbientHeat() const;
	void SetDecoration(bool enabled);
	bool GetDecoration() const;
	void SetGravityGrid(bool enabled);
	bool GetGravityGrid() const;
	// The user's edge mode: kept while an opened save runs without edges, back with the next
	// reset, and what is written to the preferences.
	void SetEdgeMode(int mode);
	int GetEdgeMode() const { return edgeMode; }
	void SetZoomEnabled(bool enabled);
	bool GetZoomEnabled() const;
	void SetZoomFactor(int factor);
	int GetZoomFactor() const;
	void SetZoomSize(int size);
	int GetZoomSize() const;
	void SetZoomPosition(ui::Point position);
	ui::Point GetZoomPosition() const;
	void SetZoomWindowPosition(ui::Point position);
	ui::Point GetZoomWindowPosition() const;
	Simulation* GetSimulation() const { return simulation.get(); }
	Renderer* GetRenderer() const { return renderer.get(); }
	// }====

	// {==== Saves and user ====
	// Both keep a copy (the caller keeps its object; null clears) and drop the other kind of
	// save; when the copy holds save data, the world is replaced by it.
	void SetSave(const SaveInfo* save);
	void SetSaveFile(const SaveFile* file);
	SaveInfo* GetSave() const { return onlineSave.get(); }
	// Casts the user's vote (1 up, -1 down) on the held online save and keeps it in the save;
	// nothing without one. Throws GameModelException with the client's reason when refused.
	void SetVote(int direction);
	SaveFile* GetSaveFile() const { return localSaveFile.get(); }
	// Empties the world and puts back the default settings and the user's edge mode; ambient
	// heat and Newtonian gravity stay as they are.
	void ResetSimulation();
	void SetUser(const User& newUser);
	User GetUser() const { return user; }
	// }====

	// {==== Undo, clipboard, stamps, the save being placed ====
	// One snapshot is kept: a new one replaces it. False when no snapshot could be made.
	bool PushUndoState();
	// Restores the kept snapshot, which stays (undoing twice gives the same state). False
	// when there is none.
	bool PopUndoState();
	// Makes snapshot the kept one, in place of the one held; null changes nothing.
	void SetUndoState(std::unique_ptr<Snapshot> snapshot);
	size_t GetUndoHistorySize() const { return undoHistory.size(); }
	void SetClipboard(std::unique_ptr<GameSave> save);
	GameSave* GetClipboard() const { return clipboard.get(); }
	void SetStamp(const GameSave* save); // keeps a copy
	// Takes save over as the stamp and stores it as a new stamp file; the stamp's id, or empty
	// when the file could not be written.
	std::string AddStamp(std::unique_ptr<GameSave> save);
	GameSave* GetStamp() const { return stamp.get(); }
	// Keeps a copy (handing back the held one keeps it: transforms work in place); observers
	// are told in every case.
	void SetPlaceSave(const GameSave* save);
	GameSave* GetPlaceSave() const { return placeSave.get(); }
	// }====

	// {==== Log, notifications, info tip ====
	// Newest first, at most LogLimit entries.
	void Log(const std::string& message);
	std::deque<std::string> GetLog() const { return consoleLog; }
	void AddNotification(std::unique_ptr<Notification> notification);
	// Deletes it when held; observers are told either way.
	void RemoveNotification(Notification* notification);
	std::vector<Notification*> GetNotifications() const;
	void SetInfoTip(const std::string& infoTip);
	std::string GetInfoTip() const { return infoTip; }
	// }====

	// {==== Quick options ====
	// Makes the six options again (listeners on the old ones are dropped with them);
	// showConsole runs when the console option is pressed.
	void BuildQuickOptionMenu(std::function<void()> showConsole);
	std::vector<QuickOption*> GetQuickOptions() const;
	// Tells every option's listeners; call after anything that can change an option's state.
	void UpdateQuickOptions();
	// }====

private:
	template <typename Call> void NotifyAll(Call call);
	void ReadPreferences();
	void WritePreferences();
	void MakeBrushes();
	void ApplySaveSettings(GameSave& save, bool gravityOnlyOnChange);

	std::vector<std::unique_ptr<Notification>> notifications;
	std::unique_ptr<GameSave> stamp;     // the last stamp made or chosen
	std::unique_ptr<GameSave> clipboard; // the last copied or cut region
	std::unique_ptr<GameSave> placeSave; // what the user is placing, a working copy
	std::deque<std::string> consoleLog;  // newest first
	std::vector<GameModelObserver*> observers; // not owned, in registration order

	// Tools: the menus and the unlisted list own them; the other lists only point in.
	std::vector<Tool*> toolList;                      // copy of the active menu's list
	std::vector<Tool*> elementTools;                  // every element tool, listed or not
	std::vector<std::unique_ptr<Tool>> unlistedTools;
	std::vector<std::unique_ptr<Menu>> menus;         // MenuCount once built
	std::vector<std::unique_ptr<QuickOption>> quickOptions;
	int activeMenu = -1;
	Tool* lastTool = nullptr;
	Tool* decorationToolSet[SelectionCount] = {};     // while the decoration menu is active
	Tool* regularToolSet[SelectionCount] = {};
	Tool** activeToolSet = regularToolSet;
	float toolStrength = 1.0f;

	int brushIndex = 0;
	std::vector<std::unique_ptr<Brush>> brushes;

	std::unique_ptr<SaveInfo> onlineSave;
	std::unique_ptr<SaveFile> localSaveFile;
	User user{0, ""};
	std::deque<std::unique_ptr<Snapshot>> undoHistory; // at most one

	int activeColourPreset = -1;
	std::vector<ui::Colour> colourPresets;
	bool colourSelectorVisible = false;
	ui::Colour colourSelectorColour{255, 0, 0, 255};
	int edgeMode = 0;
	std::string infoTip;

	// Declared last, so destroyed first: the renderer, then the world it draws.
	std::unique_ptr<Simulation> simulation;
	std::unique_ptr<Renderer> renderer;
};
