#include <algorithm>
#include <array>
#include <vector>
#include "simulation/Catalogues.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	// One colour per life type, from the catalogue's rows; built once (thread-safe), the first
	// time a record is built, and shared by every world.
	const std::array<int, GOL_TYPES>& LifeColours()
	{
		static const std::array<int, GOL_TYPES> colours = [] {
			std::array<int, GOL_TYPES> table{};
			const std::vector<GolType> types = BuildGolTypes();
			const size_t n = std::min(types.size(), table.size());
			for (size_t k = 0; k < n; k++)
				table[k] = types[k].colour;
			return table;
		}();
		return colours;
	}

	// The colour of a life particle of type ctype in state tmp; false for a type outside the
	// catalogue (saves and scripts can set any ctype), which keeps the element colour.
	bool LifeColour(int ctype, int tmp, int* colour)
	{
		switch (ctype)
		{
		case 19: *colour = tmp == 2 ? 0xFF8000 : (tmp == 1 ? 0xFFFF00 : 0xFF0000); return true;
		case 20: *colour = tmp == 2 ? 0x006432 : 0x00FF5A; return true;
		case 21:
			switch (tmp)
			{
			case 4: *colour = 0x000080; break;
			case 3: *colour = 0x000096; break;
			case 2: *colour = 0x0000BE; break;
			case 1: *colour = 0x0000E6; break;
			default: *colour = 0x000046; break;
			}
			return true;
		case 22: *colour = tmp == 2 ? 0x006400 : 0x00FF00; return true;
		case 23: *colour = tmp == 1 ? 0x969600 : 0xFFFF00; return true;
		default:
			if ((unsigned)ctype >= (unsigned)GOL_TYPES)
				return false;
			*colour = LifeColours()[ctype];
			return true;
		}
	}
}

Element_LIFE::Element_LIFE()
{
	Identifier = "DEFAULT_PT_LIFE";
	Name = "LIFE";
	Colour = 0x0CAC00;
	MenuVisible = 0;
	MenuSection = SC_LIFE;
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

	Temperature = 9000.0f;
	HeatConduct = 40;
	Description = "Game Of Life! B3/S23";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Graphics = &Element_LIFE::graphics;
	Create = &Element_LIFE::create;
	LifeColours();
}

// The packed value picks the life type; tmp starts at its last state.
int Element_LIFE::create(CREATE_FUNC_ARGS)
{
	if ((unsigned)v < (unsigned)GOL_TYPES)
	{
		Particle& part = sim->parts[i];
		part.ctype = v;
		part.tmp = sim->lifeRules[v + 1][GOL_RULE_COLUMNS - 1] - 1;
	}
	return CREATE_GO_ON;
}

// Sets only the colour: the pixel mode stays as the renderer set it.
int Element_LIFE::graphics(GRAPHICS_FUNC_ARGS)
{
	int colour;
	if (LifeColour(cpart->ctype, cpart->tmp, &colour))
	{
		*colr = (colour >> 16) & 0xFF;
		*colg = (colour >> 8) & 0xFF;
		*colb = colour & 0xFF;
	}
	return 0;
}
