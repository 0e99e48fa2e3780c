/*
 * Lists the saves of a folder in the background and turns them into a scrollable grid of buttons.
 * LoadDirectory starts a LoadFilesTask, OnTick polls it, and NotifyDone takes over its files.
 * Later steps of OnTick make one button at a time into a hidden queue, then move the whole queue
 * into the panel. Clicks on a button come back through SaveSelectedAction to open, rename or
 * delete its save, and the last two finish by listing the folder again. A loaded file thus passes
 * from the task to fileList, then to a button in queued, and at last to the item list.
 */
#include "screens/files/FileBrowserActivity.h"

#include <cstdio>

#include "client/Client.h"
#include "graphics/Graphics.h"
#include "save/SaveFile.h"
#include "game/ScreenReports.h"
#include "screens/files/LoadFilesTask.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/SaveButton.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"
#include "ui/WindowManager.h"

namespace
{
	const int kWidth = 450;
	const int kHeight = 300;
	const char kExtension[] = ".qcs";

	class SearchAction : public ui::TextboxAction
	{
	public:
		explicit SearchAction(FileBrowserActivity* browser) : browser(browser) {}
		void TextChangedCallback(ui::Textbox* sender) override { browser->DoSearch(sender->GetText()); }

	private:
		FileBrowserActivity* browser;
	};

	class SaveSelectedAction : public ui::SaveButtonAction
	{
	public:
		explicit SaveSelectedAction(FileBrowserActivity* browser) : browser(browser) {}
		void ActionCallback(ui::SaveButton* sender) override { browser->OpenSave(sender->GetSaveFile()); }
		void AltActionCallback(ui::SaveButton* sender) override { browser->RenameSave(sender->GetSaveFile()); }
		void AltActionCallback2(ui::SaveButton* sender) override { browser->DeleteSave(sender->GetSaveFile()); }

	private:
		FileBrowserActivity* browser;
	};

	// The folder text keeps its own separator; a second one is not added.
	std::string InFolder(const std::string& directory, const std::string& name)
	{
		if (directory.empty() || directory.back() == '/')
			return directory + name;
		return directory + "/" + name;
	}
}

FileBrowserActivity::FileBrowserActivity(const std::string& directory, FileSelectedCallback* callback) :
	WindowActivity(ui::Point(-1, -1), ui::Point(kWidth, kHeight)),
	callback(callback),
	directory(directory)
{
	ui::Label* title = new ui::Label(ui::Point(4, 5), ui::Point(kWidth - 8, 18), "Save Browser");
	title->Style().horizontalAlign = ui::AlignLeft;
	title->Style().verticalAlign = ui::AlignMiddle;
	title->textColour = ui::WarningTitle;
	AddComponent(title);

	searchBox = new ui::Textbox(ui::Point(8, 25), ui::Point(kWidth - 16, 16), "", "[search]");
	searchBox->Style().horizontalAlign = ui::AlignLeft;
	searchBox->Style().verticalAlign = ui::AlignMiddle;
	searchBox->SetActionCallback(new SearchAction(this));
	AddComponent(searchBox);

	itemList = new ui::ScrollPanel(ui::Point(4, 45), ui::Point(kWidth - 8, kHeight - 53));
	AddComponent(itemList);

	const ui::Point barPosition((kWidth - 200) / 2, (kHeight - 66) / 2 + 45);
	progressBar = new ui::ProgressBar(barPosition, ui::Point(200, 17), 0, "");
	AddComponent(progressBar);

	// It takes the same place as the progress bar, so at most one of the two should be visible:
	// LoadDirectory shows the bar, and NotifyDone swaps them when nothing was found.
	infoLabel = new ui::Label(barPosition, ui::Point(200, 17), "No saves found");
	AddComponent(infoLabel);

	areaWidth = itemList->GetSize().x;
	areaHeight = itemList->GetSize().y;
	// The 4 taken off is the spacing of 2 on both sides of a button. A panel of 442 x 247 gives
	// 442 / 4 - 4 = 106 by 247 / 3 - 4 = 78, so buttons repeat every 110 across and 82 down.
	buttonWidth = areaWidth / columns - 4;
	buttonHeight = areaHeight / rows - 4;

	// Comes last because it uses the item list, the bar and the label made above.
	LoadDirectory(directory, "");
}

// Defined here because the header only forward-declares types that the unique_ptr members have to
// delete.
FileBrowserActivity::~FileBrowserActivity() = default;

void FileBrowserActivity::LoadDirectory(const std::string& directory, const std::string& search)
{
	// The buttons go out of sight but stay alive: one of them may be running the action that
	// asked for this listing.
	for (ui::SaveButton* button : components)
	{
		itemList->RemoveChild(button);
		setAside.emplace_back(button);
	}
	// This drops only raw pointers, as setAside owns those buttons now. Clearing queued does
	// delete its buttons, which were never shown.
	components.clear();
	queued.clear();
	fileList.clear();

	// If a task is still held, its destructor tells the worker to stop and waits for it before
	// this goes on.
	listingTask.reset(new LoadFilesTask(directory, search));
	listingTask->SetListener(this); // tells its progress of 0 at once: the bar is set after

	infoLabel->SetVisible(false);
	progressBar->SetVisible(true);
	progressBar->SetProgress(-1);
	progressBar->SetStatus("Loading files");

	listingTask->Start();
}

void FileBrowserActivity::DoSearch(const std::string& search)
{
	if (!listingTask)
		LoadDirectory(directory, search);
}

void FileBrowserActivity::NotifyProgress(Task* task)
{
	progressBar->SetProgress(task->GetProgress());
}

void FileBrowserActivity::NotifyDone(Task* task)
{
	// Only the current listing may fill the grid.
	if (task != listingTask.get())
		return;
	column = 0;
	row = 0;
	fileList = listingTask->TakeSaveFiles();
	totalFiles = int(fileList.size());
	listingTask.reset(); // the task allows its listener this as the last step of its poll
	if (fileList.empty())
	{
		progressBar->SetVisible(false);
		infoLabel->SetVisible(true);
	}
	// By now the action that asked for this listing has returned, so the old buttons can be
	// deleted.
	setAside.clear();
}

void FileBrowserActivity::OnTick(float dt)
{
	if (listingTask)
		listingTask->Poll();
	// Poll may have run NotifyDone and cleared listingTask, so only the lists are looked at from
	// here on. The queue is shown on the tick after the last button was made, once fileList is
	// empty.
	if (!fileList.empty())
		MakeNextButton(dt);
	else if (!queued.empty())
		ShowQueuedButtons();
}

void FileBrowserActivity::MakeNextButton(float dt)
{
	// The last listed comes first, so the grid shows the listing reversed.
	std::unique_ptr<SaveFile> file = std::move(fileList.back());
	fileList.pop_back();
	// The wrap is done before placing a button, not after, so a full last row does not open an
	// empty one: four files end with row 0, and the fifth moves to row 1.
	if (column == columns)
	{
		row++;
		column = 0;
	}
	const ui::Point at(column * (buttonWidth + 2 * spacing) + xOffset + spacing,
	                   row * (buttonHeight + 2 * spacing) + yOffset + spacing);
	std::unique_ptr<ui::SaveButton> button(new ui::SaveButton(at, ui::Point(buttonWidth, buttonHeight), file.release()));
	button->AddContextMenu(1);
	button->Tick(dt); // asks for its thumbnail now
	button->SetActionCallback(new SaveSelectedAction(this));
	progressBar->SetStatus("Rendering thumbnails");
	// Counts the file just taken: the first of 8 gives 1 / 8, shown as 12 after truncation.
	// totalFiles cannot be 0 here, since a file was in the list.
	progressBar->SetProgress(int(float(totalFiles - int(fileList.size())) / float(totalFiles) * 100));
	queued.push_back(std::move(button));
	column++;
}

void FileBrowserActivity::ShowQueuedButtons()
{
	for (std::unique_ptr<ui::SaveButton>& button : queued)
	{
		// The pointer is noted before release() empties the unique_ptr and gives the button to the
		// panel.
		components.push_back(button.get());
		itemList->AddChild(button.release());
	}
	queued.clear();
	// row is the index of the last row used, hence the + 1: five files end in row 1 and need 2 *
	// 82 = 164 pixels.
	itemList->innerSize = ui::Point(areaWidth, (row + 1) * (buttonHeight + 2 * spacing));
	progressBar->SetVisible(false);
}

void FileBrowserActivity::OpenSave(SaveFile* file)
{
	if (!file)
		return;
	// The file belongs to the button, which goes away with this window, so the callback gets a
	// copy of its own.
	if (callback)
		callback->FileSelected(new SaveFile(*file));
	Exit();
}

void FileBrowserActivity::RenameSave(SaveFile* file)
{
	if (!file)
		return;
	std::string name = TextPrompt::Blocking("Rename", "Change save name", file->GetDisplayName(), "", false);
	if (name.empty())
	{
		ErrorMessage::Blocking("Error", "No save name given");
		return;
	}
	// The name is typed text: it must stay a name inside the folder.
	if (!IsPlainFileName(name))
	{
		ErrorMessage::Blocking("Error", "A save name cannot contain \"/\" or \"\\\", or be \"..\"");
		return;
	}
	// GetName is the path the save was listed under, while the typed name has neither folder nor
	// extension: "castle" in "Saves/" becomes "Saves/castle.qcs".
	if (!Client::RenameFile(file->GetName(), InFolder(directory, name + kExtension)))
	{
		ErrorMessage::Blocking("Error", "Could not rename file");
		return;
	}
	LoadDirectory(directory, "");
}

void FileBrowserActivity::DeleteSave(SaveFile* file)
{
	if (!file)
		return;
	std::string message = "Are you sure you want to delete " + file->GetDisplayName() + kExtension + "?";
	if (!ConfirmPrompt::Blocking("Delete Save", message, "Confirm"))
		return;
	std::remove(file->GetName().c_str());
	// The button that holds file is only set aside by this, so file stays valid until the action
	// returns.
	LoadDirectory(directory, "");
}

void FileBrowserActivity::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	g->ClearRect(position.x - 2, position.y - 2, size.x + 4, size.y + 4);
	g->DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
}

void FileBrowserActivity::OnMouseDown(int x, int y, unsigned)
{
	if (!(x > position.x && x < position.x + size.x && y > position.y && y < position.y + size.y))
		Exit();
}

void FileBrowserActivity::OnTryExit(ui::ExitCause)
{
	Exit();
}
