// Argument readers and call helpers shared by the script tables. Lua errors are longjmps: a
// binding raises only from a frame that holds no C++ object with a destructor, and no C++
// exception may cross into the interpreter, so calls into the game go through RunCaught first.
#pragma once
#include <climits>
#include <cstdio>
#include <exception>

struct lua_State;
class Simulation;

// The context's simulation; raises "No simulation" when the interface runs without a model.
Simulation& LuaSimulation(lua_State* L);

// The element number for a display name as the command interface finds it (aliases C4, C5 and
// NONE included), or -1. Never raises.
int LuaFindElement(const char* name);

// An element argument: a number must be an enabled element 0-255 ("Unrecognised element
// number '%d'"), anything else is a name, defaultName when absent ("Unrecognised element '%s'").
int LuaCheckElement(lua_State* L, int index, const char* defaultName);

// A switch argument: true when it asks for the state (absent, nil or -1), else false with the
// new value in value.
bool LuaSwitchReads(lua_State* L, int index, int& value);

// The magnitude of v; the most negative int gives the largest one.
inline int AbsoluteInt(int v)
{
	return v >= 0 ? v : (v == INT_MIN ? INT_MAX : -v);
}

// Runs call; a C++ exception leaves its text in message and gives false. The caller raises
// afterwards, once nothing with a destructor is live.
template <typename Call>
bool RunCaught(Call&& call, char (&message)[256]) noexcept
{
	try
	{
		call();
		return true;
	}
	catch (const std::exception& e)
	{
		snprintf(message, sizeof message, "%s", e.what());
	}
	catch (...)
	{
		snprintf(message, sizeof message, "%s", "unexpected failure");
	}
	return false;
}

// A cell rectangle cut to the 153 x 96 grid the way the cell-map functions cut it: the corner
// to at most (152, 95), a width or height that reaches past the last cell to what is left.
// Negative sizes stay negative: the caller writes nothing then.
void ClipCellArea(int& x, int& y, int& w, int& h);
