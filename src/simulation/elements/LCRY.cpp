#include <algorithm>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_LCRY::Element_LCRY()
{
	Identifier = "DEFAULT_PT_LCRY";
	Name = "LCRY";
	Colour = 0x505050;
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
	Description = "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_BGLA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_LCRY::update;
	Graphics = &Element_LCRY::graphics;
}

namespace
{
	enum State
	{
		OFF = 0,
		DISCHARGING = 1,
		CHARGING = 2,
		ON = 3,
	};

	// Every LCRY among the 8 neighbours in state from goes to state to.
	void Pass(Simulation* sim, int x, int y, int from, int to)
	{
		ScanNeighbours(sim->pmap, x, y, 1, [&](int, int, int r) {
			Particle& other = sim->parts[ID(r)];
			if (other.type == PT_LCRY && other.tmp == from)
				other.tmp = to;
		});
	}
}

// tmp is the state, life and tmp2 the brightness 0-10; sparks start charging and discharging,
// and the crystal hands each finished change on to its neighbours.
int Element_LCRY::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	switch (self.tmp)
	{
	case DISCHARGING:
		if (self.life > 0)
		{
			self.life = std::max(self.life - 2, 0);
			self.tmp2 = self.life;
		}
		else
			self.tmp = OFF;
		Pass(sim, x, y, ON, DISCHARGING);
		break;
	case OFF:
		Pass(sim, x, y, ON, DISCHARGING);
		break;
	case CHARGING:
		if (self.life < 10)
		{
			self.life = std::min(self.life + 2, 10);
			self.tmp2 = self.life;
		}
		else
			self.tmp = ON;
		Pass(sim, x, y, OFF, CHARGING);
		break;
	case ON:
		Pass(sim, x, y, OFF, CHARGING);
		break;
	default:
		break;
	}
	return 0;
}

int Element_LCRY::graphics(GRAPHICS_FUNC_ARGS)
{
	const unsigned int deco = cpart->dcolour;
	if (ren->decorationsEnabled && deco && (deco >> 24))
	{
		// Wide enough for any edited tmp2; at 10 and above the colour is shown whole.
		const long long divisor = cpart->tmp2 < 10 ? 10LL - cpart->tmp2 : 1;
		*colr = (int)(((deco >> 16) & 0xFF) / divisor);
		*colg = (int)(((deco >> 8) & 0xFF) / divisor);
		*colb = (int)((deco & 0xFF) / divisor);
	}
	else
	{
		// Edited brightness far below zero stays black without leaving int range.
		const int grey = (std::max(std::min(cpart->tmp2, 10), -100000) + 8) * 10;
		*colr = *colg = *colb = grey;
	}
	*pixel_mode |= NO_DECO;
	return 0;
}
