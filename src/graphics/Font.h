// The built-in font: 256 glyphs of 10 rows and 2 to 12 columns, four coverage levels per
// pixel. A glyph record is one signed width byte followed by ceil(width * 20 / 8) bytes of
// 2-bit coverage values, four to a byte from the least significant bits up; the stream runs
// on from one row to the next without starting a new byte.
#pragma once

namespace font
{
	constexpr int GlyphHeight = 10; // rows of every glyph
	constexpr int LineHeight = 12;  // a newline moves the pen down this far
	constexpr int DataSize = 4648;  // bytes of all 256 glyph records

	struct Table
	{
		short offsets[256];           // record position of each byte value
		unsigned char data[DataSize]; // the records back to back
	};

	extern const Table Glyphs;

	inline int Width(int c)
	{
		return (signed char)Glyphs.data[Glyphs.offsets[c & 0xFF]];
	}

	// Calls plot(column, row, coverage 0-3) for every pixel of the glyph's box, row by row,
	// coverage 0 included, and returns the glyph width.
	template <typename Plot>
	inline int ForEachPixel(int c, Plot&& plot)
	{
		const unsigned char* record = Glyphs.data + Glyphs.offsets[c & 0xFF];
		int width = (signed char)*record++;
		int bitsLeft = 0;
		unsigned int current = 0;
		for (int row = 0; row < GlyphHeight; row++)
		{
			for (int column = 0; column < width; column++)
			{
				if (!bitsLeft)
				{
					current = *record++;
					bitsLeft = 8;
				}
				plot(column, row, (int)(current & 3));
				current >>= 2;
				bitsLeft -= 2;
			}
		}
		return width;
	}

	// Inline codes inside a text.
	constexpr unsigned char CodeInvert = 0x01;      // toggles inverse colours
	constexpr unsigned char CodeNamedColour = 0x08; // followed by one letter
	constexpr unsigned char CodeRestore = 0x0E;     // back to the remembered colour
	constexpr unsigned char CodeSetColour = 0x0F;   // followed by R, G, B (1-255 each)

	// Bytes of the colour code that starts with byte c, the bytes after it included: 2 or 4 for
	// the named and set colour codes, 0 for every other byte. The one place that knows them.
	constexpr int ColourCodeLength(unsigned char c)
	{
		return c == CodeNamedColour ? 2 : c == CodeSetColour ? 4 : 0;
	}

	// The colour code at p as ColourCodeLength, or -1 when a NUL cuts it short (which ends
	// the text).
	inline int ColourCodeAt(const char* p)
	{
		const int length = ColourCodeLength((unsigned char)*p);
		for (int k = 1; k < length; k++)
			if (!p[k])
				return -1;
		return length;
	}

	// The colour of a named-colour letter; false (colour unchanged) for an unknown letter.
	bool NamedColour(char letter, int& r, int& g, int& b);

	// Walks a text with its colour codes, calling drawChar(x, y, glyph, r, g, b), which returns
	// the pen's next x, for every glyph. Returns the start x; a code cut short by the end of
	// the text ends it. One interpreter for every target the font draws on.
	template <typename DrawChar>
	inline int DrawText(int x, int y, const char* text, int r, int g, int b, DrawChar&& drawChar)
	{
		if (!text || !*text)
			return 0;
		const int startX = x;
		int savedR = r, savedG = g, savedB = b;
		bool inverse = false;
		for (const char* p = text; *p; p++)
		{
			unsigned char c = (unsigned char)*p;
			switch (c)
			{
			case '\n':
				x = startX;
				y += LineHeight;
				break;
			case CodeNamedColour:
				if (ColourCodeAt(p) < 0)
					return startX;
				NamedColour(p[1], r, g, b);
				// Inverse applies to colours chosen while it is on, and flips an unknown letter's.
				if (inverse)
				{
					r = 255 - r;
					g = 255 - g;
					b = 255 - b;
				}
				p++;
				break;
			case CodeSetColour:
				if (ColourCodeAt(p) < 0)
					return startX;
				savedR = r;
				savedG = g;
				savedB = b;
				r = (unsigned char)p[1];
				g = (unsigned char)p[2];
				b = (unsigned char)p[3];
				p += 3;
				break;
			case CodeRestore:
				r = savedR;
				g = savedG;
				b = savedB;
				break;
			case CodeInvert:
				r = 255 - r;
				g = 255 - g;
				b = 255 - b;
				inverse = !inverse;
				break;
			default:
				x = drawChar(x, y, c, r, g, b);
				break;
			}
		}
		return startX;
	}
}
