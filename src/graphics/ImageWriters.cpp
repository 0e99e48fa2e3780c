/*
 * Encodes a picture as a complete PNG or PPM file in memory and leaves storing it to the caller.
 * For PNG the rows are first filtered against the row above, then deflated as one stream, and the
 * result is wrapped in chunks appended after the signature in the order header, data, end. A
 * failed compression gives an empty vector instead of a partial file. PPM needs no such steps: a
 * short text header is followed by the raw RGB bytes.
 */
#include "graphics/ImageWriters.h"
#include <cstdio>
#include <zlib.h>
#include "graphics/PixelBuffer.h"
#include "graphics/PixelOps.h"
#include "graphics/PngChunk.h"

namespace
{
	void AppendBigEndian(std::vector<char>& out, uint32_t value)
	{
		out.push_back((char)(value >> 24));
		out.push_back((char)(value >> 16));
		out.push_back((char)(value >> 8));
		out.push_back((char)value);
	}

	// The length field counts the data bytes alone, not the type or the checksum. It is taken from
	// chunk.length, so that must agree with the size of chunk.data.
	void AppendChunk(std::vector<char>& out, const PngChunk& chunk)
	{
		AppendBigEndian(out, (uint32_t)chunk.length);
		out.insert(out.end(), chunk.type, chunk.type + 4);
		out.insert(out.end(), chunk.data.begin(), chunk.data.end());
		AppendBigEndian(out, chunk.CRC());
	}

	// Overwrites four bytes that must already exist, where AppendBigEndian grows its vector; 629
	// is stored as 0, 0, 2, 117.
	void PutBigEndian(unsigned char* at, uint32_t value)
	{
		at[0] = (unsigned char)(value >> 24);
		at[1] = (unsigned char)(value >> 16);
		at[2] = (unsigned char)(value >> 8);
		at[3] = (unsigned char)value;
	}

	// Level 9, window bits 10, memory level 1: small streams, and the raster compresses well.
	bool Deflate(const std::vector<unsigned char>& input, std::vector<unsigned char>& output)
	{
		z_stream stream = {};
		if (deflateInit2(&stream, 9, Z_DEFLATED, 10, 1, Z_DEFAULT_STRATEGY) != Z_OK)
			return false;
		// Sized by zlib's own bound, so even a 1 x 1 picture fits in one finishing call.
		output.resize(deflateBound(&stream, (uLong)input.size()));
		// The cast only satisfies zlib's non-const pointer type; deflate reads the input and does
		// not write it.
		stream.next_in = const_cast<Bytef*>(input.data());
		stream.avail_in = (uInt)input.size();
		stream.next_out = output.data();
		stream.avail_out = (uInt)output.size();
		int result = deflate(&stream, Z_FINISH);
		// Trims the buffer from the bound to the bytes really written, before the stream is
		// released whether or not deflate succeeded.
		output.resize(stream.total_out);
		deflateEnd(&stream);
		return result == Z_STREAM_END;
	}
}

std::vector<char> WritePNG(const PixelBuffer& picture)
{
	int width = picture.width, height = picture.height;

	// Thirteen bytes: two 4-byte sizes and the five single-byte settings below.
	PngChunk header(13, "IHDR");
	PutBigEndian(&header.data[0], (uint32_t)width);
	PutBigEndian(&header.data[4], (uint32_t)height);
	header.data[8] = 8;  // bit depth
	header.data[9] = 2;  // colour type RGB
	header.data[10] = 0; // compression
	header.data[11] = 0; // filter method
	header.data[12] = 0; // no interlace

	// Every row uses the Up filter (type 2); above the first row counts as zero.
	size_t stride = (size_t)width * 3 + 1;
	// Each row is a filter byte plus three bytes per pixel: 629 columns make 1888 bytes.
	std::vector<unsigned char> scanlines(stride * (size_t)height);
	for (int y = 0; y < height; y++)
	{
		unsigned char* row = scanlines.data() + stride * (size_t)y;
		row[0] = 2;
		for (int x = 0; x < width; x++)
		{
			unsigned int p = picture.pixels[(size_t)y * width + x];
			unsigned int above = y ? picture.pixels[(size_t)(y - 1) * width + x] : 0;
			// The cast keeps the difference modulo 256, as PNG filters require: 10 below 20 is
			// stored as 246, and the reader gets back 246 + 20 = 266, which is 10.
			row[1 + x * 3 + 0] = (unsigned char)(pixel::Red(p) - pixel::Red(above));
			row[1 + x * 3 + 1] = (unsigned char)(pixel::Green(p) - pixel::Green(above));
			row[1 + x * 3 + 2] = (unsigned char)(pixel::Blue(p) - pixel::Blue(above));
		}
	}

	std::vector<unsigned char> compressed;
	if (!Deflate(scanlines, compressed))
		return {};
	// The size is read for the length field before the move empties compressed.
	PngChunk data((int)compressed.size(), "IDAT");
	data.data = std::move(compressed);
	PngChunk end(0, "IEND");

	static const unsigned char signature[8] = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };
	std::vector<char> file(signature, signature + 8);
	AppendChunk(file, header);
	AppendChunk(file, data);
	AppendChunk(file, end);
	return file;
}

std::vector<char> WritePPM(const PixelBuffer& picture)
{
	char header[64];
	// Two ints take at most 11 characters each, so the header is at most 31 long and is never cut
	// off at 64.
	int length = snprintf(header, sizeof(header), "P6\n%d %d\n255\n", picture.width, picture.height);
	std::vector<char> file(header, header + length);
	file.reserve(file.size() + (size_t)picture.width * picture.height * 3);
	for (int y = 0; y < picture.height; y++)
		for (int x = 0; x < picture.width; x++)
		{
			unsigned int p = picture.pixels[(size_t)y * picture.width + x];
			file.push_back((char)pixel::Red(p));
			file.push_back((char)pixel::Green(p));
			file.push_back((char)pixel::Blue(p));
		}
	return file;
}
