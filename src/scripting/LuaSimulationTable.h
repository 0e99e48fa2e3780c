// The simulation table is registered from two rows arrays: the particle and cell-map functions
// (LuaSimulationTable.cpp) and the painting, tool, decoration, stamp and setting functions
// (LuaSimulationEditing.cpp).
#pragma once

struct luaL_Reg;

extern const luaL_Reg simulationEditingFunctions[];
