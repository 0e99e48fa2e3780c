#include "screens/ScreenOpener.h"

void ScreenOpener::OpenColourPicker(ui::Colour initial, ColourPickedCallback* callback)
{
	(void)initial;
	delete callback;
}

void ScreenOpener::OpenElementSearch(GameController* controller, const std::vector<Tool*>& tools)
{
	(void)controller;
	(void)tools;
}
