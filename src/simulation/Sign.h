// A short text placed at a pixel of the field. Besides plain labels a sign may show the air
// pressure ("{p}") or the temperature under it ("{t}"), or be a link ({c:id|label},
// {t:id|label}) of which only the label is shown.
#pragma once
#include <string>

class Simulation;

class Sign
{
public:
	enum Justification { Left = 0, Middle = 1, Right = 2 };

	int x, y;         // anchor pixel
	int ju;           // justification; other values are treated as left
	std::string text;

	Sign(std::string text, int x, int y, int justification);

	// The text as drawn: at most 255 bytes, with the pressure, temperature and link forms
	// resolved against sim.
	std::string GetDisplayText(Simulation* sim) const;
	// Whether a text has the link form {c:digits|label} or {t:digits|label}.
	static bool IsLinkText(const std::string& text);
	// The sign's box in field pixels for a display text from GetDisplayText.
	void GetBounds(const std::string& displayText, int* left, int* top, int* width, int* height) const;
};

// Width in pixels of a sign's display text as the built-in font draws it (the font's text
// width, which is one less than the sum of the glyph widths). Every sign measurement goes
// through here.
int TextWidthForSign(const std::string& text);
