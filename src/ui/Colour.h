// A colour of the interface, and the named colours the dialogues and screens share.
#pragma once
#include <cstdint>

namespace ui
{
	// Red, green, blue, alpha bytes in that order: read as one little-endian word, red is the
	// low byte. Drawing calls take the four channels as separate 0-255 values.
	struct Colour
	{
		uint8_t red;
		uint8_t green;
		uint8_t blue;
		uint8_t alpha;

		constexpr Colour() : red(0), green(0), blue(0), alpha(255) {}
		constexpr Colour(int r, int g, int b, int a = 255) :
			red((uint8_t)r), green((uint8_t)g), blue((uint8_t)b), alpha((uint8_t)a) {}

		constexpr bool operator==(Colour o) const
		{
			return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
		}
		constexpr bool operator!=(Colour o) const { return !(*this == o); }
	};
	static_assert(sizeof(Colour) == 4, "a colour is four bytes");

	constexpr Colour InformationTitle(140, 140, 255); // titles of information dialogues and screens
	constexpr Colour WarningTitle(255, 216, 32);      // prompts, task windows, confirm buttons, progress
	constexpr Colour ErrorTitle(255, 64, 32);         // the error dialogue's title
	constexpr Colour ConfirmButton(255, 255, 50);     // the login screen's okay text
	constexpr Colour White(255, 255, 255);
	constexpr Colour Grey(100, 100, 100);
	constexpr Colour DarkGrey(50, 50, 50);
	constexpr Colour Black(0, 0, 0);                  // pressed background of the copy-text button
}
