/*
 * Defines an emitter that answers sparks with a straight line of particles. update first makes
 * sure ctype names an enabled element, learning one from the neighbours if not; otherwise, when
 * life is zero, rays::ForEachTrigger hands each spark's conductor type and direction to Shoot. The
 * conductor type decides how the beam treats obstacles, and tmp limits its length. Filters on the
 * way set the colour given to later particles.
 */
#include <algorithm>
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/RaysAndSensors.h"
#include "simulation/elements/Spectrum.h"

Element_CRAY::Element_CRAY()
{
	Identifier = "DEFAULT_PT_CRAY";
	Name = "CRAY";
	Colour = 0xBBFF00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Particle Ray Emitter. Creates a beam of particles set by its ctype, with a range set by tmp.";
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

	Update = &Element_CRAY::update;
}

unsigned int Element_CRAY::spectrumColour(int mask)
{
	const SpectrumColour c = SpectrumColourCoarse(mask);
	// Each channel must fit its own byte, or the sum below would carry into the next one. Red 255,
	// green 0 and blue 16 give 0xFFFF0010.
	const unsigned r = (unsigned)std::clamp(c.r, 0, 255);
	const unsigned g = (unsigned)std::clamp(c.g, 0, 255);
	const unsigned b = (unsigned)std::clamp(c.b, 0, 255);
	return 0xFF000000u + r * 65536u + g * 256u + b;
}

namespace
{
	// An emitter without a valid element takes the one beside it (or under it, for energy),
	// the last in scan order, with its temperature; the wiring around it never counts.
	void TakeElementFromNeighbours(Simulation* sim, Particle& self, int x, int y)
	{
		neighbour_scan::ScanOffsets(1, true, [&](int rx, int ry) {
			const int nx = x + rx, ny = y + ry;
			const int r = sim->photons[ny][nx] ? sim->photons[ny][nx] : sim->pmap[ny][nx];
			const int t = TYP(r);
			if (r && t != PT_METL && t != PT_SPRK && t != PT_PSCN && t != PT_INST && t != PT_CRAY)
			{
				self.ctype = t;
				// Shoot copies this temperature to each particle it makes.
				self.temp = sim->parts[ID(r)].temp;
			}
		});
	}

	// The beam of one spark: up to budget particles of the emitter's element in the free
	// pixels, tinted by the filters it went through.
	void Shoot(Simulation* sim, int e, int x, int y, int ct, int dx, int dy)
	{
		Particle* parts = sim->parts;
		const int element = parts[e].ctype;
		// Zero means 255. A negative tmp does not count down to zero within the field, so such a
		// beam stops only at an obstacle or the field's edge.
		int budget = parts[e].tmp ? parts[e].tmp : 255;
		unsigned int colour = 0;
		for (int nx = x + dx, ny = y + dy; InField(nx, ny); nx += dx, ny += dy)
		{
			const int r = sim->pmap[ny][nx];
			// A PT_INWR beam tries occupied pixels as well, so filters do not tint it unless a
			// wall blocks that pixel.
			if (!sim->IsWallBlocking(nx, ny, element) && (!r || ct == PT_INWR))
			{
				// For life the rule variant rides above the element number.
				const int tv = element == PT_LIFE ? (int)(((unsigned)parts[e].tmp2 << 8) | PT_LIFE) : element;
				const int p = sim->PartCreate(SLOT_NORMAL, nx, ny, tv);
				// A failed creation costs no budget and does not end the beam. With tmp 3 and the
				// pixels empty, filter, empty, empty, three particles appear: the first with
				// colour 0, the other two in the filter's colour.
				if (p >= 0)
				{
					parts[p].dcolour = colour;
					parts[p].temp = parts[e].temp;
					budget = WrappingAdd(budget, -1);
				}
			}
			else if (r && TYP(r) == PT_FILT)
				colour = Element_CRAY::spectrumColour(parts[ID(r)].ctype);
			else if ((r && TYP(r) == PT_CRAY) || ct == PT_INST)
			{
			}
			else if (ct == PT_PSCN && r && TYP(r) != PT_DMND)
			{
				// A PT_PSCN beam clears its way, except through diamond. Each kill costs one unit
				// and the emptied pixel stays empty for this shot.
				sim->PartKill(ID(r));
				budget = WrappingAdd(budget, -1);
			}
			else
				return;
			// Tested after every pixel, since both creating and destroying spend the budget.
			if (budget == 0)
				return;
		}
	}
}

int Element_CRAY::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// The range tests must come first, because ctype indexes the element table.
	if (self.ctype <= 0 || self.ctype >= PT_NUM || !sim->elements[self.ctype].Enabled)
	{
		// Learning uses up the frame; firing waits for a later update.
		TakeElementFromNeighbours(sim, self, x, y);
		return 0;
	}
	if (self.life != 0)
		return 0;
	rays::ForEachTrigger(sim, x, y, [&](int ct, int dx, int dy) { Shoot(sim, i, x, y, ct, dx, dy); });
	return 0;
}
