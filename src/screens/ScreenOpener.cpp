#include "screens/ScreenOpener.h"

#include "screens/localsave/LocalSaveActivity.h"
#include "screens/update/UpdateActivity.h"

void ScreenOpener::OpenLocalSave(const SaveFile& save, FileSavedCallback* callback)
{
	new LocalSaveActivity(save, callback); // shows and deletes itself
}

// Starts at once: the user has already said yes to "Run Updater".
void ScreenOpener::OpenUpdater()
{
	StartUpdater(); // deletes itself when the update ends
}
