// The "Save Browser" window: the local saves of one folder as a grid of thumbnails, narrowed by
// a search text, each of which can be opened, renamed or deleted. The folder is listed and the
// saves parsed on a task's worker; the buttons are then made one a frame behind a progress bar
// and shown together once the last is made.
//
// A window activity: it shows itself when made, deletes itself when it exits, and tells the
// callback it owns about the file opened (a copy the callback keeps). Escape or a press outside
// (the outermost pixel row included) closes it without telling anyone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/activity/WindowActivity.h"
#include "ui/TaskListener.h"

class FileSelectedCallback;
class LoadFilesTask;
class SaveFile;

namespace ui
{
	class Component;
	class Label;
	class ProgressBar;
	class SaveButton;
	class ScrollPanel;
	class Textbox;
}

class FileBrowserActivity : public TaskListener, public WindowActivity
{
public:
	// directory: the folder's text with its separator ("Saves/"). callback may be null.
	FileBrowserActivity(const std::string& directory, FileSelectedCallback* callback);
	~FileBrowserActivity() override;

	// Starts a new listing, putting the shown buttons aside until it is done.
	void LoadDirectory(const std::string& directory, const std::string& search);
	// The search box's text changed: a new listing, unless one is running (then it is dropped).
	void DoSearch(const std::string& search);

	// Asks for a new name and moves the file there, never over another file.
	void RenameSave(SaveFile* file);
	// Asks, then removes the file.
	void DeleteSave(SaveFile* file);
	// Hands a copy to the callback and closes.
	void OpenSave(SaveFile* file);

	void NotifyDone(Task* task) override;
	void NotifyProgress(Task* task) override;

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnTryExit(ui::ExitCause cause) override;

	// For the tests: what is on show.
	bool IsLoading() const { return listingTask != nullptr; }
	ui::ScrollPanel* GetItemList() const { return itemList; }
	ui::ProgressBar* GetProgressBar() const { return progressBar; }
	ui::Label* GetInfoLabel() const { return infoLabel; }
	ui::Textbox* GetSearchBox() const { return searchBox; }
	// The buttons in the item list, in the order they were made.
	const std::vector<ui::SaveButton*>& GetButtons() const { return components; }

private:
	void MakeNextButton(float dt);
	void ShowQueuedButtons();

	std::unique_ptr<LoadFilesTask> listingTask; // null when none runs
	std::unique_ptr<FileSelectedCallback> callback;
	ui::ScrollPanel* itemList;  // a child
	ui::Label* infoLabel;       // a child
	ui::Textbox* searchBox;     // a child
	ui::ProgressBar* progressBar; // a child
	std::vector<std::unique_ptr<SaveFile>> fileList;        // loaded, not yet buttons
	std::vector<ui::SaveButton*> components;                // children of the item list
	std::vector<std::unique_ptr<ui::Component>> setAside;   // taken out by a new listing
	std::vector<std::unique_ptr<ui::SaveButton>> queued;    // made, not yet shown
	std::string directory;
	int totalFiles = 0;
	const int columns = 4;
	const int rows = 3;
	const int spacing = 2;
	int column = 0;
	int row = 0;
	int buttonWidth;
	int buttonHeight;
	int areaWidth;
	int areaHeight;
	const int xOffset = 0;
	const int yOffset = 0;
};
