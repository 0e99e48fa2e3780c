/*
 * Keeps script-given element texts in static strings that records can point into, and refreshes
 * the menus, movement table and cached drawing after records change, turning exceptions into null
 * or false.
 */
#include "scripting/LuaElementRecords.h"
#include <string>
#include <vector>
#include "game/GameModel.h"
#include "renderer/Renderer.h"
#include "scripting/LuaScriptContext.h"
#include "simulation/Simulation.h"

namespace
{
	// Element records only borrow their texts: one kept copy per element and field.
	std::string keptIdentifiers[PT_NUM];
	std::string keptNames[PT_NUM];
	std::string keptDescriptions[PT_NUM];

	std::string& KeptSlot(ElementText field, int id)
	{
		switch (field)
		{
		case ElementText::Identifier:
			return keptIdentifiers[id];
		case ElementText::Name:
			return keptNames[id];
		case ElementText::Description:
		default:
			return keptDescriptions[id];
		}
	}
}

const char* LuaKeepElementText(ElementText field, int id, const char* text, size_t length) noexcept
{
	try
	{
		std::string& slot = KeptSlot(field, id);
		// Assigning may move the buffer, so a pointer returned earlier for this slot can dangle
		// until the caller stores the new one.
		slot.assign(text, length);
		return slot.c_str();
	}
	catch (...)
	{
		return nullptr;
	}
}

void LuaForgetElementDrawing(int id) noexcept
{
	Renderer* renderer = ScriptContext().renderer;
	if (!renderer)
		return;
	// An id beyond the cache's size matches no entry, so nothing is written out of bounds.
	std::vector<GraphicsCacheEntry>& cache = renderer->graphicsCache;
	for (int t = 0; t < (int)cache.size(); t++)
		if (id < 0 || t == id)
			cache[t].isready = 0;
}

bool LuaFollowElementChange(int followUps, int id) noexcept
{
	LuaScriptContext& context = ScriptContext();
	try
	{
		// With followUps 5 (1 + 4), menus and drawing are refreshed and InitCanMove is skipped.
		if ((followUps & FollowMenus) && context.model)
			context.model->BuildMenus();
		if ((followUps & FollowMovement) && context.sim)
			context.sim->InitCanMove();
	}
	catch (...)
	{
		return false;
	}
	if (followUps & FollowDrawing)
		LuaForgetElementDrawing(id);
	return true;
}
