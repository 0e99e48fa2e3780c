/*
 * Collects a folder's readable saves on a worker thread, checking between files whether it has
 * been abandoned, and leaves them for the main thread to take.
 */
#include "screens/files/LoadFilesTask.h"

#include "client/Client.h"
#include "save/GameSave.h"
#include "save/ParseException.h"
#include "save/SaveFile.h"

LoadFilesTask::LoadFilesTask(const std::string& directory, const std::string& search) :
	directory(directory),
	search(search)
{
}

LoadFilesTask::~LoadFilesTask()
{
	// The base destructor waits too, but only after saveFiles is gone.
	Abandon();
	Wait();
}

std::vector<std::unique_ptr<SaveFile>> LoadFilesTask::TakeSaveFiles()
{
	return std::move(saveFiles);
}

std::string LoadFilesTask::DisplayName(const std::string& path)
{
	// "Saves/a.b.qcs" becomes "a.b": only the last dot counts. A path that ends in a separator
	// keeps its folder part.
	std::string name = path;
	size_t separator = name.find_last_of("/\\");
	if (separator != std::string::npos && separator + 1 < name.size())
		name = name.substr(separator + 1);
	size_t dot = name.rfind('.');
	if (dot != std::string::npos)
		name = name.substr(0, dot);
	return name;
}

bool LoadFilesTask::doWork()
{
	std::vector<std::string> paths = Client::DirectorySearch(directory, search, ".qcs");
	notifyProgress(-1);
	for (const std::string& path : paths)
	{
		if (abandoned)
			break;
		std::vector<char> bytes = Client::ReadFile(path);
		if (bytes.empty())
			continue;
		std::unique_ptr<SaveFile> file(new SaveFile(path));
		try
		{
			// The GameSave is parsed before SetGameSave is called, so when parsing throws, file is
			// dropped without ever reaching saveFiles.
			file->SetGameSave(new GameSave(bytes));
		}
		catch (const ParseException&)
		{
			continue; // a damaged save is simply not listed
		}
		file->SetDisplayName(DisplayName(path));
		saveFiles.push_back(std::move(file));
	}
	return true;
}
