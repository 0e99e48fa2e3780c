#include "screens/ScreenOpener.h"

#include "game/GameController.h"
#include "screens/search/SaveFetchScreen.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchView.h"
#include "ui/WindowManager.h"

SearchScreen* ScreenOpener::OpenSearch(ControllerCallback* callback)
{
	// A clicked save opens at once: the browser shows no preview of it before.
	SearchController* browser = new SearchController(callback, [](int saveId, int saveDate, bool, ControllerCallback* opened) {
		return new SaveFetchScreen(saveId, saveDate, opened);
	});
	ui::WindowManager::Ref().PushWindow(browser->GetView());
	return browser;
}
