/*
 * Uploads the task's copy on the worker; zero from the client means success.
 */
#include "screens/serversave/SaveUploadTask.h"

#include "client/Client.h"

bool SaveUploadTask::doWork()
{
	notifyProgress(-1);
	Client& client = Client::Ref();
	if (client.UploadSave(save) == 0)
		return true;
	failure = client.GetOwnLastError(); // not another thread's
	return false;
}
