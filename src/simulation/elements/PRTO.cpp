// PRTO: the portal out. It lets the particles of its channel's portal store out next to
// itself, on the side opposite to the one they entered a PRTI from.
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_PRTO::Element_PRTO()
{
	Identifier = "DEFAULT_PT_PRTO";
	Name = "PRTO";
	Colour = 0x0020EB;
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
	HotAir = 0.005f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Portal OUT. Particles come out here. Also has temperature dependent channels. (same as WIFI)";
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

	Update = &Element_PRTO::update;
	Graphics = &Element_PRTO::graphics;
}

namespace
{
	inline bool IsFighterRecord(int f)
	{
		return f >= 0 && f < MAX_FIGHTERS;
	}

	// A stored figure gives its record back while PartCreate looks for one; the record is
	// taken again afterwards. Returns what was released so it can be undone.
	struct Released
	{
		bool player1 = false, player2 = false;
		int fighter = -1;
	};

	Released ReleaseStoredFigure(Simulation* sim, const Particle& stored)
	{
		Released r;
		if (stored.type == PT_STKM && sim->player.spwn)
		{
			sim->player.spwn = 0;
			r.player1 = true;
		}
		else if (stored.type == PT_STKM2 && sim->player2.spwn)
		{
			sim->player2.spwn = 0;
			r.player2 = true;
		}
		else if (stored.type == PT_FIGH && IsFighterRecord(stored.tmp) && sim->fighters[stored.tmp].spwn)
		{
			sim->fighters[stored.tmp].spwn = 0;
			sim->fighterCount--;
			r.fighter = stored.tmp;
		}
		return r;
	}

	void Restore(Simulation* sim, const Released& r)
	{
		if (r.player1)
			sim->player.spwn = 1;
		if (r.player2)
			sim->player2.spwn = 1;
		if (r.fighter >= 0)
		{
			sim->fighters[r.fighter].spwn = 1;
			sim->fighterCount++;
		}
	}
}

int Element_PRTO::update(UPDATE_FUNC_ARGS)
{
	Particle& portal = parts[i];
	const int c = Element_PRTI::Channel(portal.temp);
	portal.tmp = c;

	// Eight neighbours a stored spark is delivered to.
	static const int sparkX[8] = { 1, 1, 1, 0, 0, -1, -1, -1 };
	static const int sparkY[8] = { 0, 1, -1, -1, 1, 1, 0, -1 };

	bool active = false;
	for (int d = 0; d < PORTAL_DIRECTIONS; d++)
	{
		const int nx = x + sim->portalOffsetX[d], ny = y + sim->portalOffsetY[d];
		if (nx < 0 || ny < 0 || nx >= XRES || ny >= YRES || pmap[ny][nx])
			continue;
		active = true;
		for (int k = 0; k < PORTAL_SLOTS; k++)
		{
			// One of the three directions opposite d, so a stream keeps its heading.
			const int s = (d + 3 + Rand() % 3) % 8;
			Particle& stored = sim->portalStore[c][s][k];
			if (!stored.type)
				continue;
			if (stored.type == PT_SPRK)
			{
				for (int q = 0; q < 8; q++)
					sim->PartCreate(SLOT_NORMAL, x + sparkX[q], y + sparkY[q], PT_SPRK);
				stored = Particle();
				break;
			}

			if (stored.type < 0 || stored.type >= PT_NUM)
			{
				stored = Particle(); // a damaged slot names no element
				continue;
			}

			const Released released = ReleaseStoredFigure(sim, stored);
			const int np = sim->PartCreate(SLOT_NORMAL, nx, ny, stored.type);
			if (np < 0)
			{
				Restore(sim, released);
				continue;
			}
			Particle& out = parts[np];
			const float vx = out.vx, vy = out.vy;
			const int givenRecord = out.tmp;
			if (released.fighter >= 0)
			{
				// The fighter goes on with its stored record; the one PartCreate gave is returned.
				if (IsFighterRecord(givenRecord) && sim->fighters[givenRecord].spwn)
				{
					sim->fighters[givenRecord].spwn = 0;
					sim->fighterCount--;
				}
				sim->fighters[released.fighter].spwn = 1;
				sim->fighterCount++;
			}
			out = stored;
			if (stored.vx == 0.0f && stored.vy == 0.0f)
			{
				out.vx = vx;
				out.vy = vy;
			}
			if (out.type == PT_FIGH && released.fighter < 0)
				out.tmp = givenRecord; // the stored record was not valid: keep the new one
			out.x = (float)nx;
			out.y = (float)ny;
			if (released.fighter >= 0)
			{
				// Its legs are still where it went in; the springs would fling the body back.
				Element_STKM::InitLegs(sim, &sim->fighters[released.fighter], np);
			}
			stored = Particle();
			break;
		}
	}

	if (!active)
	{
		portal.life = 0;
		portal.ctype = 0;
		return 0;
	}
	// Four sparkles flying outwards.
	if (!portal.life)
		portal.life = Element_PRTI::RandomSeedWord();
	if (!portal.ctype)
		portal.ctype = Element_PRTI::RandomSeedWord();
	int a[4], b[4];
	Simulation::UnpackByteQuads(portal.life, portal.ctype, a, b);
	for (int j = 0; j < 4; j++)
	{
		if (a[j] < 254 && a[j] + 16 < 255)
		{
			a[j] += 16;
			b[j] = (b[j] + 1) % 255;
		}
		else
		{
			a[j] = 0;
			b[j] = Rand() % 255;
		}
	}
	Simulation::PackByteQuads(&portal.life, &portal.ctype, a, b);
	return 0;
}

// The same look as the entrance, in blue and pulling outwards.
int Element_PRTO::graphics(GRAPHICS_FUNC_ARGS)
{
	return Element_PRTI::PortalLook(0, 255, EFFECT_GRAVOUT, pixel_mode, firea, firer, fireg, fireb);
}
