/*
 * Defines a detector that looks for its ctype within tmp2 pixels and sparks nearby conductors.
 * life is a one-frame memory: update first acts on what the previous frame saw through
 * sparkWhatWasSeen, which calls sensorSpark, and then searches again and sets life for the next
 * frame.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/RaysAndSensors.h"

Element_DTEC::Element_DTEC()
{
	Identifier = "DEFAULT_PT_DTEC";
	Name = "DTEC";
	Colour = 0xFD9D18;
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
	Description = "Detector, creates a spark when something with its ctype is nearby.";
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

	Update = &Element_DTEC::update;
	Create = &Element_DTEC::create;
}

// Shared by DTEC and TSNS: the default range.
int Element_DTEC::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].tmp2 = 2;
	return CREATE_GO_ON;
}

void Element_DTEC::sensorSpark(Simulation* sim, int i, int x, int y)
{
	ScanNeighbours(sim->pmap, x, y, 2, [&](int rx, int ry, int r) {
		const int n = ID(r);
		// Both type and life are checked on the particle itself; a nonzero life marks a conductor
		// as not ready, so it is passed over.
		const Particle& near = sim->parts[n];
		const int t = near.type;
		// Water and the semiconductors would carry the sensor's spark back to it.
		if (!(sim->elements[t].Properties & PROP_CONDUCTS) || t == PT_WATR || t == PT_SLTW || t == PT_NTCT ||
			t == PT_PTCT || t == PT_INWR || near.life != 0)
			return;
		// Insulation at the midpoint between sensor and conductor blocks the spark.
		if (sim->MidpointType(i, n, PT_INSL) == PT_INSL)
			return;
		sparks::Spark(sim, n, x + rx, y + ry);
	});
}

void Element_DTEC::sparkWhatWasSeen(Simulation* sim, int i, int x, int y)
{
	Particle& self = sim->parts[i];
	// Limits a range set too high before update hands it to the search.
	if (self.tmp2 > sensors::MAX_RANGE)
		self.tmp2 = sensors::MAX_RANGE;
	if (self.life != 0)
	{
		// Cleared before sparking, so one sighting gives one round of sparks; a target that stays
		// is seen again each frame.
		self.life = 0;
		sensorSpark(sim, i, x, y);
	}
}

int Element_DTEC::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// Must run before the search: afterwards, it would use the new sighting in the same frame and
	// the range would not yet be limited.
	sparkWhatWasSeen(sim, i, x, y);
	const int wanted = self.ctype, variant = self.tmp;
	// For life the variant counts too: tmp 0 accepts any, while tmp 3 accepts only particles whose
	// ctype is 3.
	if (sensors::AnyNearby(sim, x, y, self.tmp2, [&](int t, const Particle& n) {
			return t == wanted && (wanted != PT_LIFE || variant == 0 || n.ctype == variant);
		}))
		self.life = 1;
	return 0;
}
