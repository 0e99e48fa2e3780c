// The virtual-machine table (vm.loadProgram) and the update rule that runs an element's
// compiled particle program. A script gets each machine as a typed userdata; the machine lives
// as long as the interpreter (machines are never freed before it closes), and the element's
// entry in the script context's program table points at it once installed. Main thread only.
#pragma once
#include "simulation/Element.h"

struct lua_State;

namespace qim
{
	class Machine;
}

// The machine at index when it is a record vm.loadProgram made, else null (foreign userdata,
// light userdata and every other value).
qim::Machine* LuaToMachine(lua_State* L, int index);
// Whether value is the address of a live machine record, for callers that hold only what
// lua_touserdata answered.
bool LuaIsMachine(const void* value);

// Makes machine the update rule of the element: the program table's entry and the element
// record's rule pointer. The caller checks element (1..PT_NUM-1).
void LuaInstallProgram(int element, qim::Machine* machine);

// The update rule of an element with a program: runs the machine of the particle's element
// with (i, x, y) as its first three variables. A program that stops on a fault ends its run
// there; one that moves its own particle off the field removes it. Answers 1 only then.
int LuaProgramUpdate(UPDATE_FUNC_ARGS);
