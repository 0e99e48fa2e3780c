#include "graphics/RenderConstants.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

Element_SWCH::Element_SWCH()
{
	Identifier = "DEFAULT_PT_SWCH";
	Name = "SWCH";
	Colour = 0x103B11;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	Description = "Only conducts when switched on. (PSCN switches on, NSCN switches off)";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_SWCH::update;
	Graphics = &Element_SWCH::graphics;
}

namespace
{
	bool IsCrossingRay(const Simulation* sim, int x, int y)
	{
		const int r = sim->pmap[y][x];
		return TYP(r) == PT_BRAY && sim->parts[ID(r)].tmp == 2;
	}
}

// life: 0 off, 10 on, 11-14 on again after its spark, 1-9 on the way off. Switching spreads
// through touching switches, and an on switch passes any spark but silicon's.
int Element_SWCH::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.life > 0 && self.life != 10)
		self.life--;
	ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
		if (sim->MidpointType(i, ID(r), PT_INSL) == PT_INSL)
			return;
		const Particle& other = parts[ID(r)];
		if (TYP(r) == PT_SWCH)
		{
			if (self.life >= 10 && other.life > 0 && other.life < 10)
				self.life = 9;
			else if (self.life == 0 && other.life >= 10)
				self.life = other.life;
		}
		else if (sparks::IsSparkIn(other, sparks::Window::Live) && other.ctype != PT_PSCN &&
			other.ctype != PT_NSCN && self.life == 10)
			sparks::Spark(sim, i, x, y);
	});
	// Two erasing rays crossing on the switch, with nothing above it on either side, toggle it.
	// Intended: this runs even when the switch has just become a spark above, and then gives
	// that spark life 14.
	if (!pmap[y - 1][x - 1] && !pmap[y - 1][x + 1] && (IsCrossingRay(sim, x, y - 1) || IsCrossingRay(sim, x, y + 1)) &&
		(IsCrossingRay(sim, x + 1, y) || IsCrossingRay(sim, x - 1, y)))
	{
		if (self.life == 10)
			self.life = 9;
		else if (self.life < 6)
			self.life = 14;
	}
	return 0;
}

int Element_SWCH::graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->life > 9)
	{
		*colr = 17;
		*colg = 217;
		*colb = 24;
		*pixel_mode |= PMODE_GLOW;
	}
	return 0;
}
