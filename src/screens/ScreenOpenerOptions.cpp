#include "screens/ScreenOpener.h"

#include "game/GameController.h"

ScreenController* ScreenOpener::OpenOptions(GameModel* model, ControllerCallback* callback)
{
	(void)model;
	delete callback;
	return nullptr;
}

ScreenController* ScreenOpener::OpenRenderOptions(Renderer* renderer)
{
	(void)renderer;
	return nullptr;
}
