// Per-pixel colour arithmetic shared by the raster, pictures and the renderer. A pixel word is
// 0x00RRGGBB. Channel arguments are expected in 0-255 and are not masked: a value above 255
// spills into the neighbouring channel, so callers clamp first.
#pragma once

namespace pixel
{
	inline unsigned int Rgb(int r, int g, int b)
	{
		return ((unsigned int)r << 16) | ((unsigned int)g << 8) | (unsigned int)b;
	}

	inline int Red(unsigned int p) { return (p >> 16) & 0xFF; }
	inline int Green(unsigned int p) { return (p >> 8) & 0xFF; }
	inline int Blue(unsigned int p) { return p & 0xFF; }

	// Alpha 255 writes the colour exactly; otherwise (new * a + old * (255 - a)) >> 8 per
	// channel, so even alpha 0 darkens each non-zero channel by one.
	inline unsigned int Blend(unsigned int old, int r, int g, int b, int a)
	{
		if (a == 255)
			return Rgb(r, g, b);
		int inv = 255 - a;
		return Rgb((r * a + Red(old) * inv) >> 8,
		           (g * a + Green(old) * inv) >> 8,
		           (b * a + Blue(old) * inv) >> 8);
	}

	// min(255, (old * 255 + new * a) >> 8) per channel.
	inline unsigned int Add(unsigned int old, int r, int g, int b, int a)
	{
		int nr = (Red(old) * 255 + r * a) >> 8;
		int ng = (Green(old) * 255 + g * a) >> 8;
		int nb = (Blue(old) * 255 + b * a) >> 8;
		return Rgb(nr > 255 ? 255 : nr, ng > 255 ? 255 : ng, nb > 255 ? 255 : nb);
	}

	// The brightness-inverting pixel: light grey over dark, dark grey over light.
	inline unsigned int Xor(unsigned int old)
	{
		return 2 * Red(old) + 3 * Green(old) + Blue(old) < 512 ? 0xC0C0C0u : 0x404040u;
	}
}
