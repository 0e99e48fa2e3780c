/*
 * Opens the file browser, which looks after its own lifetime, and the stamp browser, whose view is
 * pushed here and whose controller goes back to the caller.
 */
#include "screens/ScreenOpener.h"

#include "game/GameController.h"
#include "screens/files/FileBrowserActivity.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserView.h"
#include "ui/WindowManager.h"

void ScreenOpener::OpenFileBrowser(const std::string& directory, FileSelectedCallback* callback)
{
	new FileBrowserActivity(directory, callback); // shows itself and deletes itself
}

StampBrowserScreen* ScreenOpener::OpenStamps(ControllerCallback* callback)
{
	LocalBrowserController* browser = new LocalBrowserController(callback);
	ui::WindowManager::Ref().PushWindow(browser->GetView());
	return browser;
}
