/*
 * Breaks glass by the change in pressure, not by its level. The two pavg slots hold the previous
 * and current readings of the cell; create fills the current one so that the first update has
 * something true to compare with.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_GLAS::Element_GLAS()
{
	Identifier = "DEFAULT_PT_GLAS";
	Name = "GLAS";
	Colour = 0x404040;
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
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Glass. Meltable. Shatters under pressure, and refracts photons.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_GLAS::update;
	Create = &Element_GLAS::create;
}

// Remembers the pressure it was made at.
int Element_GLAS::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].pavg[1] = sim->pv[y / CELL][x / CELL];
	return CREATE_GO_ON;
}

// Shatters when its cell's pressure jumps between two frames.
int Element_GLAS::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// The old reading must be moved before the new one overwrites it, or the change would come out
	// as 0.
	self.pavg[0] = self.pavg[1];
	self.pavg[1] = sim->pv[y / CELL][x / CELL];
	const float change = self.pavg[1] - self.pavg[0];
	// From 1.0 to 1.3 in one frame shatters it, while steps of 0.2 a frame never do, however high
	// they lead.
	if (change > 0.25f || change < -0.25f)
		sim->PartChangeType(i, x, y, PT_BGLA);
	return 0;
}
