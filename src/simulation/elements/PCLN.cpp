/*
 * Runs a cloner that works only while its switch state, kept in life, is on. The update lets the
 * switch code act first, then makes sure a product is chosen, then emits. Emission is a separate
 * method because the breakable variant calls it too. Photons and PT_LIFE need extra data on
 * creation and are handled here, while other products go through the plain cloner.
 */
#include "simulation/Simulation.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/PoweredSwitch.h"

Element_PCLN::Element_PCLN()
{
	Identifier = "DEFAULT_PT_PCLN";
	Name = "PCLN";
	Colour = 0x3B3B0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Powered clone. When activated, duplicates any particles it touches.";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_NOCTYPEDRAW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_PCLN::update;
	Graphics = &Element_PCLN::graphics;
}

namespace
{
	// Applied to each axis, so a photon sent to offset (1, -1) gets velocity (3, -3), about 4.24
	// in all, against 3 along an axis.
	constexpr int PHOTON_SPEED = 3;
}

void Element_PCLN::emit(Simulation* sim, int i, int x, int y)
{
	Particle* parts = sim->parts;
	const Particle& self = parts[i];
	// Choosing a product can leave none set, and both callers go straight on to emit, so the test
	// is repeated here.
	if (!Element_CLNE::hasProduct(sim, self))
		return;
	if (self.ctype == PT_PHOT)
	{
		neighbour_scan::ScanOffsets(1, false, [&](int rx, int ry) {
			const int np = sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, PT_PHOT);
			if (np < 0)
				return;
			parts[np].vx = (float)(PHOTON_SPEED * rx);
			parts[np].vy = (float)(PHOTON_SPEED * ry);
			// A higher slot is still to be visited this frame; it leaves from here next frame.
			if (np > i)
				parts[np].flags |= FLAG_SKIPMOVE;
		});
	}
	else if (self.ctype == PT_LIFE)
	{
		// The variant in tmp is packed above the low 8 bits of the type: tmp 2 passes PT_LIFE |
		// 512.
		neighbour_scan::ScanOffsets(1, true, [&](int rx, int ry) {
			sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, PT_LIFE | (self.tmp << 8));
		});
	}
	else
		Element_CLNE::emit(sim, i, x, y);
}

// Clones what it touches while switched on (life 10); ctype is what it emits.
int Element_PCLN::update(UPDATE_FUNC_ARGS)
{
	// Comes before the life test, so a change it makes to life counts in this same call.
	powered_switch::Pull(sim, i, x, y);
	if (!Element_CLNE::hasProduct(sim, parts[i]))
		Element_CLNE::chooseCtype(sim, i, x, y, Element_CLNE::Picker::PoweredCloner);
	if (parts[i].life == powered_switch::ON)
		emit(sim, i, x, y);
	return 0;
}

int Element_PCLN::graphics(GRAPHICS_FUNC_ARGS)
{
	const int glow = powered_switch::Glow(cpart->life, 10);
	*colr += glow;
	*colg += glow;
	return 0;
}
