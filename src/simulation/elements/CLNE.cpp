/*
 * Sets up a solid that remembers in ctype an element touching it and from then on creates more of
 * it around itself. Picking and copying are separate steps, and hasProduct decides on each update
 * which of them runs. Other cloning elements can pick with the same code by passing their own
 * Picker, and tmp keeps the extra detail that life and lava need.
 */
#include "simulation/Catalogues.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_CLNE::Element_CLNE()
{
	Identifier = "DEFAULT_PT_CLNE";
	Name = "CLNE";
	Colour = 0xFFD010;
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
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Solid. Duplicates any particles it touches.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_CLNE::update;
}

namespace
{
	bool IsValidElement(const Simulation* sim, int t)
	{
		// The range is tested first because t indexes the element table.
		return t > 0 && t < PT_NUM && sim->elements[t].Enabled;
	}

	bool IsLifeVariant(int v)
	{
		return v >= 0 && v < GOL_TYPES;
	}

	// Copying a cloner or a figure would copy the copying.
	bool NeverTakenUp(int t, Element_CLNE::Picker picker)
	{
		switch (t)
		{
		case PT_CLNE: case PT_PCLN: case PT_BCLN: case PT_PBCN: case PT_STKM: case PT_STKM2:
			return true;
		// Only the powered cloner passes these over, so a plain one can take up a spark.
		case PT_SPRK: case PT_NSCN: case PT_PSCN:
			return picker == Element_CLNE::Picker::PoweredCloner;
		case PT_CONV:
			return picker == Element_CLNE::Picker::Converter;
		default:
			return false;
		}
	}
}

bool Element_CLNE::hasProduct(const Simulation* sim, const Particle& p)
{
	// Life also needs a valid variant in tmp, since emit packs it into the type; without one the
	// cloner picks again.
	return IsValidElement(sim, p.ctype) && (p.ctype != PT_LIFE || IsLifeVariant(p.tmp));
}

void Element_CLNE::chooseCtype(Simulation* sim, int i, int x, int y, Picker picker)
{
	Particle& self = sim->parts[i];
	// The own pixel counts too: an energy particle may sit on it.
	neighbour_scan::ScanOffsets(1, true, [&](int rx, int ry) {
		const int nx = x + rx, ny = y + ry;
		// An energy particle goes before the matter on the same pixel.
		const int r = sim->photons[ny][nx] ? sim->photons[ny][nx] : sim->pmap[ny][nx];
		if (!r || NeverTakenUp(TYP(r), picker))
			return;
		// The scan goes on after a hit, so with several neighbours the last one scanned wins.
		self.ctype = TYP(r);
		// The ctype of life is its variant and that of lava is what it sets into; both would be
		// lost if only the type were kept.
		if (self.ctype == PT_LIFE || (self.ctype == PT_LAVA && picker != Picker::Converter))
			self.tmp = sim->parts[ID(r)].ctype;
	});
}

void Element_CLNE::emit(Simulation* sim, int i, int x, int y)
{
	const Particle& self = sim->parts[i];
	if (!hasProduct(sim, self))
		return;
	const int ct = self.ctype;
	// Lightning is held back to about one attempt in 30.
	if (ct == PT_LIGH && Rand() % 30 != 0)
		return;
	const int ry = Rand() % 3 - 1;
	const int rx = Rand() % 3 - 1;
	if (ct == PT_LIFE)
	{
		// The variant sits above the low 8 bits: variant 3 adds 0x300.
		sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, PT_LIFE | (self.tmp << 8));
		return;
	}
	// Creation can fail and give a negative index, so np is tested before it is used.
	const int np = sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, ct);
	// Lava from a cloner of melted matter remembers what it sets into.
	if (np >= 0 && ct == PT_LAVA && self.tmp > 0 && self.tmp < PT_NUM &&
		sim->elements[self.tmp].HighTemperatureTransition == PT_LAVA)
		sim->parts[np].ctype = self.tmp;
}

// Takes up the first thing that touches it and copies it for good.
int Element_CLNE::update(UPDATE_FUNC_ARGS)
{
	if (hasProduct(sim, parts[i]))
		emit(sim, i, x, y);
	else
		chooseCtype(sim, i, x, y, Picker::Cloner);
	return 0;
}
