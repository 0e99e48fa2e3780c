/*
 * Turns marked-up text into a display string and a list of regions, both replaced together
 * whenever the source is set. Draw uses the string, and a press is matched against the regions.
 */
#include "ui/RichLabel.h"
#include "graphics/Graphics.h"
#include "ui/OpenLink.h"
#include "ui/WindowManager.h"

ui::RichLabel::RichLabel(Point position, Point size, const std::string& text) :
	Component(position, size),
	text(text)
{
	Parse();
}

void ui::RichLabel::SetText(const std::string& newText)
{
	text = newText;
	Parse();
}

std::string ui::RichLabel::GetDisplayText()
{
	return displayText;
}

std::string ui::RichLabel::GetText()
{
	return text;
}

void ui::RichLabel::Parse()
{
	try
	{
		RichText parsed = ParseRichText(text);
		displayText = std::move(parsed.displayText);
		regions = std::move(parsed.regions);
	}
	catch (const RichTextParseException& e)
	{
		// "\x08r" is the font's red.
		displayText = std::string("\x08r[Parse exception: ") + e.what() + "]";
		// Regions kept from an earlier text would be matched against positions in the error
		// message.
		regions.clear();
	}
	// Runs after either outcome, since the error message needs placing as well.
	PlaceText(displayText);
}

void ui::RichLabel::Draw(const Point& screenPos)
{
	laidOut = true;
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const Colour& colour = style.text.normal;
	g->DrawText(screenPos.x + textPosition.x, screenPos.y + textPosition.y, displayText,
		colour.red, colour.green, colour.blue, 255);
}

// Subtracts the same textPosition that Draw adds, so the index found refers to the display text as
// it appears on screen.
void ui::RichLabel::OnMousePressed(int x, int y, unsigned)
{
	// The end index counts too, so a press just after a region's last letter still opens it.
	int index = Graphics::CharIndexAtPosition(displayText, x - textPosition.x, y - textPosition.y);
	for (const RichTextRegion& region : regions)
		if (region.action == 'a' && region.start <= index && index <= region.end)
			OpenLink(region.data);
}
