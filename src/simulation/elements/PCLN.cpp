#include "simulation/Catalogues.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/PoweredSwitch.h"

Element_PCLN::Element_PCLN()
{
	Identifier = "DEFAULT_PT_PCLN";
	Name = "PCLN";
	Colour = 0x3B3B0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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
	Description = "Powered clone. When activated, duplicates any particles it touches.";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_NOCTYPEDRAW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_PCLN::update;
	Graphics = &Element_PCLN::graphics;
}

namespace
{
	constexpr int PHOTON_SPEED = 3;

	bool IsValidElement(const Simulation* sim, int t)
	{
		return t > 0 && t < PT_NUM && sim->elements[t].Enabled;
	}

	bool IsLifeVariant(int v)
	{
		return v >= 0 && v < GOL_TYPES;
	}

	// Cloners, sparks and figures are never picked up as what to emit.
	bool CannotBeCloned(int t)
	{
		return t == PT_CLNE || t == PT_PCLN || t == PT_BCLN || t == PT_SPRK || t == PT_NSCN || t == PT_PSCN ||
			t == PT_STKM || t == PT_STKM2 || t == PT_PBCN;
	}
}

void Element_PCLN::chooseCtype(Simulation* sim, int i, int x, int y)
{
	Particle& self = sim->parts[i];
	if (IsValidElement(sim, self.ctype) && !(self.ctype == PT_LIFE && !IsLifeVariant(self.tmp)))
		return;
	// The own pixel counts too: an energy particle may sit on it. The last pick wins.
	neighbour_scan::ScanOffsets(1, true, [&](int rx, int ry) {
		const int nx = x + rx, ny = y + ry;
		const int r = sim->photons[ny][nx] ? sim->photons[ny][nx] : sim->pmap[ny][nx];
		if (!r || CannotBeCloned(TYP(r)))
			return;
		self.ctype = TYP(r);
		if (self.ctype == PT_LIFE || self.ctype == PT_LAVA)
			self.tmp = sim->parts[ID(r)].ctype;
	});
}

void Element_PCLN::emit(Simulation* sim, int i, int x, int y)
{
	Particle* parts = sim->parts;
	const Particle& self = parts[i];
	const int ct = self.ctype;
	if (!IsValidElement(sim, ct))
		return;
	if (ct == PT_PHOT)
	{
		neighbour_scan::ScanOffsets(1, false, [&](int rx, int ry) {
			const int np = sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, PT_PHOT);
			if (np < 0)
				return;
			parts[np].vx = (float)(PHOTON_SPEED * rx);
			parts[np].vy = (float)(PHOTON_SPEED * ry);
			// A higher slot is still to be visited this frame; it leaves from here next frame.
			if (np > i)
				parts[np].flags |= FLAG_SKIPMOVE;
		});
	}
	else if (ct == PT_LIFE)
	{
		if (!IsLifeVariant(self.tmp))
			return;
		neighbour_scan::ScanOffsets(1, true, [&](int rx, int ry) {
			sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, PT_LIFE | (self.tmp << 8));
		});
	}
	else if (ct != PT_LIGH || Rand() % 30 == 0)
	{
		const int ry = Rand() % 3 - 1;
		const int rx = Rand() % 3 - 1;
		const int np = sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, ct);
		// Lava from a cloner of melted matter remembers what it sets into.
		if (np >= 0 && ct == PT_LAVA && self.tmp > 0 && self.tmp < PT_NUM &&
			sim->elements[self.tmp].HighTemperatureTransition == PT_LAVA)
			parts[np].ctype = self.tmp;
	}
}

// Clones what it touches while switched on (life 10); ctype is what it emits.
int Element_PCLN::update(UPDATE_FUNC_ARGS)
{
	(void)surround_space; (void)nt; (void)pmap;
	powered_switch::Pull(sim, i, x, y);
	chooseCtype(sim, i, x, y);
	if (parts[i].life == powered_switch::ON)
		emit(sim, i, x, y);
	return 0;
}

int Element_PCLN::graphics(GRAPHICS_FUNC_ARGS)
{
	(void)ren; (void)nx; (void)ny; (void)pixel_mode; (void)cola; (void)colb;
	(void)firea; (void)firer; (void)fireg; (void)fireb;
	const int glow = powered_switch::Glow(cpart->life, 10);
	*colr += glow;
	*colg += glow;
	return 0;
}
