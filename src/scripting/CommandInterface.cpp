/*
 * Fallback behaviour for a script interpreter. The event handlers just answer true, OnTick does
 * nothing, and Command runs nothing: it fails and leaves a text for GetLastError. Only
 * GetPropertyOffset does real work, turning a particle field name into an offset and a format
 * code.
 */
#include "scripting/CommandInterface.h"
#include "simulation/Element.h"
#include "simulation/Particle.h"

CommandInterface::CommandInterface(GameController* controller, GameModel* model) :
	model(model),
	controller(controller)
{
}

CommandInterface::~CommandInterface() = default;

bool CommandInterface::OnBrushChanged(int, int, int)
{
	return true;
}

bool CommandInterface::OnActiveToolChanged(int, Tool*)
{
	return true;
}

bool CommandInterface::OnMouseMove(int, int, int, int)
{
	return true;
}

bool CommandInterface::OnMouseDown(int, int, int)
{
	return true;
}

bool CommandInterface::OnMouseUp(int, int, int)
{
	return true;
}

bool CommandInterface::OnMouseWheel(int, int, int)
{
	return true;
}

bool CommandInterface::OnKeyPress(int, int, bool, bool, bool)
{
	return true;
}

bool CommandInterface::OnKeyRelease(int, int, bool, bool, bool)
{
	return true;
}

void CommandInterface::OnTick()
{
}

int CommandInterface::Command(const std::string&)
{
	lastError = "No interpreter";
	return -1;
}

std::string CommandInterface::FormatCommand(const std::string& command)
{
	return command;
}

std::string CommandInterface::GetLastError() const
{
	return lastError;
}

int CommandInterface::GetPropertyOffset(const std::string& name, int& format)
{
	// Scripts reach every particle field but "flags", and "dcolor" is the second spelling of
	// "dcolour".
	const std::string field = name == "dcolor" ? "dcolour" : name;
	// Tested before the search, so the name is refused even if the property list has it.
	if (field == "flags")
		return -1;
	for (const PropertyDescriptor& property : Particle::GetPropertyList())
	{
		if (field == property.Name)
		{
			// Float fields give 3, all other types 0. On a -1 return format stays untouched, so
			// test the result before using it.
			format = property.Type == StructProperty_Float ? 3 : 0;
			return property.Offset;
		}
	}
	return -1;
}
