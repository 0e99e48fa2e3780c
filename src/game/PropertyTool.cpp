#include "game/PropertyTool.h"
#include "game/PropertyWindow.h"

PropertyTool::PropertyTool() :
	Tool(0, "PROP", "Property Edit. Click to alter the properties of elements in the field.", 254, 169, 0,
		"DEFAULT_UI_PROPERTY")
{
}

void PropertyTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	// Pushes itself; it deletes itself when closed.
	new PropertyWindow(this, sim, position);
}
