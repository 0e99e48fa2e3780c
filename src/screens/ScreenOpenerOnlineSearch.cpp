#include "screens/ScreenOpener.h"

#include "game/GameController.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchView.h"
#include "ui/WindowManager.h"

SearchScreen* ScreenOpener::OpenSearch(ControllerCallback* callback)
{
	// A clicked save opens in its preview, which reports back to the browser.
	SearchController* browser = new SearchController(callback, [this](int saveId, int saveDate, bool instant, ControllerCallback* opened) {
		return OpenSavePreview(saveId, saveDate, instant, opened);
	});
	ui::WindowManager::Ref().PushWindow(browser->GetView());
	return browser;
}
