// The toolkit's one way of shortening a text that does not fit: cut it and add "...".
#pragma once
#include <string>

namespace ui
{
	class Label;

	// text when it is at most room pixels wide in the built-in font; else the characters
	// before pixel x cutAt followed by "...". A cutAt 22 pixels short of the room leaves the
	// dots their place, as the buttons cut.
	std::string CutToWidth(const std::string& text, int room, int cutAt);

	// A label whose text is wider than room pixels shows it cut so (as its display text); the
	// text itself stays whole, for copying.
	void ShowCutToWidth(Label& label, int room);
}
