#include "scripting/CommandInterface.h"
#include <cstddef>
#include "simulation/Particle.h"

namespace
{
	constexpr int FormatInteger = 0;
	constexpr int FormatFloat = 3;

	struct NamedField
	{
		const char* name;
		int offset;
		int format;
	};

	// The fields scripts reach by name. "flags" is left out on purpose, and "dcolor" is the
	// second spelling of "dcolour".
	const NamedField namedFields[] = {
		{"type", offsetof(Particle, type), FormatInteger},
		{"life", offsetof(Particle, life), FormatInteger},
		{"ctype", offsetof(Particle, ctype), FormatInteger},
		{"temp", offsetof(Particle, temp), FormatFloat},
		{"tmp2", offsetof(Particle, tmp2), FormatInteger},
		{"tmp", offsetof(Particle, tmp), FormatInteger},
		{"vy", offsetof(Particle, vy), FormatFloat},
		{"vx", offsetof(Particle, vx), FormatFloat},
		{"x", offsetof(Particle, x), FormatFloat},
		{"y", offsetof(Particle, y), FormatFloat},
		{"dcolour", offsetof(Particle, dcolour), FormatInteger},
		{"dcolor", offsetof(Particle, dcolour), FormatInteger},
	};
}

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
	for (const NamedField& field : namedFields)
	{
		if (name == field.name)
		{
			format = field.format;
			return field.offset;
		}
	}
	return -1;
}
