#include <algorithm>
#include "simulation/Simulation.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_MERC::Element_MERC()
{
	Identifier = "DEFAULT_PT_MERC";
	Name = "MERC";
	Colour = 0x736B6D;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 91;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Mercury. Volume changes with temperature, Conductive.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTABSORB | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_MERC::update;
	Create = &Element_MERC::create;
}

int Element_MERC::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].tmp = 10;
	return CREATE_GO_ON;
}

// tmp is the volume the particle holds beyond itself. Its capacity falls as it warms: below it
// the particle takes in mercury beside it, above it spills into empty pixels; and it evens its
// volume out with mercury nearby.
int Element_MERC::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	int capacity = TruncateToInt(10000.0f / (self.temp + 1.0f) - 1.0f);
	// The temperature can be edited past the field's range; a divisor below 1 would be no test.
	const int whole = self.temp > 0.0f ? std::min(TruncateToInt(self.temp), INT_MAX - 1) : 0;
	if (Rand() % (whole + 1) < 10000 % (whole + 1))
		capacity++;

	if (self.tmp < capacity)
	{
		ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
			if (TYP(r) != PT_MERC || self.tmp >= capacity || Rand() % 3 != 0)
				return;
			const long long joined = (long long)self.tmp + 1 + parts[ID(r)].tmp;
			if (joined <= capacity)
			{
				self.tmp = (int)joined;
				sim->PartKill(ID(r));
			}
		});
	}
	else
	{
		neighbour_scan::ScanOffsets(1, false, [&](int rx, int ry) {
			if (pmap[y + ry][x + rx] || self.tmp <= capacity || self.tmp <= 0)
				return;
			const int drop = sim->PartCreate(-1, x + rx, y + ry, PT_MERC);
			if (drop < 0)
				return;
			self.tmp--;
			parts[drop].temp = self.temp;
			parts[drop].tmp = 0;
			parts[drop].dcolour = self.dcolour;
		});
	}

	for (int k = 0; k < 4; k++)
	{
		const int rx = Rand() % 5 - 2;
		const int ry = Rand() % 5 - 2;
		if (!rx && !ry)
			continue;
		const int r = pmap[y + ry][x + rx];
		if (TYP(r) != PT_MERC)
			continue;
		Particle& other = parts[ID(r)];
		if (other.tmp >= self.tmp || self.tmp <= 0)
			continue;
		const long long d = (long long)self.tmp - other.tmp;
		const int moved = d == 1 ? 1 : (int)(d / 2);
		other.tmp += moved;
		self.tmp -= moved;
	}
	return 0;
}
