// A rectangle of whole cells of the world, with its particles, walls, fan velocities, signs,
// switches and element palette: what is saved, stamped, uploaded, thumbnailed and placed back.
//
// Expanded, it holds 235,008 particle slots (about 13 MB, whatever its size) and three grids;
// a save made from encoded bytes keeps the bytes, is collapsed right after it was checked at
// construction, and is expanded only while it is used. Reading never trusts the bytes: any
// damage ends in ParseException. One thread at a time uses a GameSave.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "save/ParseException.h"
#include "save/SaveGrid.h"
#include "base/MathHelpers.h"
#include "simulation/Particle.h"
#include "simulation/Sign.h"

class GameSave
{
public:
	int cellsWide;      // at most 153; the pixel width is cellsWide x 4
	int cellsHigh;      // at most 96
	int particleCount;  // meaningful slots at the start of particleSlots
	std::unique_ptr<Particle[]> particleSlots; // 235,008 slots while expanded; type 0 = empty;
	                                           // x and y relative to the save's top-left pixel
	SaveGrid<unsigned char> wallGrid; // wall type 0-15 per cell, [y][x]
	SaveGrid<float> fanVelocityX;     // meaningful where the wall is the fan (5)
	SaveGrid<float> fanVelocityY;
	bool waterEEnabled;
	bool legacyEnable;
	bool gravityEnable;
	bool aheat_enable;
	bool paused;
	int gravityMode;    // as stored; the simulation checks the range
	int airMode;        // as stored; the simulation checks the range
	std::vector<Sign> signs; // positions relative to the save
	std::vector<std::pair<std::string, int>> palette; // element identifier -> number in this save
	bool isExpanded;
	bool keepsSourceBytes;
	std::vector<char> sourceBytes; // the encoded save it was made from

	// An empty, expanded save of the given size in cells.
	GameSave(int cellsWide, int cellsHigh);
	// Parses the bytes at once (throws ParseException after writing its text on standard
	// output) and keeps them; the save is collapsed afterwards.
	explicit GameSave(const std::vector<char>& data);
	// Copies the content when the source is expanded, else only its bytes and header fields.
	GameSave(const GameSave& other);
	GameSave& operator=(const GameSave&) = delete;
	~GameSave();

	bool Collapsed() const { return !isExpanded; }
	// Parse the kept bytes again (ParseException passes out; the save then counts as expanded).
	void Expand();
	// Free the particles and grids of a save that keeps its bytes.
	void Collapse();

	// Decodes either format into this save; expects switches and signs reset, grids unallocated.
	void Read(const char* data, int dataLength);

	// The save in the current format; empty when writing fails. Requires an expanded save.
	std::vector<char> Serialise();
	// The same in a new[] buffer the caller deletes; null and length 0 when writing fails.
	char* Serialise(int& dataLength);
	char* SerialiseBson(int& dataLength);

	// Rotates, flips or shifts the content; the box becomes that of the transformed content,
	// clipped to the world's size.
	void Transform(Matrix2 transform, Vector2 translate);

	// Stores the size, empties the particles and allocates slots (not cleared) and zeroed grids.
	void SetSize(int cellsWide, int cellsHigh);
	// Appends a particle unless the save is full or the type is 0.
	void AddParticle(const Particle& particle);
	void DeallocateGrids();

private:
	void ReadBson(const unsigned char* data, int dataLength);
	void ReadLegacy(const unsigned char* data, int dataLength);
};
