#include "screens/ScreenOpener.h"

#include "game/GameController.h"
#include "screens/localsave/LocalSaveActivity.h"

void ScreenOpener::OpenLocalSave(const SaveFile& save, FileSavedCallback* callback)
{
	new LocalSaveActivity(save, callback); // shows and deletes itself
}

// The online save dialog comes with the upload task: until then its callback is dropped.
void ScreenOpener::OpenServerSave(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback)
{
	(void)save;
	(void)saveNow;
	delete callback;
}
