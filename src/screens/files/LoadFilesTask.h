// The listing behind the save browser: finds the local saves of a folder whose names match a
// search text, reads and parses each on the task's worker, and keeps the ones that load.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "ui/Task.h"

class SaveFile;

class LoadFilesTask : public Task
{
public:
	LoadFilesTask(const std::string& directory, const std::string& search);
	~LoadFilesTask() override;

	// Main thread, once done was seen: the saves that loaded, in listing order.
	std::vector<std::unique_ptr<SaveFile>> TakeSaveFiles();

	// Asks the worker to stop before the next file; the owner still waits for it.
	void Abandon() { abandoned = true; }

	// The name shown for a save at path: no folder part (either separator) and no extension.
	static std::string DisplayName(const std::string& path);

protected:
	bool doWork() override;

private:
	std::string directory;
	std::string search;
	std::vector<std::unique_ptr<SaveFile>> saveFiles; // the worker's until it ends
	std::atomic<bool> abandoned{false};
};
