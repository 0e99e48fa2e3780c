/*
 * Defines a falling powder that reacts with particles up to two pixels away. create gives each
 * grain a random tmp, and update visits the neighbours and picks a reaction by their type: a rare
 * change to paste, an immediate explosion, or a small velocity change towards other grains.
 * Drawing is borrowed from Element_QRTZ.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_CLST::Element_CLST()
{
	Identifier = "DEFAULT_PT_CLST";
	Name = "CLST";
	Colour = 0xE4A4A4;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.2f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Clay dust. Produces paste when mixed with water.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1256.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_CLST::update;
	Graphics = &Element_QRTZ::graphics;
	Create = &Element_CLST::create;
}

int Element_CLST::create(CREATE_FUNC_ARGS)
{
	// Ranges over 0 to 6; update here does not read it.
	sim->parts[i].tmp = Rand() % 7;
	return CREATE_GO_ON;
}

// Clay dust turns to paste with water, explodes with nitroglycerine and clumps together, more
// strongly when cold.
int Element_CLST::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		switch (TYP(r))
		{
		case PT_WATR:
			if (Rand() % 1500 == 0)
			{
				// The grain becomes paste in its own slot while the water particle is used up, so
				// two particles become one.
				sim->PartChangeType(i, x, y, PT_PSTS);
				sim->PartKill(ID(r));
			}
			break;
		case PT_NITR:
			sim->PartCreate(i, x, y, PT_BANG);
			sim->PartCreate(ID(r), x + rx, y + ry, PT_BANG);
			break;
		case PT_CLST:
		{
			float pull;
			if (self.temp < 195.0f)
				pull = 0.05f;
			else if (self.temp < 295.0f)
				pull = 0.015f;
			else if (self.temp < 350.0f)
				pull = 0.01f;
			else
				pull = 0.005f;
			// The offset is the direction, so grains on opposite sides cancel out. At 180 K a
			// grain at rx = 2 adds 2 * 0.05 = 0.1 to vx.
			self.vx += (float)rx * pull;
			self.vy += (float)ry * pull;
			break;
		}
		default:
			break;
		}
	});
	return 0;
}
