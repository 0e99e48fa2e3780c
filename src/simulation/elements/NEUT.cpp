/*
 * Gives neutrons a random flight and lets them transform the matter they pass. On each update a
 * neutron scans its own pixel and the eight around it, and the type found there decides the
 * reaction: most are small random chances to change the neighbour, while water and ice slow the
 * neutron. Plutonium and deuterium can release more neutrons, which then run the same rules, and
 * both reactions become likelier with the air pressure in the neutron's cell.
 */
#include <cmath>
#include "graphics/RenderConstants.h"
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_NEUT::Element_NEUT()
{
	Identifier = "DEFAULT_PT_NEUT";
	Name = "NEUT";
	Colour = 0x20E0FF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Neutrons. Interact with matter in odd ways.";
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

	Update = &Element_NEUT::update;
	Graphics = &Element_NEUT::graphics;
	Create = &Element_NEUT::create;
}

// A random speed and direction, then its lifetime.
int Element_NEUT::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	// 128 to 255 scaled by about 1/127 gives speeds from about 1.01 to 2.01.
	float s = (float)(Rand() % 128 + 128) * 0.007874016f;
	float a = (float)(Rand() % 360) * 3.14159f * 0.0055555557f;
	part.life = Rand() % 480 + 480;
	part.vx = s * std::cos(a);
	part.vy = s * std::sin(a);
	return CREATE_GO_ON;
}

int Element_NEUT::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// Read once before the scan, so pressure added by a reaction doesn't alter the odds for the
	// remaining pixels of this update.
	const int pressure = TruncateToInt(sim->pv[y / CELL][x / CELL]);
	return ScanReachWithOwnPixel(x, y, 1, [&](int, int, int nx, int ny) {
		const int r = pmap[ny][nx];
		if (!r)
			return 0;
		const int n = ID(r);
		switch (TYP(r))
		{
		case PT_DUST:
			if (Rand() % 20 == 0)
				sim->PartChangeType(n, nx, ny, PT_FWRK);
			break;
		case PT_WATR:
			if (Rand() % 20 < 3)
				sim->PartChangeType(n, nx, ny, PT_DSTW);
			// Water slows the neutron even if it has just become DSTW, which itself has no case
			// here. Nine pixels of water leave 0.995^9, about 96% of the speed.
			[[fallthrough]];
		case PT_ICEI:
		case PT_SNOW:
			// moderated: slows a little per frame and pixel of water or ice in reach
			self.vx = (float)(self.vx * 0.995);
			self.vy = (float)(self.vy * 0.995);
			break;
		case PT_OIL:
		case PT_DESL:
			if (Rand() % 200 < 3)
				sim->PartChangeType(n, nx, ny, PT_GAS);
			break;
		case PT_GUNP:
			if (Rand() % 200 < 3)
				sim->PartChangeType(n, nx, ny, PT_DUST);
			break;
		case PT_NITR:
			if (Rand() % 200 < 3)
				sim->PartChangeType(n, nx, ny, PT_DESL);
			break;
		case PT_PLEX:
			if (Rand() % 200 < 3)
				sim->PartChangeType(n, nx, ny, PT_GOO);
			break;
		case PT_PLUT:
			// The chance is pressure + 3 in 1000: 0.3% at pressure 0, 10.3% at 100, and none at -3
			// or below.
			if (Rand() % 1000 < pressure + 3)
			{
				if (Rand() % 3)
				{
					// the split nucleus goes on as a neutron carrying this one's momentum
					const int j = sim->PartCreate(n, nx, ny, PT_NEUT);
					if (j >= 0)
					{
						// The new neutron already has a random velocity from create; a quarter of
						// it is kept to spread the paths.
						parts[j].vx = parts[j].vx * 0.25f + self.vx;
						parts[j].vy = parts[j].vy * 0.25f + self.vy;
					}
				}
				else
				{
					// This third of the splits leaves lava twice as often as uranium.
					const int j = sim->PartCreate(n, nx, ny, Rand() % 3 ? PT_LAVA : PT_URAN);
					if (j >= 0)
					{
						parts[j].temp = MAX_TEMP;
						if (parts[j].type == PT_LAVA)
						{
							parts[j].tmp = 100;
							// Records that the lava is molten plutonium.
							parts[j].ctype = PT_PLUT;
						}
					}
				}
				sim->pv[y / CELL][x / CELL] += 10.0f;
				Element_FIRE::update(UPDATE_FUNC_SUBCALL_ARGS);
			}
			break;
		case PT_PLNT:
		case PT_COAL:
			if (Rand() % 20 == 0)
				sim->PartCreate(n, nx, ny, PT_WOOD);
			break;
		case PT_ACID:
			if (Rand() % 20 == 0)
				sim->PartCreate(n, nx, ny, PT_ISOZ);
			break;
		case PT_YEST:
			sim->PartChangeType(n, nx, ny, PT_DYST);
			break;
		case PT_DYST:
			if (Rand() % 200 < 3)
				sim->PartChangeType(n, nx, ny, PT_YEST);
			break;
		case PT_DEUT:
		{
			const int life = parts[n].life;
			// Charge and pressure both help: life 2000 at pressure 10 gives 20 + 10 + 4, or 34 in
			// 1000.
			if (Rand() % 1000 < life / 100 + pressure + 4)
			{
				const float temp = ClampFloat((float)life * 500.0f + parts[n].temp, MIN_TEMP, MAX_TEMP);
				BurstDeuterium(sim, life, nx, ny, temp, PT_NEUT);
				sim->PartKill(n);
			}
			break;
		}
		case PT_FWRK:
			if (Rand() % 20 == 0)
				parts[n].ctype = 1;
			break;
		case PT_TTAN:
			if (Rand() % 20 == 0)
			{
				// Absorbed: the non-zero result ends the scan, so no later pixel is handled for a
				// dead neutron.
				sim->PartKill(i);
				return 1;
			}
			break;
		case PT_EXOT:
			if (Rand() % 20 == 0)
				parts[n].life = 1500;
			break;
		default:
			break;
		}
		return 0;
	});
}

// Here n is the deuterium's life, not a particle index.
int Element_NEUT::BurstDeuterium(Simulation* sim, int n, int x, int y, float temperature, int type)
{
	int count = n / 50;
	// Life 30 gives 1 particle, 2000 gives 40, and 17000 or more gives 340.
	count = count < 1 ? 1 : (count > 340 ? 340 : count);
	for (int k = 0; k < count; k++)
	{
		const int j = sim->PartCreate(SLOT_FORCED, x, y, type);
		if (j >= 0)
			sim->parts[j].temp = temperature;
		// Pressure rises for each pass even if no particle could be created; the field check
		// guards the array index.
		if (InField(x, y))
			sim->pv[y / CELL][x / CELL] += 6.0f;
	}
	return 0;
}

int Element_NEUT::graphics(GRAPHICS_FUNC_ARGS)
{
	*firea = 120;
	*firer = 10;
	*fireg = 80;
	*fireb = 120;
	*pixel_mode |= FIRE_ADD;
	return 1;
}
