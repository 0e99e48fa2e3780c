#include "screens/update/UpdateDownloadTask.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <poll.h>

#include "client/Client.h"
#include "client/HTTP.h"
#include "client/UpdateStart.h"
#include "screens/update/UpdateActivity.h"
#include "screens/update/UpdatePackage.h"

namespace
{

// Longest sleep between two looks at the download: the progress bar moves at least this often.
constexpr int kPollSliceMs = 100;

void MarkUpdatePending(bool pending)
{
	Client::Ref().SetPrefBool("version.update", pending);
	Client::Ref().WritePrefs();
}

// Per cent of the body received; -1 while its length is not known (chunked, or not sent yet).
int DownloadProgress(int total, int received)
{
	if (total <= 0)
		return -1;
	return int(double(received) / double(total) * 100.0);
}

// Sleeps until the request can move on, or a slice has passed.
void WaitForRequest(HttpConnection* connection)
{
	short events = 0;
	int fd = HttpWaitDescriptor(connection, &events);
	if (fd < 0)
		return;
	pollfd wait = { fd, events, 0 };
	poll(&wait, 1, kPollSliceMs);
}

} // namespace

UpdateDownloadTask::UpdateDownloadTask(const std::string& url, const std::string& programPath,
                                       UpdateActivity* activity) :
	url(url),
	programPath(programPath),
	activity(activity)
{
}

UpdateDownloadTask::~UpdateDownloadTask() = default;

void UpdateDownloadTask::before()
{
	// Written before the new program can start: it reads the file and removes the leftover.
	MarkUpdatePending(true);
}

bool UpdateDownloadTask::failCorrupted(const std::string& detail)
{
	notifyError("Downloaded update is corrupted\n" + detail);
	return false;
}

bool UpdateDownloadTask::doWork()
{
	HttpConnection* connection = HttpStartRequest(nullptr, url.c_str(), nullptr, 0, 0);
	notifyStatus("Downloading update");
	notifyProgress(-1);
	if (!connection)
	{
		notifyError("Could not download update");
		return false;
	}
	while (!HttpPollRequest(connection))
	{
		int total = 0, received = 0;
		HttpGetProgress(connection, &total, &received);
		notifyProgress(DownloadProgress(total, received));
		WaitForRequest(connection);
	}

	int status = 0, length = 0;
	std::unique_ptr<char, decltype(&std::free)> body(HttpFinishRequest(connection, &status, &length), std::free);
	if (status != 200)
	{
		notifyError("Could not download update");
		return false;
	}
	if (!body || length <= 0)
	{
		notifyError("Server did not return any data");
		return false;
	}

	notifyStatus("Unpacking update");
	notifyProgress(-1);
	std::vector<char> program;
	std::string detail;
	if (!UnpackUpdatePackage(body.get(), size_t(length), program, detail))
		return failCorrupted(detail);
	body.reset();

	notifyStatus("Applying update");
	notifyProgress(-1);
	if (UpdateStart(programPath, program.data(), program.size()) != 0)
	{
		notifyError("Update failed - try downloading a new version.");
		return false;
	}
	return true;
}

void UpdateDownloadTask::notifyErrorMain()
{
	// Every error is the work's last word, reported once the files are as they will stay: a
	// failed start has put the old program file back, so no leftover is waiting.
	MarkUpdatePending(false);
	if (activity)
		activity->NotifyError(this);
}

void UpdateDownloadTask::notifyDoneMain()
{
	if (activity)
		activity->NotifyDone(this);
}
