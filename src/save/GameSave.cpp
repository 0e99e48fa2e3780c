/*
 * Moves a save between its encoded bytes and its expanded form. Expand hands the kept bytes to
 * Read, which picks one of two readers by the first three bytes, and Collapse frees the arrays
 * again. Content built in memory starts with SetSize, grows through AddParticle and leaves through
 * Serialise. Expand and Collapse act only on a save that keeps its source bytes. Transform changes
 * the expanded content and never those bytes, so collapsing such a save afterwards drops the
 * change.
 */
#include "save/GameSave.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include "simulation/SimulationConfig.h"

GameSave::GameSave(int cellsWide_, int cellsHigh_) :
	cellsWide(0), cellsHigh(0), particleCount(0),
	waterEEnabled(false), legacyEnable(false), gravityEnable(false), aheat_enable(false), paused(false),
	gravityMode(0), airMode(0), isExpanded(true), keepsSourceBytes(false)
{
	SetSize(cellsWide_, cellsHigh_);
}

GameSave::GameSave(const std::vector<char>& data) :
	cellsWide(0), cellsHigh(0), particleCount(0),
	waterEEnabled(false), legacyEnable(false), gravityEnable(false), aheat_enable(false), paused(false),
	gravityMode(0), airMode(0), isExpanded(false), keepsSourceBytes(true), sourceBytes(data)
{
	try
	{
		// Parsing at once proves the bytes readable. Collapse then frees only the particles and
		// grids; sizes, switches and signs stay available without another Expand.
		Expand();
		Collapse();
	}
	catch (const ParseException& e)
	{
		std::cout << e.what() << std::endl;
		DeallocateGrids();
		throw;
	}
}

GameSave::GameSave(const GameSave& other) :
	cellsWide(0), cellsHigh(0), particleCount(0),
	waterEEnabled(other.waterEEnabled), legacyEnable(other.legacyEnable), gravityEnable(other.gravityEnable),
	aheat_enable(other.aheat_enable), paused(other.paused),
	gravityMode(other.gravityMode), airMode(other.airMode),
	signs(other.signs), palette(other.palette),
	isExpanded(other.isExpanded), keepsSourceBytes(other.keepsSourceBytes), sourceBytes(other.sourceBytes)
{
	if (other.isExpanded && other.particleSlots)
	{
		SetSize(other.cellsWide, other.cellsHigh);
		// All NPART slots are copied, not just the used ones. SetSize has reset particleCount to 0
		// by now, so the count is copied at the very end.
		std::copy(other.particleSlots.get(), other.particleSlots.get() + NPART, particleSlots.get());
		for (int y = 0; y < cellsHigh; y++)
		{
			std::copy(other.wallGrid[y], other.wallGrid[y] + cellsWide, wallGrid[y]);
			std::copy(other.fanVelocityX[y], other.fanVelocityX[y] + cellsWide, fanVelocityX[y]);
			std::copy(other.fanVelocityY[y], other.fanVelocityY[y] + cellsWide, fanVelocityY[y]);
		}
	}
	else
	{
		cellsWide = other.cellsWide;
		cellsHigh = other.cellsHigh;
	}
	particleCount = other.particleCount;
}

GameSave::~GameSave() = default;

void GameSave::Expand()
{
	if (!keepsSourceBytes || isExpanded)
		return;
	// Read expects switches and signs in their starting state, and a second Expand must not
	// inherit what the first one left.
	waterEEnabled = legacyEnable = gravityEnable = aheat_enable = paused = false;
	gravityMode = airMode = 0;
	signs.clear();
	// Set before reading, so a failed parse also counts as expanded and a repeated Expand returns
	// at once.
	isExpanded = true;
	try
	{
		Read(sourceBytes.data(), (int)std::min(sourceBytes.size(), (size_t)0x7FFFFFFF));
	}
	catch (const ParseException&)
	{
		// An expanded save always has its arrays, so that users that ignore the failure still
		// find the grids its size promises.
		if (!particleSlots)
			SetSize(std::min(std::max(cellsWide, 0), XCELLS), std::min(std::max(cellsHigh, 0), YCELLS));
		throw;
	}
}

void GameSave::Collapse()
{
	if (!isExpanded || !keepsSourceBytes)
		return;
	isExpanded = false;
	DeallocateGrids();
}

void GameSave::Read(const char* data, int dataLength)
{
	// The length check comes first because the format test reads the leading three bytes.
	if (!data || dataLength < 16)
		throw ParseException(ParseException::Corrupt, "No data");
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
	bool legacy = (bytes[0] == 'f' && bytes[1] == 'u' && bytes[2] == 'C') || (bytes[0] == 'Q' && bytes[1] == 'S' && bytes[2] == 'v');
	bool current = bytes[0] == 'Z' && bytes[1] == 'R' && bytes[2] == 'X';
	if (legacy || current)
	{
		// Memory for the grids and the readers' tables is the reader's failure to report.
		try
		{
			if (legacy)
				ReadLegacy(bytes, dataLength);
			else
				ReadBson(bytes, dataLength);
		}
		catch (const std::bad_alloc&)
		{
			if (legacy)
				throw ParseException(ParseException::Corrupt, "Cannot allocate memory");
			throw ParseException(ParseException::OutOfMemory, "Unable to allocate memory");
		}
	}
	else
	{
		std::cerr << "Got Magic number '" << data[0] << data[1] << data[2] << "'" << std::endl;
		throw ParseException(ParseException::Corrupt, "Invalid save format");
	}
}

std::vector<char> GameSave::Serialise()
{
	int length = 0;
	// The smart pointer frees the encoder's buffer on every way out, also if copying it into the
	// vector throws.
	std::unique_ptr<char[]> data(SerialiseBson(length));
	if (!data)
		return std::vector<char>();
	return std::vector<char>(data.get(), data.get() + length);
}

char* GameSave::Serialise(int& dataLength)
{
	return SerialiseBson(dataLength);
}

void GameSave::SetSize(int cellsWide_, int cellsHigh_)
{
	cellsWide = cellsWide_;
	cellsHigh = cellsHigh_;
	particleCount = 0;
	particleSlots.reset(new Particle[NPART]);
	wallGrid.Allocate(cellsWide, cellsHigh);
	fanVelocityX.Allocate(cellsWide, cellsHigh);
	fanVelocityY.Allocate(cellsWide, cellsHigh);
}

void GameSave::AddParticle(const Particle& particle)
{
	// A particle that cannot be stored is dropped silently; callers notice only by watching
	// particleCount.
	if (!particleSlots || particleCount >= NPART || !particle.type)
		return;
	particleSlots[particleCount++] = particle;
}

void GameSave::DeallocateGrids()
{
	particleSlots.reset();
	wallGrid.Free();
	fanVelocityX.Free();
	fanVelocityY.Free();
}

namespace
{
	// floor(v + 0.5) when that lies in 0..limit-1; false otherwise (NaN and huge values too),
	// so that no float outside int's range is ever converted.
	bool RoundInside(float v, int limit, int& out)
	{
		// With limit 10, 9.4 gives 9, 9.5 rounds to 10 and is refused, and -0.5 still gives 0. The
		// test is negated so that NaN, which fails every comparison, is refused too.
		float r = std::floor(v + 0.5f);
		if (!(r >= 0.0f && r < (float)limit))
			return false;
		out = (int)r;
		return true;
	}

	// The same for truncation toward zero.
	bool TruncateInside(float v, int limit, int& out)
	{
		// Values between -1 and 0 truncate to 0 and are accepted.
		if (!(v > -1.0f && v < (float)limit))
			return false;
		out = (int)v;
		return true;
	}

	// floor(v + 0.5) as an int, held to a range wide enough for any box the world can hold.
	int RoundClamped(float v)
	{
		// The first test is negated so that NaN lands on the lower bound instead of reaching the
		// cast.
		float r = std::floor(v + 0.5f);
		if (!(r > -100000.0f))
			return -100000;
		if (r > 100000.0f)
			return 100000;
		return (int)r;
	}
}

void GameSave::Transform(Matrix2 transform, Vector2 translate)
{
	if (Collapsed())
		Expand();
	if (!particleSlots)
		return;

	// Box of the transformed corner pixels.
	int width = cellsWide * CELL, height = cellsHigh * CELL;
	// Corner pixels, not outer edges, hence the - 1 here and the + 1 in the new size. Turning 8 x
	// 4 pixels by (x, y) -> (-y, x) spans x from -3 to 0 and y from 0 to 7, giving 4 x 8.
	const Vector2 corners[4] = {
		Vector2(0, 0), Vector2((float)(width - 1), 0), Vector2(0, (float)(height - 1)),
		Vector2((float)(width - 1), (float)(height - 1)),
	};
	Vector2 first = MatrixMultiplyVector(transform, corners[0]);
	float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
	for (int i = 1; i < 4; i++)
	{
		Vector2 p = MatrixMultiplyVector(transform, corners[i]);
		minX = std::min(minX, p.x);
		maxX = std::max(maxX, p.x);
		minY = std::min(minY, p.y);
		maxY = std::max(maxY, p.y);
	}
	int cornerX = RoundClamped(minX), cornerY = RoundClamped(minY);
	// Brings the box's corner to 0, 0. The caller's shift is not part of the box, so it moves
	// content inside it and can push some out.
	translate = VectorSubtract(translate, Vector2((float)cornerX, (float)cornerY));
	int newWidth = std::min(RoundClamped(maxX) - cornerX + 1, XRES);
	int newHeight = std::min(RoundClamped(maxY) - cornerY + 1, YRES);
	int newCellsWide = std::max(newWidth, 0) / CELL, newCellsHigh = std::max(newHeight, 0) / CELL;

	SaveGrid<unsigned char> newWalls;
	SaveGrid<float> newFanX, newFanY;
	// Allocated before any sign or particle is changed, so a failed allocation leaves the content
	// unmoved.
	newWalls.Allocate(newCellsWide, newCellsHigh);
	newFanX.Allocate(newCellsWide, newCellsHigh);
	newFanY.Allocate(newCellsWide, newCellsHigh);

	for (Sign& sign : signs)
	{
		Vector2 p = VectorAdd(MatrixMultiplyVector(transform, Vector2((float)sign.x, (float)sign.y)), translate);
		int nx, ny;
		if (RoundInside(p.x, newWidth, nx) && RoundInside(p.y, newHeight, ny))
		{
			sign.x = nx;
			sign.y = ny;
		}
		else
			sign.text.clear(); // the writer skips it
	}

	for (int i = 0, count = std::min(particleCount, NPART); i < count; i++)
	{
		Particle& part = particleSlots[i];
		if (!part.type)
			continue;
		Vector2 p = VectorAdd(MatrixMultiplyVector(transform, Vector2(part.x, part.y)), translate);
		int nx, ny;
		if (!RoundInside(p.x, newWidth, nx) || !RoundInside(p.y, newHeight, ny))
		{
			// The slot stays in place with type 0, and particleCount does not shrink.
			part.type = 0;
			continue;
		}
		part.x = (float)nx;
		part.y = (float)ny;
		// A velocity is a direction, so it takes the matrix but not the shift.
		Vector2 v = MatrixMultiplyVector(transform, Vector2(part.vx, part.vy));
		part.vx = v.x;
		part.vy = v.y;
	}

	// Each wall moves to the cell holding its transformed sample point; later cells win.
	for (int y = 0; y < cellsHigh; y++)
		for (int x = 0; x < cellsWide; x++)
		{
			int wall = wallGrid[y][x];
			if (!wall)
				continue;
			// Mirroring a save 8 pixels wide shifts by 7: cell 0 samples -1.6 + 7 = 5.4, a quarter
			// of which is 1.35, so it becomes cell 1; cell 1 gives 0.35 and becomes cell 0.
			Vector2 p = VectorAdd(MatrixMultiplyVector(transform, Vector2(x * CELL + 1.6f, y * CELL + 1.6f)), translate);
			int nx, ny;
			if (!TruncateInside(p.x * 0.25f, newCellsWide, nx) || !TruncateInside(p.y * 0.25f, newCellsHigh, ny))
				continue;
			newWalls[ny][nx] = (unsigned char)wall;
			if (wall == WL_FAN)
			{
				Vector2 fan = MatrixMultiplyVector(transform, Vector2(fanVelocityX[y][x], fanVelocityY[y][x]));
				newFanX[ny][nx] = fan.x;
				newFanY[ny][nx] = fan.y;
			}
		}

	// The loops above read the old grids and sizes, so both are replaced only now.
	wallGrid = std::move(newWalls);
	fanVelocityX = std::move(newFanX);
	fanVelocityY = std::move(newFanY);
	cellsWide = newCellsWide;
	cellsHigh = newCellsHigh;
}
