/*
 * Measures a text in pixels and, when it is too wide, keeps the leading characters and adds dots.
 */
#include "ui/CutToWidth.h"
#include "graphics/Graphics.h"
#include "ui/Label.h"

std::string ui::CutToWidth(const std::string& text, int room, int cutAt)
{
	if (Graphics::TextWidth(text) <= room)
		return text;
	return text.substr(0, Graphics::CharIndexAtX(text, cutAt)) + "...";
}

void ui::ShowCutToWidth(Label& label, int room)
{
	const std::string text = label.GetText();
	// With a room of 100 the cut falls at pixel 78.
	const std::string shown = CutToWidth(text, room, room - 22);
	if (shown != text)
		label.SetDisplayText(shown);
}
