/*
 * Runs soap in two states. Plain soap is a liquid that shares its motion with oil; pressure beyond
 * 0.5 either way makes it skin, whose particles join into doubly linked rings that springs hold
 * open as bubbles. Flags in ctype say which links are set, tmp holds the next particle's index and
 * tmp2 the previous one's. Linked checks such an index from both ends before it is followed.
 */
#include "graphics/RenderConstants.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_SOAP::Element_SOAP()
{
	Identifier = "DEFAULT_PT_SOAP";
	Name = "SOAP";
	Colour = 0xF5F5DC;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 35;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Soap. Creates bubbles. Washes off deco color.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = -1.0f; // with no target neither threshold ever fires
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_SOAP::update;
	Graphics = &Element_SOAP::graphics;
	Create = &Element_SOAP::create;
}

// No links yet.
int Element_SOAP::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	part.tmp = -1;
	part.tmp2 = -1;
	return CREATE_GO_ON;
}

// Gives the index at the other end of a link, or -1. Both ends must agree: if 4 has FORWARD and
// tmp 9, then 9 must be soap with BACKWARD and tmp2 4. A slot that died or was reused fails this
// test.
int Element_SOAP::Linked(const Particle* parts, int i, int link)
{
	const Particle& part = parts[i];
	if (!(part.ctype & link))
		return -1;
	const int n = link == FORWARD ? part.tmp : part.tmp2;
	if (n < 0 || n >= NPART || parts[n].type != PT_SOAP)
		return -1;
	const Particle& other = parts[n];
	if (link == FORWARD)
		return (other.ctype & BACKWARD) && other.tmp2 == i ? n : -1;
	return (other.ctype & FORWARD) && other.tmp == i ? n : -1;
}

// Clears the flag of a broken link as it goes, so it can change the particle even when the caller
// only wants the index.
int Element_SOAP::Follow(Particle* parts, int i, int link)
{
	const int n = Linked(parts, i, link);
	if (n < 0)
		parts[i].ctype &= ~link;
	return n;
}

// The free side of b decides the direction: without BACKWARD it goes after a, otherwise without
// FORWARD before a. With both taken nothing changes.
void Element_SOAP::LinkPair(Particle* parts, int a, int b)
{
	if (!(parts[b].ctype & BACKWARD))
	{
		parts[a].ctype |= FORWARD;
		parts[a].tmp = b;
		parts[b].ctype |= BACKWARD;
		parts[b].tmp2 = a;
	}
	else if (!(parts[b].ctype & FORWARD))
	{
		parts[a].ctype |= BACKWARD;
		parts[a].tmp2 = b;
		parts[b].ctype |= FORWARD;
		parts[b].tmp = a;
	}
}

namespace
{
	// Pushes i and n apart when closer than the rest distance, together when farther; the
	// weight scales the push on both.
	void Spring(Particle* parts, int i, int n, float restSquared, float weight)
	{
		const float dx = parts[i].x - parts[n].x, dy = parts[i].y - parts[n].y;
		// For a rest distance of 3 (restSquared 9) the bracket is 0 at distance 3, 0.5 at 0 and 9
		// / 45 - 0.5 = -0.3 at 6. Adding restSquared to the divisor keeps it finite when both
		// share one spot.
		const float k = (restSquared / (dx * dx + dy * dy + restSquared) - 0.5f) * weight;
		parts[n].vx -= k * dx;
		parts[n].vy -= k * dy;
		parts[i].vx += k * dx;
		parts[i].vy += k * dy;
	}

	// The skin of a bubble whose life has run out: a loose end unlinks its neighbour, and what
	// is not inside a ring any more is plain soap again.
	void EndOfLife(Simulation* sim, Particle* parts, int i)
	{
		constexpr int both = Element_SOAP::FORWARD | Element_SOAP::BACKWARD;
		if ((parts[i].ctype & both) == Element_SOAP::FORWARD || (parts[i].ctype & both) == Element_SOAP::BACKWARD)
		{
			// Each detach clears the particle it reached, so this ends after one step.
			int b = i;
			while ((parts[b].ctype & both) != both && (parts[b].ctype & both) != 0)
			{
				if (parts[b].ctype & Element_SOAP::FORWARD)
				{
					const int n = Element_SOAP::Follow(parts, b, Element_SOAP::FORWARD);
					if (n >= 0)
					{
						b = n;
						sim->Detach(b);
					}
				}
				if (parts[b].ctype & Element_SOAP::BACKWARD)
				{
					const int n = Element_SOAP::Follow(parts, b, Element_SOAP::BACKWARD);
					if (n >= 0)
					{
						b = n;
						sim->Detach(b);
					}
				}
			}
		}
		if ((parts[i].ctype & both) != both)
			parts[i].ctype = 0;
		else
		{
			const int n = Element_SOAP::Follow(parts, i, Element_SOAP::FORWARD);
			if (n >= 0 && (parts[n].ctype & both) == both && Element_SOAP::Linked(parts, n, Element_SOAP::FORWARD) == i)
				sim->Detach(i); // a ring of two
		}
	}

	// Skin i at (x, y) after its life: it breaks on walls and on anything denser than gas
	// (glass and soap excepted), takes free skin into its ring and joins rings it touches.
	void BreakAndMerge(Simulation* sim, int i, int x, int y, Particle* parts, int pmap[YRES][XRES])
	{
		for (int rx = -2; rx <= 2; rx++)
			for (int ry = -2; ry <= 2; ry++)
			{
				if (!rx && !ry)
					continue;
				const int px = x + rx, py = y + ry;
				const int r = pmap[py][px];
				const bool wall = sim->wallMap[py / CELL][px / CELL] != 0;
				if (!r && !wall)
					continue;
				const int rt = TYP(r);
				if (parts[i].temp > 0.0f
				    && (wall || (r && sim->elements[rt].State != ST_GAS && rt != PT_SOAP && rt != PT_GLAS)))
				{
					sim->Detach(i);
					continue;
				}
				if (rt != PT_SOAP)
					continue;
				const int n = ID(r);
				if (parts[n].ctype == Element_SOAP::SKIN)
				{
					const int old = Element_SOAP::Follow(parts, i, Element_SOAP::FORWARD);
					if (old < 0)
						continue; // i has no ring to take it into (any more)
					// Turns i, old into i, n, old. All four indices must change together or Linked
					// would reject the ring; 7 marks n as skin linked both ways.
					parts[i].tmp = n;
					parts[old].tmp2 = n;
					parts[n].tmp2 = i;
					parts[n].tmp = old;
					parts[n].ctype = 7;
				}
				else if (parts[n].ctype == 7 && n != parts[i].tmp && n != parts[i].tmp2)
				{
					const int next = Element_SOAP::Follow(parts, i, Element_SOAP::FORWARD);
					const int prev = Element_SOAP::Follow(parts, n, Element_SOAP::BACKWARD);
					if (next < 0 || prev < 0)
						continue;
					// Crosses two links over: rings 1-2-3 and 7-8-9 with i = 1 and n = 8 become
					// the single ring 1-8-9-7-2-3. Both old partners are fetched beforehand
					// because these writes overwrite the indices that name them.
					parts[next].tmp2 = prev;
					parts[prev].tmp = next;
					parts[n].tmp2 = i;
					parts[i].tmp = n;
				}
			}
	}
}

int Element_SOAP::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.ctype & SKIN)
	{
		// A bubble at 0 K skips this ageing and drift, and BreakAndMerge does not break it on
		// walls either.
		if (self.temp > 0.0f)
		{
			if (self.life <= 0)
				EndOfLife(sim, parts, i);
			// Settles at a slow rise of -0.1, since (-0.1 - 0.1) * 0.5 is -0.1 again.
			self.vy = (self.vy - 0.1f) * 0.5f;
			self.vx *= 0.5f;
		}
		if (!(self.ctype & FORWARD))
		{
			ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
				const int n = ID(r);
				if (TYP(r) == PT_SOAP && (parts[n].ctype & SKIN) && !(parts[n].ctype & BACKWARD))
					LinkPair(parts, i, n);
				return 0;
			});
		}
		else if (self.life <= 0)
			BreakAndMerge(sim, i, x, y, parts, pmap);

		if (self.ctype & FORWARD)
		{
			const int n = Follow(parts, i, FORWARD);
			if (n >= 0)
			{
				Spring(parts, i, n, 9.0f, 1.0f);
				if ((parts[n].ctype & (SKIN | FORWARD)) == (SKIN | FORWARD))
				{
					const int m = Follow(parts, n, FORWARD);
					if (m >= 0 && (parts[m].ctype & (SKIN | FORWARD)) == (SKIN | FORWARD))
					{
						// With links about 3 pixels long, o lies at most about 6 from n, short of
						// the 9 this spring wants, so it pushes them apart and rounds the ring.
						const int o = Follow(parts, m, FORWARD);
						if (o >= 0)
							Spring(parts, o, n, 81.0f, 0.5f);
					}
				}
			}
		}
	}
	else
	{
		const float p = sim->pv[y / CELL][x / CELL];
		if (p > 0.5f || p < -0.5f)
		{
			self.ctype = SKIN;
			// Counts down through PROP_LIFE_DEC; until it reaches 0 the skin can link up but does
			// not break or merge.
			self.life = 10;
		}
		ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
			if (TYP(r) != PT_OIL)
				return 0;
			Particle& oil = parts[ID(r)];
			const float nvx = (self.vx * 0.5f + oil.vx) * 0.5f;
			const float nvy = ((self.vy - 0.1f) * 0.5f + oil.vy) * 0.5f;
			self.vx = oil.vx = nvx;
			self.vy = oil.vy = nvy;
			return 0;
		});
	}

	// Washing: every byte of the decoration, alpha too, loses 15 %.
	ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
		if (TYP(r) == PT_SOAP)
			return 0;
		unsigned int& deco = parts[ID(r)].dcolour;
		unsigned int washed = 0;
		// Cutting to whole numbers lets colours fade out fully: 255 becomes 216, and 1 becomes 0.
		for (int shift = 0; shift < 32; shift += 8)
			washed |= (unsigned int)((float)((deco >> shift) & 0xFF) * 0.85f) << shift;
		deco = washed;
		return 0;
	});
	return 0;
}

int Element_SOAP::graphics(GRAPHICS_FUNC_ARGS)
{
	*pixel_mode |= EFFECT_LINES | PMODE_BLUR;
	return 1;
}
