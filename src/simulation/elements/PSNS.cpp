/*
 * Defines a solid that compares the air pressure at its place with its own temperature on each
 * update. When the pressure is higher it hands over to the spark routine of DTEC.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_PSNS::Element_PSNS()
{
	Identifier = "DEFAULT_PT_PSNS";
	Name = "PSNS";
	Colour = 0xDB2020;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.96f;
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

	Temperature = 277.15f;
	HeatConduct = 0;
	Description = "Pressure sensor, creates a spark when the pressure is greater than its temperature.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_PSNS::update;
}

// Its temperature above 0 C is the threshold: no range and no frame of delay.
int Element_PSNS::update(UPDATE_FUNC_ARGS)
{
	// The temperature is in kelvin, so the default 277.15 gives a threshold of about 4. Pressure
	// is stored per CELL block, so sensors in the same block read the same value; an equal
	// pressure does not fire.
	if (sim->pv[y / CELL][x / CELL] > parts[i].temp - 273.15f)
	{
		parts[i].life = 0;
		Element_DTEC::sensorSpark(sim, i, x, y);
	}
	return 0;
}
