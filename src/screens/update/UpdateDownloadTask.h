// The updater's work: download the package, check and unpack it, then put the new program in
// place and start it (UpdateStart). It reports its end to the UpdateActivity that made it, not
// to its task window, which hears only progress and status.
//
// "version.update" is stored true and written in before(), and false again when the error is
// heard, both on the main thread: the preferences have no lock, so the worker never
// touches them. True during the download is harmless: the next start then finds no leftover.
#pragma once

#include <string>

#include "ui/Task.h"

class UpdateActivity;

class UpdateDownloadTask : public Task
{
public:
	// programPath: the program file to replace (the running one, or a test's copy).
	UpdateDownloadTask(const std::string& url, const std::string& programPath, UpdateActivity* activity);
	~UpdateDownloadTask() override;

	// The activity is going: nobody hears the end any more.
	void ForgetActivity() { activity = nullptr; }

protected:
	void before() override;
	bool doWork() override;
	void notifyErrorMain() override;
	void notifyDoneMain() override;

private:
	// Sets the error to the corrupted-package text with detail and returns false.
	bool failCorrupted(const std::string& detail);

	std::string url;
	std::string programPath;
	UpdateActivity* activity; // not owned; told of the error and the end
};
