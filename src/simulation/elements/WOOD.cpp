/*
 * Gives wood a lasting scorch mark and a tint for heat and cold. Update keeps the highest
 * temperature above 450 K in tmp, and graphics draws with whichever is higher, that record or the
 * present temperature.
 */
#include <algorithm>
#include "base/MathHelpers.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_WOOD::Element_WOOD()
{
	Identifier = "DEFAULT_PT_WOOD";
	Name = "WOOD";
	Colour = 0xC0A040;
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
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 15;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 164;
	Description = "Wood, flammable.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 873.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_WOOD::update;
	Graphics = &Element_WOOD::graphics;
}

int Element_WOOD::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// The darkening of charred wood stays after it cools.
	if (self.temp > 450.0f && self.temp > (float)self.tmp)
		self.tmp = TruncateToInt(self.temp);
	return 0;
}

int Element_WOOD::graphics(GRAPHICS_FUNC_ARGS)
{
	// Wood once at 500 K and now at 300 K is still drawn as 500 K. Charred wood therefore never
	// reaches the cold tint below.
	const float t = std::max(cpart->temp, (float)cpart->tmp);
	if (t > 400.0f)
	{
		// At 700 K, d is 300 and the colour loses 100, 75 and 15. From 0xC0A040 the caps leave an
		// even 20, 20, 20.
		const float d = t - 400.0f;
		*colr -= (int)ClampFloat(d / 3.0f, 0.0f, 172.0f);
		*colg -= (int)ClampFloat(0.25f * d, 0.0f, 140.0f);
		*colb -= (int)ClampFloat(0.05f * d, 0.0f, 44.0f);
	}
	if (t < 273.0f)
	{
		// At 173 K, d is 100: red loses 20, green gains 25 and blue 66.
		const float d = 273.0f - t;
		*colr -= (int)ClampFloat(0.2f * d, 0.0f, 40.0f);
		*colg += (int)ClampFloat(0.25f * d, 0.0f, 40.0f);
		*colb += (int)ClampFloat(0.6666667f * d, 0.0f, 150.0f);
	}
	return 0;
}
