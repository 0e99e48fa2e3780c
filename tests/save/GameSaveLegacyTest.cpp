/*
 * Builds save files in the older binary format byte by byte and checks what GameSave makes of
 * them. A test fills an OldSave, whose Body() lays out the sections in reading order and whose
 * File() adds the 12-byte header and the bzip2 stream; Load() or TryLoad() then construct and
 * expand a GameSave from the bytes. Most cases turn on the version number, because it decides
 * which sections exist, how wide their values are and which elements are converted.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "save/GameSave.h"
#include "simulation/Catalogues.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"
#include "GameSaveTestSupport.h"

using namespace savetest;

namespace
{
	// One particle as the older format stores it; the fields hold the raw stored values.
	struct OldParticle
	{
		// Counted row by row: in a save one cell wide a row has 4 pixels, so pixel 5 is x 1, y 1.
		int pixel;
		int type;
		// 127 is rest: the loaded speed is (byte - 127) / 16, so 143 gives 1 and 111 gives -1.
		int vx = 127, vy = 127;
		int life = 0;       // two bytes from version 44, else the byte (life / 4)
		int tmp = 0;
		int tmp2 = 0;
		unsigned dcolour = 0;
		int temp = 0;       // the stored byte or short
		int ctype = 0;
	};

	// Body() asks this before writing a ctype byte, so the table has to agree with the reader: one
	// byte too many or too few would shift the signs behind it. LIFE has the byte at version 51,
	// for example, but not at 50.
	bool HasCtype(int type, int version)
	{
		switch (type)
		{
		case PT_CLNE: return true;
		case PT_SPRK: return version >= 21;
		case PT_LAVA: return version >= 34;
		case PT_PCLN: case PT_PIPE: return version >= 43;
		case PT_BCLN: return version >= 44;
		case PT_LIFE: return version >= 51;
		case PT_PBCN: return version >= 52;
		case PT_WIRE: return version >= 55;
		case PT_STOR: return version >= 59;
		case PT_CONV: return version >= 60;
		default: return false;
		}
	}

	// The fields are not checked against one another, so a test must itself keep switches,
	// version, temperatures, walls and fans in step.
	struct OldSave
	{
		std::string magic = "QSv";
		int switches = 0;
		int version = 60;
		int cellSize = 4;
		int cellsWide = 1, cellsHigh = 1;
		Bytes walls;           // default: no walls
		Bytes fans;            // both fan sections, raw
		// The type section is indexed by pixel, but the later sections are plain lists matched to
		// the occupied pixels in order. Another order here would hand a particle its neighbour's
		// values.
		std::vector<OldParticle> parts; // in pixel order
		bool temperatures = true;
		Bytes signs;           // raw sign section

		// Writes the sections back to back without lengths or markers, so a section is found by
		// adding up the sizes before it. One water particle at version 60 takes 1 wall, 16 type, 2
		// velocity, 2 life, 2 tmp, 4 dcolour and 2 temperature bytes, 29 in total.
		Bytes Body() const
		{
			Bytes b = walls.empty() ? Bytes((size_t)cellsWide * cellsHigh, 0) : walls;
			Append(b, fans);
			Bytes types((size_t)cellsWide * cellsHigh * 16, 0);
			for (const OldParticle& p : parts)
				types[p.pixel] = (unsigned char)p.type;
			Append(b, types);
			for (const OldParticle& p : parts)
				Append(b, Bytes{ (unsigned char)p.vx, (unsigned char)p.vy });
			for (const OldParticle& p : parts)
			{
				if (version >= 44)
					Append(b, Bytes{ (unsigned char)(p.life >> 8), (unsigned char)p.life });
				else
					b.push_back((unsigned char)p.life);
			}
			if (version >= 44)
				for (const OldParticle& p : parts)
					Append(b, Bytes{ (unsigned char)(p.tmp >> 8), (unsigned char)p.tmp });
			if (version >= 53)
				for (const OldParticle& p : parts)
					if (p.type == PT_PBCN || (p.type == PT_TRON && version >= 77))
						b.push_back((unsigned char)p.tmp2);
			// Stored by byte plane, top bytes of the particles first. Two particles with
			// 0x80102030 and 0x01020304 give 80 01 10 02 20 03 30 04.
			if (version >= 49)
				for (int shift = 24; shift >= 0; shift -= 8)
					for (const OldParticle& p : parts)
						b.push_back((unsigned char)(p.dcolour >> shift));
			if (version >= 34 && temperatures)
				for (const OldParticle& p : parts)
				{
					// Two-byte temperatures need both version 42 and the QSv magic; a fuC file
					// keeps single bytes even at version 60.
					if (version >= 42 && magic == "QSv")
						Append(b, Bytes{ (unsigned char)(p.temp >> 8), (unsigned char)p.temp });
					else
						b.push_back((unsigned char)p.temp);
				}
			for (const OldParticle& p : parts)
				if (HasCtype(p.type, version))
					b.push_back((unsigned char)p.ctype);
			Append(b, signs);
			return b;
		}

		// Takes the body as a parameter so that a test can pass a cut or damaged one: the length
		// field and the stream are made from the given bytes and still match. Header bytes 0-2 are
		// the magic, 3 the switches, 4 the version, 5 the cell size, 6 and 7 the width and height,
		// 8-11 the length.
		Bytes File(const Bytes& body) const
		{
			Bytes f = { (unsigned char)magic[0], (unsigned char)magic[1], (unsigned char)magic[2], (unsigned char)switches,
			            (unsigned char)version, (unsigned char)cellSize, (unsigned char)cellsWide, (unsigned char)cellsHigh };
			PutLe32(f, (uint32_t)body.size());
			Append(f, Compress(body));
			return f;
		}

		Bytes File() const { return File(Body()); }
	};

	std::string Missing(int line)
	{
		return "Not enough data at line " + std::to_string(line) + " in \"src\\\\client\\\\GameSave\"";
	}

	// Positions take two bytes, low byte first, so 300 is stored as 2C 01. The text length has one
	// byte, which limits an entry to 255 characters.
	Bytes SignEntry(int x, int y, int ju, const std::string& text)
	{
		Bytes b = { (unsigned char)x, (unsigned char)(x >> 8), (unsigned char)y, (unsigned char)(y >> 8),
		            (unsigned char)ju, (unsigned char)text.size() };
		Append(b, text);
		return b;
	}

	float DefaultTemperature(int type)
	{
		return BuildElementList()[type].Temperature;
	}

	// Returns the position of the old element number in the table, which is the value a converted
	// LIFE particle carries in ctype, or -1 when the number is not there.
	int LifeTypeOf(int oldNumber)
	{
		std::vector<int> ids = BuildGolElementIds();
		for (size_t j = 0; j < ids.size(); j++)
			if (ids[j] == oldNumber)
				return (int)j;
		return -1;
	}
}

// Magic, version and switch byte together decide how a temperature is stored. Switch value 5 sets
// bit 2 besides bit 0; that drops the section and leaves legacy off, so stored is false in that
// row.
TEST(GameSaveLegacyTest, TemperaturesBySwitchVersionAndMagic)
{
	struct Case { const char* name; std::string magic; int version, switches; bool stored; int raw; float temp; bool legacy; };
	const Case cases[] = {
		{ "fuC 40, switch 0: byte x 14", "fuC", 40, 0, true, 20, 280, false },
		{ "fuC 40, switch 1: legacy on", "fuC", 40, 1, true, 20, 280, true },
		{ "fuC 40, switch 5: no temperatures", "fuC", 40, 5, false, 0, DefaultTemperature(PT_WATR), false },
		{ "QSv 41 reads bytes x 14 too", "QSv", 41, 0, true, 10, 140, false },
		{ "version 33: legacy, no temperatures", "QSv", 33, 0, false, 0, DefaultTemperature(PT_WATR), true },
		{ "fuC 60: byte x 39", "fuC", 60, 0, true, 10, 390, false },
		{ "QSv 60: two bytes", "QSv", 60, 0, true, 300, 300, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		OldSave s;
		s.magic = c.magic;
		s.version = c.version;
		s.switches = c.switches;
		s.temperatures = c.stored;
		OldParticle p{ 5, PT_WATR };
		p.temp = c.raw;
		s.parts.push_back(p);
		std::unique_ptr<GameSave> save = Load(s.File());
		ASSERT_TRUE(save);
		ASSERT_EQ(1, save->particleCount);
		EXPECT_EQ(PT_WATR, save->particleSlots[0].type);
		EXPECT_EQ(1, save->particleSlots[0].x);
		EXPECT_EQ(1, save->particleSlots[0].y);
		EXPECT_FLOAT_EQ(c.temp, save->particleSlots[0].temp);
		EXPECT_EQ(c.legacy, save->legacyEnable);
	}
}

TEST(GameSaveLegacyTest, PumpTemperaturesGainAFraction)
{
	OldSave s;
	OldParticle pump{ 0, PT_PUMP }, water{ 1, PT_WATR };
	pump.temp = 300;
	water.temp = 300;
	s.parts = { pump, water };
	std::unique_ptr<GameSave> save = Load(s.File());
	ASSERT_TRUE(save);
	EXPECT_FLOAT_EQ(300.15f, save->particleSlots[0].temp);
	EXPECT_FLOAT_EQ(300.0f, save->particleSlots[1].temp);
}

// Bit 0 is legacy, bit 1 paused, bits 2-3 gravityMode, bits 4-6 airMode and bit 7 gravity. 0x5A is
// 0101 1010: legacy 0, paused 1, gravityMode 2, airMode 5, gravity 0. The two modes count at
// version 46 but not at 45, the gravity bit at 49 but not at 46.
TEST(GameSaveLegacyTest, SwitchByteByVersion)
{
	struct Case { int version, switches; bool legacy, paused, gravity; int gravityMode, airMode; };
	const Case cases[] = {
		{ 49, 0xFF, true, true, true, 3, 7 },
		{ 49, 0x5A, false, true, false, 2, 5 },
		{ 46, 0xFF, true, true, false, 3, 7 },
		{ 45, 0xFF, true, true, false, 0, 0 },
		{ 44, 0x02, false, true, false, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.version * 1000 + c.switches);
		OldSave s;
		s.version = c.version;
		s.switches = c.switches;
		std::unique_ptr<GameSave> save = Load(s.File());
		ASSERT_TRUE(save);
		EXPECT_EQ(c.legacy, save->legacyEnable);
		EXPECT_EQ(c.paused, save->paused);
		EXPECT_EQ(c.gravity, save->gravityEnable);
		EXPECT_EQ(c.gravityMode, save->gravityMode);
		EXPECT_EQ(c.airMode, save->airMode);
		EXPECT_FALSE(save->waterEEnabled);
		EXPECT_FALSE(save->aheat_enable);
		EXPECT_TRUE(save->palette.empty());
	}
}

TEST(GameSaveLegacyTest, FieldsAndStartValues)
{
	OldSave s;
	s.version = 77;
	OldParticle tron{ 0, PT_TRON }, coal{ 1, PT_COAL }, phot{ 2, PT_PHOT }, bizr{ 3, PT_BIZR }, clne{ 4, PT_CLNE };
	tron.vx = 143;
	tron.vy = 111;
	tron.life = 0x1234;
	tron.tmp = 0x0506;
	tron.tmp2 = 9;
	tron.dcolour = 0x80102030;
	tron.temp = 1000;
	clne.ctype = PT_WATR;
	s.parts = { tron, coal, phot, bizr, clne };
	std::unique_ptr<GameSave> save = Load(s.File());
	ASSERT_TRUE(save);
	ASSERT_EQ(5, save->particleCount);
	const Particle& t = save->particleSlots[0];
	EXPECT_FLOAT_EQ(1, t.vx);
	EXPECT_FLOAT_EQ(-1, t.vy);
	EXPECT_EQ(0x1234, t.life);
	EXPECT_EQ(0x0506, t.tmp);
	EXPECT_EQ(9, t.tmp2);
	EXPECT_EQ(0x80102030u, t.dcolour);
	EXPECT_FLOAT_EQ(1000, t.temp);
	EXPECT_EQ(0, save->particleSlots[1].tmp) << "a stored tmp replaces the start value";
	// PHOT and BIZR have no ctype byte in this format, so their start values survive.
	EXPECT_EQ(0x3FFFFFFF, save->particleSlots[2].ctype);
	EXPECT_EQ(0x47FFFF, save->particleSlots[3].ctype);
	EXPECT_EQ(PT_WATR, save->particleSlots[4].ctype);

	// Before version 44 there is no tmp section, so the start value stays; life is a byte x 4.
	OldSave early;
	early.version = 43;
	OldParticle c{ 0, PT_COAL };
	c.life = 3;
	early.parts = { c };
	save = Load(early.File());
	ASSERT_TRUE(save);
	EXPECT_EQ(50, save->particleSlots[0].tmp);
	EXPECT_EQ(12, save->particleSlots[0].life);
}

// Loads one particle per row and compares the fields after conversion. Several version limits have
// a row on each side, such as sponge at 78 and 79, so a limit moved by one breaks a row.
TEST(GameSaveLegacyTest, ConversionsByVersion)
{
	struct Case { const char* name; int version; OldParticle in; int type, life, tmp, tmp2, ctype; unsigned dcolour; unsigned flags; };
	auto P = [](int type) { return OldParticle{ 0, type }; };
	auto With = [](OldParticle p, int life, int tmp, int ctype, int vx) { p.life = life; p.tmp = tmp; p.ctype = ctype; p.vx = vx; return p; };
	const int life80 = LifeTypeOf(80), life143 = LifeTypeOf(143);
	ASSERT_GE(life80, 0);
	ASSERT_GE(life143, 0);
	// Some rows in numbers: dust at version 80 moves tmp 0x12 up one byte into ctype, 0x1200, and
	// ends with tmp 1. The beacon at 51 has no tmp2 section yet, so its tmp2 of 5 comes from tmp.
	// Version 47 stores no dcolour, so the 0xFF000000 of the diamond rows is set by the
	// conversion.
	const Case cases[] = {
		{ "old life element becomes LIFE", 50, P(80), PT_LIFE, 0, 1, 0, life80, 0, 0 },
		{ "three-state life keeps tmp 0", 50, P(143), PT_LIFE, 0, 0, 0, life143, 0, 0 },
		{ "element 141 is no life type", 50, P(141), 141, 0, 0, 0, 0, 0, 0 },
		{ "life from version 51 keeps its number", 51, With(P(PT_LIFE), 0, 0, 3, 127), PT_LIFE, 0, 1, 0, 3, 0, 0 },
		{ "cloner of an old life element", 51, With(P(PT_CLNE), 0, 0, 80, 127), PT_CLNE, 0, life80, 0, PT_LIFE, 0, 0 },
		{ "cloner from version 52 stays", 52, With(P(PT_CLNE), 0, 0, 80, 127), PT_CLNE, 0, 0, 0, 80, 0, 0 },
		{ "moving sponge before 79", 78, With(P(PT_SPNG), 0, 0, 0, 130), PT_SPNG, 0, 0, 0, 0, 0, FLAG_MOVABLE },
		{ "moving sponge from 79", 79, With(P(PT_SPNG), 0, 0, 0, 130), PT_SPNG, 0, 0, 0, 0, 0, 0 },
		{ "stored 147 before 48 is diamond", 47, P(147), PT_DMND, 0, 0, 0, 0, 0xFF000000, 0 },
		{ "stored 127 without life is diamond", 47, P(127), PT_DMND, 0, 0, 0, 0, 0xFF000000, 0 },
		{ "stored 127 with life stays", 47, With(P(127), 2, 0, 0, 127), 127, 2, 0, 0, 0, 0, 0 },
		{ "crystal life 12 before 67", 66, With(P(PT_LCRY), 12, 0, 0, 127), PT_LCRY, 10, 3, 10, 0, 0, 0 },
		{ "crystal life 0 before 67", 66, With(P(PT_LCRY), 0, 5, 0, 127), PT_LCRY, 0, 0, 0, 0, 0, 0 },
		{ "crystal life 5 before 67", 66, With(P(PT_LCRY), 5, 0, 0, 127), PT_LCRY, 5, 1, 0, 0, 0, 0 },
		{ "crystal from 67 copies life", 67, With(P(PT_LCRY), 7, 0, 0, 127), PT_LCRY, 7, 0, 7, 0, 0, 0 },
		{ "beacon at 51 moves tmp to tmp2", 51, With(P(PT_PBCN), 0, 5, 0, 127), PT_PBCN, 0, 0, 5, 0, 0, 0 },
		{ "dust with life becomes ember", 80, With(P(PT_DUST), 4, 0x12, 0, 127), PT_EMBR, 4, 1, 0, 0x1200, 0, 0 },
		{ "firework becomes ember", 80, With(P(PT_FIRW), 0, 300, 0, 127), PT_EMBR, 0, 1, 0, 0xFF0000, 0, 0 },
		{ "bomb becomes ember", 80, With(P(PT_BOMB), 0, 1, 0, 127), PT_EMBR, 0, 0, 0, 0, 0, 0 },
		{ "dust from 81 stays", 81, With(P(PT_DUST), 4, 0x12, 0, 127), PT_DUST, 4, 0x12, 0, 0, 0, 0 },
		{ "soap starts without ctype", 60, P(PT_SOAP), PT_SOAP, 0, 0, 0, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		OldSave s;
		s.version = c.version;
		s.parts = { c.in };
		std::unique_ptr<GameSave> save = Load(s.File());
		ASSERT_TRUE(save);
		const Particle& p = save->particleSlots[0];
		EXPECT_EQ(c.type, p.type);
		EXPECT_EQ(c.life, p.life);
		EXPECT_EQ(c.tmp, p.tmp);
		EXPECT_EQ(c.tmp2, p.tmp2);
		EXPECT_EQ(c.ctype, p.ctype);
		EXPECT_EQ(c.dcolour, p.dcolour);
		EXPECT_EQ(c.flags, p.flags);
	}
}

// One row of 16 cells, one per stored code, so a cell's x is also its index in both tables. Codes
// 1 to 8 come out mirrored as 9 - code.
TEST(GameSaveLegacyTest, WallCodesAndFans)
{
	const Bytes stored = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 122, 127, 255, 130, 145, 200 };
	const Bytes expected = { 8, 7, 6, 5, 4, 3, 2, 1, 9, 13, 1, 5, 5, 0, 15, 0 };
	OldSave s;
	s.cellsWide = (int)stored.size();
	s.walls = stored;
	// Fans are the cells stored as 4 and 127: all horizontal bytes, then all vertical ones.
	s.fans = { 191, 63, 63, 191 };
	std::unique_ptr<GameSave> save = Load(s.File());
	ASSERT_TRUE(save);
	for (size_t x = 0; x < stored.size(); x++)
	{
		SCOPED_TRACE("stored " + std::to_string(stored[x]));
		EXPECT_EQ(expected[x], save->wallGrid[0][x]);
	}
	// The speed is (byte - 127) / 64: 191 gives 1 and 63 gives -1.
	EXPECT_FLOAT_EQ(1.0f, save->fanVelocityX[0][3]);
	EXPECT_FLOAT_EQ(-1.0f, save->fanVelocityX[0][11]);
	EXPECT_FLOAT_EQ(-1.0f, save->fanVelocityY[0][3]);
	EXPECT_FLOAT_EQ(1.0f, save->fanVelocityY[0][11]);
	// Fan bytes go by the stored code, not the converted one. If 255 counted as well, the reader
	// would want six bytes and take two from the type section.
	EXPECT_FLOAT_EQ(0.0f, save->fanVelocityX[0][12]) << "255 becomes a fan without fan bytes";
}

// A stored text loses its 255th character and ends at an embedded zero, yet the reader must step
// over the full stored length or the next entry would start in the wrong place. Positions are not
// held to the size: x 300 stays in a save 4 pixels wide.
TEST(GameSaveLegacyTest, Signs)
{
	OldSave s;
	Bytes signs = { 4 };
	Append(signs, SignEntry(300, 2, 1, "first"));
	Append(signs, SignEntry(1, 2, 0, std::string(255, 'z')));
	Append(signs, SignEntry(1, 2, 0, std::string("ab\0cd", 5)));
	Append(signs, SignEntry(3, 4, 2, "\x0F" "raw"));
	s.signs = signs;
	std::unique_ptr<GameSave> save = Load(s.File());
	ASSERT_TRUE(save);
	ASSERT_EQ(4u, save->signs.size());
	EXPECT_EQ("first", save->signs[0].text);
	EXPECT_EQ(300, save->signs[0].x);
	EXPECT_EQ(2, save->signs[0].y);
	EXPECT_EQ(1, save->signs[0].ju);
	EXPECT_EQ(254u, save->signs[1].text.size());
	EXPECT_EQ("ab", save->signs[2].text);
	EXPECT_EQ("\x0F" "raw", save->signs[3].text) << "taken as stored";

	Bytes many = { 20 };
	for (int i = 0; i < 20; i++)
		Append(many, SignEntry(i, 0, 0, "s" + std::to_string(i)));
	s.signs = many;
	save = Load(s.File());
	ASSERT_TRUE(save);
	ASSERT_EQ(16u, save->signs.size());
	EXPECT_EQ("s15", save->signs[15].text);

	s.signs.clear();
	save = Load(s.File());
	ASSERT_TRUE(save);
	EXPECT_TRUE(save->signs.empty()) << "a body that ends after the ctypes has no signs";
}

// Cuts one body at different lengths and expects the message to point at the section that ran out.
// The 43 bytes are 1 wall, 2 fan, 16 type, 2 velocity, 2 life, 2 tmp, 1 tmp2, 4 dcolour, 2
// temperature, 1 ctype and 10 sign bytes.
TEST(GameSaveLegacyTest, EveryShortSectionIsNamed)
{
	// One cell holding a fan and one beacon at version 77: every section is present.
	OldSave s;
	s.version = 77;
	s.walls = { 4 };
	s.fans = { 130, 120 };
	OldParticle beacon{ 0, PT_PBCN };
	s.parts = { beacon };
	Bytes signs = { 1 };
	Append(signs, SignEntry(1, 1, 0, "abc"));
	s.signs = signs;
	const Bytes body = s.Body();
	ASSERT_EQ(43u, body.size());
	struct Cut { size_t from, to; int line; };
	// Both ends of a range are included: lengths 21 and 22 hold the velocities but not both life
	// bytes. Length 33 is left out because a body may end there.
	const Cut cuts[] = {
		{ 1, 1, 1234 }, { 2, 2, 1242 }, { 3, 18, 1254 }, { 19, 20, 1289 }, { 21, 22, 1306 }, { 23, 24, 1332 },
		{ 25, 25, 1362 }, { 26, 26, 1378 }, { 27, 27, 1396 }, { 28, 28, 1414 }, { 29, 29, 1432 },
		{ 30, 31, 1452 }, { 32, 32, 1494 }, { 34, 39, 1599 }, { 40, 42, 1610 },
	};
	for (const Cut& c : cuts)
		for (size_t length = c.from; length <= c.to; length++)
		{
			SCOPED_TRACE(length);
			Outcome o = TryLoad(s.File(Bytes(body.begin(), body.begin() + length)));
			EXPECT_EQ(1, o.code);
			EXPECT_EQ(Missing(c.line), o.message);
		}
	EXPECT_EQ(0, TryLoad(s.File(Bytes(body.begin(), body.begin() + 33))).code) << "ends right after the ctypes";
	EXPECT_EQ(0, TryLoad(s.File(body)).code);

	// Life is a single byte at version 43 and fails with a line of its own. The 19 bytes kept are
	// 1 wall, 16 type and 2 velocity bytes.
	OldSave old;
	old.version = 43;
	old.parts = { OldParticle{ 0, PT_WATR } };
	Bytes oldBody = old.Body();
	Outcome o = TryLoad(old.File(Bytes(oldBody.begin(), oldBody.begin() + 19)));
	EXPECT_EQ(Missing(1317), o.message);
}

// The default body has 17 bytes, 1 wall and 16 types, so the long stream case reads "17 bytes
// decompressed, header says 20". In libbz2, -8 means the output buffer is full and -5 that the
// stream lacks its signature.
TEST(GameSaveLegacyTest, HeaderAndBodyFailures)
{
	OldSave s;
	Bytes body = s.Body();
	auto withHeader = [&](int index, int value) {
		Bytes f = s.File();
		f[index] = (unsigned char)value;
		return f;
	};
	auto withLength = [&](uint32_t length) {
		Bytes f = s.File();
		for (int i = 0; i < 4; i++)
			f[8 + i] = (unsigned char)(length >> (8 * i));
		return f;
	};
	Bytes corruptStream = s.File();
	for (size_t i = 12; i < corruptStream.size(); i++)
		corruptStream[i] = 0x41;
	// Two cells need two wall bytes but the body has one. Its header length still matches, so
	// decompression succeeds and the wall check is what fails.
	OldSave wide;
	wide.cellsWide = 2;
	Bytes wideFile = wide.File(Bytes(1, 0));

	struct Case { const char* name; Bytes file; int code; std::string message; };
	const Case cases[] = {
		{ "newer version", withHeader(4, 89), 2, "Save from newer version" },
		{ "154 cells wide", withHeader(6, 154), 3, "Save too large" },
		{ "97 cells high", withHeader(7, 97), 3, "Save too large" },
		{ "cell size 3", withHeader(5, 3), 3, "Save too large" },
		{ "cell size 5", withHeader(5, 5), 3, "Save too large" },
		{ "length 0xFFFFFFFF", withLength(0xFFFFFFFF), 1, "Save data corrupt: body length 4294967295 is more than any world needs" },
		{ "length above the stream", withLength((uint32_t)body.size() + 3), 1,
		  "Save data corrupt: " + std::to_string(body.size()) + " bytes decompressed, header says " + std::to_string(body.size() + 3) },
		{ "length below the stream", withLength((uint32_t)body.size() - 1), 1, "Cannot decompress: -8" },
		{ "not bzip2", corruptStream, 1, "Cannot decompress: -5" },
		{ "body shorter than the walls", wideFile, 1, "Save data corrupt (missing data)" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Outcome o = TryLoad(c.file);
		EXPECT_EQ(c.code, o.code);
		EXPECT_EQ(c.message, o.message);
	}

	const Bytes file = s.File();
	for (size_t cut = 0; cut < file.size(); cut++)
	{
		SCOPED_TRACE(cut);
		EXPECT_EQ(1, TryLoad(Bytes(file.begin(), file.begin() + cut)).code);
	}
}

// Any single-byte change of a body loads or fails with a ParseException (the sanitizer build
// watches the buffers meanwhile).
TEST(GameSaveLegacyTest, EveryBodyByteChangeIsSafe)
{
	OldSave s;
	s.version = 77;
	s.walls = { 4 };
	s.fans = { 130, 120 };
	OldParticle beacon{ 0, PT_PBCN }, water{ 7, PT_WATR };
	s.parts = { beacon, water };
	Bytes signs = { 2 };
	Append(signs, SignEntry(1, 1, 0, "abc"));
	Append(signs, SignEntry(2, 2, 0, "de"));
	s.signs = signs;
	const Bytes body = s.Body();
	const unsigned char values[] = { 0x00, 0x01, 0x04, 0x7F, 0x80, 0xFF };
	// The body has 63 bytes, which makes 378 loads. A change can also shift sections: when wall
	// code 4 becomes 0, the cell has no fan and its two fan bytes are read as types.
	for (size_t i = 0; i < body.size(); i++)
		for (unsigned char v : values)
		{
			Bytes damaged = body;
			damaged[i] = v;
			// Compressing after the change keeps the length and the bzip2 checksums right, so the
			// damage reaches the parser instead of stopping at the decompressor.
			Outcome o = TryLoad(s.File(damaged));
			EXPECT_TRUE(o.code == 0 || o.code == 1) << "byte " << i << ": " << o.message;
		}
}
