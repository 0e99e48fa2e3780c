// The secondary screens the game controller opens (game/SecondaryScreens.h). The shell makes
// one and hands it to the controller. Each screen's opener is in its own file beside this one.
#pragma once
#include "game/SecondaryScreens.h"

class ScreenOpener : public SecondaryScreens
{
public:
	// ScreenOpenerPick.cpp
	void OpenColourPicker(ui::Colour initial, ColourPickedCallback* callback) override;
	void OpenElementSearch(GameController* controller, const std::vector<Tool*>& tools) override;
	// ScreenOpenerFiles.cpp
	void OpenFileBrowser(const std::string& directory, FileSelectedCallback* callback) override;
	StampBrowserScreen* OpenStamps(ControllerCallback* callback) override;
	// ScreenOpener.cpp
	void OpenLocalSave(const SaveFile& save, FileSavedCallback* callback) override;
	// ScreenOpenerOptions.cpp
	ScreenController* OpenOptions(GameModel* model, ControllerCallback* callback) override;
	ScreenController* OpenRenderOptions(Renderer* renderer) override;
	// ScreenOpenerConsole.cpp
	ConsoleScreen* OpenConsole(CommandInterface* commands) override;

	// ScreenOpenerOnlineSearch.cpp
	SearchScreen* OpenSearch(ControllerCallback* callback) override;
	// ScreenOpenerOnlinePreview.cpp
	SavePreviewScreen* OpenSavePreview(int saveId, int saveDate, bool instant, ControllerCallback* callback) override;
	ScreenController* OpenTags(SaveInfo* save, ControllerCallback* callback) override;
	// ScreenOpenerOnlineLogin.cpp
	ScreenController* OpenLogin() override;
	void OpenProfile(const std::string& userName) override;
	// ScreenOpener.cpp
	void OpenUpdater() override;
	// ScreenOpenerOnlineSave.cpp
	void OpenServerSave(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback) override;
};
