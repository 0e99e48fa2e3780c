#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_CBNW::Element_CBNW()
{
	Identifier = "DEFAULT_PT_CBNW";
	Name = "BUBW";
	Colour = 0x2030D0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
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

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Carbonated water. Slowly releases CO2.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_CBNW::update;
	Graphics = &Element_CBNW::graphics;
}

namespace
{
	// The bubbles leave as CO2 that still carries its water (ctype 5) and push the air a little.
	void Fizz(Simulation* sim, int i, int x, int y, float push)
	{
		sim->PartChangeType(i, x, y, PT_CO2);
		sim->parts[i].ctype = 5;
		sim->pv[y / CELL][x / CELL] += push;
	}
}

// Fizzes out at low pressure, and sooner where something rough touches it; the fizz timer in
// tmp spreads through the carbonated water around. The rule goes on after it turned to CO2.
int Element_CBNW::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	Particle& self = parts[i];
	const float p = sim->pv[y / CELL][x / CELL];
	if (p <= 3.0f && (p <= -0.5f || Rand() % 4000 == 0))
		Fizz(sim, i, x, y, 0.5f);
	if (self.tmp2 != 20)
		self.tmp2 = WrappingAdd(self.tmp2, self.tmp2 > 20 ? -1 : 1);
	else if (Rand() % 200 == 0)
		self.tmp2 = Rand() % 40;
	if (self.tmp > 0)
	{
		if (self.tmp == 1 && Rand() % 4 != 0)
			Fizz(sim, i, x, y, 0.2f);
		self.tmp--;
	}
	const bool removed = ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
		const int rt = TYP(r);
		Particle& other = parts[ID(r)];
		const int props = sim->elements[rt].Properties;
		if ((props & TYPE_PART) && self.tmp == 0)
		{
			if (Rand() % 83 == 0)
				self.tmp = Rand() % 25;
		}
		else if ((props & TYPE_SOLID) && rt != PT_DMND && rt != PT_GLAS && self.tmp == 0)
		{
			if (2.0f - sim->pv[y / CELL][x / CELL] > Rand() % 6667)
				Fizz(sim, i, x, y, 0.2f);
		}
		switch (rt)
		{
		case PT_CBNW:
			// A neighbour later in the pass has yet to count its timer down this frame.
			if (self.tmp == 0 && other.tmp != 0)
			{
				self.tmp = other.tmp;
				if (ID(r) > i)
					self.tmp = WrappingAdd(self.tmp, -1);
			}
			else if (self.tmp != 0 && other.tmp == 0)
			{
				other.tmp = self.tmp;
				if (ID(r) > i)
					other.tmp = WrappingAdd(other.tmp, 1);
			}
			break;
		case PT_RBDM:
		case PT_LRBD:
			if ((sim->legacyHeat || self.temp > 285.15f) && Rand() % 166 == 0)
				FlareUp(sim, i, x, y, true);
			break;
		case PT_FIRE:
			if (other.ctype != PT_WATR)
				return Quench(sim, i, r, 50);
			break;
		}
		return false;
	});
	return removed ? 1 : 0;
}

// The bubbles' wobble in tmp2 tints the water, mostly in blue.
int Element_CBNW::graphics(GRAPHICS_FUNC_ARGS)
{
	const long long d = (long long)cpart->tmp2 - 20;
	*colr = SaturatingAdd(*colr, d);
	*colg = SaturatingAdd(*colg, 2 * d);
	*colb = SaturatingAdd(*colb, 8 * d);
	return 0;
}
