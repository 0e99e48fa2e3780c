/*
 * Starts a server save through one of two constructors, chosen by whether saveNow is set.
 */
#include "screens/ScreenOpener.h"

#include "screens/serversave/ServerSaveActivity.h"

void ScreenOpener::OpenServerSave(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback)
{
	// Both forms show and delete themselves.
	if (saveNow)
		new ServerSaveActivity(save, true, callback);
	else
		new ServerSaveActivity(save, callback);
}
