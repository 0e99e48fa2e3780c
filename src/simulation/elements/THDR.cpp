/*
 * Makes a hot particle discharge into its surroundings: each update scans the square reaching two
 * pixels out and either sparks a neighbour or raises the air pressure. The scan's callback reports
 * through the shared flag spent, which is read after the scan, so one discharge can act on several
 * neighbours. With nothing to act on, the particle stays for the next update.
 */
#include "graphics/RenderConstants.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"
#include "simulation/elements/ElementClasses.h"

Element_THDR::Element_THDR()
{
	Identifier = "DEFAULT_PT_THDR";
	Name = "THDR";
	Colour = 0xFFFFA0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 0.3f;
	Collision = -0.99f;
	Gravity = 0.6f;
	Diffusion = 0.62f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 9273.15f;
	HeatConduct = 1;
	Description = "Lightning! Very hot, inflicts damage upon most materials, and transfers current to metals.";
	State = ST_NONE;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_THDR::update;
	Graphics = &Element_THDR::graphics;
}

// It sparks every idle conductor within reach and pushes the air at everything else it meets;
// either spends it, and it goes once the whole square has been seen.
int Element_THDR::update(UPDATE_FUNC_ARGS)
{
	bool spent = false;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		const int t = TYP(r);
		Particle& n = parts[ID(r)];
		// Idle means life 0 and no SPRK in ctype. A conductor that fails this, such as one with
		// life left, falls through to the air push below, as do WATR and SLTW.
		if ((sim->elements[t].Properties & PROP_CONDUCTS) && n.life == 0 && t != PT_WATR && t != PT_SLTW && n.ctype != PT_SPRK)
		{
			sparks::Spark(sim, ID(r), x + rx, y + ry);
			spent = true;
		}
		else if (t != PT_CLNE && t != PT_THDR && t != PT_SPRK && t != PT_DMND && t != PT_FIRE)
		{
			// Added once per such neighbour, into the lightning's own cell: three of them add 300
			// in one update.
			sim->pv[y / CELL][x / CELL] += 100.0f;
			if (sim->legacyHeat && Rand() % 200 == 0)
			{
				// This path leaves spent unset, so the fire lasts only if no other neighbour in
				// the same scan sets it.
				sim->PartChangeType(i, x, y, PT_FIRE);
				parts[i].life = 120 + Rand() % 50;
			}
			else
				spent = true;
		}
	});
	if (!spent)
		return 0;
	sim->PartKill(i);
	return 1;
}

int Element_THDR::graphics(GRAPHICS_FUNC_ARGS)
{
	*firea = 160;
	*firer = 144;
	*fireg = 192;
	*fireb = 255;
	*pixel_mode |= FIRE_ADD;
	return 1;
}
