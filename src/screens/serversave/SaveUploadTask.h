// Uploads a save in the background for the quick "save again" form. The worker works on the
// task's own copy; the main thread reads the copy and the failure text only once the task is
// done (the worker has been joined by then), so neither is shared while the upload runs.
#pragma once
#include <string>
#include "save/SaveInfo.h"
#include "ui/Task.h"

class SaveUploadTask : public Task
{
public:
	explicit SaveUploadTask(const SaveInfo& save) : save(save) {}

	// After the task is done: the save as the upload left it (the service's id on success).
	const SaveInfo& GetSave() const { return save; }
	// After a failed upload: the client's reason, read on the worker right after the call.
	const std::string& GetFailure() const { return failure; }

protected:
	bool doWork() override;

private:
	SaveInfo save;
	std::string failure;
};
