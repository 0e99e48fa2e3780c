// The definition record of one element number, and the rule signatures. Each element class
// (Element_SAND, ...) fills a record in its constructor; the simulation keeps plain copies.
#pragma once
#include <vector>
#include "simulation/SimulationConfig.h"
#include "simulation/Particle.h"

class Simulation;
struct DrawingContext;
class PixelBuffer;

// Rules use what they need of their arguments; the rest are marked so no rule has to say so.
#define UPDATE_FUNC_ARGS [[maybe_unused]] Simulation* sim, [[maybe_unused]] int i, [[maybe_unused]] int x, \
	[[maybe_unused]] int y, [[maybe_unused]] int surround_space, [[maybe_unused]] int nt, \
	[[maybe_unused]] Particle* parts, [[maybe_unused]] int pmap[YRES][XRES]
#define UPDATE_FUNC_SUBCALL_ARGS sim, i, x, y, surround_space, nt, parts, pmap
#define GRAPHICS_FUNC_ARGS [[maybe_unused]] DrawingContext* ren, [[maybe_unused]] Particle* cpart, \
	[[maybe_unused]] int nx, [[maybe_unused]] int ny, [[maybe_unused]] int* pixel_mode, [[maybe_unused]] int* cola, \
	[[maybe_unused]] int* colr, [[maybe_unused]] int* colg, [[maybe_unused]] int* colb, [[maybe_unused]] int* firea, \
	[[maybe_unused]] int* firer, [[maybe_unused]] int* fireg, [[maybe_unused]] int* fireb
#define GRAPHICS_FUNC_SUBCALL_ARGS ren, cpart, nx, ny, pixel_mode, cola, colr, colg, colb, firea, firer, fireg, fireb
// Most creation rules set a field or two and use few of their arguments.
#define CREATE_FUNC_ARGS [[maybe_unused]] Simulation* sim, [[maybe_unused]] int i, [[maybe_unused]] int x, \
	[[maybe_unused]] int y, [[maybe_unused]] int t, [[maybe_unused]] int v, [[maybe_unused]] int p
#define CREATE_FUNC_SUBCALL_ARGS sim, i, x, y, t, v, p
#define HEAT_TRANSITION_FUNC_ARGS [[maybe_unused]] Simulation* sim, [[maybe_unused]] int i, [[maybe_unused]] int t, \
	[[maybe_unused]] float pt, [[maybe_unused]] float ctemp, [[maybe_unused]] bool heating
#define PRESSURE_TRANSITION_FUNC_ARGS Simulation* sim, int i, float level, bool byGravity

// Non-zero result: the particle was removed or changed and is done for this frame.
typedef int (*UpdateFunc)(UPDATE_FUNC_ARGS);
// Non-zero result: the answer depends only on the element and may be cached.
typedef int (*GraphicsFunc)(GRAPHICS_FUNC_ARGS);
// Start values of new particle i of element t at pixel (x, y), run by PartCreate once it has
// filled the slot and before it enters the particle in a map; v is the value packed above the
// element number, p the slot selector PartCreate was given. Returns a CreateResult.
typedef int (*CreateFunc)(Simulation* sim, int i, int x, int y, int t, int v, int p);
// What particle i of element t becomes when its temperature passed a threshold whose
// transition is 256 (the element decides): heating, ctemp rose above HighTemperature, else it
// fell below LowTemperature; pt is the particle's new temperature, ctemp pt moved by pressure
// where the threshold shifts. Runs only then, in the heat step's order; may set the particle's
// fields. Returns the element to become, or -1 for none.
typedef int (*HeatTransitionFunc)(Simulation* sim, int i, int t, float pt, float ctemp, bool heating);
// The same for HighPressureTransition 256, when the cell's pressure passed HighPressure or, by
// gravity, the Newtonian pull passed a quarter of it; level is the pressure or the pull.
typedef int (*PressureTransitionFunc)(Simulation* sim, int i, float level, bool byGravity);
// Draws a tool's menu icon; the caller owns the picture.
typedef PixelBuffer* (*IconGeneratorFunc)(int tool, int width, int height);

// What a creation rule tells PartCreate.
enum CreateResult
{
	CREATE_GO_ON = 0,    // enter the particle in its map, tint it, count it, return its index
	CREATE_REFUSED = 1,  // the rule gave the slot back (type 0): PartCreate returns -1
	CREATE_COMPLETE = 2, // the particle is finished as it is: PartCreate returns its index at once
};

// Which temperature threshold moves with the cell's pressure although the states of the
// transitions don't show it (a liquid filed as a solid, a transition the element decides).
enum PressureShift
{
	PRESSURE_SHIFTS_NONE = 0,
	PRESSURE_SHIFTS_HIGH = 1, // HighTemperature is met by pt - 2 x pressure
	PRESSURE_SHIFTS_LOW = 2,  // LowTemperature is met by pt - 2 x pressure
};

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
	CreateFunc Create;           // start values of new particles, or none
	HeatTransitionFunc HeatTransition;         // temperature transitions marked 256, or none
	PressureTransitionFunc PressureTransition; // HighPressureTransition 256, or none
	IconGeneratorFunc IconGenerator;
	float HighPressure;
	int HighPressureTransition;
	float LowPressure;
	int LowPressureTransition;
	float HighTemperature;
	int HighTemperatureTransition;
	float LowTemperature;
	int LowTemperatureTransition;
	int TemperatureShift;        // PressureShift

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
