/*
 * Defines a meltable, conducting metal whose update marks its whole air cell as blocked for both
 * pressure and heat. The flags are only set here, not cleared, and one sealing particle is enough
 * to set them for the cell.
 */
#include "simulation/Air.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_TTAN::Element_TTAN()
{
	Identifier = "DEFAULT_PT_TTAN";
	Name = "TTAN";
	Colour = 0x909090;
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
	Meltable = 1;
	Hardness = 50;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Titanium. Higher melting temperature than most other metals, blocks all air pressure.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1941.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_TTAN::update;
}

// Seals its cell against air and heat, except where it is a thin edge in open space.
int Element_TTAN::update(UPDATE_FUNC_ARGS)
{
	int titaniumSides = 0;
	// The four direct neighbours are read without a bounds check, so the particle must not sit on
	// the outermost row or column.
	titaniumSides += TYP(pmap[y - 1][x]) == PT_TTAN;
	titaniumSides += TYP(pmap[y][x - 1]) == PT_TTAN;
	titaniumSides += TYP(pmap[y][x + 1]) == PT_TTAN;
	titaniumSides += TYP(pmap[y + 1][x]) == PT_TTAN;
	// With nt at 5, two titanium sides seal and one does not; above 6 the sides no longer matter.
	// A nonzero tmp or an nt of 2 or less seals regardless.
	const bool open = nt > 2 && !parts[i].tmp && (nt > 6 || titaniumSides < 2);
	if (!open)
	{
		sim->air->blockAir[y / CELL][x / CELL] = 1;
		sim->air->blockHeat[y / CELL][x / CELL] = 1;
	}
	return 0;
}
