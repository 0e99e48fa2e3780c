#include "app/OpenArguments.h"
#include <exception>
#include <memory>
#include <vector>
#include "client/Client.h"
#include "game/GameController.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "ui/ErrorMessage.h"

void OpenFileArgument(GameController& controller, const std::string& path)
{
	if (path.empty())
		return;
	if (!Client::FileExists(path))
	{
		new ErrorMessage("Error", "Could not open file");
		return;
	}
	try
	{
		std::vector<char> bytes = Client::ReadFile(path);
		if (bytes.empty())
		{
			new ErrorMessage("Error", "Could not read file");
			return;
		}
		SaveFile file(path);
		file.SetGameSave(new GameSave(bytes));
		controller.LoadSaveFile(&file); // the controller keeps a copy
	}
	catch (const std::exception& error)
	{
		new ErrorMessage("Error", std::string("Could not open save file:\n") + error.what());
	}
}
