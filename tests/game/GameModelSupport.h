// A game model over an in-memory raster, with a client of its own in a scratch folder (so
// "vantorel.pref" is never the source tree's or another test's), and an observer that writes
// down every notification it gets.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "../client/ClientTestSupport.h"
#include "client/Client.h"
#include "game/GameModel.h"
#include "game/GameModelObserver.h"
#include "game/Tool.h"
#include "graphics/Graphics.h"

class ScratchClient
{
public:
	ScratchClient()
	{
		config.workingFolder = folder.path;
		// Not a first run: the game screen's first tick would ask to install over every test.
		Client::Reset(config).SetPrefBool("InstallCheck", true);
	}
	// The folder goes after this, so no client is left reading from it.
	~ScratchClient() { Client::Reset(ClientConfig{ "/nonexistent-vantorel-folder" }); }
	// Writes the preferences to disk and starts a fresh client that reads them back, as the
	// next run of the program would.
	Client& Restart()
	{
		Client::Ref().WritePrefs();
		return Client::Reset(config);
	}

	ScratchFolder folder;
	ClientConfig config;
};

// The process works in folder while it lives: files named relative to the program's folder
// ("Saves/x.qcs", "stamps/") land in a test's scratch folder, never beside the test program.
class WorkInFolder
{
public:
	explicit WorkInFolder(const std::string& folder)
	{
		char* start = getcwd(nullptr, 0);
		startFolder = start ? start : ".";
		free(start);
		EXPECT_EQ(chdir(folder.c_str()), 0);
	}
	~WorkInFolder() { EXPECT_EQ(chdir(startFolder.c_str()), 0); }
	WorkInFolder(const WorkInFolder&) = delete;
	WorkInFolder& operator=(const WorkInFolder&) = delete;

private:
	std::string startFolder;
};

class RecordingObserver : public GameModelObserver
{
public:
	void NotifyActiveToolsChanged(GameModel*) override { calls.push_back("ActiveTools"); }
	void NotifyBrushChanged(GameModel*) override { calls.push_back("Brush"); }
	void NotifyColourActivePresetChanged(GameModel*) override { calls.push_back("ColourActivePreset"); }
	void NotifyColourPresetsChanged(GameModel*) override { calls.push_back("ColourPresets"); }
	void NotifyColourSelectorColourChanged(GameModel*) override { calls.push_back("ColourSelectorColour"); }
	void NotifyColourSelectorVisibilityChanged(GameModel*) override { calls.push_back("ColourSelectorVisibility"); }
	void NotifyInfoTipChanged(GameModel* model) override { calls.push_back("InfoTip:" + model->GetInfoTip()); }
	void NotifyLastToolChanged(GameModel*) override { calls.push_back("LastTool"); }
	void NotifyLogChanged(GameModel*, const std::string& entry) override { calls.push_back("Log:" + entry); }
	void NotifyMenuListChanged(GameModel*) override { calls.push_back("MenuList"); }
	void NotifyNotificationsChanged(GameModel*) override { calls.push_back("Notifications"); }
	void NotifyPausedChanged(GameModel*) override { calls.push_back("Paused"); }
	void NotifyPlaceSaveChanged(GameModel*) override { calls.push_back("PlaceSave"); }
	void NotifyQuickOptionsChanged(GameModel*) override { calls.push_back("QuickOptions"); }
	void NotifyRendererChanged(GameModel*) override { calls.push_back("Renderer"); }
	void NotifySaveChanged(GameModel*) override { calls.push_back("Save"); }
	void NotifyToolListChanged(GameModel*) override { calls.push_back("ToolList"); }
	void NotifyUserChanged(GameModel*) override { calls.push_back("User"); }
	void NotifyZoomChanged(GameModel*) override { calls.push_back("Zoom"); }

	// What arrived since the last call.
	std::vector<std::string> Take()
	{
		std::vector<std::string> taken;
		taken.swap(calls);
		return taken;
	}

	std::vector<std::string> calls;
};

class GameModelTest : public ::testing::Test
{
protected:
	GameModelTest() : model(std::make_unique<GameModel>(&raster)) {}

	std::string Identifier(const Tool* tool) const { return tool ? tool->GetIdentifier() : "(none)"; }

	ScratchClient client; // first: the model reads and writes its preferences
	Graphics raster;
	std::unique_ptr<GameModel> model;
};
