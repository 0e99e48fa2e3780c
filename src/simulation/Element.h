// The definition record of one element number, and the rule signatures. Each element class
// (Element_SAND, ...) fills a record in its constructor; the simulation keeps plain copies.
#pragma once
#include <vector>
#include "simulation/SimulationConfig.h"
#include "simulation/Particle.h"

class Simulation;
class Renderer;
class PixelBuffer;

#define UPDATE_FUNC_ARGS Simulation* sim, int i, int x, int y, int surround_space, int nt, Particle* parts, int pmap[YRES][XRES]
#define UPDATE_FUNC_SUBCALL_ARGS sim, i, x, y, surround_space, nt, parts, pmap
#define GRAPHICS_FUNC_ARGS Renderer* ren, Particle* cpart, int nx, int ny, int* pixel_mode, int* cola, int* colr, int* colg, int* colb, int* firea, int* firer, int* fireg, int* fireb
#define GRAPHICS_FUNC_SUBCALL_ARGS ren, cpart, nx, ny, pixel_mode, cola, colr, colg, colb, firea, firer, fireg, fireb

// Non-zero result: the particle was removed or changed and is done for this frame.
typedef int (*UpdateFunc)(UPDATE_FUNC_ARGS);
// Non-zero result: the answer depends only on the element and may be cached.
typedef int (*GraphicsFunc)(GRAPHICS_FUNC_ARGS);
// Draws a tool's menu icon; the caller owns the picture.
typedef PixelBuffer* (*IconGeneratorFunc)(int tool, int width, int height);

// How a PropertyDescriptor's field is stored.
enum PropertyType
{
	StructProperty_ParticleType = 0, // element number (int)
	StructProperty_Colour = 1,       // int 0xRRGGBB
	StructProperty_Integer = 2,
	StructProperty_UInteger = 3,
	StructProperty_Float = 4,
	StructProperty_String = 5,       // const char*
	StructProperty_Char = 6,         // signed byte
	StructProperty_UChar = 7,        // unsigned byte
};

struct PropertyDescriptor
{
	const char* Name;
	int Type;   // PropertyType
	int Offset; // bytes from the record's address
};

class Element
{
public:
	// Texts are borrowed: whoever sets one keeps it alive as long as the record uses it.
	const char* Identifier;
	const char* Name;
	int Colour;
	float Advection;
	float AirDrag;
	float AirLoss;
	float Loss;
	float Collision;
	float Gravity;
	float Diffusion;
	float HotAir;
	int Falldown;     // 0 rigid or free, 1 powder, 2 liquid
	int Flammable;
	int Explosive;
	int Meltable;
	int Hardness;
	int MenuVisible;
	int Enabled;
	int Weight;
	int MenuSection;
	float Temperature;
	unsigned char HeatConduct;
	const char* Description;
	signed char State;
	int Properties;
	UpdateFunc Update;
	GraphicsFunc Graphics;
	IconGeneratorFunc IconGenerator;
	float HighPressure;
	int HighPressureTransition;
	float LowPressure;
	int LowPressureTransition;
	float HighTemperature;
	int HighTemperatureTransition;
	float LowTemperature;
	int LowTemperatureTransition;

	Element();
	// A copy is a plain Element whatever class built the source; assignment keeps the target's type.
	// No virtual destructor: the classes add no fields and nothing deletes one through an
	// Element*, so the record stays standard-layout and offsetof works on its fields.
	Element(const Element&) = default;
	Element& operator=(const Element&) = default;

	// The 32 editable fields by name.
	static std::vector<PropertyDescriptor> GetPropertyList();

	// The drawing rule of every element that sets no other.
	static int DefaultGraphics(GRAPHICS_FUNC_ARGS);
	// The conversions that run instead of heat simulation while the legacy flag is on.
	static int LegacyUpdate(UPDATE_FUNC_ARGS);
};
