// Builders of the script tables the Lua interface registers at construction.
#pragma once

struct lua_State;
struct luaL_Reg;

// Registers functions as the global table name (also in package.loaded) and sets the global
// alias to the same table. Leaves the stack as it was.
void RegisterLuaTable(lua_State* L, const char* name, const char* alias, const luaL_Reg* functions);

void BuildSimulationTable(lua_State* L);
void BuildInterfaceTable(lua_State* L);
void BuildRendererTable(lua_State* L);
void BuildElementsTable(lua_State* L);
void BuildVirtualMachineTable(lua_State* L);
void BuildGraphicsTable(lua_State* L);
void BuildFileSystemTable(lua_State* L);

// vtl.parts, its hidden particle proxy and vtl.el and vtl.eltransition, keyed by the elements'
// names as they are now, into the legacy table at vtlIndex.
void BuildLegacyPropertyTables(lua_State* L, int vtlIndex);

// The legacy table vtl's rows for the simulation and particles, ended by a null row; with
// legacyInterfaceFunctions and the hook installers (LuaHooks.h) they make its 60 rows.
extern const luaL_Reg legacyFunctions[];

// The legacy table's rows for drawing, dialogs, game-screen settings, screenshots and script
// download, ended by a null row; registered into the same vtl table.
extern const luaL_Reg legacyInterfaceFunctions[];
