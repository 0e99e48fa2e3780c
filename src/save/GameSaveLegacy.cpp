// The older binary save format ("QSv", "fuC"), read only: a 12-byte header, then a bzip2 body of
// fixed sections (walls, fans, a type per pixel, then one section per particle field), converted
// version by version into what the current format would have held.
#include <bzlib.h>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include "save/GameSave.h"
#include "save/SaveConversions.h"
#include "simulation/Catalogues.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	constexpr int NewestVersion = 88;
	constexpr int SignTextLimit = 254;

	// The longest body a full world can have: walls and two fan sections per cell, a type byte
	// per pixel, at most 14 further bytes per particle, and 255 signs of 255 characters.
	constexpr uint32_t MaxBodyLength = XCELLS * YCELLS * 3 + NPART * 15 + 1 + 255 * (6 + 255);

	// Numbers of the checks, as the messages have always named them.
	enum MissingData
	{
		MissingFanX = 1234,
		MissingFanY = 1242,
		MissingType = 1254,
		MissingVelocity = 1289,
		MissingLife = 1306,
		MissingShortLife = 1317,
		MissingTmp = 1332,
		MissingTmp2 = 1362,
		MissingAlpha = 1378,
		MissingRed = 1396,
		MissingGreen = 1414,
		MissingBlue = 1432,
		MissingTemperature = 1452,
		MissingCtype = 1494,
		MissingSignHead = 1599,
		MissingSignText = 1610,
	};

	// Walks the body; every read is checked against what is left.
	class BodyReader
	{
	public:
		BodyReader(const unsigned char* data_, size_t length_) : data(data_), length(length_), position(0) {}

		const unsigned char* Take(size_t n, int check)
		{
			if (n > length - position)
				throw ParseException(ParseException::Corrupt, "Not enough data at line " + std::to_string(check) +
				                     " in \"src\\\\client\\\\GameSave\"");
			const unsigned char* at = data + position;
			position += n;
			return at;
		}

		int Byte(int check) { return *Take(1, check); }
		int Short(int check) { const unsigned char* b = Take(2, check); return b[0] << 8 | b[1]; }
		bool AtEnd() const { return position >= length; }

	private:
		const unsigned char* data;
		size_t length;
		size_t position;
	};

	// The catalogues the conversions need, built once.
	struct OldNumbers
	{
		std::vector<int> golElementIds;   // old element number of each life type
		std::vector<int> golStates;       // states of each life type
		std::vector<float> temperatures;  // default temperature of each element number

		OldNumbers()
		{
			golElementIds = BuildGolElementIds();
			std::vector<std::array<int, GOL_RULE_COLUMNS>> rules = BuildGolRules();
			for (size_t j = 0; j < golElementIds.size(); j++)
				golStates.push_back(j + 1 < rules.size() ? rules[j + 1][GOL_RULE_COLUMNS - 1] : 0);
			for (const Element& element : BuildElementList())
				temperatures.push_back(element.Temperature);
		}

		// The life type whose old element number is n, or -1.
		int LifeTypeOf(int n) const
		{
			for (size_t j = 0; j < golElementIds.size(); j++)
				if (golElementIds[j] == n)
					return (int)j;
			return -1;
		}

		float DefaultTemperature(int type) const
		{
			// Numbers without a built-in record start at room temperature.
			if (type >= 0 && type < (int)temperatures.size())
				return temperatures[type];
			return R_TEMP + 273.15f;
		}
	};

	const OldNumbers& Catalogue()
	{
		static const OldNumbers numbers;
		return numbers;
	}

	// The version from which a stored type carries a ctype byte; -1 for none.
	int CtypeSince(int storedType)
	{
		switch (storedType)
		{
		case PT_CLNE: return 0;
		case PT_SPRK: return 21;
		case PT_LAVA: return 34;
		case PT_PCLN:
		case PT_PIPE: return 43;
		case PT_BCLN: return 44;
		case PT_LIFE: return 51;
		case PT_PBCN: return 52;
		case PT_WIRE: return 55;
		case PT_STOR: return 59;
		case PT_CONV: return 60;
		default: return -1;
		}
	}

	// Walls: first the oldest numbering (1-8 reversed), then the codes the current format
	// also converts.
	int ConvertLegacyWall(int stored)
	{
		int wall = stored >= 1 && stored <= 8 ? 9 - stored : stored;
		return ConvertOldWallCode(wall);
	}

	bool IsOldFan(int stored)
	{
		return stored == 4 || stored == 127;
	}
}

void GameSave::ReadLegacy(const unsigned char* data, int dataLength)
{
	const bool fuC = data[0] == 'f';
	const int switches = data[3], version = data[4], cellSize = data[5], blockW = data[6], blockH = data[7];
	const uint32_t bodyLength = (uint32_t)data[8] | (uint32_t)data[9] << 8 | (uint32_t)data[10] << 16 | (uint32_t)data[11] << 24;

	// Header and switches.
	if (version > NewestVersion)
		throw ParseException(ParseException::WrongVersion, "Save from newer version");
	bool hasTemperatures = true;
	if (version < 34)
		legacyEnable = true;
	else if (version < 44)
	{
		if (switches == 1)
			legacyEnable = true;
		else if (switches == 0)
			legacyEnable = false;
		else
			hasTemperatures = false;
	}
	else
	{
		legacyEnable = switches & 0x01;
		paused = (switches & 0x02) != 0;
		if (version >= 46)
		{
			gravityMode = (switches >> 2) & 0x03;
			airMode = (switches >> 4) & 0x07;
		}
		if (version >= 49)
			gravityEnable = (switches & 0x80) != 0;
	}
	if (cellSize != CELL || blockW > XCELLS || blockH > YCELLS)
		throw ParseException(ParseException::InvalidDimensions, "Save too large");
	// Checked before allocating: a length near 2^32 must not become a small or huge buffer.
	if (bodyLength > MaxBodyLength)
		throw ParseException(ParseException::Corrupt, "Save data corrupt: body length " + std::to_string(bodyLength) +
		                     " is more than any world needs");

	// Body.
	std::unique_ptr<unsigned char[]> body(new (std::nothrow) unsigned char[bodyLength ? bodyLength : 1]);
	if (!body)
		throw ParseException(ParseException::Corrupt, "Cannot allocate memory");
	try
	{
		SetSize(blockW, blockH);
	}
	catch (const std::bad_alloc&)
	{
		throw ParseException(ParseException::Corrupt, "Cannot allocate memory");
	}
	unsigned int decompressedLength = bodyLength;
	int status = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(body.get()), &decompressedLength,
	                                        const_cast<char*>(reinterpret_cast<const char*>(data + 12)),
	                                        (unsigned int)(dataLength - 12), 0, 0);
	if (status != BZ_OK)
		throw ParseException(ParseException::Corrupt, "Cannot decompress: " + std::to_string(status));
	if (decompressedLength != bodyLength)
		throw ParseException(ParseException::Corrupt, "Save data corrupt: " + std::to_string(decompressedLength) +
		                     " bytes decompressed, header says " + std::to_string(bodyLength));
	const size_t cells = (size_t)cellsWide * cellsHigh;
	if (bodyLength < cells)
		throw ParseException(ParseException::Corrupt, "Save data corrupt (missing data)");

	const OldNumbers& old = Catalogue();
	BodyReader in(body.get(), bodyLength);
	const int width = cellsWide * CELL, height = cellsHigh * CELL;

	// Walls.
	const unsigned char* storedWalls = in.Take(cells, 0);
	for (int y = 0; y < cellsHigh; y++)
		for (int x = 0; x < cellsWide; x++)
			if (int stored = storedWalls[y * cellsWide + x])
				wallGrid[y][x] = (unsigned char)ConvertLegacyWall(stored);

	// Fans, chosen by the stored byte: all horizontal velocities, then all vertical ones.
	for (int y = 0; y < cellsHigh; y++)
		for (int x = 0; x < cellsWide; x++)
			if (IsOldFan(storedWalls[y * cellsWide + x]))
				fanVelocityX[y][x] = (in.Byte(MissingFanX) - 127.0f) / 64.0f;
	for (int y = 0; y < cellsHigh; y++)
		for (int x = 0; x < cellsWide; x++)
			if (IsOldFan(storedWalls[y * cellsWide + x]))
				fanVelocityY[y][x] = (in.Byte(MissingFanY) - 127.0f) / 64.0f;

	// A type per pixel; slots are handed out in pixel order, so slot k is the k-th particle
	// of every later section.
	const unsigned char* types = in.Take((size_t)width * height, MissingType);
	std::vector<unsigned char> storedType;
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			int type = types[y * width + x];
			if (!type)
				continue;
			Particle& part = particleSlots[particleCount++];
			part = Particle();
			part.type = type;
			part.x = (float)x;
			part.y = (float)y;
			switch (type)
			{
			case PT_COAL:
			case PT_FUSE: part.tmp = 50; break;
			case PT_PHOT: part.ctype = 0x3FFFFFFF; break;
			case PT_SOAP: part.ctype = 0; break;
			case PT_BIZR:
			case PT_BIZRG:
			case PT_BIZRS: part.ctype = 0x47FFFF; break;
			}
			storedType.push_back((unsigned char)type);
		}
	const int count = particleCount;

	// One section per field.
	for (int i = 0; i < count; i++)
	{
		const unsigned char* v = in.Take(2, MissingVelocity);
		particleSlots[i].vx = (v[0] - 127.0f) / 16.0f;
		particleSlots[i].vy = (v[1] - 127.0f) / 16.0f;
	}
	for (int i = 0; i < count; i++)
		particleSlots[i].life = version >= 44 ? in.Short(MissingLife) : in.Byte(MissingShortLife) * 4;
	if (version >= 44)
		for (int i = 0; i < count; i++)
		{
			Particle& part = particleSlots[i];
			part.tmp = in.Short(MissingTmp);
			if (version < 53 && !part.tmp)
			{
				int lifeType = old.LifeTypeOf(part.type);
				if (lifeType >= 0 && old.golStates[lifeType] == 2)
					part.tmp = 1;
			}
			if ((version == 51 || version == 52) && part.type == PT_PBCN)
			{
				part.tmp2 = part.tmp;
				part.tmp = 0;
			}
		}
	if (version >= 53)
		for (int i = 0; i < count; i++)
			if (storedType[i] == PT_PBCN || (storedType[i] == PT_TRON && version >= 77))
				particleSlots[i].tmp2 = in.Byte(MissingTmp2);
	if (version >= 49)
	{
		const int checks[4] = { MissingAlpha, MissingRed, MissingGreen, MissingBlue };
		for (int pass = 0; pass < 4; pass++)
			for (int i = 0; i < count; i++)
				particleSlots[i].dcolour |= (unsigned)in.Byte(checks[pass]) << (24 - 8 * pass);
	}

	// Temperatures, or each element's default.
	for (int i = 0; i < count; i++)
	{
		Particle& part = particleSlots[i];
		if (version < 34 || !hasTemperatures)
			part.temp = old.DefaultTemperature(part.type);
		else if (version < 42)
			part.temp = in.Byte(MissingTemperature) * 14.0f;
		else if (fuC)
			part.temp = in.Byte(MissingTemperature) * 39.0f;
		else
		{
			part.temp = (float)in.Short(MissingTemperature);
			if (part.type == PT_PUMP)
				part.temp += 0.15f;
		}
	}

	// Ctype bytes, then the conversions of each particle.
	for (int i = 0; i < count; i++)
	{
		Particle& part = particleSlots[i];
		int stored = storedType[i];
		int since = CtypeSince(stored);
		if (since >= 0 && version >= since)
			part.ctype = in.Byte(MissingCtype);

		if (version < 79 && part.type == PT_SPNG && (part.vx != 0 || part.vy != 0))
			part.flags |= FLAG_MOVABLE;
		if (version < 48 && (stored == 147 || (stored == 127 && part.life == 0)))
		{
			part.type = PT_DMND;
			part.dcolour = 0xFF000000;
		}
		if (version < 51 && ((stored >= 78 && stored <= 89) || (stored >= 134 && stored <= 146 && stored != 141)))
		{
			int lifeType = old.LifeTypeOf(stored);
			part.type = PT_LIFE;
			part.ctype = lifeType >= 0 ? lifeType : 0;
			stored = PT_LIFE;
		}
		if (version < 52 && (part.type == PT_CLNE || part.type == PT_PCLN || part.type == PT_BCLN))
		{
			int lifeType = old.LifeTypeOf(part.ctype);
			if (lifeType >= 0)
			{
				part.ctype = PT_LIFE;
				part.tmp = lifeType;
			}
		}
		if (stored == PT_LCRY)
		{
			if (version < 67)
			{
				if (part.life >= 10)
				{
					part.life = 10;
					part.tmp2 = 10;
					part.tmp = 3;
				}
				else if (part.life <= 0)
				{
					part.life = 0;
					part.tmp2 = 0;
					part.tmp = 0;
				}
				else
					part.tmp = 1;
			}
			else
				part.tmp2 = part.life;
		}
		if (version < 81)
			ConvertOldEmbers(part);
	}

	// Signs, when anything is left.
	std::vector<Sign> foundSigns;
	if (!in.AtEnd())
	{
		int signCount = in.Byte(0);
		for (int i = 0; i < signCount; i++)
		{
			const unsigned char* head = in.Take(6, MissingSignHead);
			int x = head[0] | head[1] << 8, y = head[2] | head[3] << 8, ju = head[4], length = head[5];
			const unsigned char* text = in.Take((size_t)length, MissingSignText);
			std::string content;
			for (int k = 0; k < length && k < SignTextLimit && text[k]; k++)
				content.push_back((char)text[k]);
			foundSigns.push_back(Sign(content, x, y, ju));
		}
	}
	for (const Sign& sign : foundSigns)
	{
		if ((int)signs.size() >= MAX_SIGNS)
			break;
		signs.push_back(sign);
	}
}
