// PPIP: the powered pipe. It shares PIPE's rule; sparks reach it through SignalConnected.
#include <utility>
#include <vector>
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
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
	auto lacks = [&](int px, int py) {
		const int r = sim->pmap[py][px];
		return TYP(r) == PT_PPIP && !((unsigned)sim->parts[ID(r)].tmp & bit);
	};
	if (!InField(x, y) || !lacks(x, y))
		return;

	// Scan-line flood over 8-connected PPIP. The stack is kept per thread so a spark does not
	// allocate once it has grown; it holds at most one entry per pixel.
	static thread_local std::vector<std::pair<short, short>> stack;
	stack.clear();
	stack.emplace_back((short)x, (short)y);
	bool changed = false;
	bool full = false;
	while (!stack.empty() && !full)
	{
		const int sx = stack.back().first, sy = stack.back().second;
		stack.pop_back();
		if (!lacks(sx, sy))
			continue;
		int x1 = sx, x2 = sx;
		while (x1 > 3 && lacks(x1 - 1, sy))
			x1--;
		while (x2 < XRES - 4 && lacks(x2 + 1, sy))
			x2++;
		for (int px = x1; px <= x2; px++)
		{
			Particle& p = sim->parts[ID(sim->pmap[sy][px])];
			p.tmp = (int)((unsigned)p.tmp | bit);
		}
		changed = true;

		// Rows above and below, one pixel wider on each side (diagonal contact); one seed per run.
		for (int row : { sy - 1, sy + 1 })
		{
			if ((row < sy && sy <= 4) || (row > sy && sy >= YRES - 5))
				continue;
			const int from = x1 - 1 < 0 ? 0 : x1 - 1, to = x2 + 1 > XRES - 1 ? XRES - 1 : x2 + 1;
			bool inRun = false;
			for (int px = from; px <= to && !full; px++)
			{
				const bool match = lacks(px, row);
				if (match && !inRun)
				{
					if (stack.size() >= (size_t)NPART)
						full = true; // the flood stops here
					else
						stack.emplace_back((short)px, (short)row);
				}
				inRun = match;
			}
		}
	}
	if (changed)
		sim->poweredPipesChanged = 1;
}
