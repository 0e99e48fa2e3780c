// The plain input numbers the toolkit takes: SDL 1.2's key symbols and modifier bits, so the
// platform glue passes them through unchanged, and the pointer button numbers.
#pragma once

namespace ui
{
	// Key symbols the toolkit and the screens react to by name (the rest pass through as plain
	// ints; letters and digits are their characters).
	enum Key
	{
		KeyBackspace = 8,
		KeyTab = 9,
		KeyReturn = 13,
		KeyEscape = 27,
		KeySpace = 32,
		KeyDelete = 127,
		KeyKeypadEnter = 271,
		KeyUp = 273,
		KeyDown = 274,
		KeyRight = 275,
		KeyLeft = 276,
		KeyInsert = 277,
		KeyHome = 278,
		KeyEnd = 279,
		KeyF1 = 282,
		KeyRightShift = 303,
		KeyLeftShift = 304,
		KeyRightCtrl = 305,
		KeyLeftCtrl = 306,
		KeyRightAlt = 307,
		KeyLeftAlt = 308,
	};

	// Modifier bits of a key event, SDL 1.2's KMOD_ values.
	enum Modifier : unsigned
	{
		ModLeftShift = 0x0001,
		ModRightShift = 0x0002,
		ModLeftCtrl = 0x0040,
		ModRightCtrl = 0x0080,
		ModLeftAlt = 0x0100,
		ModRightAlt = 0x0200,
		ModLeftMeta = 0x0400,
		ModRightMeta = 0x0800,
		ModNum = 0x1000,
		ModCaps = 0x2000,
		ModMode = 0x4000,

		ModShift = ModLeftShift | ModRightShift,
		ModCtrl = ModLeftCtrl | ModRightCtrl,
		ModAlt = ModLeftAlt | ModRightAlt,
	};

	// Pointer buttons; 4 and 5 (the wheel) never reach the toolkit as buttons.
	enum MouseButton
	{
		ButtonLeft = 1,
		ButtonMiddle = 2,
		ButtonRight = 3,
	};
}
