/*
 * Feeds damaged saves to the GameSave constructor and checks that it gives up in an orderly way,
 * with a ParseException of the right code and message. ValidDocument is the common starting point;
 * the helpers then spoil the header, the compressed stream or the document inside, and TryLoad
 * turns the result into an Outcome whose code is 0 for a successful load. In the tests here, code
 * 1 stands for corrupt data, 2 for a newer version, 3 for sizes that are not accepted and 4 for
 * failed allocation.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "bson/BsonAllocator.h"
#include "save/GameSave.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementNumbers.h"
#include "GameSaveTestSupport.h"

using namespace savetest;

namespace
{
	// Carries each kind of block, so that cuts and byte changes reach the code for all of them.
	// The parts depend on one another: wall 5 is a fan and uses the fan bytes, the two counts
	// match the two records, and the soap's link value 1 points at the water in slot 0.
	Bytes ValidDocument()
	{
		return DocBuilder()
			.Bool("paused", true)
			.Bin("parts", { PT_WATR, 0x02, 0x00, 0, 5, PT_SOAP, 0x00, 0x00, 0 })
			.Bin("partsPos", Positions(16, { { 0, 1 }, { 5, 1 } }))
			.Bin("wallMap", { 5 })
			.Bin("fanMap", { 10, 20 })
			.Bin("soapLinks", { 0, 0, 1 })
			.Doc("palette", DocBuilder().Int("DEFAULT_PT_WATR", 2), true)
			.Doc("signs", DocBuilder().Doc("sign", DocBuilder().Str("text", "t").Int("x", 1).Int("y", 1)), true)
			.Build();
	}

	// Changes only the length field at bytes 8 to 11 of the copy it was given, lowest byte first.
	// The stream stays intact, so the reader sees a sound document with a wrong announcement.
	Bytes WithLength(Bytes file, uint32_t length)
	{
		for (int i = 0; i < 4; i++)
			file[8 + i] = (unsigned char)(length >> (8 * i));
		return file;
	}

	// The body is appended as it is, without compression, and h.length goes into the file
	// untouched. That allows a length that has nothing to do with the data.
	Bytes HeaderOnly(const Header& h, const Bytes& body)
	{
		Bytes f = { 'Z', 'R', 'X', '1', (unsigned char)h.version, (unsigned char)h.cellSize,
		            (unsigned char)h.cellsWide, (unsigned char)h.cellsHigh };
		PutLe32(f, (uint32_t)h.length);
		Append(f, body);
		return f;
	}

	Header Sized(int w, int h)
	{
		Header header;
		header.cellsWide = w;
		header.cellsHigh = h;
		return header;
	}

	Header Versioned(int version, int cellSize)
	{
		Header header;
		header.version = version;
		header.cellSize = cellSize;
		return header;
	}

	// Stands in for an allocator that has run out of memory, by returning null for a request of
	// whatever size.
	void* RefuseAllocate(size_t) { return nullptr; }
}

TEST(GameSaveDamageTest, DamagedFilesEndInParseException)
{
	const Bytes valid = ValidDocument();
	const Bytes file = SaveFile(valid);
	// The 12 header bytes stay valid, so the failure has to come from decompression.
	Bytes garbage = file;
	for (size_t i = 12; i < garbage.size(); i++)
		garbage[i] ^= 0x5A;
	Header huge;
	huge.length = 0xFFFFFFFF;

	// In a BSON document the first element follows the 4 length bytes, so its type is at offset 4.
	// 0x13 is the 19 named in the expected message.
	Bytes unknownType = DocBuilder().Int("a", 1).Build();
	unknownType[4] = 0x13;
	Bytes badElementLength = DocBuilder().Bin("parts", { 1, 2, 3 }).Build();
	// The type at 4 and the name "parts" with its terminator at 5 to 10 put the binary length at
	// 11. It was 3 and now claims 127 bytes.
	badElementLength[11] = 0x7F; // binary length far past the document
	Bytes badDocumentLength = valid;
	// SaveFile takes the header length from the buffer, so only the document's own length is one
	// too high and the check inside the document has to notice it.
	uint32_t longer = Le32(valid.data()) + 1;
	for (int i = 0; i < 4; i++)
		badDocumentLength[i] = (unsigned char)(longer >> (8 * i));

	struct Case { const char* name; Bytes file; int code; std::string message; };
	// The short blocks miss by as little as possible: 3 walls for 2 x 2 cells, and 47 position
	// bytes where 16 pixels need 48. In the row with descriptor 0x1FFF the two-byte temperature
	// leaves one byte, too few for the two-byte life.
	const Case cases[] = {
		{ "newer version", SaveFile(valid, Versioned(89, 4)), 2, "Save from newer version" },
		{ "cell size above 4", SaveFile(valid, Versioned(88, 5)), 3, "Incorrect CELL size" },
		{ "154 cells wide", SaveFile(valid, Sized(154, 1)), 3, "Save too large" },
		{ "97 cells high", SaveFile(valid, Sized(1, 97)), 3, "Save too large" },
		{ "length 0xFFFFFFFF does not wrap", HeaderOnly(huge, Bytes(8, 0)), 1,
		  "Save data corrupt: document length 4294967295 is more than any world needs" },
		{ "length longer than the stream", WithLength(file, (uint32_t)valid.size() + 1), 1,
		  "Save data corrupt: " + std::to_string(valid.size()) + " bytes decompressed, header says " + std::to_string(valid.size() + 1) },
		{ "length shorter than the stream", WithLength(file, (uint32_t)valid.size() - 1), 1, "Unable to decompress" },
		{ "length 0", WithLength(file, 0), 1, "Unable to decompress" },
		{ "not a bzip2 stream", garbage, 1, "Unable to decompress" },
		{ "document length differs from its buffer", SaveFile(badDocumentLength), 1,
		  "Save data corrupt: document length " + std::to_string(valid.size() + 1) + " does not fit in " + std::to_string(valid.size()) + " bytes at offset 0" },
		{ "unknown element type", SaveFile(unknownType), 1, "Save data corrupt: unknown type: 19 at offset 4" },
		{ "element past the end", SaveFile(badElementLength), 1,
		  "Save data corrupt: value of \"parts\" runs past the end of the document at offset 4" },
		{ "wall map shorter than the cells", SaveFile(DocBuilder().Bin("wallMap", { 1, 1, 1 }).Build(), Sized(2, 2)), 1, "Save data corrupt" },
		{ "positions shorter than the pixels", SaveFile(DocBuilder().Bin("parts", { 2, 0, 0, 0 }).Bin("partsPos", Bytes(47, 0)).Build()), 1,
		  "Save data corrupt" },
		{ "record without its descriptor", SaveFile(DocBuilder().Bin("parts", { 2, 0 }).Bin("partsPos", Positions(16, { { 0, 1 } })).Build()), 1,
		  "Save data corrupt" },
		{ "record without its temperature", SaveFile(DocBuilder().Bin("parts", { 2, 0, 0 }).Bin("partsPos", Positions(16, { { 0, 1 } })).Build()), 1,
		  "Save data corrupt" },
		{ "record without an announced field", SaveFile(DocBuilder().Bin("parts", { 2, 0xFF, 0x1F, 0, 0, 0 }).Bin("partsPos", Positions(16, { { 0, 1 } })).Build()), 1,
		  "Save data corrupt" },
		{ "more records counted than stored", SaveFile(DocBuilder().Bin("parts", { 2, 0, 0, 0 }).Bin("partsPos", Positions(16, { { 0, 2 } })).Build()), 1,
		  "Save data corrupt" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Both streams are captured, but only standard output is compared. The more detailed
		// complaints on standard error have their own test below.
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		Outcome o = TryLoad(c.file);
		testing::internal::GetCapturedStderr();
		std::string out = testing::internal::GetCapturedStdout();
		EXPECT_EQ(c.code, o.code);
		EXPECT_EQ(c.message, o.message);
		EXPECT_EQ(c.message + "\n", out) << "the constructor reports the failure";
	}
}

TEST(GameSaveDamageTest, ShortBlocksAreReportedOnStandardError)
{
	struct Case { const char* name; Bytes document; Header header; std::string err; };
	// In the messages about a datatype, the type, subtype and length are each followed by 1 or 0
	// for whether it was acceptable. So 5[1] 0[0] 1[1] is binary data of length 1 that fails on
	// its subtype.
	const Case cases[] = {
		{ "walls", DocBuilder().Bin("wallMap", { 1 }).Build(), Sized(2, 1), "Not enough wall data\n" },
		{ "positions", DocBuilder().Bin("parts", { 2, 0, 0, 0 }).Bin("partsPos", { 0, 0, 1 }).Build(), Header(),
		  "Not enough particle position data\n" },
		{ "mistyped block", DocBuilder().Bin("parts", { 1 }, 0).Build(), Header(), "Invalid datatype of particle data: 5[1] 0[0] 1[1]\n" },
		{ "block of another type", DocBuilder().Int("soapLinks", 1).Build(), Header(), "Invalid datatype of soap data: 16[0] 0[0] 0[0]\n" },
		{ "switch of another type", DocBuilder().Int("paused", 1).Build(), Header(), "Wrong type for paused\n" },
		{ "unknown sign field", DocBuilder().Doc("signs", DocBuilder().Doc("sign", DocBuilder().Int("z", 1)), true).Build(), Header(),
		  "Unknown sign property z\n" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		testing::internal::CaptureStderr();
		// Some of these documents load and others throw. Either way the text on standard error is
		// what counts, so the exception is dropped.
		try
		{
			GameSave save(Chars(SaveFile(c.document, c.header))); // one parse
		}
		catch (const ParseException&)
		{
		}
		EXPECT_EQ(c.err, testing::internal::GetCapturedStderr());
	}
}

TEST(GameSaveDamageTest, MoreParticlesThanSlots)
{
	// One pixel claims 0xFFFFFF particles and the block really holds more than the world can.
	Bytes records;
	// Runs to NPART inclusive, one record more than there are slots. With fewer records the load
	// would fail for lack of data and the slot limit would go untested.
	for (int i = 0; i <= NPART; i++)
		Append(records, Bytes{ PT_WATR, 0, 0, 0 });
	Bytes doc = DocBuilder().Bin("parts", records).Bin("partsPos", Positions(16, { { 0, 0xFFFFFF } })).Build();
	Outcome o = TryLoad(SaveFile(doc));
	EXPECT_EQ(1, o.code);
	EXPECT_EQ("Save data corrupt", o.message);
}

TEST(GameSaveDamageTest, EveryTruncationFails)
{
	const Bytes file = SaveFile(ValidDocument());
	// Shows first that the whole file loads; otherwise the failures below would prove nothing
	// about the cuts.
	ASSERT_EQ(0, TryLoad(file).code);
	for (size_t cut = 0; cut < file.size(); cut++)
	{
		SCOPED_TRACE(cut);
		Bytes part(file.begin(), file.begin() + cut);
		EXPECT_EQ(1, TryLoad(part).code);
	}
}

// Any single-byte change of the document loads or fails with a ParseException; the sanitizer
// build checks that nothing is read or written outside a buffer meanwhile.
TEST(GameSaveDamageTest, EveryDocumentByteChangeIsSafe)
{
	const Bytes valid = ValidDocument();
	// Several of these are also BSON type numbers, such as 0x02 for a string and 0x10 for an
	// integer, so a changed type byte can name another real type. 0x7F, 0x80 and 0xFF push lengths
	// and counts to their extremes.
	const unsigned char values[] = { 0x00, 0x01, 0x02, 0x04, 0x05, 0x10, 0x7F, 0x80, 0xFF };
	for (size_t i = 0; i < valid.size(); i++)
		for (unsigned char v : values)
		{
			Bytes damaged = valid;
			damaged[i] = v;
			// Packs the damaged document afresh, so header length and stream agree with it and the
			// change gets past decompression. The header itself is sound, which is why codes 2 and
			// 3 must not appear.
			Outcome o = TryLoad(SaveFile(damaged));
			EXPECT_TRUE(o.code == 0 || o.code == 1) << "byte " << i << " = " << (int)v << ": " << o.message;
		}
}

TEST(GameSaveDamageTest, NoMemoryForTheDocument)
{
	const Bytes file = SaveFile(ValidDocument());
	// The file is finished before the refusal goes in, so it meets only the load. TryLoad returns
	// failures as an Outcome, and the reset below is reached before the checks.
	BsonSetAllocator(RefuseAllocate, nullptr, nullptr);
	Outcome o = TryLoad(file);
	BsonSetAllocator(nullptr, nullptr, nullptr);
	EXPECT_EQ(4, o.code);
	EXPECT_EQ("Unable to allocate memory", o.message);
}

TEST(GameSaveDamageTest, SmallerCellSizesPass)
{
	// A header cell size of 3 is accepted with the same document, whereas 5 is refused with code
	// 3.
	EXPECT_EQ(0, TryLoad(SaveFile(ValidDocument(), Versioned(88, 3))).code);
}
