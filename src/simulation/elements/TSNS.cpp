/*
 * Compares nearby particles with the sensor's own temperature, which thus serves as the threshold,
 * and notes a hit in life. Creation and the spark output are shared with DTEC.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/RaysAndSensors.h"

Element_TSNS::Element_TSNS()
{
	Identifier = "DEFAULT_PT_TSNS";
	Name = "TSNS";
	Colour = 0xFD00D5;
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

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Temperature sensor, creates a spark when there's a nearby particle with a greater temperature.";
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

	Update = &Element_TSNS::update;
	Create = &Element_DTEC::create;
}

int Element_TSNS::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// Runs before the scan, so a life of 1 set below is first seen by this call on the next
	// update.
	Element_DTEC::sparkWhatWasSeen(sim, i, x, y);
	const float own = self.temp;
	if (sensors::AnyNearby(sim, x, y, self.tmp2, [&](int t, const Particle& n) {
			// The comparison is strict, so a neighbour at exactly the sensor's temperature does
			// not count. Other TSNS and METL are ignored however hot they are.
			return t != PT_TSNS && t != PT_METL && n.temp > own;
		}))
		self.life = 1;
	return 0;
}
