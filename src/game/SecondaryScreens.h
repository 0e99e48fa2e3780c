// The seam through which the game controller opens the secondary screens. The screens sit
// above the game layer, so the controller names none of their classes: it calls this
// interface, which the screens layer implements and the program's shell hands to the
// controller (GameController::SetSecondaryScreens).
//
// Two shapes of screen:
// - a window activity shows itself, deletes itself when it exits and owns the report callback
//   it is given; its opener forgets it (the methods returning void);
// - a controller screen is handed back as a ScreenController, with its view already pushed;
//   the opener keeps it, deletes it once HasExited is true (or at its own end), and the
//   controller owns the ControllerCallback it was given unless the method says otherwise.
// Every callback may be null. Main thread only.
#pragma once
#include <string>
#include <vector>
#include "game/ScreenReports.h"
#include "ui/Colour.h"

namespace ui
{
	class Window;
}

class CommandInterface;
class ControllerCallback;
class GameController;
class GameModel;
class Renderer;
class SaveFile;
class SaveInfo;
class Tool;

class ScreenController
{
public:
	virtual ~ScreenController() = default; // pops the view when it is still on top
	virtual bool HasExited() const = 0;
};

// The stamp browser as its opener reads it when it has closed.
class StampBrowserScreen : public ScreenController
{
public:
	// The chosen stamp (the browser keeps it), or null when none was chosen.
	virtual const SaveFile* GetSave() const = 0;
	// Whether the chosen stamp goes to the front of the stamp list.
	virtual bool GetMoveToFront() const = 0;
};

// The save preview as its opener reads it when it has closed.
class SavePreviewScreen : public ScreenController
{
public:
	// Whether the user asked for the save to be opened.
	virtual bool GetDoOpen() const = 0;
	// The previewed save (the preview keeps it; copy what is kept), with its data once both
	// have arrived; null before the description has.
	virtual const SaveInfo* GetSave() const = 0;
};

// The console strip over the game screen. Unlike the other screens it is made once and kept:
// its opener pushes and pops its window as the user shows and hides it, and it never exits.
class ConsoleScreen : public ScreenController
{
public:
	virtual ui::Window* GetWindow() const = 0;
};

// The online save browser as its opener reads it. Like the console it is made once and kept:
// it never exits, and every later opening pushes the same window, with the query, page and
// results the user left.
class SearchScreen : public ScreenController
{
public:
	virtual ui::Window* GetWindow() const = 0;
	// The save chosen to open (the browser keeps it), or null; the opener copies it, then
	// releases it.
	virtual const SaveInfo* GetLoadedSave() const = 0;
	virtual void ReleaseLoadedSave() = 0;
};

class SecondaryScreens
{
public:
	virtual ~SecondaryScreens() = default;

	// Local screens ---------------------------------------------------------------------------
	virtual void OpenColourPicker(ui::Colour initial, ColourPickedCallback* callback) = 0;
	// tools: every tool to search, in the order the results list them.
	virtual void OpenElementSearch(GameController* controller, const std::vector<Tool*>& tools) = 0;
	// The ".qcs" files of directory ("Saves/").
	virtual void OpenFileBrowser(const std::string& directory, FileSelectedCallback* callback) = 0;
	virtual StampBrowserScreen* OpenStamps(ControllerCallback* callback) = 0;
	// save: what to write (copied); its display name fills the name box.
	virtual void OpenLocalSave(const SaveFile& save, FileSavedCallback* callback) = 0;
	virtual ScreenController* OpenOptions(GameModel* model, ControllerCallback* callback) = 0;
	virtual ScreenController* OpenRenderOptions(Renderer* renderer) = 0;
	// Runs the lines typed through commands (borrowed). The window is not pushed here.
	virtual ConsoleScreen* OpenConsole(CommandInterface* commands) = 0;

	// Online screens ----------------------------------------------------
	virtual SearchScreen* OpenSearch(ControllerCallback* callback) = 0;
	// saveDate 0: the current version. instant: opens the save as soon as it has arrived.
	virtual SavePreviewScreen* OpenSavePreview(int saveId, int saveDate, bool instant, ControllerCallback* callback) = 0;
	virtual ScreenController* OpenTags(SaveInfo* save, ControllerCallback* callback) = 0;
	virtual ScreenController* OpenLogin() = 0;
	virtual void OpenProfile(const std::string& userName) = 0;
	// saveNow: upload at once without showing the form.
	virtual void OpenServerSave(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback) = 0;
	// Downloads and starts the update the client announced; the game screen has exited.
	virtual void OpenUpdater() = 0;
};
