// Texts scripts give element records, and what follows a change to a record. Both are shared by
// the elements table and the legacy property tables; neither throws, so a binding can raise on
// the answer afterwards.
#pragma once
#include <cstddef>

// The record fields whose texts scripts give.
enum class ElementText
{
	Identifier,
	Name,
	Description,
};

// A copy of text, for element id's field, that the record may point at until the same field of
// the same element is kept again; null when it could not be kept.
const char* LuaKeepElementText(ElementText field, int id, const char* text, size_t length) noexcept;

// What a change to element records needs brought up to date, as bits.
enum ElementFollowUp
{
	FollowMenus = 1,
	FollowMovement = 2,
	FollowDrawing = 4,
};

// The renderer remembers element rules' answers; the next frame asks element id again (-1: all).
void LuaForgetElementDrawing(int id) noexcept;

// The menus, then the movement table, then the drawing of element id (-1: all), as followUps
// asks. False when a rebuild failed; what comes after it is not done then.
bool LuaFollowElementChange(int followUps, int id) noexcept;
