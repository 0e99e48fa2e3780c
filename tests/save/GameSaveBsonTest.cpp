/*
 * Pins the save format from both sides. Tests of the writer fill a GameSave, turn it into a file
 * with Written, and compare the Decode result with exact bytes; several then Load the same file to
 * see what survives. Tests of the reader go the other way, building a document by hand with
 * DocBuilder and Record, wrapping it with SaveFile under a chosen Header, and checking the loaded
 * GameSave. Particles are stored by pixel, so slot numbers can change on the way through a file,
 * and the soap link tests depend on that order.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "save/GameSave.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementNumbers.h"
#include "GameSaveTestSupport.h"

using namespace savetest;

namespace
{
	// The particle fields a record carries.
	struct Fields
	{
		// The case tables fill this struct by position, so the order temp, life, tmp, ctype,
		// dcolour, vx, vy, tmp2 must stay as it is. A swapped pair of ints would still compile and
		// would silently test the wrong field.
		float temp;
		int life, tmp, ctype;
		unsigned dcolour;
		float vx, vy;
		int tmp2;
	};

	// Type and position stay out of Fields because they are not stored with the field bytes: the
	// type opens the record and the position follows from the partsPos counts.
	Particle WithFields(int type, float x, float y, const Fields& f)
	{
		Particle p = MakeParticle(type, x, y);
		p.temp = f.temp;
		p.life = f.life;
		p.tmp = f.tmp;
		p.ctype = f.ctype;
		p.dcolour = f.dcolour;
		p.vx = f.vx;
		p.vy = f.vy;
		p.tmp2 = f.tmp2;
		return p;
	}

	// Temperature and velocities are rebuilt from scaled bytes, so they are compared with gtest's
	// small float tolerance; the integer fields must match exactly.
	void ExpectFields(const Fields& want, const Particle& got)
	{
		EXPECT_FLOAT_EQ(want.temp, got.temp);
		EXPECT_EQ(want.life, got.life);
		EXPECT_EQ(want.tmp, got.tmp);
		EXPECT_EQ(want.ctype, got.ctype);
		EXPECT_EQ(want.dcolour, got.dcolour);
		EXPECT_FLOAT_EQ(want.vx, got.vx);
		EXPECT_FLOAT_EQ(want.vy, got.vy);
		EXPECT_EQ(want.tmp2, got.tmp2);
	}

	// An empty result is how the writer reports a refused save. The check is an EXPECT, so the
	// test runs on after it and the failure shows up before those of the decoding.
	Bytes Written(GameSave& save)
	{
		std::vector<char> data = save.Serialise();
		EXPECT_FALSE(data.empty());
		return Unsigned(data);
	}

	// A record: type, descriptor (low byte first), then the field bytes.
	Bytes Record(int type, unsigned descriptor, const Bytes& fields)
	{
		Bytes r = { (unsigned char)type, (unsigned char)descriptor, (unsigned char)(descriptor >> 8) };
		Append(r, fields);
		return r;
	}

	// A one-cell save document holding the given records at pixel (0, 0).
	Bytes OneCellDocument(const Bytes& records, int particles)
	{
		return DocBuilder().Bin("parts", records).Bin("partsPos", Positions(16, { { 0, particles } })).Build();
	}

	// 294.15 is the zero point of the one-byte temperature, so a particle with these values is
	// stored with an empty descriptor and a single 0 after it.
	const Fields Room = { 294.15f, 0, 0, 0, 0, 0, 0, 0 };
}

// Fills one save with an example of nearly each optional block and checks the file from the
// outside in: header, compressed stream, key order, then the contents. No soap is added, which is
// why soapLinks is missing from the expected keys.
TEST(GameSaveBsonTest, HeaderAndDocumentOfAWrittenSave)
{
	GameSave save(2, 1);
	Particle dust = MakeParticle(PT_DUST, 1, 0);
	Particle water = MakeParticle(PT_WATR, 0, 0);
	water.life = 5;
	save.AddParticle(dust);
	save.AddParticle(water);
	save.wallGrid[0][0] = WL_WALL;
	save.wallGrid[0][1] = WL_FAN;
	save.fanVelocityX[0][1] = 1.0f;
	save.fanVelocityY[0][1] = -0.5f;
	save.signs.push_back(Sign("Hi", 2, 3, 1));
	save.palette.push_back({ "DEFAULT_PT_DUST", 1 });
	save.waterEEnabled = true;
	save.paused = true;
	save.gravityMode = 2;
	save.airMode = 3;

	WrittenSave w = Decode(Written(save));
	const Bytes header(w.file.begin(), w.file.begin() + 8);
	EXPECT_EQ((Bytes{ 'Z', 'R', 'X', '1', 88, 4, 2, 1 }), header);
	// A BSON document starts with its own total length as a little-endian 32-bit number, so the
	// header at offset 8 and the first four document bytes must agree.
	EXPECT_EQ(Le32(w.file.data() + 8), Le32(w.document.data())) << "the header holds the document length";
	EXPECT_EQ('B', w.file[12]) << "a bzip2 stream follows the header";
	EXPECT_EQ('h', w.file[14]);
	EXPECT_EQ('9', w.file[15]) << "block size 9";

	const std::vector<std::string> keys = { "origin", "waterEEnabled", "legacyEnable", "gravityEnable", "aheat_enable",
	                                        "paused", "gravityMode", "airMode", "parts", "partsPos", "wallMap",
	                                        "fanMap", "palette", "signs" };
	// An ASSERT, because the lines below dereference what Find returns. Once the key list matches,
	// those pointers cannot be null.
	ASSERT_EQ(keys, w.root.Keys());

	const Node& origin = *w.root.Find("origin");
	EXPECT_EQ((std::vector<std::string>{ "majorVersion", "minorVersion", "buildNum", "snapshotId", "releaseType",
	                                     "platform", "builtType" }), origin.Keys());
	EXPECT_EQ(88, origin.Find("majorVersion")->i32);
	EXPECT_EQ(1, origin.Find("minorVersion")->i32);
	EXPECT_EQ(272, origin.Find("buildNum")->i32);
	EXPECT_EQ(0, origin.Find("snapshotId")->i32);
	EXPECT_EQ("R", origin.Find("releaseType")->text);
	EXPECT_EQ("WIN32", origin.Find("platform")->text);
	EXPECT_EQ("SSE2", origin.Find("builtType")->text);

	// Type numbers here and below are BSON's: 8 is a boolean, 16 a 32-bit integer, 5 binary, 4 an
	// array.
	EXPECT_EQ(8, w.root.Find("waterEEnabled")->type);
	EXPECT_TRUE(w.root.Find("waterEEnabled")->boolean);
	EXPECT_FALSE(w.root.Find("legacyEnable")->boolean);
	EXPECT_TRUE(w.root.Find("paused")->boolean);
	EXPECT_EQ(16, w.root.Find("gravityMode")->type);
	EXPECT_EQ(2, w.root.Find("gravityMode")->i32);
	EXPECT_EQ(3, w.root.Find("airMode")->i32);

	// 0x80 marks user-defined binary data. The subtype matters on reading too, since a parts block
	// of subtype 0 is ignored.
	for (const char* block : { "parts", "partsPos", "wallMap", "fanMap" })
	{
		SCOPED_TRACE(block);
		EXPECT_EQ(5, w.root.Find(block)->type);
		EXPECT_EQ(0x80, w.root.Find(block)->subtype);
	}
	// Pixel (0, 0) first: the water, then the dust at (1, 0).
	EXPECT_EQ((Bytes{ PT_WATR, 0x02, 0x00, 0x00, 5, PT_DUST, 0x00, 0x00, 0x00 }), w.root.Find("parts")->binary);
	// There is one count per pixel, not per particle: 2 x 1 cells of 4 x 4 pixels give 8 x 4 = 32
	// counts, of which pixels 0 and 1 hold one particle.
	Bytes positions = Positions(8 * 4, { { 0, 1 }, { 1, 1 } });
	EXPECT_EQ(positions, w.root.Find("partsPos")->binary);
	EXPECT_EQ((Bytes{ WL_WALL, WL_FAN }), w.root.Find("wallMap")->binary);
	EXPECT_EQ((Bytes{ 191, 95 }), w.root.Find("fanMap")->binary); // 1 x 64 + 127.5, -0.5 x 64 + 127.5

	const Node& palette = *w.root.Find("palette");
	EXPECT_EQ(4, palette.type);
	ASSERT_EQ(1u, palette.children.size());
	EXPECT_EQ("DEFAULT_PT_DUST", palette.children[0].key);
	EXPECT_EQ(16, palette.children[0].type);
	EXPECT_EQ(1, palette.children[0].i32);

	// The signs array repeats the key "sign" for its entries instead of using the usual array
	// indices, and the palette likewise uses identifiers as keys. The order of the entries
	// therefore carries the meaning that an index would.
	const Node& signs = *w.root.Find("signs");
	EXPECT_EQ(4, signs.type);
	ASSERT_EQ(1u, signs.children.size());
	const Node& sign = signs.children[0];
	EXPECT_EQ("sign", sign.key);
	EXPECT_EQ((std::vector<std::string>{ "text", "justification", "x", "y" }), sign.Keys());
	EXPECT_EQ("Hi", sign.Find("text")->text);
	EXPECT_EQ(1, sign.Find("justification")->i32);
	EXPECT_EQ(2, sign.Find("x")->i32);
	EXPECT_EQ(3, sign.Find("y")->i32);
}

// Takes one particle at a time through writing and reading, and checks both the bytes and what
// comes back. The two differ where the format rounds, saturates or drops: 421.0 is 126.85 above
// 294.15, is cut to 126, and returns as 294.15 + 126 = 420.15. At a distance of 127 either way, as
// with 421.15 and 167.15, the whole temperature goes into two bytes instead.
TEST(GameSaveBsonTest, EveryDescriptorBit)
{
	// The record column starts at the descriptor; the type byte is put in front by the loop. The
	// out column holds what the reader must produce, which need not equal in.
	struct Case { const char* name; Fields in; Bytes record; Fields out; };
	// Descriptor bits: 0x0001 widens the temperature, 0x0002 and 0x0004 are life and its high
	// byte, 0x0008, 0x0010 and 0x1000 are tmp, 0x0020 and 0x0200 ctype, 0x0040 decoration, 0x0080
	// vx, 0x0100 vy, 0x0400 and 0x0800 tmp2. A velocity is stored as v x 16 + 127.5, cut to a byte
	// and clamped: 10 gives 287.5, so 255, which reads back as (255 - 127) / 16 = 8. Mind the
	// mixed byte orders: four-byte tmp is low, second, top, third, while ctype is low, then the
	// upper three from the top down.
	const Case cases[] = {
		{ "room temperature is one zero byte", Room, { 0x00, 0x00, 0 }, Room },
		{ "421.0 takes the byte 126", { 421.0f, 0, 0, 0, 0, 0, 0, 0 }, { 0x00, 0x00, 126 }, { 420.15f, 0, 0, 0, 0, 0, 0, 0 } },
		{ "421.15 takes two bytes", { 421.15f, 0, 0, 0, 0, 0, 0, 0 }, { 0x01, 0x00, 0xA5, 0x01 }, { 421, 0, 0, 0, 0, 0, 0, 0 } },
		{ "167.15 takes two bytes", { 167.15f, 0, 0, 0, 0, 0, 0, 0 }, { 0x01, 0x00, 0xA7, 0x00 }, { 167, 0, 0, 0, 0, 0, 0, 0 } },
		{ "cold one byte", { 200.0f, 0, 0, 0, 0, 0, 0, 0 }, { 0x00, 0x00, 0xA2 }, { 200.15f, 0, 0, 0, 0, 0, 0, 0 } },
		{ "life low byte", { 294.15f, 5, 0, 0, 0, 0, 0, 0 }, { 0x02, 0x00, 0, 5 }, { 294.15f, 5, 0, 0, 0, 0, 0, 0 } },
		{ "life -1 keeps 16 bits", { 294.15f, -1, 0, 0, 0, 0, 0, 0 }, { 0x06, 0x00, 0, 0xFF, 0xFF }, { 294.15f, 65535, 0, 0, 0, 0, 0, 0 } },
		{ "tmp one byte", { 294.15f, 0, 0x12, 0, 0, 0, 0, 0 }, { 0x08, 0x00, 0, 0x12 }, { 294.15f, 0, 0x12, 0, 0, 0, 0, 0 } },
		{ "tmp two bytes", { 294.15f, 0, 0x1234, 0, 0, 0, 0, 0 }, { 0x18, 0x00, 0, 0x34, 0x12 }, { 294.15f, 0, 0x1234, 0, 0, 0, 0, 0 } },
		{ "tmp four bytes, high pair swapped", { 294.15f, 0, 0x12345678, 0, 0, 0, 0, 0 }, { 0x18, 0x10, 0, 0x78, 0x56, 0x12, 0x34 },
		  { 294.15f, 0, 0x12345678, 0, 0, 0, 0, 0 } },
		{ "tmp -1", { 294.15f, 0, -1, 0, 0, 0, 0, 0 }, { 0x18, 0x10, 0, 0xFF, 0xFF, 0xFF, 0xFF }, { 294.15f, 0, -1, 0, 0, 0, 0, 0 } },
		{ "ctype one byte", { 294.15f, 0, 0, 5, 0, 0, 0, 0 }, { 0x20, 0x00, 0, 5 }, { 294.15f, 0, 0, 5, 0, 0, 0, 0 } },
		{ "ctype 256", { 294.15f, 0, 0, 256, 0, 0, 0, 0 }, { 0x20, 0x02, 0, 0x00, 0x00, 0x00, 0x01 }, { 294.15f, 0, 0, 256, 0, 0, 0, 0 } },
		{ "ctype four bytes", { 294.15f, 0, 0, 0x12345678, 0, 0, 0, 0 }, { 0x20, 0x02, 0, 0x78, 0x12, 0x34, 0x56 },
		  { 294.15f, 0, 0, 0x12345678, 0, 0, 0, 0 } },
		{ "decoration without alpha is dropped", { 294.15f, 0, 0, 0, 0x00FFFFFF, 0, 0, 0 }, { 0x00, 0x00, 0 }, Room },
		{ "decoration", { 294.15f, 0, 0, 0, 0x80112233, 0, 0, 0 }, { 0x40, 0x00, 0, 0x80, 0x11, 0x22, 0x33 },
		  { 294.15f, 0, 0, 0, 0x80112233, 0, 0, 0 } },
		{ "vx 0.0005 is dropped", { 294.15f, 0, 0, 0, 0, 0.0005f, 0, 0 }, { 0x00, 0x00, 0 }, Room },
		{ "vx 10 saturates", { 294.15f, 0, 0, 0, 0, 10, 0, 0 }, { 0x80, 0x00, 0, 255 }, { 294.15f, 0, 0, 0, 0, 8.0f, 0, 0 } },
		{ "vx -10 saturates", { 294.15f, 0, 0, 0, 0, -10, 0, 0 }, { 0x80, 0x00, 0, 0 }, { 294.15f, 0, 0, 0, 0, -7.9375f, 0, 0 } },
		{ "vy 1", { 294.15f, 0, 0, 0, 0, 0, 1, 0 }, { 0x00, 0x01, 0, 143 }, { 294.15f, 0, 0, 0, 0, 0, 1, 0 } },
		{ "tmp2 one byte", { 294.15f, 0, 0, 0, 0, 0, 0, 7 }, { 0x00, 0x04, 0, 7 }, { 294.15f, 0, 0, 0, 0, 0, 0, 7 } },
		{ "tmp2 two bytes", { 294.15f, 0, 0, 0, 0, 0, 0, 0x1234 }, { 0x00, 0x0C, 0, 0x34, 0x12 }, { 294.15f, 0, 0, 0, 0, 0, 0, 0x1234 } },
		{ "every field, 23 bytes in field order", { 1000, 0x0102, 0x01020304, 0x0A0B0C0D, 0xFF010203, 2, -2, 0x0506 },
		  { 0xFF, 0x1F, 0xE8, 0x03, 0x02, 0x01, 0x04, 0x03, 0x01, 0x02, 0x0D, 0x0A, 0x0B, 0x0C, 0xFF, 0x01, 0x02, 0x03, 159, 95, 0x06, 0x05 },
		  { 1000, 0x0102, 0x01020304, 0x0A0B0C0D, 0xFF010203, 2, -2, 0x0506 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		GameSave save(1, 1);
		save.AddParticle(WithFields(PT_WATR, 0, 0, c.in));
		Bytes file = Written(save);
		WrittenSave w = Decode(file);
		ASSERT_NE(nullptr, w.root.Find("parts"));
		Bytes expected = c.record;
		expected.insert(expected.begin(), (unsigned char)PT_WATR);
		EXPECT_EQ(expected, w.root.Find("parts")->binary);

		// Loads the very bytes just compared, so a writer and reader that share the same mistake
		// still fail on the record check above.
		std::unique_ptr<GameSave> back = Load(file);
		ASSERT_TRUE(back);
		ASSERT_EQ(1, back->particleCount);
		EXPECT_EQ(PT_WATR, back->particleSlots[0].type);
		ExpectFields(c.out, back->particleSlots[0]);
	}
}

// An extension bit counts only when the bit it extends is set as well. The reader must then
// neither change the field nor consume a byte, or the following records would be read from a
// shifted place.
TEST(GameSaveBsonTest, ExtensionBitsWithoutTheirBaseAreIgnored)
{
	struct Case { const char* name; Bytes record; int life, tmp, ctype, tmp2; };
	// In the third row 0x1008 asks for tmp and its upper pair but lacks 0x0010, so the 7 is read
	// as the low byte and nothing more is taken. The other rows carry just the temperature byte.
	const Case cases[] = {
		{ "life high byte alone", Record(PT_WATR, 0x0004, { 0 }), 0, 0, 0, 0 },
		{ "tmp byte 1 alone", Record(PT_WATR, 0x0010, { 0 }), 0, 0, 0, 0 },
		{ "tmp bytes 2-3 without byte 1", Record(PT_WATR, 0x1008, { 0, 7 }), 0, 7, 0, 0 },
		{ "ctype high bytes alone", Record(PT_WATR, 0x0200, { 0 }), 0, 0, 0, 0 },
		{ "tmp2 high byte alone", Record(PT_WATR, 0x0800, { 0 }), 0, 0, 0, 0 },
		{ "unused bits 13-15", Record(PT_WATR, 0xE000, { 0 }), 0, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A second record follows: it is read from the right place only if no byte was taken
		// for the orphaned bit.
		Bytes records = c.record;
		Append(records, Record(PT_DUST, 0x0002, { 0, 9 }));
		std::unique_ptr<GameSave> back = Load(SaveFile(OneCellDocument(records, 2)));
		ASSERT_TRUE(back);
		ASSERT_EQ(2, back->particleCount);
		const Particle& p = back->particleSlots[0];
		EXPECT_EQ(c.life, p.life);
		EXPECT_EQ(c.tmp, p.tmp);
		EXPECT_EQ(c.ctype, p.ctype);
		EXPECT_EQ(c.tmp2, p.tmp2);
		EXPECT_EQ(PT_DUST, back->particleSlots[1].type);
		EXPECT_EQ(9, back->particleSlots[1].life);
	}
}

// Found by fuzzing: a record of element 0 takes a slot like any other, so that later soap
// links still count positions right; the writer then leaves it out.
TEST(GameSaveBsonTest, RecordOfElementZeroTakesASlot)
{
	Bytes records = Record(0, 0x0000, { 0 });
	Append(records, Record(PT_SOAP, 0x0000, { 0 }));
	// Link value 1 means position 0 in the particle list. That is the element-0 record, so the
	// soap must end up with ctype 2 and tmp 0; had the record been skipped, the link would have
	// pointed at the soap itself.
	Bytes doc = DocBuilder().Bin("parts", records).Bin("partsPos", Positions(16, { { 0, 2 } })).Bin("soapLinks", { 0, 0, 1 }).Build();
	std::unique_ptr<GameSave> back = Load(SaveFile(doc));
	ASSERT_TRUE(back);
	ASSERT_EQ(2, back->particleCount);
	EXPECT_EQ(0, back->particleSlots[0].type);
	EXPECT_EQ(2, back->particleSlots[1].ctype);
	EXPECT_EQ(0, back->particleSlots[1].tmp);

	// The soap's stored ctype is still 2, but its link is written as 0 because the target is left
	// out of the file. Reading clears the link bits and rebuilds them from soapLinks, so the stale
	// 2 does no harm.
	WrittenSave w = Decode(Written(*back));
	EXPECT_EQ((Bytes{ PT_SOAP, 0x20, 0x00, 0, 2 }), w.root.Find("parts")->binary);
	EXPECT_EQ((Bytes{ 0, 0, 0 }), w.root.Find("soapLinks")->binary);
}

// The file groups particles by pixel, row by row, and keeps slot order within a pixel. Slot
// numbers after loading therefore follow the file and not the original save.
TEST(GameSaveBsonTest, ParticlesGoPixelByPixelInSlotOrder)
{
	GameSave save(1, 1);
	// The life values act as name tags to follow the particles through the reordering. The third
	// one, at (0.6, 0.2), rounds into pixel (1, 0) and must come after the first, which already
	// sits there in a lower slot.
	const struct { float x, y; int life; } slots[] = {
		{ 1, 0, 1 }, { 0, 0, 2 }, { 0.6f, 0.2f, 3 }, { 0, 1, 4 }, { 3, 3, 5 },
	};
	for (auto& s : slots)
	{
		Particle p = MakeParticle(PT_WATR, s.x, s.y);
		p.life = s.life;
		save.AddParticle(p);
	}
	Bytes file = Written(save);
	WrittenSave w = Decode(file);
	// The index of a pixel is y x 4 + x in a save one cell wide, so (0, 1) is 4 and (3, 3) is 15.
	EXPECT_EQ(Positions(16, { { 0, 1 }, { 1, 2 }, { 4, 1 }, { 15, 1 } }), w.root.Find("partsPos")->binary);

	std::unique_ptr<GameSave> back = Load(file);
	ASSERT_TRUE(back);
	ASSERT_EQ(5, back->particleCount);
	const struct { float x, y; int life; } expected[] = {
		{ 0, 0, 2 }, { 1, 0, 1 }, { 1, 0, 3 }, { 0, 1, 4 }, { 3, 3, 5 },
	};
	for (int i = 0; i < 5; i++)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(expected[i].x, back->particleSlots[i].x);
		EXPECT_EQ(expected[i].y, back->particleSlots[i].y);
		EXPECT_EQ(expected[i].life, back->particleSlots[i].life);
	}
}

// A live soap link is a slot number, which means nothing once particles are reordered. The writer
// translates it into the target's place in the file plus one, with 0 for no link, using three
// bytes with the high byte first.
TEST(GameSaveBsonTest, SoapLinksFollowTheWrittenOrder)
{
	GameSave save(1, 1);
	// In ctype, bit 2 says that tmp names the soap linked to, and bit 4 that tmp2 names the soap
	// linked from.
	Particle a = MakeParticle(PT_SOAP, 2, 0); // slot 0, written third, linked to slot 1
	a.ctype = 2;
	a.tmp = 1;
	Particle b = MakeParticle(PT_SOAP, 0, 0); // slot 1, written first
	b.ctype = 4;
	b.tmp2 = 0;
	Particle c = MakeParticle(PT_SOAP, 1, 0); // slot 2, linked to slot 3, which is not written
	c.ctype = 2;
	c.tmp = 3;
	Particle other = MakeParticle(PT_WATR, 3, 0); // slot 3 is empty: type 0 is never added
	other.ctype = 6;
	save.AddParticle(a);
	save.AddParticle(b);
	save.AddParticle(c);
	save.AddParticle(other);
	// Emptied by hand after adding, which leaves c with a link to a slot that the writer skips.
	save.particleSlots[3].type = 0;

	Bytes file = Written(save);
	WrittenSave w = Decode(file);
	ASSERT_NE(nullptr, w.root.Find("soapLinks"));
	// Three entries in file order b, c, a. The first two have no link to write, and a points at b,
	// which is written at place 0 and so becomes 1.
	EXPECT_EQ((Bytes{ 0, 0, 0, 0, 0, 0, 0, 0, 1 }), w.root.Find("soapLinks")->binary);

	std::unique_ptr<GameSave> back = Load(file);
	ASSERT_TRUE(back);
	ASSERT_EQ(3, back->particleCount);
	// Read order: b (slot 0), c (slot 1), a (slot 2).
	EXPECT_EQ(4, back->particleSlots[0].ctype) << "the linked-to particle gets bit 2 back";
	// Slot 2 is where a landed. The back link is worked out again from a's forward link, so b's
	// old tmp2 of 0 is not what returns.
	EXPECT_EQ(2, back->particleSlots[0].tmp2);
	EXPECT_EQ(0, back->particleSlots[1].ctype) << "a link to an unwritten particle is lost";
	EXPECT_EQ(2, back->particleSlots[2].ctype);
	EXPECT_EQ(0, back->particleSlots[2].tmp);
}

TEST(GameSaveBsonTest, SoapLinksOnReading)
{
	// With stored ctype 6 and no link a soap must come back as 0, so a bit that is set in the
	// results can only come from the soapLinks block.
	const Bytes soap = Record(PT_SOAP, 0x0020, { 0, 6 }); // ctype bits stored, cleared on reading
	Bytes records = soap;
	Append(records, soap);
	Append(records, soap);
	struct Case { const char* name; Bytes links; int ctype[3]; };
	// Entries are place plus one. In the chain, 2 and 3 link the first soap to slot 1 and the
	// second to slot 2, so the middle one gets both bits, 2 + 4 = 6. An entry of 4 would mean slot
	// 3, which does not exist with three particles, and is ignored without failing the load. A
	// block that ends early leaves the remaining soaps without a forward link.
	const Case cases[] = {
		{ "chain", { 0, 0, 2, 0, 0, 3, 0, 0, 0 }, { 2, 6, 4 } },
		{ "link beyond the particles read", { 0, 0, 4, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0 } },
		{ "block ends early", { 0, 0, 2 }, { 2, 4, 0 } },
		{ "huge position", { 0xFF, 0xFF, 0xFF, 0, 0, 1, 0, 0, 0 }, { 4, 2, 0 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Bytes doc = DocBuilder().Bin("parts", records).Bin("partsPos", Positions(16, { { 0, 3 } })).Bin("soapLinks", c.links).Build();
		std::unique_ptr<GameSave> back = Load(SaveFile(doc));
		ASSERT_TRUE(back);
		for (int i = 0; i < 3; i++)
			EXPECT_EQ(c.ctype[i], back->particleSlots[i].ctype) << i;
	}
}

// A sign may sit on the far edge, one past the last pixel: (4, 4) is kept in a 4 x 4 pixel save,
// while y = 5 and x = -1 are dropped, as is empty text. Control characters and bytes that are not
// ASCII become a question mark in the file.
TEST(GameSaveBsonTest, SignsThatQualifyAreCleanedAndWritten)
{
	GameSave save(1, 1);
	save.signs.push_back(Sign("edge", 4, 4, 0));
	save.signs.push_back(Sign("left of the save", -1, 0, 0));
	save.signs.push_back(Sign("", 1, 1, 0));
	save.signs.push_back(Sign("below", 0, 5, 0));
	save.signs.push_back(Sign("a\tb\xE9", 0, 0, 2));
	Bytes file = Written(save);
	WrittenSave w = Decode(file);
	const Node* signs = w.root.Find("signs");
	ASSERT_NE(nullptr, signs);
	ASSERT_EQ(2u, signs->children.size());
	EXPECT_EQ("edge", signs->children[0].Find("text")->text);
	EXPECT_EQ("a?b?", signs->children[1].Find("text")->text);

	std::unique_ptr<GameSave> back = Load(file);
	ASSERT_TRUE(back);
	ASSERT_EQ(2u, back->signs.size());
	EXPECT_EQ(4, back->signs[0].x);
	EXPECT_EQ(4, back->signs[0].y);
	EXPECT_EQ("a?b?", back->signs[1].text);
	EXPECT_EQ(2, back->signs[1].ju);
}

// Covers the limits on signs in a file: the first 16 are kept and later ones dropped, and entries
// of the wrong type or key are passed over without ending the load.
TEST(GameSaveBsonTest, SignsOnReading)
{
	DocBuilder signs;
	for (int i = 0; i < 20; i++)
		signs.Doc("sign", DocBuilder().Str("text", "s" + std::to_string(i)).Int("x", i).Int("y", 1).Int("justification", 1));
	signs.Int("sign", 5);                                  // not an object: complained about, skipped
	signs.Doc("other", DocBuilder().Str("text", "nope")); // another key: skipped
	Bytes doc = DocBuilder().Doc("signs", signs, true).Build();
	std::unique_ptr<GameSave> back = Load(SaveFile(doc));
	ASSERT_TRUE(back);
	ASSERT_EQ(16u, back->signs.size());
	EXPECT_EQ("s0", back->signs[0].text);
	EXPECT_EQ("s15", back->signs[15].text);
	EXPECT_EQ(15, back->signs[15].x);
	EXPECT_EQ(1, back->signs[15].ju);

	// Text is cut to 255 bytes and cleaned on reading as well, since a file need not come from
	// this writer.
	std::string longText(300, 'x');
	longText[3] = '\x01';
	DocBuilder odd;
	odd.Doc("sign", DocBuilder().Str("text", longText).Str("x", "7").Int("colour", 3));
	back = Load(SaveFile(DocBuilder().Doc("signs", odd, true).Build()));
	ASSERT_TRUE(back);
	ASSERT_EQ(1u, back->signs.size());
	EXPECT_EQ(255u, back->signs[0].text.size());
	EXPECT_EQ('?', back->signs[0].text[3]);
	EXPECT_EQ(0, back->signs[0].x) << "a mistyped property is ignored";
}

// The position counts are written even when they are all zero, here for 8 x 8 pixels at three
// bytes apiece. The palette is left out although the save has one, because it is written along
// with particles.
TEST(GameSaveBsonTest, SaveWithoutParticlesHasPositionsOnly)
{
	GameSave save(2, 2);
	save.palette.push_back({ "DEFAULT_PT_DUST", 1 });
	WrittenSave w = Decode(Written(save));
	EXPECT_EQ(nullptr, w.root.Find("parts"));
	EXPECT_EQ(nullptr, w.root.Find("palette"));
	EXPECT_EQ(nullptr, w.root.Find("wallMap"));
	EXPECT_EQ(nullptr, w.root.Find("fanMap"));
	EXPECT_EQ(nullptr, w.root.Find("soapLinks"));
	EXPECT_EQ(nullptr, w.root.Find("signs"));
	ASSERT_NE(nullptr, w.root.Find("partsPos"));
	EXPECT_EQ(Bytes(8 * 8 * 3, 0), w.root.Find("partsPos")->binary);
}

// Wall numbers from older files are translated to the current ones, and numbers with no
// counterpart, such as 130, 200 and 16, become 0. Current numbers like 15 and 1 pass unchanged.
TEST(GameSaveBsonTest, OldWallCodesOnReading)
{
	const Bytes stored = { 122, 123, 124, 125, 127, 255, 128, 129, 130, 131, 132, 133, 134, 135, 140, 142, 145, 200, 16, 15, 1 };
	const Bytes expected = { 1, 2, 3, 4, 5, 5, 6, 7, 0, 8, 9, 10, 11, 12, 13, 14, 15, 0, 0, 15, 1 };
	Header h;
	h.cellsWide = (int)stored.size();
	// Stored 127 and 255 both turn into fans (5), at x = 4 and x = 5, so the fan bytes must be
	// matched after translation. The first pair gives (191 - 127) / 64 = 1 and (63 - 127) / 64 =
	// -1, and the second pair gives no movement.
	Bytes doc = DocBuilder().Bin("wallMap", stored).Bin("fanMap", { 191, 63, 127, 127 }).Build();
	std::unique_ptr<GameSave> back = Load(SaveFile(doc, h));
	ASSERT_TRUE(back);
	for (size_t x = 0; x < stored.size(); x++)
	{
		SCOPED_TRACE("stored " + std::to_string(stored[x]));
		EXPECT_EQ(expected[x], back->wallGrid[0][x]);
	}
	EXPECT_FLOAT_EQ(1.0f, back->fanVelocityX[0][4]);
	EXPECT_FLOAT_EQ(-1.0f, back->fanVelocityY[0][4]);
	EXPECT_FLOAT_EQ(0.0f, back->fanVelocityX[0][5]);
}

TEST(GameSaveBsonTest, FansAreVisitedColumnByColumn)
{
	// Cells (0,0), (0,1) and (1,1) are fans; the fan bytes follow x outer, y inner.
	GameSave save(2, 2);
	const struct { int x, y; float vx; } fans[] = { { 0, 0, 0.25f }, { 0, 1, 0.5f }, { 1, 1, 0.75f } };
	for (auto& f : fans)
	{
		save.wallGrid[f.y][f.x] = WL_FAN;
		save.fanVelocityX[f.y][f.x] = f.vx;
	}
	// A fan takes two bytes, x speed then y speed. A speed of 0.25 is stored as 0.25 x 64 + 127.5,
	// cut to 143, and the unset y speed becomes 127.
	Bytes file = Written(save);
	WrittenSave w = Decode(file);
	EXPECT_EQ((Bytes{ 5, 0, 5, 5 }), w.root.Find("wallMap")->binary);
	EXPECT_EQ((Bytes{ 143, 127, 159, 127, 175, 127 }), w.root.Find("fanMap")->binary);
	std::unique_ptr<GameSave> back = Load(file);
	ASSERT_TRUE(back);
	for (auto& f : fans)
		EXPECT_FLOAT_EQ(f.vx, back->fanVelocityX[f.y][f.x]);

	// Fan bytes that run out leave the remaining fans still, and the load goes on.
	Header h;
	h.cellsWide = 2;
	// The first fan uses up both 191s. The single byte left over is not a pair, so the second fan
	// keeps zero speed but stays a fan.
	back = Load(SaveFile(DocBuilder().Bin("wallMap", { 5, 5 }).Bin("fanMap", { 191, 191, 1 }).Build(), h));
	ASSERT_TRUE(back);
	EXPECT_EQ(5, back->wallGrid[0][1]);
	EXPECT_FLOAT_EQ(1.0f, back->fanVelocityX[0][0]);
	EXPECT_FLOAT_EQ(0.0f, back->fanVelocityX[0][1]);
}

// Old element behaviour is converted while loading, depending on the version in the header.
// Several rows come in pairs on either side of a boundary, so a changed comparison such as < for
// <= shows up at once.
TEST(GameSaveBsonTest, VersionFixUps)
{
	struct Case { const char* name; int version; Bytes record; int type, life, tmp, tmp2, ctype; };
	// Old dust with life packs its fields into the ember's colour: tmp2 0x34 goes to the top, tmp
	// 0x12 to the middle and ctype 0 to the bottom, which gives 0x341200. For fireworks the hue is
	// tmp - 4, so 104 picks hue 100, while 2 would fall below zero and takes the first. Soap keeps
	// the bits that are not links: 7 without 2 and 4 is 1. A piston's life is set only before
	// version 87, but its ctype 236 becomes 256 at 87 as well.
	const Case cases[] = {
		{ "dust with life becomes ember", 80, Record(PT_DUST, 0x040A, { 0, 5, 0x12, 0x34 }), PT_EMBR, 5, 1, 0x34, 0x341200 },
		{ "dust from version 81 stays", 81, Record(PT_DUST, 0x040A, { 0, 5, 0x12, 0x34 }), PT_DUST, 5, 0x12, 0x34, 0 },
		{ "dust without life stays", 80, Record(PT_DUST, 0x0008, { 0, 0x12 }), PT_DUST, 0, 0x12, 0, 0 },
		{ "firework tmp 300 at version 70", 70, Record(PT_FIRW, 0x0018, { 0, 0x2C, 0x01 }), PT_EMBR, 0, 1, 0, 0xFF0000 },
		{ "firework tmp 2 takes the first hue", 70, Record(PT_FIRW, 0x0008, { 0, 2 }), PT_EMBR, 0, 1, 0, 0xFF00FF },
		{ "firework tmp 104 takes hue 100", 70, Record(PT_FIRW, 0x0008, { 0, 104 }), PT_EMBR, 0, 1, 0, 0x00FF80 },
		{ "firework tmp 1 stays", 70, Record(PT_FIRW, 0x0008, { 0, 1 }), PT_FIRW, 0, 1, 0, 0 },
		{ "bomb tmp 1 becomes ember tmp 0", 80, Record(PT_BOMB, 0x0028, { 0, 1, 9 }), PT_EMBR, 0, 0, 0, 0 },
		{ "bomb tmp 5 keeps it", 80, Record(PT_BOMB, 0x0008, { 0, 5 }), PT_EMBR, 0, 5, 0, 0 },
		{ "bomb from version 81 stays", 81, Record(PT_BOMB, 0x0008, { 0, 5 }), PT_BOMB, 0, 5, 0, 0 },
		{ "soap loses its link bits", 88, Record(PT_SOAP, 0x0020, { 0, 7 }), PT_SOAP, 0, 0, 0, 1 },
		{ "piston before 87 gets life 1", 86, Record(PT_PSTN, 0x0020, { 0, 5 }), PT_PSTN, 1, 0, 0, 5 },
		{ "piston before 87 with ctype 236", 86, Record(PT_PSTN, 0x0020, { 0, 236 }), PT_PSTN, 1, 0, 0, 256 },
		{ "piston at 87 with ctype 236", 87, Record(PT_PSTN, 0x0020, { 0, 236 }), PT_PSTN, 0, 0, 0, 256 },
		{ "piston without ctype", 86, Record(PT_PSTN, 0x0000, { 0 }), PT_PSTN, 0, 0, 0, 0 },
		{ "stick figure 236 becomes 256", 87, Record(PT_STKM, 0x0020, { 0, 236 }), PT_STKM, 0, 0, 0, 256 },
		{ "second figure", 87, Record(PT_STKM2, 0x0020, { 0, 236 }), PT_STKM2, 0, 0, 0, 256 },
		{ "fighter", 87, Record(PT_FIGH, 0x0020, { 0, 236 }), PT_FIGH, 0, 0, 0, 256 },
		{ "figure at 88 stays", 88, Record(PT_STKM, 0x0020, { 0, 236 }), PT_STKM, 0, 0, 0, 236 },
		{ "other elements keep 236", 80, Record(PT_WATR, 0x0020, { 0, 236 }), PT_WATR, 0, 0, 0, 236 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Header h;
		h.version = c.version;
		std::unique_ptr<GameSave> back = Load(SaveFile(OneCellDocument(c.record, 1), h));
		ASSERT_TRUE(back);
		ASSERT_EQ(1, back->particleCount);
		const Particle& p = back->particleSlots[0];
		EXPECT_EQ(c.type, p.type);
		EXPECT_EQ(c.life, p.life);
		EXPECT_EQ(c.tmp, p.tmp);
		EXPECT_EQ(c.tmp2, p.tmp2);
		EXPECT_EQ(c.ctype, p.ctype);
	}
}

// A later entry of the wrong type must not disturb a value already read, so paused and gravityMode
// appear twice, the second time mistyped. In the palette the string entry is dropped and the
// integers around it keep their order.
TEST(GameSaveBsonTest, SwitchesModesAndPaletteOnReading)
{
	Bytes doc = DocBuilder()
		.Bool("waterEEnabled", true).Bool("legacyEnable", true).Bool("gravityEnable", true)
		.Bool("aheat_enable", true).Bool("paused", true).Int("gravityMode", 2).Int("airMode", 4)
		.Int("paused", 1)            // wrong type: complained about, the earlier value stays
		.Str("gravityMode", "3")     // likewise
		.Doc("palette", DocBuilder().Int("DEFAULT_PT_DUST", 1).Str("skipped", "x").Int("SCRIPT_PT_X", 200), true)
		.Int("unknownKey", 5)
		.Build();
	std::unique_ptr<GameSave> back = Load(SaveFile(doc));
	ASSERT_TRUE(back);
	EXPECT_TRUE(back->waterEEnabled);
	EXPECT_TRUE(back->legacyEnable);
	EXPECT_TRUE(back->gravityEnable);
	EXPECT_TRUE(back->aheat_enable);
	EXPECT_TRUE(back->paused);
	EXPECT_EQ(2, back->gravityMode);
	EXPECT_EQ(4, back->airMode);
	ASSERT_EQ(2u, back->palette.size());
	EXPECT_EQ("DEFAULT_PT_DUST", back->palette[0].first);
	EXPECT_EQ(1, back->palette[0].second);
	EXPECT_EQ("SCRIPT_PT_X", back->palette[1].first);
	EXPECT_EQ(200, back->palette[1].second);
}

// A block of the wrong type counts as absent and the load succeeds. This differs from a block of
// the right type that is too short, which ends in a ParseException.
TEST(GameSaveBsonTest, MistypedBlocksAreIgnored)
{
	struct Case { const char* name; Bytes document; };
	// Records and positions need each other: if either is unusable, no particle is created, even
	// though the other block is well formed.
	const Case cases[] = {
		{ "parts as an int", DocBuilder().Int("parts", 5).Bin("partsPos", Positions(16, { { 0, 1 } })).Build() },
		{ "parts of subtype 0", DocBuilder().Bin("parts", { 2, 0, 0, 0 }, 0).Bin("partsPos", Positions(16, { { 0, 1 } })).Build() },
		{ "empty parts", DocBuilder().Bin("parts", {}).Bin("partsPos", Positions(16, { { 0, 1 } })).Build() },
		{ "positions as a string", DocBuilder().Bin("parts", { 2, 0, 0, 0 }).Str("partsPos", "x").Build() },
		{ "walls as an array", DocBuilder().Doc("wallMap", DocBuilder(), true).Build() },
		{ "signs as an int", DocBuilder().Int("signs", 3).Build() },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<GameSave> back = Load(SaveFile(c.document));
		ASSERT_TRUE(back);
		EXPECT_EQ(0, back->particleCount);
		EXPECT_EQ(0, back->wallGrid[0][0]);
		EXPECT_TRUE(back->signs.empty());
	}
}

// The first write may lose precision, but what is read back must write to the same bytes. For
// example vx 0.3 is stored as 132 and read as 0.3125, and 0.3125 x 16 + 127.5 = 132.5 is cut to
// 132 again.
TEST(GameSaveBsonTest, WriteReadWriteIsByteIdentical)
{
	GameSave save(6, 5);
	const Fields fields[] = {
		Room,
		{ 1000, 0x0102, 0x01020304, 0x0A0B0C0D, 0xFF010203, 2, -2, 0x0506 },
		{ 250.5f, -1, -1, 256, 0x80FFFFFF, 0.3f, -7.9f, 65535 },
		{ 9999, 3, 0, 0, 0, 100, -100, 0 },
		{ 0, 0, 0, 0, 0, 0.0005f, 0, 1 },
	};
	// Added in pixel order (two per pixel now and then), so that slots read back unchanged and
	// soap links name the same slots.
	for (int i = 0; i < 60; i++)
	{
		// Steps two pixels per particle and now and then repeats the previous one: i = 3 and i = 4
		// both give pixel 6. The value does not go down, and slot numbers survive the trip because
		// of that.
		int pixel = i * 2 - (i % 9 == 4 ? 2 : 0);
		Particle p = WithFields(i % 7 == 3 ? PT_SOAP : PT_WATR + i % 40, (float)(pixel % 24), (float)(pixel / 24), fields[i % 5]);
		// The shared field sets contain ctype values with link bits in them, such as 0x0A0B0C0D,
		// and would turn tmp and tmp2 into links to slots that do not exist.
		if (p.type == PT_SOAP)
			p.ctype = 0;
		save.AddParticle(p);
	}
	save.particleSlots[3].ctype = 6; // soaps 3 and 10 are linked both ways
	save.particleSlots[3].tmp = 10;
	save.particleSlots[3].tmp2 = 10;
	save.particleSlots[10].ctype = 6;
	save.particleSlots[10].tmp = 3;
	save.particleSlots[10].tmp2 = 3;
	save.wallGrid[0][0] = WL_FAN;
	save.fanVelocityX[0][0] = 0.7f;
	save.fanVelocityY[0][0] = -3;
	save.wallGrid[4][5] = WL_GRAV;
	save.wallGrid[2][3] = WL_FAN;
	save.signs.push_back(Sign("one", 1, 2, 0));
	save.signs.push_back(Sign("two \x01", 24, 20, 2));
	save.palette.push_back({ "DEFAULT_PT_WATR", PT_WATR });
	save.palette.push_back({ "SCRIPT_PT_Q", 201 });
	save.gravityEnable = true;
	save.airMode = 1;

	Bytes first = Written(save);
	std::unique_ptr<GameSave> back = Load(first);
	ASSERT_TRUE(back);
	Bytes second = Written(*back);
	EXPECT_EQ(first, second);
	EXPECT_EQ(60, back->particleCount);
}

// Two kinds of unwritable content are told apart: one that makes the whole save fail, and one that
// is left out while the rest is written.
TEST(GameSaveBsonTest, WriterRefusesWhatItCannotWriteWhole)
{
	// A palette identifier that is not UTF-8 fails its append and the whole save.
	GameSave bad(1, 1);
	// The palette is written only beside particles, so without this one the bad identifier would
	// not be reached.
	bad.AddParticle(MakeParticle(PT_WATR, 0, 0));
	bad.palette.push_back({ "BAD_\xC0", 200 });
	int length = -1;
	// This overload hands over an array that the caller must delete, hence the unique_ptr. On
	// failure it returns null and sets the length to 0, and the vector overload returns an empty
	// vector.
	std::unique_ptr<char[]> data(bad.Serialise(length));
	EXPECT_EQ(nullptr, data.get());
	EXPECT_EQ(0, length);
	EXPECT_TRUE(bad.Serialise().empty());

	// A particle outside the save's pixels and a wall number the catalogue lacks are not written.
	GameSave odd(1, 1);
	odd.AddParticle(MakeParticle(PT_WATR, 4, 0));
	odd.AddParticle(MakeParticle(PT_WATR, -2, 1));
	odd.AddParticle(MakeParticle(PT_WATR, std::nanf(""), 1));
	// Adding 0.5 and cutting towards zero turns -0.7 into -0.2 and then 0, and 3.4 into 3, so the
	// pixel index is 3 x 4 + 0 = 12.
	odd.AddParticle(MakeParticle(PT_WATR, -0.7f, 3.4f)); // rounds into pixel (0, 3)
	odd.wallGrid[0][0] = 200;
	WrittenSave w = Decode(Written(odd));
	EXPECT_EQ(Positions(16, { { 12, 1 } }), w.root.Find("partsPos")->binary);
	EXPECT_EQ(nullptr, w.root.Find("wallMap"));
}
