#include "screens/ScreenOpener.h"
#include "screens/console/ConsoleController.h"

ConsoleScreen* ScreenOpener::OpenConsole(CommandInterface* commands)
{
	return new ConsoleController(nullptr, commands); // the game controller pushes it
}
