#include "screens/ScreenOpener.h"

#include "game/GameController.h"
#include "screens/localsave/LocalSaveActivity.h"

void ScreenOpener::OpenLocalSave(const SaveFile& save, FileSavedCallback* callback)
{
	new LocalSaveActivity(save, callback); // shows and deletes itself
}

// The online screens come with the online client: until then their callbacks are dropped.

ScreenController* ScreenOpener::OpenSearch(ControllerCallback* callback)
{
	delete callback;
	return nullptr;
}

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

ScreenController* ScreenOpener::OpenLogin()
{
	return nullptr;
}

void ScreenOpener::OpenProfile(const std::string& userName)
{
	(void)userName;
}

void ScreenOpener::OpenUpdater() {}
