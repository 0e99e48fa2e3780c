/*
 * Sets up a conducting powder that reacts while its life is nonzero and the air pressure in its
 * cell is above 10. Each such update heats it, and that heat is what brings it to the point of
 * turning into EXOT.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_BREC::Element_BREC()
{
	Identifier = "DEFAULT_PT_BREC";
	Name = "BREL";
	Colour = 0x707060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.18f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 211;
	Description = "Broken electronics. Formed from EMP blasts, and when constantly sparked while under pressure, turns to EXOT.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BREC::update;
}

// Sparked under pressure it heats up, and at extreme heat and pressure turns exotic.
int Element_BREC::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const float pressure = sim->pv[y / CELL][x / CELL];
	if (!self.life || pressure <= 10.0f)
		return 0;
	// The chance of 1 in 200 applies to each update that meets both limits.
	if (self.temp > 9000.0f && pressure > 30.0f && Rand() % 200 == 0)
	{
		sim->PartChangeType(i, x, y, PT_EXOT);
		self.life = 1000;
	}
	// At a pressure of 40 this adds 5 degrees an update, so with no heat lost it takes 1741
	// updates from 295.15 to pass 9000.
	self.temp += pressure * 0.125f;
	return 0;
}
