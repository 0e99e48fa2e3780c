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
}
