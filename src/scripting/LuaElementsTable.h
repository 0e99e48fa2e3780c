// What the elements table needs from the virtual-machine table: which light userdata are
// compiled particle programs, and the update rule that runs the program of a particle's element.
#pragma once
#include "simulation/Element.h"

struct LuaMachineRule
{
	bool (*isMachine)(const void* value) = nullptr; // true only for machines loadProgram made
	UpdateFunc trampoline = nullptr;                // runs the machine of the particle's element
};

// Until one is set, elements.property refuses every light userdata as "Update".
void LuaSetMachineRule(const LuaMachineRule& rule);
