#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_FRZW::Element_FRZW()
{
	Identifier = "DEFAULT_PT_FRZW";
	Name = "FRZW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = 16; // a section no menu shows
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 120.0f;
	HeatConduct = 29;
	Description = "Freeze water. Hybrid liquid formed when Freeze powder melts.";
	State = ST_LIQUID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 53.0f;
	HighTemperatureTransition = PT_ICEI;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_FRZW::update;
	Create = &Element_FRZW::create;
}

// Freeze water spreads into water and freezes into freezing ice, now and then once its life is
// 0 and the sooner the lower its life (freeze water fresh from the powder, life 100, waits).
int Element_FRZW::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		if (TYP(r) == PT_WATR && Rand() % 14 == 0)
			sim->PartChangeType(ID(r), x + rx, y + ry, PT_FRZW);
		return false;
	});
	Particle& self = parts[i];
	// 64-bit: life may come from a save or a script with any value.
	if ((self.life == 0 && Rand() % 192 == 0) || 100 - (long long)self.life > Rand() % 50000)
	{
		sim->PartChangeType(i, x, y, PT_ICEI);
		self.ctype = PT_FRZW;
		self.temp = ClampTemp(self.temp - 200.0f);
	}
	return 0;
}

int Element_FRZW::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = 100;
	return CREATE_GO_ON;
}
