// The colour of a light mask: 30 bits of spectrum, as photons carry it in ctype and filters
// and the bizarre elements tune it. Header only, no state.
#pragma once

struct SpectrumColour
{
	int r, g, b;
};

// Set bits in each band: red 18-29, green 9-20, blue 0-11. The bands overlap, so bits 9-11
// and 18-20 count twice. Bits above 29 are not light.
inline SpectrumColour SpectrumBands(int mask)
{
	const unsigned m = (unsigned)mask;
	SpectrumColour c = { 0, 0, 0 };
	for (int k = 0; k < 12; k++)
	{
		c.r += (m >> (k + 18)) & 1;
		c.g += (m >> (k + 9)) & 1;
		c.b += (m >> k) & 1;
	}
	return c;
}

// Photons and filters: the scale 624 / (r + g + b + 1) is truncated first, then multiplied
// in, so white light draws as 192 grey.
inline SpectrumColour SpectrumColourCoarse(int mask)
{
	SpectrumColour c = SpectrumBands(mask);
	const int m = 624 / (c.r + c.g + c.b + 1);
	return { c.r * m, c.g * m, c.b * m };
}

// The bizarre elements: each band times 624, divided last, so white light draws as 202.
inline SpectrumColour SpectrumColourFine(int mask)
{
	SpectrumColour c = SpectrumBands(mask);
	const int sum = c.r + c.g + c.b + 1;
	return { c.r * 624 / sum, c.g * 624 / sum, c.b * 624 / sum };
}
