// The renderer's heat colours, for the heat display and the heat colour mode.
#pragma once

// Heat palette: 1024 RGB byte triples (entry k at byte 3k) running from blue at 0 K through
// cyan, green, yellow and red to magenta, one entry per 9 kelvin.
constexpr int HEAT_PALETTE_ENTRIES = 1024;
extern const unsigned char HeatPalette[HEAT_PALETTE_ENTRIES * 3];

// Byte offset into HeatPalette of a temperature in kelvin (NaN reads as 0 K).
inline int HeatPaletteOffset(float kelvin)
{
	if (!(kelvin > 0.0f))
		kelvin = 0.0f;
	if (kelvin > 9999.0f)
		kelvin = 9999.0f;
	int offset = (int)(kelvin * 0.11111111f) * 3;
	return offset < 3069 ? offset : 3069;
}
