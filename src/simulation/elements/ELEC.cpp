/*
 * Simulates a short-lived energy particle that sets off in a random direction and reacts with what
 * lies within two pixels. The constructor hooks up the rules: create sets speed and life, update
 * scans the surroundings, and graphics adds a glow in the particle's colour. Inside the scan, a
 * case that answers 1 ends it, while 0 lets it go on to the next pixel, so one step can affect
 * several things.
 */
#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_ELEC::Element_ELEC()
{
	Identifier = "DEFAULT_PT_ELEC";
	Name = "ELEC";
	Colour = 0xDFEFFF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 495.15f;
	HeatConduct = 251;
	Description = "Electrons. Sparks electronics, reacts with NEUT and WATR.";
	State = ST_GAS;
	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_ELEC::update;
	Graphics = &Element_ELEC::graphics;
	Create = &Element_ELEC::create;
}

// Speed 2 in a random direction.
int Element_ELEC::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	// Whole degrees turned into radians, 0.0055555557 being 1/180: 90 gives about 1.5708, so vx is
	// near 0 and vy near 2.
	float a = (float)(Rand() % 360) * 3.14159f * 0.0055555557f;
	part.life = 680;
	part.vx = 2.0f * std::cos(a);
	part.vy = 2.0f * std::sin(a);
	return CREATE_GO_ON;
}

// Looks through matter and energy in reach, its own pixel included: the first thing it acts on
// may end its step.
int Element_ELEC::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	self.pavg[0] = (float)x;
	self.pavg[1] = (float)y;
	const Element* elements = sim->elements;
	return ScanReachWithOwnPixel(x, y, 2, [&](int rx, int ry, int nx, int ny) {
		int r = pmap[ny][nx];
		// Matter comes first: an energy particle lying over matter goes unseen.
		if (!r)
			r = sim->photons[ny][nx];
		if (!r)
			return 0;
		const int n = ID(r);
		const int rt = TYP(r);
		switch (rt)
		{
		// Rand() % 3 is nonzero two times in three, so water gives hydrogen twice as often as
		// oxygen.
		case PT_WATR:
		case PT_DSTW:
		case PT_SLTW:
		case PT_CBNW:
			// electrolysis; the electron goes on next frame
			sim->PartCreate(n, nx, ny, Rand() % 3 ? PT_H2 : PT_O2);
			return 1;
		case PT_NEUT:
			sim->PartChangeType(n, nx, ny, PT_H2);
			// Cleared so that no neutron values carry over into the hydrogen.
			parts[n].life = 0;
			parts[n].ctype = 0;
			break;
		case PT_GLAS:
			for (int ex = nx - 1; ex <= nx + 1; ex++)
				for (int ey = ny - 1; ey <= ny + 1; ey++)
				{
					if (!InField(ex, ey))
						continue;
					const int e = sim->PartCreate(SLOT_NORMAL, ex, ey, PT_EMBR);
					if (e < 0)
						continue;
					// With tmp 0 an ember takes the default look in Element_EMBR::graphics, where
					// life 50 gives alpha 200.
					parts[e].tmp = 0;
					parts[e].life = 50;
					parts[e].temp = self.temp * 0.8f;
					parts[e].vx = (float)(Rand() % 20 - 10);
					parts[e].vy = (float)(Rand() % 20 - 10);
				}
			// Killed only after the loop, which still reads the electron's temperature.
			sim->PartKill(i);
			return 1;
		case PT_LCRY:
			parts[n].tmp2 = 5 + Rand() % 5;
			break;
		case PT_GLOW:
			// Only glow in the electron's own pixel makes it a photon.
			if (!rx && !ry)
				sim->PartChangeType(i, x, y, PT_PHOT);
			break;
		case PT_DEUT:
			if (parts[n].life < 6000)
				parts[n].life++;
			parts[n].temp = 0.0f;
			sim->PartKill(i);
			return 1;
		case PT_EXOT:
			// Element_EXOT::update takes 1 off tmp2 per step and acts once it passes 6000; life
			// 1000 also ends a charged state.
			parts[n].tmp2 = WrappingAdd(parts[n].tmp2, 5);
			parts[n].life = 1000;
			break;
		default:
			// Noble gas takes a spark only from an electron below 2273.15 K, which is 2000 degrees
			// Celsius.
			if ((elements[rt].Properties & PROP_CONDUCTS) && (rt != PT_NBLE || self.temp < 2273.15f))
			{
				sim->PartCreate(SLOT_NORMAL, nx, ny, PT_SPRK);
				sim->PartKill(i);
				return 1;
			}
			break;
		}
		return 0;
	});
}

int Element_ELEC::graphics(GRAPHICS_FUNC_ARGS)
{
	*firea = 70;
	*firer = *colr;
	*fireg = *colg;
	*fireb = *colb;
	*pixel_mode |= FIRE_ADD;
	return 0;
}
