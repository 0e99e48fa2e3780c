#include "screens/ScreenOpener.h"

#include "game/GameController.h"

void ScreenOpener::OpenFileBrowser(const std::string& directory, FileSelectedCallback* callback)
{
	(void)directory;
	delete callback;
}

StampBrowserScreen* ScreenOpener::OpenStamps(ControllerCallback* callback)
{
	delete callback;
	return nullptr;
}
