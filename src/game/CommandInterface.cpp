/*
 * Supplies the pass-through defaults of the event hooks, and the name lookups and logging that
 * derived interpreters share. A command leaves its text in lastError, from where GetLastError
 * hands it out. Property lookup is static and needs no model; element lookup and logging go
 * through the model and put up with a null one.
 */
#include "game/CommandInterface.h"
#include <strings.h>
#include "game/GameModel.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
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
	// Refused before the scan, so a list entry of that name can never match.
	if (field == "flags")
		return -1;
	for (const PropertyDescriptor& property : Particle::GetPropertyList())
	{
		if (field == property.Name)
		{
			// Every property type other than float is reported as 0.
			format = property.Type == StructProperty_Float ? 3 : 0;
			return property.Offset;
		}
	}
	return -1;
}

int CommandInterface::GetParticleType(const std::string& type) const
{
	const char* text = type.c_str();
	// These three names are answered before the model is looked at, so they resolve even without a
	// simulation.
	if (!strcasecmp(text, "C4"))
		return PT_PLEX; // named "C-4"
	if (!strcasecmp(text, "C5"))
		return PT_C5;
	if (!strcasecmp(text, "NONE"))
		return PT_NONE;
	const Simulation* sim = model ? model->GetSimulation() : nullptr;
	if (!sim)
		return -1;
	// Starts at 1 because 0 is PT_NONE, answered above. Name is tested before the comparison,
	// since strcasecmp cannot take a null pointer.
	for (int i = 1; i < PT_NUM; i++)
		if (sim->elements[i].Enabled && sim->elements[i].Name && !strcasecmp(text, sim->elements[i].Name))
			return i;
	return -1;
}

void CommandInterface::Log(int kind, const std::string& message)
{
	(void)kind; // errors and script output show alike
	// Without a model the message is dropped.
	if (model)
		model->Log(message);
}
