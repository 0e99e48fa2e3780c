#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_DMG::Element_DMG()
{
	Identifier = "DEFAULT_PT_DMG";
	Name = "DMG";
	Colour = 0x88FF88;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Generates damaging pressure and breaks any elements it hits.";
	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_DMG::update;
	Graphics = &Element_DMG::graphics;
}

namespace
{
	constexpr int BLAST_RADIUS = 25;   // pixels
	constexpr float BLAST_SPEED = 7.0f; // added to particles and to the air, away from the centre

	// What the blast leaves of an element without a pressure transition of its own.
	int BrokenForm(int t)
	{
		switch (t)
		{
		case PT_BMTL:
		case PT_TUNG:
			return PT_BRMT;
		case PT_GLAS:
			return PT_BGLA;
		case PT_COAL:
			return PT_BCOL;
		case PT_QRTZ:
			return PT_PQRT;
		default:
			return t;
		}
	}

	// Diamond, the cloners, embers and the dust itself do not set it off.
	bool SetsOff(int t)
	{
		return t != PT_CLNE && t != PT_DMND && t != PT_PCLN && t != PT_BCLN && t != PT_EMBR && t != PT_DMG;
	}
}

// Touching anything not on its list, it bursts into one shock wave that throws every particle
// within the blast radius outwards, raises the pressure and breaks what breaks under pressure.
int Element_DMG::update(UPDATE_FUNC_ARGS)
{
	if (!ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) { return SetsOff(TYP(r)) ? 1 : 0; }))
		return 0;

	sim->PartKill(i);
	for (int ry = -BLAST_RADIUS; ry <= BLAST_RADIUS; ry++)
		for (int rx = -BLAST_RADIUS; rx <= BLAST_RADIUS; rx++)
		{
			const int nx = x + rx, ny = y + ry;
			// the whole distance, rounded down, within the radius
			if ((!rx && !ry) || !InField(nx, ny) || rx * rx + ry * ry >= (BLAST_RADIUS + 1) * (BLAST_RADIUS + 1))
				continue;
			const int r = pmap[ny][nx];
			if (!r)
				continue;
			const float a = std::atan2((float)ry, (float)rx);
			const float dvx = BLAST_SPEED * std::cos(a), dvy = BLAST_SPEED * std::sin(a);
			Particle& n = sim->parts[ID(r)];
			n.vx += dvx;
			n.vy += dvy;
			sim->vx[ny / CELL][nx / CELL] += dvx;
			sim->vy[ny / CELL][nx / CELL] += dvy;
			sim->pv[ny / CELL][nx / CELL] += 1.0f;

			const int t = TYP(r);
			const int transition = sim->elements[t].HighPressureTransition;
			if (transition >= 0 && transition < PT_NUM)
				sim->PartChangeType(ID(r), nx, ny, transition);
			else if (BrokenForm(t) != t)
				sim->PartChangeType(ID(r), nx, ny, BrokenForm(t));
		}
	return 1;
}

// Shared by DMG and BOMB.
int Element_DMG::graphics(GRAPHICS_FUNC_ARGS)
{
	*pixel_mode |= PMODE_FLARE;
	return 1;
}
