// The seam through which scripts replace element rules. The scripting layer owns one of these
// and hands it to the simulation it drives; a simulation without one (thumbnails, tests)
// runs only the built-in rules.
#pragma once
#include "simulation/Element.h"

// Same arguments as an element's drawing rule, plus the particle index.
typedef int (*ScriptGraphicsHook)(GRAPHICS_FUNC_ARGS, int i);

enum ScriptUpdateMode
{
	ScriptUpdateNone = 0,
	ScriptUpdateAfter = 1,   // after the element's own rule
	ScriptUpdateReplace = 2, // instead of it
};

struct ElementScriptHooks
{
	UpdateFunc update = nullptr;          // calls the script rule of the particle's element
	int updateMode[PT_NUM] = {};          // ScriptUpdateMode per element
	ScriptGraphicsHook graphics = nullptr;
	int graphicsScripted[PT_NUM] = {};    // non-zero where a script draws the element
};
