// GameController.h: the game screen's controller. It owns the model and the view, offers every
// pointer and key event to the command interface before acting on it, runs the world once a
// frame, paints with the active tools and carries out the screen's commands (switches, zoom,
// brush size, undo, clipboard, stamps, placing saves).
//
// Sections: construction / client news / input / per frame / painting / brush, grid and zoom /
// switches / tools, menus and colours / labels and HUD / undo, clipboard, stamps, placing /
// secondary screens.
//
// Main thread only. The command interface is made by the maker handed to the constructor (the
// program's shell picks the interpreter) and is never deleted: scripts' objects must outlive
// every window that may still call into them, so it lives until the process ends.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include "client/ClientListener.h"
#include "game/SecondaryScreens.h"
#include "ui/Colour.h"
#include "ui/Point.h"

class Brush;
class CommandInterface;
class GameModel;
class GameSave;
class GameView;
class Graphics;
class Notification;
class SaveFile;
class SaveInfo;
class Simulation;
class Tool;
struct UpdateInfo;

// How a secondary screen tells the controller that opened it that it has closed.
class ControllerCallback
{
public:
	virtual void ControllerExit() {}
	virtual ~ControllerCallback() = default;
};

class GameController : public ClientListener
{
public:
	using CommandInterfaceMaker = std::function<CommandInterface*(GameController*, GameModel*)>;

	// The view and model draw into raster, which must outlive the controller. makeInterface
	// builds the command interface once and must give one (the plain CommandInterface lets
	// every event through); it runs after the model and view exist.
	GameController(Graphics* raster, CommandInterfaceMaker makeInterface);
	// Deletes the model (which writes the preferences back) and the view; see the file comment
	// for the command interface.
	~GameController() override;
	GameController(const GameController&) = delete;
	GameController& operator=(const GameController&) = delete;

	GameView* GetView() const { return view.get(); }
	GameModel* GetModel() const { return model.get(); }
	CommandInterface* GetCommandInterface() const { return commandInterface; }
	// Takes the view off the screen when it is the top window and marks the controller done.
	void Exit();
	bool HasExited() const { return exited; }

	// {==== Client news ====
	void NotifyUpdateAvailable(Client* sender) override;
	void NotifyAuthUserChanged(Client* sender) override;
	void NotifyNewNotification(Client* sender, std::pair<std::string, std::string> notification) override;
	// }====

	// {==== Input (window points) ====
	// Each returns false when the command interface consumed the event: the view drops it.
	bool MouseMove(int x, int y, int dx, int dy);
	bool MouseDown(int x, int y, unsigned button);
	bool MouseUp(int x, int y, unsigned button); // also follows a link sign under the pointer
	bool MouseWheel(int x, int y, int d);
	// Steer the figures, then the controller's own letter keys (debug HUD, stamp, gravity).
	bool KeyPress(int key, int character, bool shift, bool ctrl, bool alt);
	bool KeyRelease(int key, int character, bool shift, bool ctrl, bool alt);
	bool ActiveToolChanged(int selection, Tool* tool);
	// }====

	// {==== Per frame ====
	// The view's tick calls Update after painting the queued points: sample, one world frame,
	// the figures' element, closing finished screens. The view's draw calls Tick last.
	void Update();
	void Tick();
	// }====

	// {==== Painting with the active tool of a selection (0 left, 1 right, 2 middle, 3 replace) ====
	// Points are simulation pixels. One queued point is a dab, more are lines between them;
	// the queue is empty afterwards.
	void PaintQueuedPoints(int selection, std::deque<ui::Point>& points);
	void DrawLine(int selection, ui::Point start, ui::Point end);
	void DrawRect(int selection, ui::Point start, ui::Point end);
	void DrawFill(int selection, ui::Point point);
	void ClickTool(int selection, ui::Point point);
	// }====

	// {==== Brush, grid and zoom ====
	void ResizeBrush(int delta, bool logarithmic, bool xAxis, bool yAxis);
	void NextBrushShape();
	void CycleGridSize(int direction);
	void ResizeZoom(int delta, bool logarithmic);
	void SetZoomPosition(ui::Point position);
	void SetZoomEnabled(bool enabled);
	// A window point to the simulation pixel under it: clamped into the field, through the
	// zoom window when the point lies on it.
	ui::Point ToSimulationPoint(ui::Point point) const;
	static ui::Point SnapToCell(ui::Point point); // the corner of its 4 x 4 cell
	// }====

	// {==== Switches ====
	void CycleAirMode();
	void CycleGravityMode();
	void ToggleAmbientHeat();
	void ToggleNewtonianGravity();
	void ToggleGravityGrid();
	void ToggleDecorations();
	void SetDecorations(bool enabled);
	void TogglePause();
	void SetPaused(bool paused);
	void StepFrame();
	void SetReplaceModeFlags(int flags);
	int GetReplaceModeFlags() const;
	void SetToolStrength(float strength);
	void InvertAir();
	void ResetAir();
	void ResetSpark();
	void EraseAll();
	void ReloadSave();
	void LoadRenderPreset(int preset); // 0-10; others are ignored
	// }====

	// {==== Tools, menus and colours ====
	void SetActiveMenu(int index);
	void SetActiveTool(int selection, Tool* tool);
	Tool* GetActiveTool(int selection) const;
	void SelectColourPreset(int preset);
	void SetDecorationColour(ui::Colour colour);
	void RemoveNotification(Notification* notification);
	// }====

	// {==== Labels and HUD ====
	std::string ElementLabel(int type, int ctype) const;
	std::string WallLabel(int index) const;
	bool GetDebugHUD() const;
	void SetDebugHUD(bool enabled);
	bool GetHudEnable() const;
	void SetHudEnable(bool enabled);
	// }====

	// {==== Saves handed in, undo, clipboard, stamps, placing ====
	void LoadSave(const SaveInfo* save);
	void LoadSaveFile(const SaveFile* file);
	void PushUndoState();
	void PopUndoState();
	void CopyRegion(ui::Point point1, ui::Point point2);
	// Clears the rectangle only when the copy was made.
	void CutRegion(ui::Point point1, ui::Point point2);
	// The new stamp's name, or empty (the user was shown why).
	std::string CreateStamp(ui::Point point1, ui::Point point2);
	void LoadClipboard();
	void LoadStamp();
	void PlaceSave(ui::Point corner);
	// matrix (a, b, c, d) turns the save being placed: (x, y) -> (a x + b y, c x + d y).
	void TransformPlaceSave(float a, float b, float c, float d);
	void TranslatePlaceSave(ui::Point offset);
	// }====

	// {==== Secondary screens ====
	// The screens come through the seam the shell hands in (borrowed; it must outlive the
	// controller). Without one, opening a screen does nothing.
	void SetSecondaryScreens(SecondaryScreens* screens) { secondaryScreens = screens; }
	SecondaryScreens* GetSecondaryScreens() const { return secondaryScreens; }
	void OpenSearch();
	void OpenLocalBrowse();
	virtual void OpenSavePreview(int saveId, int saveDate, bool instant); // virtual: tests watch link signs
	void OpenSavePreview(); // the current online save's
	void OpenLogin();
	void OpenProfile();
	void OpenTags();
	void OpenOptions();
	void OpenRenderOptions();
	void OpenElementSearch();
	void OpenColourPicker();
	void OpenStamps();
	void OpenLocalSaveWindow(bool asCurrent);
	void OpenSaveWindow();
	void SaveAsCurrent();
	// 1 up, -1 down; only on an online save with an id that the logged-in user has not voted on.
	void Vote(int direction);
	// Asks whether to make the desktop open saves with this program.
	void Install();
	// Asks whether to run the updater for the update the client announced.
	void OfferUpdate();
	// How the updater's prompt names an announced version ("88 2 Stable, Build 280", "Snapshot
	// <time>"); empty for a kind it does not know.
	static std::string UpdateVersionText(const UpdateInfo& info);
	// The console is made on first showing and kept until the controller goes, so its
	// history spans the run; showing pushes its window unless it is on top already, hiding
	// pops it only when it is on top.
	void ShowConsole();
	void HideConsole();
	ConsoleScreen* GetConsole() const { return console.get(); }
	// }====

	// The thread page of the service for a "t" link sign; the host comes from the client.
	static std::string ThreadAddress(int threadId);

private:
	class OptionsCallback;
	class SearchCallback;
	class StampsCallback;
	class SaveOpenCallback;
	class TagsCallback;
	class UpdateConfirmation;

	void FollowLinkSign(int x, int y, unsigned button);
	void CloseExitedScreens(); // deletes the controller screens that have exited
	Tool* PrepareTool(int selection, Brush*& brush); // null when there is nothing to paint with

	bool firstTick = true;
	// The destructor resets both itself, in the order the view's observing of the model needs.
	std::unique_ptr<GameView> view;
	std::unique_ptr<GameModel> model;
	CommandInterface* commandInterface = nullptr; // never deleted, see the file comment
	bool exited = false;

	SecondaryScreens* secondaryScreens = nullptr; // borrowed
	// The controller screens open now, or exited and not yet deleted.
	std::unique_ptr<StampBrowserScreen> stampBrowser;
	std::unique_ptr<ScreenController> optionsScreen;
	std::unique_ptr<ScreenController> renderOptionsScreen;
	std::unique_ptr<SearchScreen> searchScreen; // made once: it never exits
	std::unique_ptr<SavePreviewScreen> previewScreen;
	std::unique_ptr<ScreenController> tagsScreen;
	std::unique_ptr<ScreenController> loginScreen;
	std::unique_ptr<ConsoleScreen> console; // never exits; see ShowConsole
};
