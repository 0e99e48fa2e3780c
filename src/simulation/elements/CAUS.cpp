/*
 * Sets up a deadly gas that eats what it touches with the helpers of Element_ACID. Its own kind
 * and acid are passed over, two of the cloners get a rule of their own, and whatever else is in
 * reach goes to the dissolving step.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_CAUS::Element_CAUS()
{
	Identifier = "DEFAULT_PT_CAUS";
	Name = "CAUS";
	Colour = 0x80FFA0;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 1.5f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Caustic Gas, acts like ACID.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_DEADLY;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_CAUS::update;
	// New gas starts in the same state as new acid, which the borrowed Dissolve then works on.
	Create = &Element_ACID::create;
}

// Acid's dissolving without its reactions and without sharing its strength.
int Element_CAUS::update(UPDATE_FUNC_ARGS)
{
	// The result of the scan is handed on because the helpers may remove this particle, and the
	// caller has to learn of it.
	return ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
		const int rt = TYP(r);
		if (rt == PT_ACID || rt == PT_CAUS)
			return 0;
		if (rt == PT_CLNE || rt == PT_PCLN)
			return Element_ACID::KilledOnCloner(sim, i);
		return Element_ACID::Dissolve(sim, i, ID(r));
	});
}
