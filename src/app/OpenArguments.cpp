/*
 * Opens a local file and then an online link by building a save from each and handing it to the
 * game controller. Exceptions thrown while a save is read, fetched or parsed are caught here and
 * end in an ErrorMessage. The link route blocks on the service, so the caller's showLoading
 * callback runs before the first request.
 */
#include "app/OpenArguments.h"
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>
#include "client/Client.h"
#include "game/GameController.h"
#include "graphics/Graphics.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "screens/files/LoadFilesTask.h"
#include "ui/ErrorMessage.h"

void OpenFileArgument(GameController& controller, const std::string& path)
{
	if (path.empty())
		return;
	if (!Client::FileExists(path))
	{
		new ErrorMessage("Error", "Could not open file:\n" + path);
		return;
	}
	try
	{
		std::vector<char> bytes = Client::ReadFile(path);
		// An empty result gets its own message and never reaches the GameSave constructor.
		if (bytes.empty())
		{
			new ErrorMessage("Error", "Could not read file:\n" + path);
			return;
		}
		SaveFile file(path);
		file.SetDisplayName(LoadFilesTask::DisplayName(path)); // as the file browser names it
		file.SetGameSave(new GameSave(bytes));
		controller.LoadSaveFile(&file); // the controller keeps a copy
	}
	catch (const std::exception& error)
	{
		new ErrorMessage("Error", std::string("Could not open save file:\n") + error.what());
	}
}

void OpenSaveLink(GameController& controller, const std::string& link, const std::function<void()>& showLoading)
{
	if (link.empty())
		return;
	showLoading();
	int id = SaveLinkId(link);
	if (id < 0)
		return; // another scheme: not ours to complain about
	try
	{
		// Zero is a link without a usable id; throwing sends it to the same dialogue as a failed
		// fetch.
		if (id == 0)
			throw std::invalid_argument("no save id");
		Client& client = Client::Ref();
		std::unique_ptr<SaveInfo> save = client.GetSave(id, 0);
		// Held by a unique_ptr until the release below, so the data is freed if the check for a
		// missing save throws.
		std::unique_ptr<GameSave> data(new GameSave(client.GetSaveData(id, 0))); // no data throws too
		if (!save)
			throw std::runtime_error(client.GetLastError());
		save->SetGameSave(data.release());
		controller.LoadSave(save.get()); // the controller keeps a copy
	}
	catch (const std::exception&)
	{
		new ErrorMessage("Error", "Invalid save link");
	}
}

void OpenCommandLineSaves(GameController& controller, const CommandLineOptions& options,
                          const std::function<void()>& showLoading)
{
	OpenFileArgument(controller, options.at("open"));
	OpenSaveLink(controller, options.at("vtsave"), showLoading);
}

void DrawLoadingBox(Graphics& raster)
{
	const int w = WINDOWW, h = WINDOWH;
	const std::string text = "Loading save...";
	// The fill reaches one pixel past the frame: with w = 629 it starts at x 213, the frame at
	// 214.
	raster.FillRect(w / 2 - 101, h / 2 - 26, 202, 52, 0, 0, 0, 210);
	raster.DrawRect(w / 2 - 100, h / 2 - 25, 200, 50, 255, 255, 255, 180);
	raster.DrawText(w / 2 - Graphics::TextWidth(text) / 2, h / 2 - 5, text, 140, 140, 255, 255);
}
