/*
 * Runs a solid with two phases told apart by life. At zero it charges: update turns heat, pressure
 * and absorbed particles into tmp until life is set to 750. While life runs down, update sparks
 * and heats what is near and charges its neighbours; at 1 it hands over to Explode, or starts
 * afresh if tmp2 is set. BVBR goes through the same functions, and graphics reads the same three
 * fields.
 */
#include <cmath>
#include "graphics/RenderConstants.h"
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_VIBR::Element_VIBR()
{
	Identifier = "DEFAULT_PT_VIBR";
	Name = "VIBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.85f;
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

	Temperature = 273.15f;
	HeatConduct = 251;
	Description = "Vibranium. Stores energy and releases it in violent explosions.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_VIBR::update;
	Graphics = &Element_VIBR::graphics;
}

namespace
{
	bool IsVibranium(int t)
	{
		return t == PT_VIBR || t == PT_BVBR;
	}

	// The end of a release: exotic matter in its place, an electron, a photon and broken
	// electrons around it, all white hot. The offsets come from bits of one random number.
	void Explode(Simulation* sim, int i, int x, int y)
	{
		const int d = Rand();
		// Passing i reuses the particle's own slot, so from here on parts[i] is the exotic matter
		// and no longer the vibranium.
		sim->PartCreate(i, x, y, PT_EXOT);
		sim->parts[i].tmp2 = Rand() % 1000;
		auto hot = [&](int j) {
			if (j >= 0)
				sim->parts[j].temp = 7000.0f;
		};
		// Each % 4 gives 0 to 3, so these offsets run from -1 to 2. A creation that fails gives a
		// negative index, which hot ignores.
		hot(sim->PartCreate(SLOT_FORCED, x - 1 + (d / 16) % 4, y - 1 + (d / 64) % 4, PT_ELEC));
		hot(sim->PartCreate(SLOT_FORCED, x - 1 + (d / 256) % 4, y - 1 + (d / 1024) % 4, PT_PHOT));
		const int bx = x - 1 + (d / 4096) % 4;
		const int by = y - 1 + Rand() % 3;
		hot(sim->PartCreate(SLOT_NORMAL, bx, by, PT_BREC));
		sim->parts[i].temp = 9000.0f;
		sim->pv[y / CELL][x / CELL] += 50.0f;
	}
}

// Shared by VIBR and BVBR. Charging, it stores heat, cold, pressure and energy particles in
// tmp; past 1000 it starts a release that sparks and heats its surroundings and ends in an
// explosion, unless a neighbour primed it to fizzle. Stored energy spreads through the body.
int Element_VIBR::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	float& pressure = sim->pv[y / CELL][x / CELL];
	if (!self.life)
	{
		// One unit of tmp costs 3 K, and cold takes a unit away. The dead band is 3 K wide, so a
		// step from just above 274.65 lands inside it and does not swing to the other side.
		if (self.temp > 274.65f)
		{
			self.tmp = WrappingAdd(self.tmp, 1);
			self.temp -= 3.0f;
		}
		else if (self.temp < 271.65f)
		{
			self.tmp = WrappingAdd(self.tmp, -1);
			self.temp += 3.0f;
		}
		if (pressure > 2.5f)
		{
			self.tmp = WrappingAdd(self.tmp, 7);
			pressure -= 1.0f;
		}
		else if (pressure < -2.5f)
		{
			self.tmp = WrappingAdd(self.tmp, -2);
			pressure += 1.0f;
		}
		if (self.tmp > 1000)
			self.life = 750;
	}
	else
	{
		if (self.life < 300)
		{
			const int d = Rand();
			const int nx = x + d % 3 - 1, ny = y + (d / 4) % 3 - 1;
			const int r = pmap[ny][nx];
			if (r && TYP(r) != PT_BREC && (sim->elements[TYP(r)].Properties & PROP_CONDUCTS) && !parts[ID(r)].life)
			{
				Particle& other = parts[ID(r)];
				other.life = 4;
				// The old type has to go into ctype before the change to PT_SPRK overwrites it.
				other.ctype = other.type;
				sim->PartChangeType(ID(r), nx, ny, PT_SPRK);
			}
		}
		if (self.life < 500)
		{
			const int d = Rand();
			const int r = pmap[y + (d / 8) % 7 - 3][x + d % 7 - 3];
			const int rt = TYP(r);
			if (r && !IsVibranium(rt) && sim->elements[rt].HeatConduct && (rt != PT_HSWC || parts[ID(r)].life == 10))
			{
				// The whole store leaves at once, 3 K a unit: with tmp at 200 the target gains 600
				// K, up to the clamp.
				parts[ID(r)].temp = ClampTemp(parts[ID(r)].temp + 3.0f * (float)self.tmp);
				self.tmp = 0;
			}
		}
		if (self.life == 1)
		{
			// Explode has replaced the particle in slot i, so update must stop there. A primed one
			// is instead put back to an empty charge at its starting temperature.
			if (!self.tmp2)
			{
				Explode(sim, i, x, y);
				return 1;
			}
			self.tmp2 = 0;
			self.temp = 273.15f;
			self.tmp = 0;
		}
	}

	for (int rx = -1; rx <= 1; rx++)
		for (int ry = -1; ry <= 1; ry++)
		{
			if (!rx && !ry)
				continue;
			// Energy particles are looked up in the photons map, and only where pmap has nothing
			// at that spot.
			int r = pmap[y + ry][x + rx];
			if (!r)
				r = sim->photons[y + ry][x + rx];
			if (!r)
				continue;
			const int rt = TYP(r);
			Particle& other = parts[ID(r)];
			if (self.life)
			{
				if (IsVibranium(rt))
				{
					// A charging neighbour gains 45 a call, so a release spreads through the body:
					// 23 calls (1035) take an empty one past 1000.
					if (!other.life)
						other.tmp = WrappingAdd(other.tmp, 45);
					else if (self.tmp2 && self.life > 75 && Rand() % 2)
					{
						other.tmp2 = 1;
						self.tmp = 0;
					}
				}
				else if (rt == PT_HFLM)
				{
					self.tmp2 = 1;
					self.tmp = 0;
				}
			}
			else if (rt == PT_EXOT)
			{
				if (Rand() % 25 == 0)
					sim->PartCreate(i, x, y, PT_EXOT);
			}
			else if (sim->elements[rt].Properties & TYPE_ENERGY)
			{
				self.tmp = WrappingAdd(self.tmp, 20);
				sim->PartKill(ID(r));
			}
			// The type test keeps a particle that is already BVBR from converting again and
			// lowering the pressure each time.
			if (self.type != PT_BVBR && rt == PT_ANAR)
			{
				sim->PartChangeType(i, x, y, PT_BVBR);
				pressure -= 1.0f;
			}
		}

	for (int k = 0; k < 9; k++)
	{
		const int d = Rand();
		const int rx = d % 7 - 3, ry = (d / 8) % 7 - 3;
		if (!rx && !ry)
			continue;
		const int r = pmap[y + ry][x + rx];
		// Energy only flows downhill, towards a particle that holds less, and the loop ends after
		// the first such transfer.
		if (IsVibranium(TYP(r)) && parts[ID(r)].tmp < self.tmp)
		{
			// Half the difference moves: 600 beside 200 leaves 400 in both. The subtraction is
			// done in long long because two ints of opposite sign could overflow; half of it fits
			// an int again.
			const int moved = (int)(((long long)self.tmp - parts[ID(r)].tmp) / 2);
			self.tmp -= moved;
			parts[ID(r)].tmp += moved;
			break;
		}
	}

	if (self.tmp < 0)
		self.tmp = 0;
	return 0;
}

// Shared by VIBR and BVBR. Charging, it greens and glows with what it stores; releasing it
// flickers faster and faster, blue when primed to fizzle.
int Element_VIBR::graphics(GRAPHICS_FUNC_ARGS)
{
	const int s = cpart->tmp / 10;
	if (s < 100 && !cpart->life)
	{
		const float twice = 2.0f * (float)s;
		*colr += (int)ClampFloat(twice, 0.0f, 255.0f);
		*colg += (int)ClampFloat(twice, 0.0f, 175.0f);
		*colb += (int)ClampFloat(twice, 0.0f, 255.0f);
		*firea = (int)ClampFloat(0.6f * (float)s, 0.0f, 60.0f);
		*firer = *colr / 2;
		*fireg = *colg / 2;
		*fireb = *colb / 2;
		*pixel_mode |= FIRE_BLEND;
	}
	else
	{
		// The factor is about 1/170, so w grows from 0 to 4.4 over the release. The exponential
		// makes the sine run faster towards the end: life 750 gives h = 168, life 580 gives w = 1
		// and h = 82.
		const float w = (750.0f - (float)cpart->life) * 0.0058823530562222f;
		const int h = TruncateToInt(std::fabs(std::sin(std::exp(w))) * 200.0f);
		*colr = h;
		*colg = cpart->tmp2 ? h : 255;
		*colb = cpart->tmp2 ? 255 : h;
		*firea = 90;
		*firer = *colr;
		*fireg = *colg;
		*fireb = *colb;
		*pixel_mode = FIRE_BLEND;
	}
	return 0;
}
