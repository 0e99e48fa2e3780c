// The frame: air, gravity hand-over, map rebuild, wall electricity, and the particle pass
// with its heat step. Hot code: no allocation, one indirect call per particle (its rule).
//
// [SECTION] frame update
// [SECTION] particle pass
// [SECTION] heat and temperature transitions
#include <cmath>
#include <cstring>
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Random.h"
#include "simulation/RowScan.h"
#include "simulation/ScriptHooks.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Pairs of neighbours that never exchange heat (filters with rays, electrons with
	// deuterium). Only elements of these pairs need the test at all.
	inline bool InsulatedPair(int t, int rt)
	{
		return (t == PT_FILT && (rt == PT_BRAY || rt == PT_BIZR || rt == PT_BIZRG)) ||
			(rt == PT_FILT && (t == PT_BRAY || t == PT_PHOT || t == PT_BIZR || t == PT_BIZRG)) ||
			(t == PT_ELEC && rt == PT_DEUT) || (t == PT_DEUT && rt == PT_ELEC);
	}
}

//-----------------------------------------------------------------------------
// [SECTION] frame update
//-----------------------------------------------------------------------------

void Simulation::Update()
{
	const bool active = !paused || pendingSteps;
	if (active)
	{
		air->Update();
		if (aheat_enable)
			air->UpdateAmbientHeat();
		if (grav->IsEnabled())
		{
			grav->ExchangeResults();
			RefreshGravityViews();
		}
		if (gravWallChanged)
		{
			grav->BuildMask();
			gravWallChanged = 0;
		}
		if (flashCountdown > 0)
			flashCountdown -= flashCountdown / 25 + 2;
		if (flashCountdown < 0)
			flashCountdown = 0;
	}

	powderColourOffset = (int)(std::sin((float)powderColourPhase * 0.017453292f) * 20.0f);
	powderColourPhase = powderColourPhase % 360 + 1;

	RebuildMaps();

	if (active)
	{
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
				if (electricityMap[cy][cx])
					electricityMap[cy][cx]--;
		air->UpdateBlockingMaps();
		UpdateParticles();
	}
	if (pendingSteps)
		pendingSteps--;
}

// Particle, energy and pixel-count maps and the free list from the particle array. Where two
// particles share a pixel the higher index wins, except that INVIS and FILT never displace.
void Simulation::RebuildMaps()
{
	std::memset(pmap, 0, sizeof(pmap));
	std::memset(pmap_count, 0, sizeof(pmap_count));
	std::memset(photons, 0, sizeof(photons));
	NUM_PARTS = 0;

	const int h = lastActiveIndex;
	int lastUsed = 0, lastFree = -1;
	for (int i = 0; i <= h; i++)
	{
		const int t = parts[i].type;
		if (t)
		{
			int px = PixelOf(parts[i].x), py = PixelOf(parts[i].y);
			if (InField(px, py) && t > 0 && t < PT_NUM)
			{
				if (elements[t].Properties & TYPE_ENERGY)
					photons[py][px] = PMAP(i, t);
				else
				{
					// These element tests stay for speed: every particle meets them every frame.
					if (!(pmap[py][px] && (t == PT_INVIS || t == PT_FILT)))
						pmap[py][px] = PMAP(i, t);
					if (t != PT_THDR && t != PT_PLSM && t != PT_EMBR && t != PT_FIGH)
						pmap_count[py][px]++;
				}
			}
			NUM_PARTS++;
			lastUsed = i;
		}
		else
		{
			if (lastFree == -1)
				freeListHead = i;
			else
				parts[lastFree].life = i;
			lastFree = i;
		}
	}
	int next = h >= NPART - 1 ? -1 : h + 1;
	if (lastFree == -1)
		freeListHead = next;
	else
		parts[lastFree].life = next;
	lastActiveIndex = lastUsed;
}

//-----------------------------------------------------------------------------
// [SECTION] particle pass
//-----------------------------------------------------------------------------

// The pass visits particles in index order, which after a while is no order in space, so
// nearly every neighbour it reads is a cache miss. Ahead of the loop, fetch the map rows of a
// particle a few slots on and the particles named around one a little nearer. Only reads:
// what the rules see is unchanged. Forced inline: a prefetch has no effect the compiler can
// see, so a separate function holding only prefetches counts as pure and its call is dropped.
__attribute__((always_inline)) inline void Simulation::PrefetchAhead(int i)
{
	constexpr int rowsAhead = 48, neighboursAhead = 20;
	// The pixel of slot k when it and its eight neighbours lie inside the field (a free slot's
	// stale position does no harm: it only wastes a fetch).
	auto around = [&](int k) -> const int* {
		if (k > lastActiveIndex)
			return nullptr;
		const unsigned px = (unsigned)PixelOf(parts[k].x) - 1, py = (unsigned)PixelOf(parts[k].y) - 1;
		return px < XRES - 2 && py < YRES - 2 ? &pmap[py][px] : nullptr;
	};
	// The rows from two above (a liquid's convection partner) to one below.
	if (const int* p = around(i + rowsAhead))
		for (int dy = p >= pmap[1] ? -1 : 0; dy < 3; dy++)
			__builtin_prefetch(p + dy * XRES);
	if (const int* p = around(i + neighboursAhead))
	{
		// A record is 56 bytes, so its temperature is on the next line for 3 slots in 8.
		for (int dy = 0; dy < 3; dy++)
			for (int dx = 0; dx < 3; dx++)
			{
				const Particle& r = parts[ID(p[dy * XRES + dx])]; // an empty pixel names slot 0
				__builtin_prefetch(&r.type);
				__builtin_prefetch(&r.temp);
			}
		if (p >= pmap[1])
			__builtin_prefetch(&parts[ID(p[1 - XRES])]);
	}
}

void Simulation::UpdateParticles()
{
	currentTick++;
	RunFieldRules();

	if (currentTick % 180 == 0)
		elementRecount = 1;
	if (elementRecount)
		std::memset(elementCount, 0, sizeof(elementCount));

	// Pre-pass: counts, life countdown, figure spawners. The bound is re-read every slot.
	for (int i = 0; i <= lastActiveIndex; i++)
	{
		Particle& part = parts[i];
		const int t = part.type;
		if (!t)
			continue;
		if (t < 0 || t >= PT_NUM || !elements[t].Enabled)
		{
			PartKill(i);
			continue;
		}
		if (elementRecount)
			elementCount[t]++;
		const int props = elements[t].Properties;
		if (part.life > 0 && (props & PROP_LIFE_DEC))
		{
			part.life--;
			if (part.life <= 0 && (props & (PROP_LIFE_KILL_DEC | PROP_LIFE_KILL)))
			{
				PartKill(i);
				continue;
			}
		}
		else if (part.life <= 0 && (props & PROP_LIFE_KILL))
		{
			PartKill(i);
			continue;
		}
		// Stays here for speed: a hook would be an indirect call for every particle.
		if (t == PT_SPAWN && !player.spwn)
			PartCreate(SLOT_NORMAL, TruncateToInt(part.x), TruncateToInt(part.y), PT_STKM);
		else if (t == PT_SPAWN2 && !player2.spwn)
			PartCreate(SLOT_NORMAL, TruncateToInt(part.x), TruncateToInt(part.y), PT_STKM2);
	}

	// Main loop.
	for (int i = 0; i <= lastActiveIndex; i++)
	{
		PrefetchAhead(i);
		if (!parts[i].type)
			continue;
		int t = parts[i].type;
		int x = PixelOf(parts[i].x), y = PixelOf(parts[i].y);
		if (x < CELL || y < CELL || x >= XRES - CELL || y >= YRES - CELL)
		{
			PartKill(i);
			continue;
		}
		const int cx = x / CELL, cy = y / CELL;

		// Walls that remove or power.
		const int wall = wallMap[cy][cx];
		if (wall && !IsFigure(t))
		{
			const Element& e = elements[t];
			bool removed;
			switch (wall)
			{
			case WL_WALL:
			case WL_WALLELEC:
			case WL_ALLOWAIR:
			case WL_DESTROYALL:
				removed = true;
				break;
			case WL_ALLOWLIQUID:
				removed = e.Falldown != 2;
				break;
			case WL_ALLOWPOWDER:
				removed = e.Falldown != 1;
				break;
			case WL_ALLOWGAS:
				removed = !(e.Properties & TYPE_GAS);
				break;
			case WL_ALLOWENERGY:
				removed = !(e.Properties & TYPE_ENERGY);
				break;
			case WL_DETECT:
				removed = t == PT_METL || t == PT_SPRK;
				break;
			case WL_EWALL:
				removed = !electricityMap[cy][cx];
				break;
			default:
				removed = false;
				break;
			}
			if (removed)
			{
				PartKill(i);
				continue;
			}
		}
		if (wall == WL_DETECT && electricityMap[cy][cx] < 8)
			PowerConductiveWalls(cx, cy);

		float gx, gy;
		UpdateVelocity(i, x, y, t, &gx, &gy);

		// Neighbourhood, column by column.
		int neighbours[8];
		int surround_space = 0, nt = 0;
		{
			const int* above = &pmap[y - 1][x];
			const int* row = &pmap[y][x];
			const int* below = &pmap[y + 1][x];
			neighbours[0] = above[-1];
			neighbours[1] = row[-1];
			neighbours[2] = below[-1];
			neighbours[3] = above[0];
			neighbours[4] = below[0];
			neighbours[5] = above[1];
			neighbours[6] = row[1];
			neighbours[7] = below[1];
			row_scan::CountAround(above, row, below, t, &surround_space, &nt);
		}

		if (!legacyHeat)
		{
			if (UpdateHeat(i, x, y, t, neighbours))
				continue;
			t = parts[i].type;
		}
		// LIFE's cooling and SPRK's powering stay here for speed: every particle meets the tests.
		if (t == PT_LIFE)
			parts[i].temp = ClampTemp(parts[i].temp - 50.0f);

		// Electricity from a powered wall cell next to the particle.
		if ((elements[t].Properties & PROP_CONDUCTS) || t == PT_SPRK)
		{
			int ncx = (x % CELL == 0) ? cx - 1 : ((x % CELL == CELL - 1) ? cx + 1 : cx);
			int ncy = (y % CELL == 0) ? cy - 1 : ((y % CELL == CELL - 1) ? cy + 1 : cy);
			if (ncx >= 0 && ncx < XCELLS && ncy >= 0 && ncy < YCELLS)
			{
				if (t != PT_SPRK)
				{
					if (electricityMap[ncy][ncx] == 12 && !parts[i].life)
					{
						PartChangeType(i, x, y, PT_SPRK);
						parts[i].life = 4;
						parts[i].ctype = t;
						t = PT_SPRK;
					}
				}
				else
				{
					int nw = wallMap[ncy][ncx];
					if (nw == WL_DETECT || nw == WL_EWALL || nw == WL_ALLOWLIQUID || nw == WL_WALLELEC ||
						nw == WL_ALLOWALLELEC || nw == WL_EHOLE)
						PowerConductiveWalls(ncx, ncy);
				}
			}
		}

		// Explosion under pressure.
		if ((elements[t].Explosive & 2) && pv[cy][cx] > 2.5f)
		{
			parts[i].life = Rand() % 80 + 180;
			parts[i].temp = ClampTemp((float)(elements[t].Flammable / 2) + elements[PT_FIRE].Temperature);
			PartChangeType(i, x, y, PT_FIRE);
			t = parts[i].type;
			if (!t)
				continue;
			pv[cy][cx] += 0.25f;
		}

		// Transitions by pressure and by the Newtonian field's strength. Most elements have
		// neither transition, and then nothing here can happen.
		if (elements[t].HighPressureTransition > -1 || elements[t].LowPressureTransition > -1)
		{
			const Element& e = elements[t];
			const float p = pv[cy][cx];
			const int cell = cy * XCELLS + cx;
			const float g = std::fabs(gravy[cell]) + std::fabs(gravx[cell]);
			int next = -1;
			if (p > e.HighPressure && e.HighPressureTransition > -1)
			{
				if (e.HighPressureTransition != 256)
					next = e.HighPressureTransition;
				else if (e.PressureTransition)
					next = e.PressureTransition(this, i, p, false);
			}
			else if (p < e.LowPressure && e.LowPressureTransition > -1)
			{
				if (e.LowPressureTransition != 256)
					next = e.LowPressureTransition;
			}
			else if (g > e.HighPressure * 0.25f && e.HighPressureTransition > -1)
			{
				if (e.HighPressureTransition != 256)
					next = e.HighPressureTransition;
				else if (e.PressureTransition)
					next = e.PressureTransition(this, i, g, true);
			}
			if (next != -1)
			{
				parts[i].life = 0;
				PartChangeType(i, x, y, next);
				if (!next)
					PartKill(i);
				t = parts[i].type;
				if (!t)
					continue;
				if (t == PT_FIRE)
					parts[i].life = Rand() % 50 + 120;
			}
		}

		// The element's rule, a script's, the legacy conversions.
		{
			const int mode = scriptHooks ? scriptHooks->updateMode[t] : ScriptUpdateNone;
			UpdateFunc rule = elements[t].Update;
			if (rule && mode != ScriptUpdateReplace)
			{
				if (rule(this, i, x, y, surround_space, nt, parts, pmap))
					continue;
				// Stays here for speed: one compare after every rule.
				if (t == PT_WARP)
				{
					x = PixelOf(parts[i].x);
					y = PixelOf(parts[i].y);
				}
			}
			if (mode != ScriptUpdateNone && scriptHooks->update)
			{
				const float enteredX = parts[i].x, enteredY = parts[i].y; // where its entry is
				if (scriptHooks->update(this, i, x, y, surround_space, nt, parts, pmap))
					continue;
				x = PixelOf(parts[i].x);
				y = PixelOf(parts[i].y);
				// A script may have put it anywhere; what follows reads the maps at (x, y). Off
				// the field it goes, from the pixel its map entry is still at.
				if (parts[i].type && !InField(x, y))
				{
					parts[i].x = enteredX;
					parts[i].y = enteredY;
					PartKill(i);
					continue;
				}
			}
			if (legacyHeat)
				Element::LegacyUpdate(this, i, x, y, surround_space, nt, parts, pmap);
		}

		if (!parts[i].type)
			continue;
		MoveByVelocity(i, x, y, nt, surround_space, gx, gy);
	}
}

//-----------------------------------------------------------------------------
// [SECTION] heat and temperature transitions
//-----------------------------------------------------------------------------

// Returns 1 when the particle was removed.
int Simulation::UpdateHeat(int i, int x, int y, int t, const int* neighbours)
{
	Particle& part = parts[i];
	const Element& e = elements[t];
	const int cx = x / CELL, cy = y / CELL;

	// GEL's and HSWC's conduction stay here for speed: they gate every particle's heat step.
	const float gel = t == PT_GEL ? (float)part.tmp * 2.55f : 1.0f;

	// Convection: a warmer liquid particle swaps temperature with its own kind two pixels up.
	if ((e.Properties & TYPE_LIQUID) && (t != PT_GEL || gel > (float)(Rand() % 255 + 1)))
	{
		int r = pmap[y - 2][x];
		if (r && parts[ID(r)].type == t && part.temp > parts[ID(r)].temp)
		{
			float swap = part.temp;
			part.temp = parts[ID(r)].temp;
			parts[ID(r)].temp = swap;
		}
	}

	// Outside GEL both sides are small whole numbers, so the integer comparison is the same.
	const bool conducts = t == PT_GEL ? (float)e.HeatConduct * gel > (float)(Rand() % 250)
		: (t != PT_HSWC || part.life == 10) && (int)e.HeatConduct > Rand() % 250;
	if (!conducts)
	{
		part.temp = ClampTemp(part.temp);
		return 0;
	}

	if (aheat_enable && !(e.Properties & PROP_NOAMBHEAT))
	{
		float c = (hv[cy][cx] - part.temp) * 0.04f;
		c = c < -MAX_TEMP ? -MAX_TEMP : (c > MAX_TEMP ? MAX_TEMP : c);
		part.temp += c;
		hv[cy][cx] -= c;
	}

	// Average with the conducting neighbours.
	const bool tHasInsulatedPairs = t == PT_FILT || t == PT_BRAY || t == PT_PHOT || t == PT_BIZR ||
		t == PT_BIZRG || t == PT_ELEC || t == PT_DEUT;
	// The neighbours' types are read first, all eight at once: they are mostly cache misses,
	// and this way they overlap instead of each waiting on the branches of the last.
	int types[8];
	for (int k = 0; k < 8; k++)
		types[k] = parts[ID(neighbours[k])].type; // an empty pixel reads slot 0, unused
	int counted[8];
	int n = 0;
	float sum = 0.0f;
	for (int k = 0; k < 8; k++)
	{
		int r = neighbours[k];
		if (!r)
			continue;
		int rt = types[k];
		if (rt <= 0 || rt >= PT_NUM || !elements[rt].HeatConduct)
			continue;
		if (rt == PT_HSWC && parts[ID(r)].life != 10)
			continue;
		if (tHasInsulatedPairs && InsulatedPair(t, rt))
			continue;
		counted[n++] = ID(r);
		sum += parts[ID(r)].temp;
	}
	const float pt = ClampTemp((sum + part.temp) / (float)(n + 1));
	part.temp = pt;
	for (int k = 0; k < n; k++)
		parts[counted[k]].temp = pt;

	// Pressure shifts boiling and condensing points.
	const float p = pv[cy][cx];
	float ctemph = pt, ctempl = pt;
	auto stateOf = [&](int element) { return (element >= 0 && element < PT_NUM) ? elements[element].State : -1; };
	if ((e.State == ST_LIQUID && stateOf(e.HighTemperatureTransition) == ST_GAS) ||
		e.TemperatureShift == PRESSURE_SHIFTS_HIGH)
		ctemph = pt - 2.0f * p;
	else if ((e.State == ST_GAS && stateOf(e.LowTemperatureTransition) == ST_LIQUID) ||
		e.TemperatureShift == PRESSURE_SHIFTS_LOW)
		ctempl = pt - 2.0f * p;

	// Stays here: it runs in every conducting frame, whether or not a threshold is passed.
	if ((t == PT_ICEI || t == PT_SNOW) && (part.ctype <= 0 || part.ctype >= PT_NUM || part.ctype == PT_ICEI || part.ctype == PT_SNOW))
		part.ctype = PT_WATR;

	int next = -1;
	if (ctemph > e.HighTemperature && e.HighTemperatureTransition > -1)
	{
		if (e.HighTemperatureTransition != 256)
			next = e.HighTemperatureTransition;
		else if (e.HeatTransition)
			next = e.HeatTransition(this, i, t, pt, ctemph, true);
	}
	else if (ctempl < e.LowTemperature && e.LowTemperatureTransition > -1)
	{
		if (e.LowTemperatureTransition != 256)
			next = e.LowTemperatureTransition;
		else if (e.HeatTransition)
			next = e.HeatTransition(this, i, t, pt, ctempl, false);
	}

	// The new element's start values stay here: the ctype it keeps comes before the life,
	// pressure and type changes and lava's ctypes after them, so no one hook could hold them.
	if (next >= 0 && next < PT_NUM)
	{
		if (next == PT_ICEI || next == PT_LAVA || next == PT_SNOW)
			part.ctype = (t == PT_BRMT && part.ctype == PT_TUNG) ? PT_TUNG : t;
		if (!(next == PT_ICEI && part.ctype == PT_FRZW))
			part.life = 0;
		if (elements[next].State == ST_GAS && elements[t].State != ST_GAS)
			pv[cy][cx] += 0.5f;
		PartChangeType(i, x, y, next);
		if (!next)
		{
			PartKill(i);
			return 1;
		}
		if (!part.type)
			return 1; // a disabled target removes the particle
		if (next == PT_FIRE || next == PT_PLSM || next == PT_HFLM)
			part.life = Rand() % 50 + 120;
		if (next == PT_LAVA)
		{
			if (part.ctype == PT_BRMT)
				part.ctype = PT_BMTL;
			else if (part.ctype == PT_SAND || part.ctype == PT_BGLA)
				part.ctype = PT_GLAS;
			else if (part.ctype == PT_PQRT)
				part.ctype = PT_QRTZ;
		}
	}

	part.temp = ClampTemp(part.temp);
	// Stays here: every conducting lava particle runs it, also one that has just melted.
	if (part.type == PT_LAVA)
	{
		float life = (part.temp - 700.0f) / 7.0f;
		part.life = (int)(life < 0.0f ? 0.0f : (life > 400.0f ? 400.0f : life));
		if (part.ctype == PT_THRM && part.tmp > 0)
		{
			part.tmp--;
			part.temp = 3500.0f;
		}
		if (part.ctype == PT_PLUT && part.tmp > 0)
		{
			part.tmp--;
			part.temp = 9999.0f;
		}
	}
	return 0;
}
