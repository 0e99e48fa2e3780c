// PPIP: the powered pipe. It shares PIPE's rule; sparks reach it through SignalConnected.
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/ScanFill.h"
#include "simulation/elements/ElementClasses.h"

Element_PPIP::Element_PPIP()
{
	Identifier = "DEFAULT_PT_PPIP";
	Name = "PPIP";
	Colour = 0x444466;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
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
	HeatConduct = 0;
	Description = "Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.";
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

	Update = &Element_PIPE::update;
	Graphics = &Element_PIPE::graphics;
	Create = &Element_PIPE::create;
}

void Element_PPIP::SignalConnected(Simulation* sim, int x, int y, int source)
{
	// Fresh requests go to bits 29-31; the particle pass moves them down next frame.
	unsigned bit;
	switch (source)
	{
	case PT_PSCN:
		bit = 1u << 31;
		break;
	case PT_NSCN:
		bit = 1u << 30;
		break;
	case PT_INST:
		bit = 1u << 29;
		break;
	default:
		return;
	}
	// Scan-line flood over 8-connected PPIP.
	struct Rule
	{
		Simulation* sim;
		unsigned bit;
		int left, right;
		size_t seedLimit;
		bool changed;

		bool Lacks(int px, int py) const
		{
			const int r = sim->pmap[py][px];
			return TYP(r) == PT_PPIP && !((unsigned)sim->parts[ID(r)].tmp & bit);
		}
		bool Starts(int px, int py) const { return Lacks(px, py); }
		bool Extends(int px, int py) const { return Lacks(px, py); }
		bool Visit(int x1, int x2, int sy)
		{
			for (int px = x1; px <= x2; px++)
			{
				Particle& p = sim->parts[ID(sim->pmap[sy][px])];
				p.tmp = (int)((unsigned)p.tmp | bit);
			}
			changed = true;
			return true;
		}
		// Rows above and below, one pixel wider on each side (diagonal contact); one seed per
		// run. A full stack ends the flood.
		bool Seed(int x1, int x2, int sy, FloodSeeds& seeds)
		{
			for (int row : { sy - 1, sy + 1 })
			{
				if ((row < sy && sy <= 4) || (row > sy && sy >= YRES - 5))
					continue;
				const int from = x1 - 1 < 0 ? 0 : x1 - 1, to = x2 + 1 > XRES - 1 ? XRES - 1 : x2 + 1;
				bool inRun = false;
				for (int px = from; px <= to; px++)
				{
					const bool match = Lacks(px, row);
					if (match && !inRun && !seeds.Push(px, row))
						return false;
					inRun = match;
				}
			}
			return true;
		}
	};
	Rule rule{ sim, bit, 3, XRES - 4, (size_t)NPART, false };
	if (!InField(x, y) || !rule.Lacks(x, y))
		return;
	FloodLevel level(*sim->floodScratch);
	ScanFill(*level, x, y, rule);
	if (rule.changed)
		sim->poweredPipesChanged = 1;
}
