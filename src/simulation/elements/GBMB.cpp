/*
 * Arms a bomb on contact and then writes gravity into the map cell it is in. Life is both the
 * armed flag and the clock: below 1 the bomb is idle, and once set it is run down by
 * PROP_LIFE_DEC, with PROP_LIFE_KILL_DEC removing the particle at the end. Graphics reads the same
 * life to tell idle from armed.
 */
#include "graphics/RenderConstants.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/ElementClasses.h"

Element_GBMB::Element_GBMB()
{
	Identifier = "DEFAULT_PT_GBMB";
	Name = "GBMB";
	Colour = 0x1144BB;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Gravity bomb. Sticks to the first object it touches then produces a strong gravity push.";
	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_GBMB::update;
	Graphics = &Element_GBMB::graphics;
}

namespace
{
	constexpr int COUNTDOWN = 60;    // frames from the first touch until it vanishes
	constexpr int PUSH_FRAMES = 20;  // the last ones, which push
	constexpr float PULL_MASS = 20.0f;
	// The opposite sign of the pull and four times its size.
	constexpr float PUSH_MASS = -80.0f;
}

// On its first touch it starts counting down: a pull while the count is high, then a strong push.
int Element_GBMB::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// Life is tested first, so a running countdown cannot be restarted by further contact.
	if (self.life < 1 && ScanNeighbours(pmap, x, y, 1, [](int, int, int r) {
			const int t = TYP(r);
			return t != PT_BOMB && t != PT_GBMB && t != PT_CLNE && t != PT_PCLN && t != PT_DMND;
		}))
		self.life = COUNTDOWN;
	// The map is stored row by row. The mass is assigned, not added, so bombs sharing a cell do
	// not add up.
	float& mass = sim->gravmap[(y / CELL) * XCELLS + x / CELL];
	// Life 60 to 21 pulls for 40 frames, then 20 to 1 pushes for 20.
	if (self.life > PUSH_FRAMES)
		mass = PULL_MASS;
	else if (self.life >= 1)
		mass = PUSH_MASS;
	return 0;
}

int Element_GBMB::graphics(GRAPHICS_FUNC_ARGS)
{
	*pixel_mode |= cpart->life < 1 ? PMODE_FLARE : PMODE_SPARK;
	return 0;
}
