/*
 * Runs a plant that spreads into water, burns on lava, climbs wood and turns smoke or carbon
 * dioxide into oxygen. The gas exchange spans many updates: absorbing sets a timer in life, and
 * oxygen is released when it has run down to 2. Heat is remembered after each update, and drawing
 * uses it together with the current temperature.
 */
#include <algorithm>
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_PLNT::Element_PLNT()
{
	Identifier = "DEFAULT_PT_PLNT";
	Name = "PLNT";
	Colour = 0x0CAC00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 65;
	Description = "Plant, drinks water and grows.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_PLNT::update;
	Graphics = &Element_PLNT::graphics;
}

int Element_PLNT::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		switch (TYP(r))
		{
		case PT_WATR:
			if (Rand() % 50 == 0)
			{
				// Reuses the water's slot, so the water is used up. Life is zeroed so that the new
				// plant has no oxygen timer running.
				const int np = sim->PartCreate(ID(r), x + rx, y + ry, PT_PLNT);
				if (np >= 0)
					parts[np].life = 0;
			}
			break;
		case PT_LAVA:
			if (Rand() % 50 == 0)
			{
				sim->PartChangeType(i, x, y, PT_FIRE);
				self.life = 4;
			}
			break;
		case PT_WOOD:
			// Only plants grown from vines climb along wood.
			if (surround_space && Rand() % 4 == 0 && self.tmp == 1)
			{
				const int r1 = Rand() % 3;
				const int r2 = Rand() % 3;
				// The target is next to the wood, so it can be two pixels from the plant: rx = 1
				// and r1 = 2 give x + 2. That is why the field limits are tested. Both draws being
				// 1 would mean the wood itself.
				const int nx = x + rx + r1 - 1, ny = y + ry + r2 - 1;
				if (nx >= 0 && ny >= 1 && nx < XRES && ny < YRES && (r1 != 1 || r2 != 1) && !pmap[ny][nx])
				{
					const int np = sim->PartCreate(-1, nx, ny, PT_VINE);
					if (np >= 0)
						parts[np].temp = self.temp;
				}
			}
			break;
		case PT_SMKE:
		case PT_CO2:
			if (Rand() % 50 == 0)
			{
				sim->PartKill(ID(r));
				// Gives 60 to 119; absorbing again restarts the timer.
				self.life = Rand() % 60 + 60;
			}
			break;
		default:
			break;
		}
	});
	if (self.life == 2)
	{
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
				if ((rx || ry) && !pmap[y + ry][x + rx])
					sim->PartCreate(-1, x + rx, y + ry, PT_O2);
		// Clears the timer so that one absorption releases oxygen once.
		self.life = 0;
	}
	Element_VINE::rememberHeat(self);
	return 0;
}

int Element_PLNT::graphics(GRAPHICS_FUNC_ARGS)
{
	// While tmp2 is high the plant keeps its scorched look after cooling, and at 273 or more it
	// also hides the frost tint.
	const float t = std::max(cpart->temp, (float)cpart->tmp2);
	if (t > 300.0f)
	{
		// At 400 K, d is 100: red and blue gain 20 and green loses 50.
		const float d = t - 300.0f;
		*colr += (int)ClampFloat(0.2f * d, 0.0f, 58.0f);
		*colg -= (int)ClampFloat(0.5f * d, 0.0f, 102.0f);
		*colb += (int)ClampFloat(0.2f * d, 0.0f, 70.0f);
	}
	if (t < 273.0f)
	{
		// At 173 K, d is 100: green gains 25 and blue 66.
		const float d = 273.0f - t;
		*colg += (int)ClampFloat(0.25f * d, 0.0f, 255.0f);
		*colb += (int)ClampFloat(0.6666667f * d, 0.0f, 255.0f);
	}
	return 0;
}
