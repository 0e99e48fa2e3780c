/*
 * Makes the preview and tags controllers, puts each one's view on the window stack and returns the
 * controller to the caller. The preview is also handed this opener, as its last argument.
 */
#include "screens/ScreenOpener.h"

#include "game/GameController.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"
#include "ui/WindowManager.h"

SavePreviewScreen* ScreenOpener::OpenSavePreview(int saveId, int saveDate, bool instant, ControllerCallback* callback)
{
	auto* preview = new PreviewController(saveId, saveDate, instant, callback, this);
	ui::WindowManager::Ref().PushWindow(preview->GetView());
	return preview;
}

ScreenController* ScreenOpener::OpenTags(SaveInfo* save, ControllerCallback* callback)
{
	auto* tags = new TagsController(callback, save);
	ui::WindowManager::Ref().PushWindow(tags->GetView());
	return tags;
}
