/*
 * Sets up fire and supplies the step that burning elements share. The step first turns a spent
 * flame or plasma into what it leaves behind, then scans the surrounding pixels to set off
 * thermite, work on coal and ignite the rest. While legacyHeat is set, a second scan melts and
 * quenches. The element read on entry drives both scans, so a flame that has just become smoke
 * still burns its neighbours once more.
 */
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Ignition.h"

Element_FIRE::Element_FIRE()
{
	Identifier = "DEFAULT_PT_FIRE";
	Name = "FIRE";
	Colour = 0xFF1000;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 2;

	Temperature = 695.15f;
	HeatConduct = 88;
	Description = "Ignites flammable materials. Heats air.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 2773.0f;
	HighTemperatureTransition = PT_PLSM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_FIRE::update;
	Graphics = &Element_FIRE::graphics;
	Create = &Element_FIRE::create;
}

int Element_FIRE::create(CREATE_FUNC_ARGS)
{
	// Gives a lifetime of 120 to 169, so flames lit together do not all end together.
	sim->parts[i].life = Rand() % 50 + 120;
	return CREATE_GO_ON;
}

namespace
{
	// Visits the particles within two pixels of (x, y), column by column, whose cells have no
	// wall or only the streamline marker (other walls shield them from burning). Stops when
	// visit(index, element, x, y) returns true, and then returns true.
	template <typename Visit>
	bool ForBurnableNeighbours(Simulation* sim, int x, int y, Visit&& visit)
	{
		for (int rx = -2; rx <= 2; rx++)
			for (int ry = -2; ry <= 2; ry++)
			{
				if (!rx && !ry)
					continue;
				const int nx = x + rx, ny = y + ry;
				if (!InField(nx, ny))
					continue;
				// The wall map holds one entry per CELL by CELL block, hence the division; pmap is
				// per pixel.
				const int wall = sim->wallMap[ny / CELL][nx / CELL];
				const int r = sim->pmap[ny][nx];
				if ((wall && wall != WL_STREAM) || !r)
					continue;
				if (visit(ID(r), TYP(r), nx, ny))
					return true;
			}
		return false;
	}

	// Metals and salts that flames (not lava) leave solid when heat is off.
	bool FlameProofMetal(int t)
	{
		switch (t)
		{
		case PT_METL: case PT_IRON: case PT_ETRD: case PT_PSCN: case PT_NSCN: case PT_NTCT:
		case PT_PTCT: case PT_BMTL: case PT_BRMT: case PT_SALT: case PT_INWR:
			return true;
		default:
			return false;
		}
	}
}

// Shared by every burning element: its element t is read from the particle, the count of
// empty neighbours comes from the caller. Keeps t as entered even when the flame ends here.
int Element_FIRE::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int t = self.type;
	if (t == PT_FIRE && self.life <= 1)
	{
		// Both low bits of tmp must be set: 3 or 7 qualifies, 1 or 2 does not. Tested before the
		// temperature, so such a flame condenses however hot it is. Without the bits, a flame at
		// 625 or above stays fire here.
		if ((self.tmp & 3) == 3)
		{
			sim->PartChangeType(i, x, y, PT_DSTW);
			self.life = 0;
			self.ctype = PT_FIRE;
		}
		else if (self.temp < 625.0f)
		{
			sim->PartChangeType(i, x, y, PT_SMKE);
			self.life = Rand() % 20 + 250;
		}
	}
	else if (t == PT_PLSM && self.life <= 1)
	{
		if (self.ctype == PT_NBLE)
		{
			sim->PartChangeType(i, x, y, PT_NBLE);
			self.life = 0;
		}
		else if ((self.tmp & 3) == 3)
		{
			sim->PartChangeType(i, x, y, PT_DSTW);
			self.life = 0;
			self.ctype = PT_FIRE;
		}
	}

	ForBurnableNeighbours(sim, x, y, [&](int n, int rt, int nx, int ny) {
		if (rt == PT_THRM && (t == PT_FIRE || t == PT_PLSM || t == PT_LAVA))
		{
			// Either way the thermite becomes lava at 3500; one time in 500 it is lava of PT_BMTL
			// with a pressure burst instead of long-lived thermite lava.
			const bool toMetal = Rand() % 500 == 0;
			sim->PartChangeType(n, nx, ny, PT_LAVA);
			parts[n].temp = 3500.0f;
			if (toMetal)
			{
				parts[n].ctype = PT_BMTL;
				sim->pv[ny / CELL][nx / CELL] += 50.0f;
			}
			else
			{
				parts[n].life = 400;
				parts[n].ctype = PT_THRM;
				parts[n].tmp = 20;
			}
			return false;
		}

		if (rt == PT_COAL || rt == PT_BCOL)
		{
			if (t == PT_FIRE || t == PT_PLSM)
			{
				if (parts[n].life > 100 && Rand() % 500 == 0)
					parts[n].life = 99;
			}
			else if (t == PT_LAVA && self.ctype == PT_IRON && Rand() % 500 == 0)
			{
				// Changing ctype also ends this case for the rest of the scan, so one lava
				// particle takes up at most one coal per step.
				self.ctype = PT_METL;
				sim->PartKill(n);
				return false; // nothing left to ignite
			}
		}

		IgniteNeighbour(sim, t, x, y, surround_space, n, rt, nx, ny);
		return false;
	});
	if (sim->legacyHeat)
		updateLegacy(UPDATE_FUNC_SUBCALL_ARGS, t);
	return 0;
}


// Melting and quenching by the burning particle while heat is not simulated.
int Element_FIRE::updateLegacy(UPDATE_FUNC_ARGS, int t)
{
	if (t == PT_SPRK)
		return 0;
	Particle& self = parts[i];
	const Element* elements = sim->elements;
	const bool stopped = ForBurnableNeighbours(sim, x, y, [&](int n, int rt, int nx, int ny) {
		// Pressure multiplies the melting odds, with a floor of 1: Meltable 50 at pressure 3.7
		// gives level 3, so 150 in 1000.
		int level = TruncateToInt(sim->pv[ny / CELL][nx / CELL]);
		if (level < 1)
			level = 1;
		const int meltable = elements[rt].Meltable;
		if (meltable && !((t == PT_FIRE || t == PT_PLSM) && FlameProofMetal(rt)) &&
			Rand() % 1000 < (long long)meltable * level)
		{
			// Lava whose life has run out sets to stone instead of melting the neighbour, which
			// stays as it was.
			if (t == PT_LAVA && self.life < 1)
			{
				self.life = 0;
				self.ctype = 0;
				sim->PartChangeType(i, x, y, PT_STNE);
				return true;
			}
			// ctype records what the lava is made of; broken metal and sand are recorded as
			// PT_BMTL and PT_GLAS.
			parts[n].ctype = rt == PT_BRMT ? PT_BMTL : (rt == PT_SAND ? PT_GLAS : rt);
			sim->PartChangeType(n, nx, ny, PT_LAVA);
			parts[n].life = Rand() % 120 + 240;
		}
		// rt keeps the element found by the scan, so water made here is not also removed by the
		// water case below in the same visit.
		if (rt == PT_ICEI || rt == PT_SNOW)
		{
			parts[n].type = PT_WATR; // the next map rebuild corrects the entry
			if (t == PT_FIRE)
			{
				// The flame is used up, so the scan must stop; plasma thaws ice and carries on.
				sim->PartKill(i);
				return true;
			}
			if (t == PT_LAVA)
			{
				self.life = 0;
				sim->PartChangeType(i, x, y, PT_STNE);
			}
		}
		if (rt == PT_WATR || rt == PT_DSTW || rt == PT_SLTW)
		{
			sim->PartKill(n);
			if (t == PT_FIRE)
			{
				sim->PartKill(i);
				return true;
			}
			if (t == PT_LAVA)
			{
				self.life = 0;
				self.ctype = 0;
				sim->PartChangeType(i, x, y, PT_STNE);
			}
		}
		return false;
	});
	return stopped ? 1 : 0;
}

void Element_FIRE::flameLook(const std::vector<unsigned char>& gradient, int k, int mode, int* pixel_mode,
	int* colr, int* colg, int* colb, int* firea, int* firer, int* fireg, int* fireb)
{
	// Three bytes per entry, so 600 bytes give a last index of 199. An empty gradient gives -1,
	// and the caller's colour is kept.
	const int last = (int)gradient.size() / 3 - 1;
	if (last >= 0)
	{
		const unsigned char* entry = gradient.data() + 3 * (k < 0 ? 0 : (k > last ? last : k));
		*colr = entry[0];
		*colg = entry[1];
		*colb = entry[2];
	}
	*firea = 255;
	*firer = *colr;
	*fireg = *colg;
	*fireb = *colb;
	*pixel_mode = mode;
}

int Element_FIRE::graphics(GRAPHICS_FUNC_ARGS)
{
	// After the division by 3 the index equals life, capped at 199: life 120 gives 360 and entry
	// 120, life 200 gives 600, cut to 597, and entry 199.
	const int k = (int)ClampFloat(ClampFloat((float)cpart->life, 0.0f, 200.0f) * 3.0f, 0.0f, 597.0f);
	flameLook(ren->flameGradient, k / 3, FIRE_ADD, pixel_mode, colr, colg, colb, firea, firer, fireg, fireb);
	return 0;
}
