// One particle slot: 14 four-byte words. A free slot has type 0 and chains the free list
// through life.
#pragma once
#include <cstdint>
#include <vector>

struct PropertyDescriptor;

struct Particle
{
	int type;          // element number, 0 = free slot
	int life;          // element counter; next free slot in a free slot (-1 ends)
	int ctype;         // element-specific: carried element, photon colour mask, life type
	float x, y;        // position, pixels
	float vx, vy;      // velocity, pixels per frame
	float temp;        // kelvin, 0..9999
	float pavg[2];     // two spare words without a property name
	unsigned int flags;
	int tmp;
	int tmp2;
	unsigned int dcolour; // decoration colour 0xAARRGGBB

	// The 12 editable fields by name (scripts, property editor, particle programs).
	static std::vector<PropertyDescriptor> GetPropertyList();
};

static_assert(sizeof(Particle) == 56, "Particle is 14 four-byte words");
