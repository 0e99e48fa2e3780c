// The current save format: a 12-byte header ("ZRX1", version, cell size, size in cells, document
// length), then a bzip2 stream of one BSON document whose particles are packed in binary blocks.
//
// [SECTION] Limits and small helpers
// [SECTION] Reading: header, document walk, walls and fans, particles, soap links, signs
// [SECTION] Writing: walls and fans, particle order, records, links, document, compression
#include <bzlib.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <new>
#include <string>
#include <vector>
#include "bson/BsonAllocator.h"
#include "bson/BsonException.h"
#include "bson/BsonIterator.h"
#include "bson/BsonWriter.h"
#include "graphics/TextFormat.h"
#include "save/GameSave.h"
#include "save/SaveConversions.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementNumbers.h"

//-----------------------------------------------------------------------------
// [SECTION] Limits and small helpers
//-----------------------------------------------------------------------------

namespace
{
	// Written into header byte 4 and also the newest version ReadBson accepts. It has to fit one
	// byte, and raising it usually goes with a new threshold in ApplyFixUps, whose latest one is
	// 88.
	constexpr int SaveVersion = 88;
	// BSON leaves subtypes from 0x80 upward to applications. KeepBlock refuses a block with
	// another subtype, so reader and writer must share this value.
	constexpr int BinarySubtypeSave = 0x80;
	// Worst case of AppendRecord: 3 bytes of type and descriptor, 2 temp, 2 life, 4 tmp, 4 ctype,
	// 4 dcolour, 1 vx, 1 vy and 2 tmp2 make 23. A new field must raise it, since MaxDocumentLength
	// and the writer's reserve depend on it.
	constexpr int MaxRecordBytes = 23;
	constexpr int SignTextLimit = 255;

	// The largest document a full world can need: every pixel holding a particle with every
	// field, their positions and soap links, every cell a fan, and a megabyte for the settings,
	// palette, signs and framing. Longer header lengths are damage, not saves.
	constexpr uint32_t MaxDocumentLength =
		NPART * MaxRecordBytes + NPART * 3 + NPART * 3 + XCELLS * YCELLS * 3 + (1u << 20);

	// Low byte first, so E8 03 00 00 gives 1000. The cast before each shift keeps a top byte of
	// 0x80 or more out of int's sign bit.
	uint32_t ReadLe32(const unsigned char* p)
	{
		return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
	}

	// High byte first, unlike the header's length. Pixel counts and soap links use it, and the
	// result is at most 16777215.
	uint32_t ReadBe24(const unsigned char* p)
	{
		return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | (uint32_t)p[2];
	}

	ParseException Corrupt(const std::string& why)
	{
		return ParseException(ParseException::Corrupt, why);
	}

	// A binary block of the document that passed the type checks.
	struct Block
	{
		// Points into the decompressed document and owns nothing, so it is valid only while that
		// buffer lives.
		const unsigned char* data = nullptr;
		size_t length = 0;
		bool kept = false;
	};

	// A block that fails the checks is reported and left as it was, so the caller sees it as
	// absent instead of failing the load. If a key occurs twice, the last valid block wins.
	void KeepBlock(const BsonIterator& it, const char* what, Block& block)
	{
		int type = it.Type(), subtype = it.BinarySubtype(), length = it.BinaryLength();
		// 5 is BSON's binary type. Zero length is refused too, so a kept block has at least one
		// byte.
		if (type == 5 && subtype == BinarySubtypeSave && length > 0)
		{
			block.data = it.BinaryData();
			block.length = (size_t)length;
			block.kept = true;
			return;
		}
		std::fprintf(stderr, "Invalid datatype of %s: %d[%d] %d[%d] %d[%d]\n", what, type, type == 5 ? 1 : 0,
		             subtype, subtype == BinarySubtypeSave ? 1 : 0, length, length > 0 ? 1 : 0);
	}

	// Reads the fields a particle record announces, never past its block.
	class RecordReader
	{
	public:
		RecordReader(const unsigned char* data_, size_t length_) : data(data_), length(length_), position(0) {}

		bool Take(size_t n, const unsigned char*& out)
		{
			// Compares with what is left instead of adding n to position, so a large n cannot
			// wrap. Position never passes length, which keeps the subtraction from going below
			// zero.
			if (n > length - position)
				return false;
			out = data + position;
			position += n;
			return true;
		}

		// Lets ReadBson remember where a record began, for the message when it is cut short.
		size_t Position() const { return position; }

	private:
		const unsigned char* data;
		size_t length;
		size_t position;
	};

	// Decodes one record into part (already cleared, with its type and position); false when a
	// field runs past the end of the block.
	bool ReadRecordFields(RecordReader& in, unsigned descriptor, Particle& part)
	{
		const unsigned char* b;
		// Temperature is the one field without a presence bit: the bit picks the form. Set means
		// two bytes of whole degrees, so E8 03 reads as 1000. Clear means one signed byte around
		// 294.15, so FC, which is -4, reads as 290.15.
		if (descriptor & 0x0001)
		{
			if (!in.Take(2, b)) return false;
			part.temp = (float)(b[0] | b[1] << 8);
		}
		else
		{
			if (!in.Take(1, b)) return false;
			part.temp = (float)(signed char)b[0] + 294.15f;
		}
		// The fields carry no tags, so the order of these tests must match the order of the pushes
		// in AppendRecord. A field whose bit is clear takes no bytes and keeps the value of a
		// fresh Particle.
		if (descriptor & 0x0002)
		{
			if (!in.Take(1, b)) return false;
			unsigned life = b[0];
			// A width bit counts only inside its presence bit. 0x0004 without 0x0002 reads
			// nothing.
			if (descriptor & 0x0004)
			{
				if (!in.Take(1, b)) return false;
				life |= (unsigned)b[0] << 8;
			}
			part.life = (int)life;
		}
		if (descriptor & 0x0008)
		{
			if (!in.Take(1, b)) return false;
			unsigned tmp = b[0];
			if (descriptor & 0x0010)
			{
				if (!in.Take(1, b)) return false;
				tmp |= (unsigned)b[0] << 8;
				// The upper half of tmp comes high byte first, after two low-first bytes:
				// 0x12345678 is stored as 78 56 12 34.
				if (descriptor & 0x1000)
				{
					if (!in.Take(2, b)) return false;
					tmp |= (unsigned)b[0] << 24 | (unsigned)b[1] << 16;
				}
			}
			part.tmp = (int)tmp;
		}
		if (descriptor & 0x0020)
		{
			if (!in.Take(1, b)) return false;
			unsigned ctype = b[0];
			// Unlike tmp there is no two-byte form: ctype takes one byte or four. 0x12345678 is
			// stored as 78 12 34 56.
			if (descriptor & 0x0200)
			{
				if (!in.Take(3, b)) return false;
				ctype |= (unsigned)b[0] << 24 | (unsigned)b[1] << 16 | (unsigned)b[2] << 8;
			}
			part.ctype = (int)ctype;
		}
		if (descriptor & 0x0040)
		{
			if (!in.Take(4, b)) return false;
			part.dcolour = (unsigned)b[0] << 24 | (unsigned)b[1] << 16 | (unsigned)b[2] << 8 | b[3];
		}
		if (descriptor & 0x0080)
		{
			if (!in.Take(1, b)) return false;
			// 127 stands for rest and one step is 1/16, so 151 reads as 1.5. The range runs from
			// -7.9375 at 0 to 8 at 255.
			part.vx = (b[0] - 127.0f) / 16.0f;
		}
		if (descriptor & 0x0100)
		{
			if (!in.Take(1, b)) return false;
			part.vy = (b[0] - 127.0f) / 16.0f;
		}
		if (descriptor & 0x0400)
		{
			if (!in.Take(1, b)) return false;
			unsigned tmp2 = b[0];
			if (descriptor & 0x0800)
			{
				if (!in.Take(1, b)) return false;
				tmp2 |= (unsigned)b[0] << 8;
			}
			part.tmp2 = (int)tmp2;
		}
		return true;
	}

	// Changes earlier versions need, by element and the header's version byte.
	void ApplyFixUps(Particle& part, int version)
	{
		// Runs before the switch so that the cases below see whatever type and fields the
		// conversion leaves.
		if (version < 81)
			ConvertOldEmbers(part);
		switch (part.type)
		{
		case PT_SOAP:
			// Clears bits 2 and 4, which ReadBson sets again for links that resolve. Stale bits
			// would mark tmp or tmp2 as a link although they hold a slot number from before
			// saving.
			part.ctype &= ~6; // links come back from "soapLinks"
			break;
		case PT_PSTN:
			if (version < 87 && part.ctype)
				part.life = 1;
			// The 236 to 256 change applies to PT_PSTN as well. A version 86 particle of that type
			// with ctype 236 ends up with life 1 and ctype 256.
			[[fallthrough]];
		case PT_STKM:
		case PT_STKM2:
		case PT_FIGH:
			if (version < 88 && part.ctype == 236)
				part.ctype = 256;
			break;
		}
	}

	// One sign object of the "signs" array.
	Sign ReadSign(BsonIterator it)
	{
		// A property that is absent, or has the wrong type, keeps the value set here. The sign
		// itself is still returned.
		Sign sign("", 0, 0, 0);
		while (it.Next())
		{
			const char* key = it.Key();
			if (!std::strcmp(key, "text") && it.Type() == 2)
				sign.text = CleanString(std::string(it.String()), SignTextLimit);
			else if (!std::strcmp(key, "justification") && it.Type() == 16)
				sign.ju = it.Int();
			else if (!std::strcmp(key, "x") && it.Type() == 16)
				sign.x = it.Int();
			else if (!std::strcmp(key, "y") && it.Type() == 16)
				sign.y = it.Int();
			else
				std::fprintf(stderr, "Unknown sign property %s\n", key);
		}
		return sign;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Reading
//-----------------------------------------------------------------------------

void GameSave::ReadBson(const unsigned char* data, int dataLength)
{
	// Header.
	int version = data[4], cellSize = data[5], blockW = data[6], blockH = data[7];
	// Bytes 8 to 11 hold the length of the document after decompression, not of the compressed
	// stream. The four marker bytes at the start are not looked at here, and dataLength must be at
	// least 12.
	uint32_t documentLength = ReadLe32(data + 8);
	if (version > SaveVersion)
		throw ParseException(ParseException::WrongVersion, "Save from newer version");
	if (cellSize > CELL)
		throw ParseException(ParseException::InvalidDimensions, "Incorrect CELL size");
	if (blockW > XCELLS || blockH > YCELLS)
		throw ParseException(ParseException::InvalidDimensions, "Save too large");
	// Checked before any allocation: a length near 2^32 must not wrap into a small buffer.
	if (documentLength > MaxDocumentLength)
		throw Corrupt("Save data corrupt: document length " + std::to_string(documentLength) +
		              " is more than any world needs");
	try
	{
		SetSize(blockW, blockH);
	}
	catch (const std::bad_alloc&)
	{
		throw ParseException(ParseException::OutOfMemory, "Unable to allocate memory");
	}

	// Decompress into a buffer of exactly the header's length (plus a zero byte).
	unsigned char* buffer = static_cast<unsigned char*>(BsonAllocate((size_t)documentLength + 1));
	if (!buffer)
		throw ParseException(ParseException::OutOfMemory, "Unable to allocate memory");
	BsonWriter document(buffer); // owns and frees the buffer on every path
	buffer[documentLength] = 0;
	// Goes in as the room available and comes back as the bytes produced. A stream that holds more
	// than the header says makes bzip2 return an error, while one that holds less is caught by the
	// comparison after the call.
	unsigned int decompressedLength = documentLength;
	int status = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(buffer), &decompressedLength,
	                                        const_cast<char*>(reinterpret_cast<const char*>(data + 12)),
	                                        (unsigned int)(dataLength - 12), 0, 0);
	if (status != BZ_OK)
		throw Corrupt("Unable to decompress");
	if (decompressedLength != documentLength)
		throw Corrupt("Save data corrupt: " + std::to_string(decompressedLength) +
		              " bytes decompressed, header says " + std::to_string(documentLength));

	// Only collected during the walk and decoded afterwards, so the document may hold its keys in
	// whatever order. Walls need the fans at hand, and records need the counts per pixel.
	Block parts, partsPos, wallMap, fanMap, soapLinks;
	std::vector<Sign> foundSigns;
	try
	{
		// Walk the top level; blocks are kept as views into the document.
		BsonIterator it(buffer, documentLength);
		// A value of the wrong type is reported and the setting keeps what it had. Both helpers
		// read the current element of it, so they are for use inside the walk only.
		auto readSwitch = [&](bool& value) {
			if (it.Type() == 8)
				value = it.Bool() != 0;
			else
				std::fprintf(stderr, "Wrong type for %s\n", it.Key());
		};
		auto readMode = [&](int& value) {
			if (it.Type() == 16)
				value = it.Int();
			else
				std::fprintf(stderr, "Wrong type for %s\n", it.Key());
		};
		// Keys without a branch, such as the writer's "origin", are passed over silently.
		while (it.Next())
		{
			const char* key = it.Key();
			if (!std::strcmp(key, "parts"))
				KeepBlock(it, "particle data", parts);
			else if (!std::strcmp(key, "partsPos"))
				KeepBlock(it, "particle position data", partsPos);
			else if (!std::strcmp(key, "wallMap"))
				KeepBlock(it, "wall data", wallMap);
			else if (!std::strcmp(key, "fanMap"))
				KeepBlock(it, "fan data", fanMap);
			else if (!std::strcmp(key, "soapLinks"))
				KeepBlock(it, "soap data", soapLinks);
			else if (!std::strcmp(key, "waterEEnabled"))
				readSwitch(waterEEnabled);
			else if (!std::strcmp(key, "legacyEnable"))
				readSwitch(legacyEnable);
			else if (!std::strcmp(key, "gravityEnable"))
				readSwitch(gravityEnable);
			else if (!std::strcmp(key, "aheat_enable"))
				readSwitch(aheat_enable);
			else if (!std::strcmp(key, "paused"))
				readSwitch(paused);
			else if (!std::strcmp(key, "gravityMode"))
				readMode(gravityMode);
			else if (!std::strcmp(key, "airMode"))
				readMode(airMode);
			else if (!std::strcmp(key, "palette"))
			{
				// Cleared before the type check, so a "palette" of the wrong type leaves an empty
				// palette, while a document without the key leaves it alone.
				palette.clear();
				if (it.Type() == 4)
				{
					BsonIterator entry = it.SubIterator();
					while (entry.Next())
						if (entry.Type() == 16)
							palette.push_back(std::make_pair(std::string(entry.Key()), entry.Int()));
				}
			}
			else if (!std::strcmp(key, "signs"))
			{
				if (it.Type() != 4)
				{
					std::fprintf(stderr, "Wrong type for %s\n", key);
					continue;
				}
				BsonIterator entry = it.SubIterator();
				while (entry.Next())
				{
					// Entries of the array are told apart by name, not by index. The writer calls
					// each one "sign", and other names are skipped.
					if (std::strcmp(entry.Key(), "sign"))
						continue;
					if (entry.Type() != 3)
					{
						std::fprintf(stderr, "Wrong type for %s\n", entry.Key());
						continue;
					}
					Sign sign = ReadSign(entry.SubIterator());
					// Only the first 16 can ever be placed; the rest are read for their checks.
					if ((int)foundSigns.size() < MAX_SIGNS)
						foundSigns.push_back(sign);
				}
			}
		}
	}
	catch (const BsonException& e)
	{
		throw Corrupt(std::string("Save data corrupt: ") + e.what());
	}
	catch (const std::bad_alloc&)
	{
		throw ParseException(ParseException::OutOfMemory, "Unable to allocate memory");
	}

	// Walls, column by column, each fan taking the next two fan bytes.
	if (wallMap.kept)
	{
		// A short wall map fails the load, but extra bytes are ignored. This check is what keeps
		// the index below within the block.
		if (wallMap.length < (size_t)cellsWide * cellsHigh)
		{
			std::fprintf(stderr, "Not enough wall data\n");
			throw Corrupt("Save data corrupt");
		}
		size_t fanPosition = 0;
		bool fanShortReported = false;
		for (int x = 0; x < cellsWide; x++)
			for (int y = 0; y < cellsHigh; y++)
			{
				// The bytes lie row by row although the loops go down each column. The loop order
				// must stay as it is, because the fan bytes follow it.
				int wall = wallMap.data[y * cellsWide + x];
				if (!wall)
					continue;
				// Converted before the fan test, so an old code that turns into WL_FAN takes its
				// two fan bytes as well.
				wall = ConvertOldWallCode(wall);
				wallGrid[y][x] = (unsigned char)wall;
				if (wall != WL_FAN || !fanMap.kept)
					continue;
				// A fan without data stays a fan and its velocity is not set. Bytes are taken in
				// pairs, so fanPosition cannot pass the length.
				if (fanMap.length - fanPosition < 2)
				{
					if (!fanShortReported)
						std::fprintf(stderr, "Not enough fan data\n");
					fanShortReported = true;
					continue;
				}
				// 127 is still air and one step is 1/64, so 159 reads as 0.5.
				fanVelocityX[y][x] = (fanMap.data[fanPosition++] - 127.0f) / 64.0f;
				fanVelocityY[y][x] = (fanMap.data[fanPosition++] - 127.0f) / 64.0f;
			}
	}

	// Particles, pixel by pixel in row order, each taking the next slot.
	int readCount = 0;
	// Either block alone is useless: the records hold no position, and the counts hold no
	// particles. Without both, the save loads with no particles read.
	if (parts.kept && partsPos.kept)
	{
		int width = cellsWide * CELL, height = cellsHigh * CELL;
		if (partsPos.length < (size_t)width * height * 3)
		{
			std::fprintf(stderr, "Not enough particle position data\n");
			throw Corrupt("Save data corrupt");
		}
		RecordReader in(parts.data, parts.length);
		const unsigned char* count = partsPos.data;
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++, count += 3)
			{
				uint32_t here = ReadBe24(count);
				// The count is file data and may be as high as 16777215, so the NPART test runs
				// before every slot is touched, not once per pixel.
				for (uint32_t j = 0; j < here; j++)
				{
					if (readCount >= NPART)
					{
						std::fprintf(stderr, "More than %d particles\n", NPART);
						throw Corrupt("Save data corrupt");
					}
					size_t start = in.Position();
					const unsigned char* head;
					Particle& part = particleSlots[readCount];
					// Resets the slot first, because ReadRecordFields sets only the fields the
					// descriptor announces.
					part = Particle();
					bool whole = in.Take(3, head);
					if (whole)
					{
						part.type = head[0];
						part.x = (float)x;
						part.y = (float)y;
						whole = ReadRecordFields(in, (unsigned)(head[1] | head[2] << 8), part);
					}
					if (!whole)
					{
						std::fprintf(stderr, "Particle record at byte %zu of the particle data is cut short\n", start);
						throw Corrupt("Save data corrupt");
					}
					ApplyFixUps(part, version);
					// Raised only once a record is complete, so a throw never leaves a half-read
					// particle counted.
					particleCount = ++readCount;
				}
			}
	}

	// Soap links: a position per soap particle read, 1-based, 0 for none.
	if (soapLinks.kept && readCount > 0)
	{
		size_t linkPosition = 0;
		for (int i = 0; i < readCount; i++)
		{
			if (particleSlots[i].type != PT_SOAP)
				continue;
			// Running out of links is not an error: the remaining soap simply stays unlinked.
			if (soapLinks.length - linkPosition < 3)
				break;
			uint32_t link = ReadBe24(soapLinks.data + linkPosition);
			// Advanced before the link is checked, since a 0 or an out-of-range link uses up its
			// three bytes too. Skipping that would shift every later link to the wrong particle.
			linkPosition += 3;
			if (link < 1 || link > (uint32_t)readCount)
				continue;
			// Slots were filled in record order, so the 1-based record number less one is the
			// slot. If slot 2 carries link 4, its tmp becomes 3 and slot 3 gets tmp2 = 2, which
			// ties the pair both ways.
			int other = (int)link - 1;
			particleSlots[i].ctype |= 2;
			particleSlots[i].tmp = other;
			particleSlots[other].ctype |= 4;
			particleSlots[other].tmp2 = i;
		}
	}

	// Signs, up to the world's limit.
	for (const Sign& sign : foundSigns)
	{
		if ((int)signs.size() >= MAX_SIGNS)
			break;
		signs.push_back(sign);
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Writing
//-----------------------------------------------------------------------------

namespace
{
	// truncate(v) for any float: NaN becomes 0 and values beyond int's range its limits.
	int TruncateFloat(float v)
	{
		// Must come first: NaN fails both comparisons below and would reach the cast, which is
		// undefined for it.
		if (std::isnan(v))
			return 0;
		// 2147483520 is the largest float below 2^31, so whatever passes this test fits an int.
		if (v >= 2147483520.0f)
			return std::numeric_limits<int>::max();
		if (v <= -2147483648.0f)
			return std::numeric_limits<int>::min();
		return (int)v;
	}

	// clamp(truncate(v), 0, 255), as velocities and fan speeds are stored.
	unsigned char ByteOf(float v)
	{
		// Callers add 127.5, not 127, so that truncation rounds to the nearest step. A vx of 1.5
		// gives 151.5, is stored as 151 and reads back as 1.5.
		int t = TruncateFloat(v);
		return (unsigned char)(t < 0 ? 0 : (t > 255 ? 255 : t));
	}

	void AppendRecord(const Particle& part, std::vector<unsigned char>& out)
	{
		size_t start = out.size();
		out.push_back((unsigned char)part.type);
		// Two placeholders for the descriptor, which is known only once all fields are written.
		// They are filled in by index at the end, because push_back may move the vector's storage.
		out.push_back(0);
		out.push_back(0);
		unsigned descriptor = 0;

		// The short form drops the fraction of the difference: 310.65 differs by 16.5, stores 16
		// and reads back as 310.15. NaN fails the comparison and takes the long form, where it
		// becomes 0.
		float d = part.temp - 294.15f;
		if (std::fabs(d) < 127)
			out.push_back((unsigned char)(signed char)(int)d);
		else
		{
			descriptor |= 0x0001;
			int t = TruncateFloat(part.temp);
			out.push_back((unsigned char)t);
			out.push_back((unsigned char)(t >> 8));
		}
		if (part.life)
		{
			descriptor |= 0x0002;
			out.push_back((unsigned char)part.life);
			if (part.life & 0xFF00)
			{
				descriptor |= 0x0004;
				out.push_back((unsigned char)(part.life >> 8));
			}
		}
		if (part.tmp)
		{
			// Unsigned so that negative values shift cleanly. -1 has all bits set, takes the full
			// four bytes and comes back as -1.
			unsigned tmp = (unsigned)part.tmp;
			descriptor |= 0x0008;
			out.push_back((unsigned char)tmp);
			if (tmp & 0xFFFFFF00)
			{
				descriptor |= 0x0010;
				out.push_back((unsigned char)(tmp >> 8));
				if (tmp & 0xFFFF0000)
				{
					descriptor |= 0x1000;
					out.push_back((unsigned char)(tmp >> 24));
					out.push_back((unsigned char)(tmp >> 16));
				}
			}
		}
		if (part.ctype)
		{
			unsigned ctype = (unsigned)part.ctype;
			descriptor |= 0x0020;
			out.push_back((unsigned char)ctype);
			if (ctype & 0xFFFFFF00)
			{
				descriptor |= 0x0200;
				out.push_back((unsigned char)(ctype >> 24));
				out.push_back((unsigned char)(ctype >> 16));
				out.push_back((unsigned char)(ctype >> 8));
			}
		}
		// A colour with a zero top byte is not written at all, whatever its other bytes hold.
		if (part.dcolour & 0xFF000000)
		{
			descriptor |= 0x0040;
			out.push_back((unsigned char)(part.dcolour >> 24));
			out.push_back((unsigned char)(part.dcolour >> 16));
			out.push_back((unsigned char)(part.dcolour >> 8));
			out.push_back((unsigned char)part.dcolour);
		}
		if (std::fabs(part.vx) > 0.001f)
		{
			descriptor |= 0x0080;
			out.push_back(ByteOf(part.vx * 16 + 127.5f));
		}
		if (std::fabs(part.vy) > 0.001f)
		{
			descriptor |= 0x0100;
			out.push_back(ByteOf(part.vy * 16 + 127.5f));
		}
		if (part.tmp2)
		{
			descriptor |= 0x0400;
			out.push_back((unsigned char)part.tmp2);
			if (part.tmp2 & 0xFF00)
			{
				descriptor |= 0x0800;
				out.push_back((unsigned char)(part.tmp2 >> 8));
			}
		}
		out[start + 1] = (unsigned char)descriptor;
		out[start + 2] = (unsigned char)(descriptor >> 8);
	}

	void PushBe24(std::vector<unsigned char>& out, unsigned v)
	{
		// Bits above the 24th are dropped, so v must stay below 2^24.
		out.push_back((unsigned char)(v >> 16));
		out.push_back((unsigned char)(v >> 8));
		out.push_back((unsigned char)v);
	}

	// The writer's failure: the text on standard output, null, length 0.
	char* WriteFailed(int& dataLength)
	{
		std::cout << "Save Error\n" << std::endl;
		dataLength = 0;
		return nullptr;
	}
}

char* GameSave::SerialiseBson(int& dataLength)
{
	dataLength = 0;
	// The header has one byte per dimension and readers refuse more than the world's size.
	if (!particleSlots || cellsWide < 0 || cellsWide > XCELLS || cellsHigh < 0 || cellsHigh > YCELLS ||
	    wallGrid.Width() != cellsWide || wallGrid.Height() != cellsHigh)
		return WriteFailed(dataLength);
	// Hides the member on purpose: every loop below uses the count clamped to 0..NPART.
	const int particleCount = std::min(std::max(this->particleCount, 0), NPART);
	try
	{
		const int width = cellsWide * CELL, height = cellsHigh * CELL;
		const size_t cells = (size_t)cellsWide * cellsHigh;

		// Walls row by row, visited column by column so that fan bytes follow that order.
		std::vector<unsigned char> wallData(cells, 0), fanData;
		bool anyWall = false;
		for (int x = 0; x < cellsWide; x++)
			for (int y = 0; y < cellsHigh; y++)
			{
				int wall = wallGrid[y][x];
				if (wall >= UI_WALLCOUNT)
					wall = WL_ERASE; // no such wall; readers would take it for an old code
				wallData[y * cellsWide + x] = (unsigned char)wall;
				anyWall |= wall != 0;
				if (wall == WL_FAN)
				{
					// Pushed in pairs, x then y, and only for walls stored as WL_FAN. ReadBson
					// relies on exactly this to match bytes to fans.
					fanData.push_back(ByteOf(fanVelocityX[y][x] * 64 + 127.5f));
					fanData.push_back(ByteOf(fanVelocityY[y][x] * 64 + 127.5f));
				}
			}

		// Chain the particles of each pixel in slot order: linear, no sort. A particle
		// outside the save's pixels cannot be placed in any chain and is not written.
		std::vector<int> pixelFirst((size_t)width * height, -1), pixelLast((size_t)width * height, -1);
		std::vector<unsigned> pixelCount((size_t)width * height, 0);
		std::vector<int> next(particleCount, -1);
		for (int i = 0; i < particleCount; i++)
		{
			const Particle& part = particleSlots[i];
			if (!part.type)
				continue;
			// Rounds to the nearest pixel: x = 3.6 becomes 4.1 and lands in pixel 4. Values
			// between -1 and 0 truncate to 0, hence the lower bound of -1. The test is negated so
			// that NaN is left out too.
			float fx = part.x + 0.5f, fy = part.y + 0.5f;
			if (!(fx > -1.0f && fx < (float)width && fy > -1.0f && fy < (float)height))
				continue;
			size_t pixel = (size_t)(int)fy * width + (int)fx;
			// Each pixel has a linked list through next, with -1 as its end. Appending at
			// pixelLast keeps slot order within the pixel.
			if (pixelFirst[pixel] < 0)
				pixelFirst[pixel] = i;
			else
				next[pixelLast[pixel]] = i;
			pixelLast[pixel] = i;
			pixelCount[pixel]++;
		}

		// Counts per pixel.
		std::vector<unsigned char> positionData;
		positionData.reserve((size_t)width * height * 3);
		for (unsigned n : pixelCount)
			PushBe24(positionData, n);

		// Records in pixel order; each written slot remembers its 1-based position.
		std::vector<unsigned char> partsData;
		partsData.reserve((size_t)particleCount * MaxRecordBytes);
		// 0 means not written, which is also the stored value for no link, so a link to a dropped
		// particle turns into none by itself.
		std::vector<unsigned> writtenAt(particleCount, 0);
		unsigned written = 0;
		bool anySoap = false;
		for (size_t pixel = 0; pixel < pixelFirst.size(); pixel++)
			for (int i = pixelFirst[pixel]; i >= 0; i = next[i])
			{
				writtenAt[i] = ++written;
				AppendRecord(particleSlots[i], partsData);
				anySoap |= particleSlots[i].type == PT_SOAP;
			}

		// Soap links in the same order.
		std::vector<unsigned char> soapData;
		// Needs its own pass after the records, because a link may point at a particle that is
		// written later and has no number until then.
		if (anySoap)
			for (size_t pixel = 0; pixel < pixelFirst.size(); pixel++)
				for (int i = pixelFirst[pixel]; i >= 0; i = next[i])
				{
					const Particle& part = particleSlots[i];
					if (part.type != PT_SOAP)
						continue;
					unsigned link = 0;
					// Bit 2 of ctype says that tmp holds the linked slot. The range test guards
					// the index into writtenAt. If slot 9 was written fourth, a soap with tmp 9
					// stores 4.
					if ((part.ctype & 2) && part.tmp >= 0 && part.tmp < particleCount)
						link = writtenAt[part.tmp];
					// Pushed even when it is 0, since the reader takes one entry for each soap
					// particle.
					PushBe24(soapData, link);
				}

		// The BSON document; any refused append fails the save.
		BsonWriter w;
		int failed = 0;
		failed |= w.StartObject("origin");
		failed |= w.AppendInt("majorVersion", SaveVersion);
		failed |= w.AppendInt("minorVersion", 1);
		failed |= w.AppendInt("buildNum", 272);
		failed |= w.AppendInt("snapshotId", 0);
		failed |= w.AppendString("releaseType", "R");
		failed |= w.AppendString("platform", "WIN32");
		failed |= w.AppendString("builtType", "SSE2");
		failed |= w.FinishObject();
		failed |= w.AppendBool("waterEEnabled", waterEEnabled);
		failed |= w.AppendBool("legacyEnable", legacyEnable);
		failed |= w.AppendBool("gravityEnable", gravityEnable);
		failed |= w.AppendBool("aheat_enable", aheat_enable);
		failed |= w.AppendBool("paused", paused);
		failed |= w.AppendInt("gravityMode", gravityMode);
		failed |= w.AppendInt("airMode", airMode);
		// Left out when nothing was written, because KeepBlock rejects an empty block.
		if (written)
			failed |= w.AppendBinary("parts", BinarySubtypeSave, partsData.data(), (int)partsData.size());
		failed |= w.AppendBinary("partsPos", BinarySubtypeSave, positionData.data(), (int)positionData.size());
		if (anyWall)
			failed |= w.AppendBinary("wallMap", BinarySubtypeSave, wallData.data(), (int)wallData.size());
		if (!fanData.empty())
			failed |= w.AppendBinary("fanMap", BinarySubtypeSave, fanData.data(), (int)fanData.size());
		if (!soapData.empty())
			failed |= w.AppendBinary("soapLinks", BinarySubtypeSave, soapData.data(), (int)soapData.size());
		if (written && !palette.empty())
		{
			failed |= w.StartArray("palette");
			for (const auto& entry : palette)
				failed |= w.AppendInt(entry.first.c_str(), entry.second);
			failed |= w.FinishObject();
		}
		bool signArray = false;
		for (const Sign& sign : signs)
		{
			if (sign.text.empty() || sign.x < 0 || sign.x > width || sign.y < 0 || sign.y > height)
				continue;
			// Opened at the first sign that qualifies, so a save without usable signs has no
			// "signs" key.
			if (!signArray)
				failed |= w.StartArray("signs");
			signArray = true;
			failed |= w.StartObject("sign");
			failed |= w.AppendString("text", CleanString(sign.text, SignTextLimit));
			failed |= w.AppendInt("justification", sign.ju);
			failed |= w.AppendInt("x", sign.x);
			failed |= w.AppendInt("y", sign.y);
			failed |= w.FinishObject();
		}
		if (signArray)
			failed |= w.FinishObject();
		failed |= w.Finish();
		if (failed)
			return WriteFailed(dataLength);

		// Header and the compressed document.
		unsigned documentLength = (unsigned)w.Size();
		std::unique_ptr<char[]> out(new char[12 + (size_t)documentLength * 2]);
		// The layout ReadBson expects, with the length low byte first: 1000 is stored as E8 03 00
		// 00.
		const unsigned char header[12] = {
			'Z', 'R', 'X', '1', (unsigned char)SaveVersion, (unsigned char)CELL,
			(unsigned char)cellsWide, (unsigned char)cellsHigh,
			(unsigned char)documentLength, (unsigned char)(documentLength >> 8),
			(unsigned char)(documentLength >> 16), (unsigned char)(documentLength >> 24),
		};
		std::memcpy(out.get(), header, 12);
		// The room after the header. If the stream does not fit, bzip2 returns an error instead of
		// writing past the end, and the save fails.
		unsigned int compressedLength = documentLength * 2;
		if (BZ2_bzBuffToBuffCompress(out.get() + 12, &compressedLength,
		                             reinterpret_cast<char*>(const_cast<unsigned char*>(w.Data())),
		                             documentLength, 9, 0, 0) != BZ_OK)
			return WriteFailed(dataLength);
		dataLength = 12 + (int)compressedLength;
		// The caller now owns the array and must release it with delete[].
		return out.release();
	}
	catch (const BsonException&)
	{
		return WriteFailed(dataLength);
	}
	catch (const std::bad_alloc&)
	{
		return WriteFailed(dataLength);
	}
}
