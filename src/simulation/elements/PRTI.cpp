// PRTI: the portal in. It swallows the particles around it into the portal store of its
// channel, by the side they came from; every PRTO of the channel lets them out again.
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_PRTI::Element_PRTI()
{
	Identifier = "DEFAULT_PT_PRTI";
	Name = "PRTI";
	Colour = 0xEB5917;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.005f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Portal IN. Particles go in here. Also has temperature dependent channels. (same as WIFI)";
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

	Update = &Element_PRTI::update;
	Graphics = &Element_PRTI::graphics;
}

int Element_PRTI::Channel(float temp)
{
	int c = TruncateToInt((temp - 73.15f) * 0.01f + 1.0f);
	return c < 0 ? 0 : (c > CHANNELS - 1 ? CHANNELS - 1 : c);
}

int Element_PRTI::RandomSeedWord()
{
	unsigned a = (unsigned)Rand(), b = (unsigned)Rand(), c = (unsigned)Rand();
	return (int)(a * b * c);
}

int Element_PRTI::update(UPDATE_FUNC_ARGS)
{
	Particle& portal = parts[i];
	const int c = Channel(portal.temp);
	portal.tmp = c;

	bool active = false;
	for (int d = 0; d < PORTAL_DIRECTIONS; d++)
	{
		const int nx = x + sim->portalOffsetX[d], ny = y + sim->portalOffsetY[d];
		if (nx < 0 || ny < 0 || nx >= XRES || ny >= YRES)
			continue;
		int r = pmap[ny][nx];
		if (!r)
		{
			active = true;
			r = sim->photons[ny][nx];
		}
		else
		{
			const int o = TYP(r);
			if (!((sim->elements[o].Properties & (TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY)) || o == PT_SPRK))
				r = sim->photons[ny][nx];
		}
		if (!r)
			continue;
		const int o = TYP(r);
		if (o == PT_STKM || o == PT_STKM2 || o == PT_FIGH)
			continue; // figures go in through their own touch rule
		if (o == PT_SOAP)
			sim->Detach(ID(r));

		Particle* slots = sim->portalStore[c][d];
		for (int s = 0; s < PORTAL_SLOTS; s++)
		{
			if (slots[s].type)
				continue;
			slots[s] = parts[ID(r)];
			if (o == PT_SPRK)
			{
				// Only the spark travels; the conductor stays. A spark that names no element
				// has nothing to fall back to.
				const int conductor = parts[ID(r)].ctype;
				if (conductor > 0 && conductor < PT_NUM)
					sim->PartChangeType(ID(r), nx, ny, conductor);
				else
					sim->PartKill(ID(r));
			}
			else
				sim->PartKill(ID(r));
			active = true;
			break;
		}
	}

	if (!active)
	{
		portal.life = 0;
		portal.ctype = 0;
		return 0;
	}
	// Four sparkles falling inwards: A bytes in life, B bytes in ctype.
	if (!portal.life)
		portal.life = RandomSeedWord();
	if (!portal.ctype)
		portal.ctype = RandomSeedWord();
	int a[4], b[4];
	Simulation::UnpackByteQuads(portal.life, portal.ctype, a, b);
	for (int j = 0; j < 4; j++)
	{
		if (a[j] < 2 || a[j] - 12 < 1)
		{
			a[j] = Rand() % 128 + 128;
			b[j] = Rand() % 255;
		}
		else
		{
			a[j] -= 12;
			b[j] = (b[j] + 2) % 255;
		}
	}
	Simulation::PackByteQuads(&portal.life, &portal.ctype, a, b);
	return 0;
}

// An added pixel in the portal's colour. The renderer draws the sparkles from life and ctype
// and the debug lines to the other kind of portal, so the answer is the same for every portal.
int Element_PRTI::PortalLook(int red, int blue, int effect, int* pixel_mode, int* firea, int* firer, int* fireg, int* fireb)
{
	*firea = 8;
	*firer = red;
	*fireg = 0;
	*fireb = blue;
	// Drop the plain styles (PMODE_FLAT to PMODE_LFLARE, PMODE_BLEND, PSPEC_STICKMAN and the two
	// bits above it); PMODE_ADD and the option, fire and effect bits stay.
	const int plainStyles = 0x7F | 0xF00;
	*pixel_mode &= ~plainStyles;
	*pixel_mode |= PMODE_ADD | EFFECT_DBGLINES | effect;
	return 1;
}

int Element_PRTI::graphics(GRAPHICS_FUNC_ARGS)
{
	return PortalLook(255, 0, EFFECT_GRAVIN, pixel_mode, firea, firer, fireg, fireb);
}
