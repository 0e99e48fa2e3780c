#include "screens/ScreenOpener.h"
#include "screens/colourpicker/ColourPickerActivity.h"
#include "screens/elementsearch/ElementSearchActivity.h"

// Both windows show and delete themselves; the picker owns the callback from here on.
void ScreenOpener::OpenColourPicker(ui::Colour initial, ColourPickedCallback* callback)
{
	new ColourPickerActivity(initial, callback);
}

void ScreenOpener::OpenElementSearch(GameController* controller, const std::vector<Tool*>& tools)
{
	new ElementSearchActivity(controller, tools);
}
