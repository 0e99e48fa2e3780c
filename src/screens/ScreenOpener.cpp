#include "screens/ScreenOpener.h"

#include "game/GameController.h"
#include "screens/localsave/LocalSaveActivity.h"

void ScreenOpener::OpenLocalSave(const SaveFile& save, FileSavedCallback* callback)
{
	new LocalSaveActivity(save, callback); // shows and deletes itself
}

// The online screens come with the online client: until then their callbacks are dropped.

ScreenController* ScreenOpener::OpenSavePreview(int saveId, int saveDate, bool instant, ControllerCallback* callback)
{
	(void)saveId;
	(void)saveDate;
	(void)instant;
	delete callback;
	return nullptr;
}

ScreenController* ScreenOpener::OpenTags(SaveInfo* save, ControllerCallback* callback)
{
	(void)save;
	delete callback;
	return nullptr;
}

void ScreenOpener::OpenServerSave(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback)
{
	(void)save;
	(void)saveNow;
	delete callback;
}
