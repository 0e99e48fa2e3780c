#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_DEUT::Element_DEUT()
{
	Identifier = "DEFAULT_PT_DEUT";
	Name = "DEUT";
	Colour = 0x00153F;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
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
	Weight = 31;

	Temperature = 293.15f;
	HeatConduct = 251;
	Description = "Deuterium oxide. Volume changes with temp, radioactive with neutrons.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_DEUT::update;
	Graphics = &Element_DEUT::graphics;
	Create = &Element_PUMP::create;
}

// Its life is a volume: how much it may hold falls as it warms and as gravity pulls on it. Below
// that it swallows neighbouring heavy water, above it releases new drops into empty pixels, and
// it always evens its volume out with heavy water nearby.
int Element_DEUT::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int cell = (y / CELL) * XCELLS + x / CELL;
	const float g = std::fabs(sim->gravx[cell]) + std::fabs(sim->gravy[cell]);
	// The integer steps below divide by the temperature, so it is held to the allowed range.
	float temp = self.temp;
	if (!(temp >= MIN_TEMP))
		temp = MIN_TEMP;
	else if (temp > MAX_TEMP)
		temp = MAX_TEMP;
	int base = (int)(10000.0f / (temp + 1.0f) - 1.0f);
	const int t = (int)temp + 1;
	// rounds the quotient up now and then, by its remainder
	if (10000 % t > Rand() % t)
		base++;
	const int capacity = TruncateToInt((5.0f - 8.0f / (g + 2.0f)) * (float)base);

	if (self.life < capacity)
	{
		ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
			(void)rx; (void)ry;
			if (TYP(r) != PT_DEUT || self.life >= capacity || Rand() % 3 != 0)
				return;
			const long long merged = (long long)self.life + parts[ID(r)].life + 1;
			if (merged <= capacity)
			{
				self.life = (int)merged;
				sim->PartKill(ID(r));
			}
		});
	}
	else
	{
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
			{
				if ((!rx && !ry) || pmap[y + ry][x + rx])
					continue;
				if (capacity < self.life && self.life > 0)
				{
					const int j = sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, PT_DEUT);
					if (j >= 0)
					{
						self.life--;
						parts[j].temp = self.temp;
						parts[j].life = 0;
					}
				}
			}
	}

	for (int k = 0; k < 4; k++)
	{
		const int rx = Rand() % 5 - 2;
		const int ry = Rand() % 5 - 2;
		if (!rx && !ry)
			continue;
		const int r = pmap[y + ry][x + rx];
		if (TYP(r) != PT_DEUT || self.life <= 0 || parts[ID(r)].life >= self.life)
			continue;
		ShareCount(self.life, parts[ID(r)].life);
	}
	return 0;
}

// Brighter blue the more it holds; a large volume glows.
int Element_DEUT::graphics(GRAPHICS_FUNC_ARGS)
{
	// Beyond this the channels are saturated anyway; it keeps the sums within int.
	const int held = cpart->life < -100000 ? -100000 : (cpart->life > 100000 ? 100000 : cpart->life);
	*colr += held;
	*colg += held * 2;
	*colb += held * 3;
	if (cpart->life < 700)
		*pixel_mode |= PMODE_BLUR;
	else
	{
		*firea = 60;
		*firer = *colr;
		*fireg = *colg;
		*fireb = *colb;
		*pixel_mode |= PMODE_GLOW | FIRE_ADD;
	}
	return 0;
}
