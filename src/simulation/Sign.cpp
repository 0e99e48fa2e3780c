#include "simulation/Sign.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include "graphics/Graphics.h"
#include "simulation/Simulation.h"

namespace
{
	constexpr size_t kMaxShownLength = 255;
}

Sign::Sign(std::string text_, int x_, int y_, int justification) :
	x(x_), y(y_), ju(justification), text(std::move(text_))
{
}

// The basic regular expression "^{[c|t]:[0-9]*|.*}$" ('{', '|' and '}' are plain characters
// there, and the bracket admits '|' too), matched by hand: signs are drawn every frame and
// compiling the expression each time would cost more than the drawing.
bool Sign::IsLinkText(const std::string& text)
{
	const char* s = text.c_str();
	const size_t n = std::strlen(s);
	if (n < 5 || s[0] != '{' || (s[1] != 'c' && s[1] != '|' && s[1] != 't') || s[2] != ':')
		return false;
	size_t i = 3;
	while (i < n && s[i] >= '0' && s[i] <= '9')
		i++;
	return i < n && s[i] == '|' && s[n - 1] == '}' && n - 1 > i;
}

int TextWidthForSign(const std::string& text)
{
	return Graphics::TextWidth(text);
}

std::string Sign::GetDisplayText(Simulation* sim) const
{
	std::string shown = text.substr(0, kMaxShownLength);
	const bool inField = sim && x >= 0 && y >= 0 && x < XRES && y < YRES;
	char buffer[128];
	if (shown == "{p}")
	{
		float pressure = inField ? sim->pv[y / CELL][x / CELL] : 0.0f;
		std::snprintf(buffer, sizeof(buffer), "Pressure: %3.2f", pressure);
		return buffer;
	}
	if (shown == "{t}")
	{
		int entry = inField ? sim->pmap[y][x] : 0;
		if (entry)
			std::snprintf(buffer, sizeof(buffer), "Temp: %4.2f", sim->parts[ID(entry)].temp - 273.15);
		else
			std::snprintf(buffer, sizeof(buffer), "Temp: %4.2f", 0.0);
		return buffer;
	}
	if (IsLinkText(shown))
	{
		// The expression guarantees a '|' from the fourth byte on and a closing brace after it.
		size_t bar = shown.find('|', 3);
		size_t close = bar == std::string::npos ? std::string::npos : shown.find('}', bar + 1);
		if (close != std::string::npos)
			return shown.substr(bar + 1, close - bar - 1);
	}
	return shown;
}

void Sign::GetBounds(const std::string& displayText, int* left, int* top, int* width, int* height) const
{
	int w = TextWidthForSign(displayText) + 5;
	*width = w;
	*height = 15;
	// Positions come from saves and may lie anywhere in int's range: a box past its lower
	// end starts at INT_MIN, which no raster reaches either.
	long long from = x;
	if (ju == Right)
		from -= w;
	else if (ju == Middle)
		from -= w / 2;
	*left = (int)std::max(from, (long long)INT_MIN);
	// The box sits above the anchor unless that would leave the top of the field.
	*top = y < 19 ? y + 4 : y - 18;
}
