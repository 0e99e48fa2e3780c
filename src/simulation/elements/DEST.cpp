/*
 * Defines a bomb powder that stays idle until a random probe finds something it can attack. update
 * then starts or renews its life, applies one effect to that target, and heats itself and raises
 * the pressure in its own cell. Life serves as the remaining strength, which kills and neutron
 * releases reduce, and graphics chooses the flare or spark from it.
 */
#include "graphics/RenderConstants.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_DEST::Element_DEST()
{
	Identifier = "DEFAULT_PT_DEST";
	Name = "DEST";
	Colour = 0xFF3311;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = -0.05f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 101;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "More destructive Bomb, can break through virtually anything.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_DEST::update;
	Graphics = &Element_DEST::graphics;
}

// Each frame it picks one pixel near it and breaks, heats or transmutes what is there,
// spending its life faster on solids.
int Element_DEST::update(UPDATE_FUNC_ARGS)
{
	// Offsets run from -2 to 2. The bomb's own pixel can come up, but the PT_DEST test below
	// rejects it.
	const int rx = Rand() % 5 - 2;
	const int ry = Rand() % 5 - 2;
	const int nx = x + rx, ny = y + ry;
	if (!InField(nx, ny))
		return 0;
	const int r = pmap[ny][nx];
	const int t = TYP(r);
	if (!r || t == PT_DEST || t == PT_DMND || t == PT_BCLN || t == PT_CLNE || t == PT_PCLN || t == PT_PBCN)
		return 0;

	Particle& self = parts[i];
	// A reference to the bomb's own cell, even when the target lies in another. A fresh bomb that
	// releases a neutron adds 60 + 20 + 10 + 80 = 170 in one frame.
	float& pressure = sim->pv[y / CELL][x / CELL];
	// Also re-drawn whenever it is above 37, from 30..49: a fresh bomb ends up with 30..37.
	if (self.life <= 0 || self.life > 37)
	{
		self.life = 30 + Rand() % 20;
		pressure += 60.0f;
	}
	const int n = ID(r);
	if (t == PT_PLUT || t == PT_DEUT)
	{
		pressure += 20.0f;
		if (Rand() % 2)
		{
			// The target's slot is reused, so it is heated only if the neutron was really made.
			if (sim->PartCreate(n, nx, ny, PT_NEUT) >= 0)
				parts[n].temp = MAX_TEMP;
			pressure += 10.0f;
			self.life -= 4;
		}
	}
	else if (t == PT_INSL)
		sim->PartCreate(n, nx, ny, PT_PLSM);
	else if (Rand() % 3 == 0)
	{
		sim->PartKill(n);
		// Solids cost three times as much: three such kills take a life of 36 down to 0, which is
		// then held at 1.
		self.life -= (sim->elements[t].Properties & TYPE_SOLID) ? 12 : 4;
		// Zero would count as a fresh bomb at the next hit and draw a full life again.
		if (self.life < 1)
			self.life = 1;
	}
	else if (sim->elements[t].HeatConduct)
		parts[n].temp = MAX_TEMP;

	self.temp = MAX_TEMP;
	pressure += 80.0f;
	return 0;
}

int Element_DEST::graphics(GRAPHICS_FUNC_ARGS)
{
	*pixel_mode |= cpart->life ? PMODE_LFLARE : PMODE_SPARK;
	return 0;
}
