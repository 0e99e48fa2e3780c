/*
 * Checks the picture encoders and the planar decoder against independent code: bzip2 builds the
 * planar input, while zlib and ImageMagick take the PNG output apart. A written PNG goes through
 * ReadChunks, which checks framing and checksums, then Scanlines, which inflates the data, then
 * Unfilter, which restores pixels to compare with the source. PlanarFile and Decode work the other
 * way, packing planes and recording what the decoder returns and prints. The remaining tests pin
 * checksums, PPM bytes, icon sizes, text cleaning and date formats to expected values.
 */
#include <gtest/gtest.h>
#include <bzlib.h>
#include <zlib.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>
#include "graphics/Crc32.h"
#include "graphics/ImageWriters.h"
#include "graphics/PixelBuffer.h"
#include "graphics/PlanarImage.h"
#include "graphics/PngChunk.h"
#include "graphics/ProgramIcon.h"
#include "graphics/TextFormat.h"
#include "RunProgram.h"

namespace
{
	// bzip2 asks for an output buffer one percent larger than the input plus 600 bytes; 700 also
	// covers the rounding down of the division. For 36 bytes that makes 736, cut to the real
	// length afterwards. The const_cast is there because the C interface takes a plain char
	// pointer for its input.
	std::vector<char> Bzip2(const std::vector<char>& data)
	{
		std::vector<char> out(data.size() + data.size() / 100 + 700);
		unsigned int length = (unsigned int)out.size();
		int result = BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(data.data()), (unsigned int)data.size(), 9, 0, 0);
		EXPECT_EQ(result, BZ_OK);
		out.resize(length);
		return out;
	}

	// A "VTi" file: magic, one spare byte, little-endian width and height, bzip2 planes.
	std::vector<char> PlanarFile(int width, int height, const std::vector<char>& planes)
	{
		// Each side takes two bytes, low byte first, so 65535 is the largest size that can be
		// written: 60000 is 0xEA60 and becomes 0x60, 0xEA.
		std::vector<char> file = { 'V', 'T', 'i', 0, (char)(width & 0xFF), (char)(width >> 8), (char)(height & 0xFF), (char)(height >> 8) };
		std::vector<char> packed = Bzip2(planes);
		file.insert(file.end(), packed.begin(), packed.end());
		return file;
	}

	// What one decoding left behind. The pixels belong to the test, which must release them with
	// free; they are null when the file was refused.
	struct Decoded
	{
		unsigned int* pixels;
		int width, height;
		std::string output;
	};

	// Width and height start at -1, a value no picture can have, so a test can tell whether the
	// decoder wrote to them. The flush pushes text still held in the C buffer into the capture
	// before it is read.
	Decoded Decode(const std::vector<char>& file)
	{
		Decoded d = { nullptr, -1, -1, "" };
		testing::internal::CaptureStdout();
		d.pixels = DecodePlanarImage(file.data(), (int)file.size(), d.width, d.height);
		fflush(stdout);
		d.output = testing::internal::GetCapturedStdout();
		return d;
	}

	// Each byte is widened to unsigned before shifting; left alone it would become a signed int,
	// and a top byte of 0x80 or more would not fit. Bytes 0, 0, 2, 0x64 give 2 * 256 + 100 = 612.
	uint32_t BigEndian(const unsigned char* p)
	{
		return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
	}

	// One PNG chunk without its length and checksum fields, which ReadChunks has already used up.
	struct Chunk
	{
		std::string type;
		std::vector<unsigned char> data;
	};

	// Splits a PNG file into chunks, checking each CRC with zlib's own crc32.
	std::vector<Chunk> ReadChunks(const std::vector<char>& file)
	{
		std::vector<Chunk> chunks;
		const unsigned char* p = (const unsigned char*)file.data();
		const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
		EXPECT_GE(file.size(), 8u);
		EXPECT_EQ(std::vector<unsigned char>(p, p + 8), std::vector<unsigned char>(signature, signature + 8));
		size_t at = 8;
		// 12 bytes is the smallest chunk: 4 for the length, 4 for the type, 4 for the checksum and
		// no data.
		while (at + 12 <= file.size())
		{
			uint32_t length = BigEndian(p + at);
			// The length comes from the file, so it is tested before any data is copied; otherwise
			// a wrong one would read past the buffer. Breaking here also leaves `at` short of the
			// file size, so the check after the loop fails too.
			if (at + 12 + length > file.size())
			{
				ADD_FAILURE() << "chunk runs past the end";
				break;
			}
			Chunk chunk{ std::string((const char*)p + at + 4, 4),
			             std::vector<unsigned char>(p + at + 8, p + at + 8 + length) };
			uLong crc = crc32(0L, Z_NULL, 0);
			// The checksum covers type and data but not the length field, hence the start at `at +
			// 4` and the count of 4 + length.
			crc = crc32(crc, p + at + 4, 4 + length);
			EXPECT_EQ(BigEndian(p + at + 8 + length), (uint32_t)crc) << chunk.type;
			chunks.push_back(chunk);
			at += 12 + length;
		}
		// Bytes left over after the last whole chunk show up here.
		EXPECT_EQ(at, file.size());
		return chunks;
	}

	// The raw scanlines of a PNG written by WritePNG, inflated with zlib.
	std::vector<unsigned char> Scanlines(const std::vector<char>& file, int& width, int& height)
	{
		std::vector<Chunk> chunks = ReadChunks(file);
		EXPECT_EQ(chunks.size(), 3u);
		// EXPECT only records a failure and goes on, and ASSERT cannot be used in a function that
		// returns a value, so this return protects the indexing below.
		if (chunks.size() != 3)
			return {};
		EXPECT_EQ(chunks[0].type, "IHDR");
		EXPECT_EQ(chunks[1].type, "IDAT");
		EXPECT_EQ(chunks[2].type, "IEND");
		EXPECT_TRUE(chunks[2].data.empty());
		const std::vector<unsigned char>& h = chunks[0].data;
		EXPECT_EQ(h.size(), 13u);
		width = (int)BigEndian(h.data());
		height = (int)BigEndian(h.data() + 4);
		// The header after the two sizes: 8 bits per channel, colour type 2 (plain RGB), then the
		// standard compression and filter methods and no interlacing.
		EXPECT_EQ(std::vector<unsigned char>(h.begin() + 8, h.end()), std::vector<unsigned char>({ 8, 2, 0, 0, 0 }));
		// A row is one filter byte plus three bytes per pixel. The extra byte at the end lets data
		// that is one byte too long inflate and be noticed by its length: 7 x 5 needs 22 * 5 = 110
		// bytes and gets room for 111.
		std::vector<unsigned char> raw((size_t)(width * 3 + 1) * height + 1);
		// uncompress reads this as the room available and overwrites it with the number of bytes
		// produced.
		uLongf length = (uLongf)raw.size();
		EXPECT_EQ(uncompress(raw.data(), &length, chunks[1].data.data(), (uLong)chunks[1].data.size()), Z_OK);
		raw.resize(length);
		return raw;
	}

	// Undoes the Up filter of every row.
	std::vector<unsigned int> Unfilter(const std::vector<unsigned char>& raw, int width, int height)
	{
		std::vector<unsigned int> pixels((size_t)width * height);
		// The row above the first one counts as zeros, so the first row's differences are its own
		// bytes.
		std::vector<unsigned char> above((size_t)width * 3, 0), row((size_t)width * 3);
		for (int y = 0; y < height; y++)
		{
			const unsigned char* line = raw.data() + (size_t)(width * 3 + 1) * y;
			// Filter type 2 is Up, the only one this helper can undo.
			EXPECT_EQ(line[0], 2);
			// The sum is cut to a byte, which reverses differences that wrapped: 251 + 10 = 261
			// becomes 5.
			for (int i = 0; i < width * 3; i++)
				row[i] = (unsigned char)(line[1 + i] + above[i]);
			for (int x = 0; x < width; x++)
				pixels[(size_t)y * width + x] = (unsigned int)row[x * 3] << 16 | (unsigned int)row[x * 3 + 1] << 8 | row[x * 3 + 2];
			// The next row builds on the restored bytes, not on the stored differences.
			above = row;
		}
		return pixels;
	}

	// Gives each channel its own pattern over x and y, so swapped channels, rows or columns show
	// up as wrong pixels. Pixel (1, 0) has red 37, green 5 and blue 13, that is 0x25050D.
	PixelBuffer TestPicture(int width, int height)
	{
		PixelBuffer picture(width, height);
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				picture.pixels[y * width + x] = (unsigned int)((x * 37 + y * 11) & 0xFF) << 16 |
				                                (unsigned int)((x * 5 + y * 71) & 0xFF) << 8 | (unsigned int)((x ^ y) * 13 & 0xFF);
		return picture;
	}
}

TEST(PlanarImage, DecodesPlanesRowByRow)
{
	// 3 x 2: red plane, then green, then blue, each row by row.
	std::vector<char> planes = {
		1, 2, 3, 4, 5, 6,
		10, 20, 30, 40, 50, 60,
		(char)100, (char)110, (char)120, (char)130, (char)140, (char)150,
	};
	Decoded d = Decode(PlanarFile(3, 2, planes));
	ASSERT_NE(d.pixels, nullptr);
	EXPECT_EQ(d.width, 3);
	EXPECT_EQ(d.height, 2);
	EXPECT_EQ(d.output, "");
	// Pixel i takes byte i of each plane: the first is 1, 10, 100, or 0x010A64. Blue values from
	// 130 up are negative where char is signed, so these also catch a sign spilling into green and
	// red.
	const unsigned int expected[] = { 0x010A64, 0x02146E, 0x031E78, 0x042882, 0x05328C, 0x063C96 };
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(d.pixels[i], expected[i]) << i;
	// The decoder hands over a buffer that is released with free, not delete[].
	free(d.pixels);
}

TEST(PlanarImage, RefusesDamagedFiles)
{
	// 4 x 3 pixels in three planes make the 36 bytes that the messages below expect.
	std::vector<char> good = PlanarFile(4, 3, std::vector<char>(36, 7));
	std::vector<char> wrongMagic = good;
	wrongMagic[1] = 'X';
	std::vector<char> truncated(good.begin(), good.end() - 10);
	std::vector<char> garbage = good;
	// The eight header bytes stay valid so that the damage reaches bzip2. The first stream byte
	// becomes 8 * 7 = 56, not the 'B' that a bzip2 stream opens with.
	for (size_t i = 8; i < garbage.size(); i++)
		garbage[i] = (char)(i * 7);

	struct Case
	{
		const char* name;
		std::vector<char> file;
		std::string message;
	};
	// The messages also pin the order of the checks: 60000 x 2 is refused for its size although
	// its 36 bytes would not match either. 37 bytes still report a mismatch while 500 report a
	// full buffer, so the decoder must allow some room beyond the expected size.
	const Case cases[] = {
		{ "15 bytes are empty, whatever they hold", std::vector<char>(good.begin(), good.begin() + 15), "Image empty\n" },
		{ "nothing at all", {}, "Image empty\n" },
		{ "wrong magic", wrongMagic, "Image header invalid\n" },
		{ "one byte short", PlanarFile(4, 3, std::vector<char>(35, 7)), "Result buffer size mismatch, 35 != 36\n" },
		{ "one byte long", PlanarFile(4, 3, std::vector<char>(37, 7)), "Result buffer size mismatch, 37 != 36\n" },
		{ "much too long", PlanarFile(4, 3, std::vector<char>(500, 7)), "Decompression failure, " + std::to_string(BZ_OUTBUFF_FULL) + "\n" },
		{ "truncated stream", truncated, "Decompression failure, " + std::to_string(BZ_UNEXPECTED_EOF) + "\n" },
		{ "not a bzip2 stream", garbage, "Decompression failure, " + std::to_string(BZ_DATA_ERROR_MAGIC) + "\n" },
		{ "wider than any screen", PlanarFile(60000, 2, std::vector<char>(36, 7)), "Image size out of range, 60000 x 2\n" },
		{ "taller than any screen", PlanarFile(2, 65535, std::vector<char>(36, 7)), "Image size out of range, 2 x 65535\n" },
		{ "no pixels", PlanarFile(0, 3, std::vector<char>(36, 7)), "Image size out of range, 0 x 3\n" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Decoded d = Decode(c.file);
		EXPECT_EQ(d.pixels, nullptr);
		EXPECT_EQ(d.output, c.message);
		// A refused file leaves the caller's sizes untouched.
		EXPECT_EQ(d.width, -1);
		free(d.pixels);
	}

	// The largest accepted size still decodes.
	int w = PLANAR_IMAGE_MAX_WIDTH, h = PLANAR_IMAGE_MAX_HEIGHT;
	Decoded largest = Decode(PlanarFile(w, h, std::vector<char>((size_t)w * h * 3, 9)));
	ASSERT_NE(largest.pixels, nullptr);
	// The last pixel shows that each plane was read to its end.
	EXPECT_EQ(largest.pixels[w * h - 1], 0x090909u);
	free(largest.pixels);
}

TEST(Crc32, KnownValues)
{
	EXPECT_EQ(Crc32((const unsigned char*)"IEND", 4), 0xAE426082u);
	EXPECT_EQ(Crc32((const unsigned char*)"123456789", 9), 0xCBF43926u);
	// Passing the checksum of the first part as the start value continues it, so the pieces give
	// the same result as the whole string.
	EXPECT_EQ(Crc32((const unsigned char*)"6789", 4, Crc32((const unsigned char*)"12345", 5)), 0xCBF43926u);
	EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(PngChunk, TypeMustHaveFourLetters)
{
	EXPECT_THROW(PngChunk(0, "IEN"), std::runtime_error);
	EXPECT_THROW(PngChunk(0, "IDATA"), std::runtime_error);
	try
	{
		PngChunk(1, "ab");
	}
	catch (const std::runtime_error& e)
	{
		EXPECT_STREQ(e.what(), "Invalid chunk name");
	}
	PngChunk end(0, "IEND");
	// With no data the checksum covers the four type letters alone, the same value as in the Crc32
	// test.
	EXPECT_EQ(end.CRC(), 0xAE426082u);
	PngChunk data(3, "IDAT");
	EXPECT_EQ(data.data, std::vector<unsigned char>(3, 0));
}

TEST(WritePNG, ReadsBackToTheSamePixels)
{
	struct Case
	{
		const char* name;
		int width, height;
	};
	for (Case c : { Case{ "one pixel", 1, 1 }, Case{ "small", 7, 5 }, Case{ "one row", 40, 1 }, Case{ "frame", 612, 384 } })
	{
		SCOPED_TRACE(c.name);
		PixelBuffer picture = TestPicture(c.width, c.height);
		std::vector<char> file = WritePNG(picture);
		ASSERT_FALSE(file.empty());
		int width = 0, height = 0;
		std::vector<unsigned char> raw = Scanlines(file, width, height);
		ASSERT_EQ(width, c.width);
		ASSERT_EQ(height, c.height);
		// Unfilter indexes the raw bytes without checking bounds, so the exact size is required
		// first.
		ASSERT_EQ(raw.size(), (size_t)(width * 3 + 1) * height);
		std::vector<unsigned int> pixels = Unfilter(raw, width, height);
		for (int i = 0; i < width * height; i++)
			ASSERT_EQ(pixels[i], picture.pixels[i]) << i;
	}
}

TEST(WritePNG, UpFilteredScanlines)
{
	PixelBuffer red(1, 1);
	red.pixels[0] = 0xFF0000;
	int width, height;
	EXPECT_EQ(Scanlines(WritePNG(red), width, height), std::vector<unsigned char>({ 2, 255, 0, 0 }));

	// Identical rows: every row after the first stores zero differences.
	PixelBuffer rows(2, 3);
	for (int y = 0; y < 3; y++)
	{
		rows.pixels[y * 2] = 0x102030;
		rows.pixels[y * 2 + 1] = 0xFFFFFF;
	}
	// Seven bytes per row: the filter type and two pixels of three bytes.
	std::vector<unsigned char> expected = { 2, 0x10, 0x20, 0x30, 255, 255, 255, 2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0 };
	EXPECT_EQ(Scanlines(WritePNG(rows), width, height), expected);

	// Differences wrap modulo 256.
	PixelBuffer falling(1, 2);
	falling.pixels[0] = 0x0A0000;
	falling.pixels[1] = 0x050000;
	// Red falls from 10 to 5; the difference -5 is stored as 251.
	EXPECT_EQ(Scanlines(WritePNG(falling), width, height), std::vector<unsigned char>({ 2, 10, 0, 0, 2, 251, 0, 0 }));
}

TEST(WritePNG, AnIndependentDecoderAgrees)
{
	const char* convert = access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert"
	                    : access("/usr/local/bin/convert", X_OK) == 0 ? "/usr/local/bin/convert" : nullptr;
	ASSERT_NE(convert, nullptr) << "ImageMagick's convert is missing (the set-up script installs it)";

	// mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
	// pointer to a literal.
	char directory[] = "/tmp/vantorel_png_XXXXXX";
	ASSERT_NE(mkdtemp(directory), nullptr);
	std::string png = std::string(directory) + "/picture.png";
	std::string ppm = std::string(directory) + "/picture.ppm";

	PixelBuffer picture = TestPicture(13, 9);
	std::vector<char> file = WritePNG(picture);
	{
		// The enclosing block closes the stream, which puts the whole file on disk before convert
		// opens it.
		std::ofstream out(png, std::ios::binary);
		out.write(file.data(), (std::streamsize)file.size());
	}
	// Eight bits per channel match the maximum of 255 that WritePPM writes, which allows a byte
	// for byte comparison.
	ASSERT_EQ(RunProgram({ convert, png, "-depth", "8", ppm }), 0);
	std::ifstream in(ppm, std::ios::binary);
	std::vector<char> decoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	std::vector<char> expected = WritePPM(picture);
	EXPECT_EQ(decoded, expected);

	// rmdir removes only an empty directory, so both files go first.
	std::remove(png.c_str());
	std::remove(ppm.c_str());
	rmdir(directory);
}

TEST(ProgramIcon, PNGsAtEveryIconSize)
{
	const PixelBuffer icon = ProgramIcon();
	ASSERT_EQ(ProgramIconSizes(), std::vector<int>({ 16, 32, 48, 64, 128, 256 }));
	for (int size : ProgramIconSizes())
	{
		SCOPED_TRACE(size);
		int width = 0, height = 0;
		std::vector<unsigned char> raw = Scanlines(ProgramIconPNG(size), width, height);
		ASSERT_EQ(width, size);
		ASSERT_EQ(height, size);
		std::vector<unsigned int> pixels = Unfilter(raw, width, height);
		// Exact comparison works only where the drawn size divides the wanted one; other sizes
		// blend neighbouring pixels, so just two spots are checked, with some tolerance.
		if (size % ProgramIconSize == 0)
		{
			// Whole multiples: every drawn pixel becomes a square block of its own colour.
			for (int y = 0; y < size; y++)
				for (int x = 0; x < size; x++)
					ASSERT_EQ(pixels[y * size + x], icon.pixels[(y * ProgramIconSize / size) * ProgramIconSize + x * ProgramIconSize / size])
						<< x << "," << y;
			continue;
		}
		// Filtered: the plain ground in the top corner keeps its colour, the heap's foot stays sand.
		for (int shift = 0; shift < 24; shift += 8)
			EXPECT_NEAR((int)((pixels[0] >> shift) & 0xFF), (int)((icon.pixels[0] >> shift) & 0xFF), 4) << shift;
		EXPECT_GE((pixels[(size - 1) * size + size / 2] >> 16) & 0xFF, 0xB0u); // the ground is 0x10
	}
}

TEST(WritePPM, ExactBytes)
{
	PixelBuffer picture(2, 2);
	picture.pixels[0] = 0x010203;
	picture.pixels[1] = 0xFF0080;
	picture.pixels[2] = 0x000000;
	picture.pixels[3] = 0xABCDEF;
	// The length of 12 is spelled out because the pixel bytes contain zeros, at which a string
	// built from the bare literal would end.
	std::string expected = std::string("P6\n2 2\n255\n") + std::string("\x01\x02\x03\xFF\x00\x80\x00\x00\x00\xAB\xCD\xEF", 12);
	std::vector<char> file = WritePPM(picture);
	EXPECT_EQ(std::string(file.begin(), file.end()), expected);
}

TEST(TextFormat, CleanString)
{
	struct Case
	{
		const char* name;
		std::string text;
		int maxWidth, maxLength;
		std::string expected;
	};
	// A limit of -1 is off. With both limits on, ten characters are cut to 5 by length, then to 30
	// / 10 = 3 by width. The literal with the high byte is split in two because a following c
	// would be read as part of the hex escape.
	const Case cases[] = {
		{ "cut to the length", std::string(300, 'a'), -1, 255, std::string(255, 'a') },
		{ "shorter than the length", "abc", -1, 255, "abc" },
		{ "tab and high byte", "a\tb\xE9" "c", -1, -1, "a?b?c" },
		{ "delete and newline", "x\x7Fy\n", -1, -1, "x?y?" },
		{ "width counts ten per character", "0123456789", 50, -1, "01234" },
		{ "width wide enough", "0123456789", 100, -1, "0123456789" },
		{ "length first, then width", "0123456789", 30, 5, "012" },
		{ "zero length", "abc", -1, 0, "" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(CleanString(c.text, c.maxWidth, c.maxLength), c.expected);
	}
	// With two arguments the number is a length: a width of 2 would not hold even one character of
	// width ten.
	EXPECT_EQ(CleanString(std::string("ab\x01"), 2), "ab");
	EXPECT_EQ(CleanString(std::string("ab\x01"), -1), "ab?");
}

TEST(TextFormat, Dates)
{
	int64_t now = (int64_t)time(nullptr);
	EXPECT_EQ(FormatTime(0, ""), "");
	EXPECT_EQ(FormatDateRelative(now), FormatTime(now, "%H:%M:%S"));

	std::tm local = {};
	time_t t = (time_t)now;
	localtime_r(&t, &local);
	// Two years back, at noon, is always an earlier year.
	std::tm earlier = local;
	earlier.tm_year -= 2;
	earlier.tm_hour = 12;
	// -1 lets mktime work out daylight saving for that date instead of reusing today's setting. It
	// also normalises the date, so 29 February becomes 1 March two years earlier, still in the
	// intended year.
	earlier.tm_isdst = -1;
	int64_t before = (int64_t)mktime(&earlier);
	EXPECT_EQ(FormatDateRelative(before), FormatTime(before, "%b %Y"));

	// Another day of this year, when there is one before today.
	if (local.tm_yday > 0)
	{
		std::tm firstDay = local;
		firstDay.tm_mon = 0;
		firstDay.tm_mday = 1;
		firstDay.tm_hour = 12;
		firstDay.tm_isdst = -1;
		int64_t first = (int64_t)mktime(&firstDay);
		EXPECT_EQ(FormatDateRelative(first), FormatTime(first, "%d %B"));
	}
	EXPECT_EQ(FormatTime(before, "%Y").size(), 4u);
}
