#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_QRTZ::Element_QRTZ()
{
	Identifier = "DEFAULT_PT_QRTZ";
	Name = "QRTZ";
	Colour = 0xAADDDD;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 3;
	Description = "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_QRTZ::update;
	Graphics = &Element_QRTZ::graphics;
	Create = &Element_QRTZ::create;
}

// Remembers the pressure it was made at.
int Element_QRTZ::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	part.pavg[1] = sim->pv[y / CELL][x / CELL];
	part.tmp = Rand() % 11;
	return CREATE_GO_ON;
}

// Quartz shatters on a pressure jump, the colder the smaller; crystal of either kind takes up
// salt water and grows it into new quartz, sharing what is left with the quartz around it.
int Element_QRTZ::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.type == PT_QRTZ)
	{
		self.pavg[0] = self.pavg[1];
		self.pavg[1] = sim->pv[y / CELL][x / CELL];
		const float brittleness = self.temp * 0.33333334f;
		const float change = self.pavg[1] - self.pavg[0];
		if (change > 0.05 * brittleness || change < -0.05 * brittleness)
			sim->PartChangeType(i, x, y, PT_PQRT);
	}

	if (self.ctype != -1)
		ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
			if (TYP(r) == PT_SLTW && Rand() % 500 == 0)
			{
				sim->PartKill(ID(r));
				self.ctype++;
			}
		});

	if (self.ctype <= 0)
		return 0;
	bool grown = false;
	for (int k = 0; k < 9; k++)
	{
		// One draw gives both offsets: sharing reaches two pixels, growth one.
		const int r = Rand() % 1023;
		const int sx = r % 5 - 2, sy = (r >> 3) % 5 - 2;
		const int gx = r % 3 - 1, gy = (r >> 3) % 3 - 1;
		if (!sx && !sy)
			continue;
		if (!grown && !pmap[y + gy][x + gx] && self.ctype != 0)
		{
			const int n = sim->PartCreate(SLOT_NORMAL, x + gx, y + gy, PT_QRTZ);
			if (n >= 0)
			{
				parts[n].tmp = self.tmp;
				self.ctype--;
				if (Rand() % 2)
					parts[n].ctype = -1;
				else if (!self.ctype && Rand() % 15 == 0)
					self.ctype = -1;
				grown = true;
			}
		}
		const int s = pmap[y + sy][x + sx];
		if (TYP(s) != PT_QRTZ)
			continue;
		Particle& other = parts[ID(s)];
		if (other.ctype < 0 || other.ctype >= self.ctype)
			continue;
		const int d = self.ctype - other.ctype;
		const int moved = d == 1 ? 1 : d / 2;
		self.ctype -= moved;
		other.ctype += moved;
		break;
	}
	return 0;
}

// Quartz, powdered quartz and clay dust: tmp lightens or darkens the element's colour.
int Element_QRTZ::graphics(GRAPHICS_FUNC_ARGS)
{
	const long long z = ((long long)cpart->tmp - 5) * 16;
	*colr = SaturatingAdd(*colr, z);
	*colg = SaturatingAdd(*colg, z);
	*colb = SaturatingAdd(*colb, z);
	return 0;
}
