/*
 * Opens the options and render screens in the same steps: make the controller, push its view,
 * return the controller. OpenRenderOptions takes no callback from its caller and passes null to
 * the controller.
 */
#include "screens/ScreenOpener.h"

#include "game/GameController.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsView.h"
#include "screens/render/RenderController.h"
#include "screens/render/RenderView.h"
#include "ui/WindowManager.h"

ScreenController* ScreenOpener::OpenOptions(GameModel* model, ControllerCallback* callback)
{
	auto* options = new OptionsController(model, callback);
	ui::WindowManager::Ref().PushWindow(options->GetView());
	return options;
}

ScreenController* ScreenOpener::OpenRenderOptions(Renderer* renderer)
{
	auto* render = new RenderController(renderer, nullptr);
	ui::WindowManager::Ref().PushWindow(render->GetView());
	return render;
}
