// Particle motion: the velocity update before the rules run, and the movement after them,
// with refraction and reflection of energy particles, bouncing of rigid ones and the
// sliding and spreading of powders and liquids.
//
// [SECTION] Velocity update
// [SECTION] Movement: the path, then one mover per kind of particle
#include <algorithm>
#include <cmath>
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Random.h"
#include "simulation/RowScan.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	constexpr int kPathStep = 2; // path test interval, pixels

	inline bool InLiveArea(int x, int y)
	{
		return x >= CELL && y >= CELL && x < XRES - CELL && y < YRES - CELL;
	}

	// std::fmax(|a|, |b|) without the library call it compiles to: the same answer, NaN included.
	inline float MaxAbs(float a, float b)
	{
		a = std::fabs(a);
		b = std::fabs(b);
		return (a > b || b != b) ? a : b;
	}

	inline int ClampInt(int v, int lo, int hi)
	{
		return v < lo ? lo : (v > hi ? hi : v);
	}

	// Element-driven gravity at a pixel, without the Newtonian part.
	inline void ElementGravity(int mode, float g, int x, int y, float* gx, float* gy)
	{
		switch (mode)
		{
		case 0:
			*gx = 0.0f;
			*gy = g;
			break;
		case 2:
		{
			float dx = (float)(x - XRES / 2), dy = (float)(y - YRES / 2);
			float k = 1.0f / (0.01f - std::hypot(dx, dy));
			*gx = k * dx * g;
			*gy = k * dy * g;
			break;
		}
		default:
			*gx = *gy = 0.0f;
			break;
		}
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Velocity update
//-----------------------------------------------------------------------------

void Simulation::UpdateVelocity(int i, int x, int y, int t, float* gxOut, float* gyOut)
{
	Particle& part = parts[i];
	const Element& e = elements[t];
	const int cx = x / CELL, cy = y / CELL;
	// Read once: the stores below are floats too, so the compiler would read them again.
	const float airLoss = e.AirLoss, airDrag = e.AirDrag, loss = e.Loss, advection = e.Advection;
	const float diffusion = e.Diffusion;
	const int props = e.Properties;

	vx[cy][cx] = vx[cy][cx] * airLoss + airDrag * part.vx;
	vy[cy][cx] = vy[cy][cx] * airLoss + airDrag * part.vy;

	if (e.HotAir != 0.0f)
	{
		const bool below = y + CELL < YRES, right = x + CELL < XRES;
		auto heat = [&](float& p) {
			if (t == PT_GAS || t == PT_NBLE)
			{
				if (p < 3.5f)
					p += (3.5f - p) * e.HotAir;
			}
			else
				p += e.HotAir;
		};
		heat(pv[cy][cx]);
		if (below)
			heat(pv[cy + 1][cx]);
		if (right)
			heat(pv[cy][cx + 1]);
		if (below && right)
			heat(pv[cy + 1][cx + 1]);
	}

	float gx = 0.0f, gy = 0.0f;
	if (!(e.Gravity == 0.0f && (props & TYPE_SOLID)))
	{
		ElementGravity(gravityMode, e.Gravity, x, y, &gx, &gy);
		const int cell = cy * XCELLS + cx;
		if (t == PT_ANAR)
		{
			gx -= gravx[cell];
			gy -= gravy[cell];
		}
		else if (!IsFigure(t) && !(props & TYPE_SOLID))
		{
			gx += gravx[cell];
			gy += gravy[cell];
		}
	}

	if (!(t == PT_SPNG && (part.flags & FLAG_MOVABLE)))
	{
		part.vx *= loss;
		part.vy *= loss;
	}
	part.vx = vx[cy][cx] * advection + gx + part.vx;
	part.vy = vy[cy][cx] * advection + gy + part.vy;

	if (diffusion != 0.0f)
	{
		part.vx += diffusion * ((float)Rand() * (2.0f / 32767.0f) - 1.0f);
		part.vy += diffusion * ((float)Rand() * (2.0f / 32767.0f) - 1.0f);
	}
	*gxOut = gx;
	*gyOut = gy;
}

//-----------------------------------------------------------------------------
// [SECTION] Movement: the path, then one mover per kind of particle
//-----------------------------------------------------------------------------
//
// The movers are free functions of this file, each called from one place, so the compiler
// folds them back into the dispatcher and the pass pays no call for the split.

namespace
{
	// Where a move along the velocity ends and the last point before it known to be free.
	struct MovePath
	{
		float fin_xf, fin_yf;     // target position
		int fin_x, fin_y;         // its pixel
		float clear_xf, clear_yf; // last free point on the way
		int clear_x, clear_y;     // its pixel
	};

	// Field tests as unsigned compares, cells by shifts: these run in the liquid search loops.
	inline bool InFieldUnsigned(int x, int y)
	{
		return (unsigned)x < (unsigned)XRES && (unsigned)y < (unsigned)YRES;
	}

	// Wall of the cell holding a pixel; 0 outside the field.
	inline int WallAt(const Simulation& sim, int x, int y)
	{
		return InFieldUnsigned(x, y) ? (int)sim.wallMap[(unsigned)y >> 2][(unsigned)x >> 2] : 0;
	}

	// The liquid t itself with no wall: a spreading liquid keeps looking past it.
	inline bool SameLiquidAt(const Simulation& sim, int t, int x, int y)
	{
		return InFieldUnsigned(x, y) && TYP(sim.pmap[y][x]) == t && !sim.wallMap[(unsigned)y >> 2][(unsigned)x >> 2];
	}

	// The liquid t itself, in a cell with no wall or a streamline: the search goes on.
	inline bool PassableAt(const Simulation& sim, int t, int x, int y)
	{
		if (!InFieldUnsigned(x, y) || TYP(sim.pmap[y][x]) != t)
			return false;
		int w = sim.wallMap[(unsigned)y >> 2][(unsigned)x >> 2];
		return !w || w == WL_STREAM;
	}

	// MoveParticle with its commonest refusal done first: a mover that is not energy, refused
	// by the move table from another pixel in a cell without a wall, stays where it is with no
	// effect. Not inlined, so the movers stay small enough to inline.
	__attribute__((noinline)) int MoveOut(Simulation& sim, int i, int x, int y, float nxf, float nyf)
	{
		const int t = sim.parts[i].type;
		const int nx = PixelOf(nxf), ny = PixelOf(nyf);
		if ((nx != x || ny != y) && InFieldUnsigned(nx, ny) && (unsigned)t < (unsigned)PT_NUM && t != PT_PHOT &&
			!sim.wallMap[(unsigned)ny >> 2][(unsigned)nx >> 2] && !(sim.elements[t].Properties & TYPE_ENERGY))
		{
			const int r = sim.pmap[ny][nx];
			const int o = r ? TYP(sim.parts[ID(r)].type) : 0;
			if (sim.moveTable[t][o] == MOVE_BLOCKED)
				return 0;
		}
		return sim.MoveParticle(i, x, y, nxf, nyf);
	}

	// MoveParticle, a target in the particle's own pixel done here: such a move always
	// succeeds and touches no map, so only the position changes.
	inline int MoveWithin(Simulation& sim, int i, int x, int y, float nxf, float nyf)
	{
		Particle& part = sim.parts[i];
		if (!part.type)
			return 0;
		if (PixelOf(nxf) == x && PixelOf(nyf) == y)
		{
			part.x = nxf;
			part.y = nyf;
			return 1;
		}
		return MoveOut(sim, i, x, y, nxf, nyf);
	}

	inline void Damp(Particle& part, const Element& e)
	{
		part.vx *= e.Collision;
		part.vy *= e.Collision;
	}

	// Walks the velocity in steps of kPathStep pixels until something is in the way, powering
	// detector walls it crosses.
	MovePath TracePath(Simulation& sim, const Particle& part, int x, int y, int t)
	{
		MovePath path;
		const float mv = MaxAbs(part.vx, part.vy);
		if (mv < kPathStep)
		{
			path.fin_xf = part.x + part.vx;
			path.fin_yf = part.y + part.vy;
			path.fin_x = PixelOf(path.fin_xf);
			path.fin_y = PixelOf(path.fin_yf);
			path.clear_x = x;
			path.clear_y = y;
			path.clear_xf = part.x;
			path.clear_yf = part.y;
			return path;
		}
		const float dx = part.vx * kPathStep / mv, dy = part.vy * kPathStep / mv;
		float remaining = mv - kPathStep;
		float fin_xf = part.x + dx, fin_yf = part.y + dy;
		int fin_x = PixelOf(fin_xf), fin_y = PixelOf(fin_yf);
		while (remaining > 0.0f)
		{
			if (!InLiveArea(fin_x, fin_y) || sim.pmap[fin_y][fin_x])
				break;
			const int w = sim.wallMap[fin_y / CELL][fin_x / CELL];
			if (w && (w == WL_DESTROYALL || sim.EvalMove(t, fin_x, fin_y) == MOVE_BLOCKED))
				break;
			if (w == WL_DETECT && sim.electricityMap[fin_y / CELL][fin_x / CELL] < 8)
				sim.PowerConductiveWalls(fin_x / CELL, fin_y / CELL);
			remaining -= kPathStep;
			fin_xf += dx;
			fin_yf += dy;
			fin_x = PixelOf(fin_xf);
			fin_y = PixelOf(fin_yf);
		}
		if (remaining <= 0.0f)
		{
			fin_xf = part.x + part.vx;
			fin_yf = part.y + part.vy;
			fin_x = PixelOf(fin_xf);
			fin_y = PixelOf(fin_yf);
		}
		path.fin_xf = fin_xf;
		path.fin_yf = fin_yf;
		path.fin_x = fin_x;
		path.fin_y = fin_y;
		path.clear_xf = fin_xf - dx;
		path.clear_yf = fin_yf - dy;
		path.clear_x = PixelOf(path.clear_xf);
		path.clear_y = PixelOf(path.clear_yf);
		return path;
	}

	// Figures move freely; their own rules keep them on their feet.
	void MoveFigure(Simulation& sim, int i, int x, int y, int t, const Element& e)
	{
		Particle& part = sim.parts[i];
		part.x += part.vx;
		part.y += part.vy;
		int nx = PixelOf(part.x), ny = PixelOf(part.y);
		if (nx == x && ny == y)
			return;
		if (sim.pmap[y][x] && ID(sim.pmap[y][x]) == i)
			sim.pmap[y][x] = 0;
		else if (ID(sim.photons[y][x]) == i)
			sim.photons[y][x] = 0;
		if (!InLiveArea(nx, ny))
			sim.PartKill(i);
		else if (e.Properties & TYPE_ENERGY)
			sim.photons[ny][nx] = PMAP(i, t);
		else
			sim.pmap[ny][nx] = PMAP(i, t);
	}

	// A photon crossing a glass boundary bends by Snell's law, its index of refraction set by
	// the wavelength band it keeps; past the critical angle it reflects and stays on its pixel
	// this frame. False when the photon was removed.
	bool RefractPhoton(Simulation& sim, int i, int x, int y, MovePath& path)
	{
		Particle& part = sim.parts[i];
		const int rt = InFieldUnsigned(path.fin_x, path.fin_y) ? TYP(sim.pmap[path.fin_y][path.fin_x]) : 0;
		const int lt = TYP(sim.pmap[y][x]);
		if (!(((rt == PT_GLAS) != (lt == PT_GLAS)) && sim.EvalMove(PT_PHOT, path.fin_x, path.fin_y) != MOVE_BLOCKED))
			return true;
		float nrx, nry;
		if (!sim.SurfaceNormalAlongPath((int)(PT_PHOT | 0x80000000u), part.x, part.y, part.vx, part.vy, &nrx, &nry))
		{
			sim.PartKill(i);
			return false;
		}
		int band = sim.PickWavelengthBand(&part.ctype);
		if (band == -1)
		{
			sim.PartKill(i);
			return false;
		}
		double ior = 1.9 - (band - 15) * 0.07 / 15;
		float nn = (float)(ior * ior);
		nrx = -nrx;
		nry = -nry;
		if (rt == PT_GLAS && lt != PT_GLAS)
			nn = 1.0f / nn;
		float ct1 = part.vx * nrx + part.vy * nry;
		float ct2 = 1.0f - nn * nn * (1.0f - ct1 * ct1);
		if (ct2 < 0.0f)
		{
			// Total internal reflection.
			part.vx -= 2.0f * ct1 * nrx;
			part.vy -= 2.0f * ct1 * nry;
			path.fin_xf = part.x;
			path.fin_yf = part.y;
			path.fin_x = x;
			path.fin_y = y;
		}
		else
		{
			ct2 = std::sqrt(ct2) - nn * ct1;
			part.vx = nn * part.vx + ct2 * nrx;
			part.vy = nn * part.vy + ct2 * nry;
		}
		return true;
	}

	// The colours a reflecting photon keeps, by the element it bounced off.
	inline void FilterReflectedColour(int& ctype, int rt)
	{
		switch (rt)
		{
		case PT_PSCN:
		case PT_NSCN:
		case PT_SPRK:
		case PT_COAL:
		case PT_BCOL:
			ctype = 0;
			break;
		case PT_PLEX: ctype &= 0x1F00003E; break;
		case PT_NITR: ctype &= 0x0007C000; break;
		case PT_NBLE: ctype &= 0x3FFF8000; break;
		case PT_LAVA: ctype &= 0x3FF00000; break;
		case PT_ACID: ctype &= 0x1FE001FE; break;
		case PT_DUST: ctype &= 0x3FFFFFC0; break;
		case PT_SNOW: ctype &= 0x03FFFFFF; break;
		case PT_GOO: ctype &= 0x3FFAAA00; break;
		case PT_PLNT: ctype &= 0x0007C000; break;
		case PT_PLUT: ctype &= 0x001FCE00; break;
		case PT_URAN: ctype &= 0x003FC000; break;
		case PT_GOLD: ctype &= 0x3C038100; break;
		default: break;
		}
	}

	// An energy particle whose move failed: an empty pipe takes it in, anything else mirrors
	// it off the surface (neutrons sometimes vanish, photons lose colours to what they hit).
	void ReflectEnergy(Simulation& sim, int i, int t, const MovePath& path)
	{
		Particle& part = sim.parts[i];
		part.flags |= FLAG_STAGNANT;
		if (t == PT_NEUT && Rand() % 1000 < 100)
		{
			sim.PartKill(i);
			return;
		}
		const int r = InField(path.fin_x, path.fin_y) ? sim.pmap[path.fin_y][path.fin_x] : 0;
		const int rt = TYP(r);
		if ((rt == PT_PIPE || rt == PT_PPIP) && !(sim.parts[ID(r)].tmp & 0xFF))
		{
			Particle& pipe = sim.parts[ID(r)];
			pipe.tmp = (pipe.tmp & ~0xFF) | t;
			pipe.temp = part.temp;
			pipe.tmp2 = part.life;
			Element_PIPE::StoreLoadInt(pipe.pavg[0], part.tmp);
			Element_PIPE::StoreLoadInt(pipe.pavg[1], part.ctype);
			sim.PartKill(i);
			return;
		}
		FilterReflectedColour(part.ctype, rt);
		float nrx, nry;
		if (!sim.SurfaceNormalAlongPath(t, part.x, part.y, part.vx, part.vy, &nrx, &nry))
		{
			if (t != PT_NEUT)
				sim.PartKill(i);
			return;
		}
		float rr = 2.0f * (nrx * part.vx + nry * part.vy);
		part.vx -= rr * nrx;
		part.vy -= rr * nry;
		if (t == PT_PHOT && !(part.ctype & 0x3FFFFFFF))
			sim.PartKill(i);
	}

	// Energy particles: refract at glass, move, reflect when the move fails. A particle that
	// was already stagnant is removed instead of reflecting again.
	void MoveEnergy(Simulation& sim, int i, int x, int y, int t, MovePath path, bool stagnant)
	{
		Particle& part = sim.parts[i];
		if (t == PT_PHOT)
		{
			if (part.flags & FLAG_SKIPMOVE)
			{
				part.flags &= ~FLAG_SKIPMOVE;
				return;
			}
			if (!RefractPhoton(sim, i, x, y, path))
				return;
		}
		if (stagnant)
		{
			if (!sim.MoveParticle(i, x, y, (float)path.fin_x, (float)path.fin_y) && part.type)
				sim.PartKill(i);
			return;
		}
		if (sim.MoveParticle(i, x, y, path.fin_xf, path.fin_yf) || !part.type)
			return;
		ReflectEnergy(sim, i, t, path);
	}

	// Rigid particles bounce: the mirrored point sideways, then up or down, else they only
	// lose speed.
	void MoveRigid(Simulation& sim, int i, int x, int y, const Element& e, const MovePath& path)
	{
		Particle& part = sim.parts[i];
		if (MoveWithin(sim, i, x, y, path.fin_xf, path.fin_yf) || !part.type)
			return;
		int nx = ClampInt(path.fin_x, x - 2, x + 2), ny = ClampInt(path.fin_y, y - 2, y + 2);
		if (MoveOut(sim, i, x, y, (float)(2 * x - nx) + 0.25f, (float)ny + 0.25f))
			part.vx *= e.Collision;
		else if (MoveOut(sim, i, x, y, (float)nx + 0.25f, (float)(2 * y - ny) + 0.25f))
			part.vy *= e.Collision;
		else
			Damp(part, e);
	}

	// A falling liquid under plain downward gravity looks sideways (to side r) along the floor
	// for a place to go, then drops from there. Returns the result of the last move tried.
	int SpreadAlongFloor(Simulation& sim, int i, int x, int y, int t, int r, int rt, const MovePath& path)
	{
		Particle& part = sim.parts[i];
		const int clear_x = path.clear_x, clear_y = path.clear_y, fin_y = path.fin_y;
		const int jLow = std::max(0, clear_x - rt), jHigh = std::min(XRES - 1, clear_x + rt - 1);
		int s = 0;
		if (fin_y == clear_y)
		{
			// One row: skip the run of the same liquid in a tight loop, try where it ends.
			const int* row = sim.pmap[clear_y];
			const unsigned char* cells = sim.wallMap[clear_y / CELL];
			for (int j = clear_x + r;; j += r)
			{
				j = row_scan::SkipSameRun(row, row, cells, cells, t, j, r, jLow, jHigh);
				if (j < jLow || j > jHigh)
					break;
				if ((s = MoveOut(sim, i, x, y, (float)j, path.fin_yf)))
					break;
				if (TYP(row[j]) != t || cells[j / CELL] != WL_STREAM)
					break;
			}
		}
		else
		{
			// The run where both rows hold the same liquid with no wall is skipped in a tight
			// loop, as in the one-row case. A row off the field holds no run to skip.
			const bool rowsIn = (unsigned)fin_y < (unsigned)YRES && (unsigned)clear_y < (unsigned)YRES;
			const int* finRow = rowsIn ? sim.pmap[fin_y] : nullptr;
			const int* clearRow = rowsIn ? sim.pmap[clear_y] : nullptr;
			const unsigned char* finCells = rowsIn ? sim.wallMap[fin_y / CELL] : nullptr;
			const unsigned char* clearCells = rowsIn ? sim.wallMap[clear_y / CELL] : nullptr;
			for (int j = clear_x + r;; j += r)
			{
				if (rowsIn)
					j = row_scan::SkipSameRun(finRow, clearRow, finCells, clearCells, t, j, r, jLow, jHigh);
				if (j < jLow || j > jHigh)
					break;
				if (!SameLiquidAt(sim, t, j, fin_y) && (s = MoveOut(sim, i, x, y, (float)j, path.fin_yf)))
					break;
				if (!SameLiquidAt(sim, t, j, clear_y) && (s = MoveOut(sim, i, x, y, (float)j, path.clear_yf)))
					break;
				if (!PassableAt(sim, t, j, clear_y))
					break;
			}
		}
		if (s == 1)
		{
			int nx = PixelOf(part.x), ny = PixelOf(part.y);
			int r2 = part.vy > 0.0f ? 1 : -1;
			for (int j = ny + r2; j >= 0 && j < YRES && j >= ny - rt && j < ny + rt; j += r2)
			{
				if (!SameLiquidAt(sim, t, nx, j) && MoveOut(sim, i, nx, ny, (float)nx, (float)j))
					break;
				if (!PassableAt(sim, t, nx, j))
					break;
			}
		}
		return s;
	}

	// Under any other gravity a liquid moving along the field spreads across it (to side r),
	// following the field's direction pixel by pixel, then falls along it. Returns the result
	// of the last move tried.
	int SpreadAcrossGravity(Simulation& sim, int i, int x, int y, int t, int r, int rt, float g, const MovePath& path)
	{
		Particle& part = sim.parts[i];
		auto direction = [&](int px, int py, float* ux, float* uy) {
			ElementGravity(sim.gravityMode, g, px, py, ux, uy);
			const int cell = (py / CELL) * XCELLS + px / CELL;
			*ux += sim.gravx[cell];
			*uy += sim.gravy[cell];
			float m = MaxAbs(*ux, *uy);
			if (m < 0.0001f)
				return false;
			*ux /= m;
			*uy /= m;
			return true;
		};
		int s = 0;
		float pxf = path.clear_xf, pyf = path.clear_yf;
		int px = path.clear_x, py = path.clear_y;
		float prevx = 0.0f, prevy = 0.0f;
		for (int k = 0; k < rt; k++)
		{
			float ux, uy;
			if (!direction(px, py, &ux, &uy))
				break;
			if (k == 0)
			{
				pxf += (float)r * uy;
				pyf -= (float)r * ux;
			}
			else
			{
				pxf += (float)r * (2.0f * uy - prevy);
				pyf -= (float)r * (2.0f * ux - prevx);
			}
			prevx = ux;
			prevy = uy;
			px = PixelOf(pxf);
			py = PixelOf(pyf);
			if (!InField(px, py))
				break;
			if (!SameLiquidAt(sim, t, px, py))
			{
				s = MoveOut(sim, i, x, y, pxf, pyf);
				if (s)
					break;
				if (WallAt(sim, px, py) != WL_STREAM)
					break;
			}
		}
		if (s == 1)
		{
			const int qx = PixelOf(part.x), qy = PixelOf(part.y);
			px = qx;
			py = qy;
			pxf = part.x;
			pyf = part.y;
			for (int k = 0; k < rt; k++)
			{
				float ux, uy;
				if (!direction(px, py, &ux, &uy))
					break;
				pxf += ux;
				pyf += uy;
				px = PixelOf(pxf);
				py = PixelOf(pyf);
				if (!InField(px, py))
					break;
				if (!SameLiquidAt(sim, t, px, py))
				{
					if (MoveOut(sim, i, qx, qy, pxf, pyf))
						break;
					if (WallAt(sim, px, py) != WL_STREAM)
						break;
				}
			}
		}
		return s;
	}

	// Powders and liquids: the target, then sliding along each axis, then a diagonal step to a
	// random side; liquids then spread, and whatever is left settles back to the last free point.
	void MovePowderOrLiquid(Simulation& sim, int i, int x, int y, int t, const Element& e, int nt, int surround_space,
	                        float gx, float gy, const MovePath& path, bool stagnant)
	{
		Particle& part = sim.parts[i];
		const float fin_xf = path.fin_xf, fin_yf = path.fin_yf, clear_xf = path.clear_xf, clear_yf = path.clear_yf;
		const int fin_x = path.fin_x, fin_y = path.fin_y, clear_x = path.clear_x, clear_y = path.clear_y;
		if (sim.waterEqualisation && e.Falldown == 2 && Rand() % 400 <= 1)
			if (!sim.EqualiseLiquid(x, y, i, y, part.flags & FLAG_WATEREQUAL))
				return;
		if (MoveWithin(sim, i, x, y, fin_xf, fin_yf) || !part.type)
			return;
		// A failed move of a powder or liquid changes nothing (the refusals that have effects
		// remove the particle), so trying the same pixel again can only fail again: skip it.
		auto retry = [&](float nxf, float nyf) {
			if (PixelOf(nxf) == fin_x && PixelOf(nyf) == fin_y)
				return 0;
			return MoveOut(sim, i, x, y, nxf, nyf);
		};
		if (fin_x != x && retry(fin_xf, clear_yf))
		{
			Damp(part, e);
			return;
		}
		if (fin_y != y && retry(clear_xf, fin_yf))
		{
			Damp(part, e);
			return;
		}
		const int r = Rand() % 2 == 1 ? 1 : -1;
		if ((clear_x != x || clear_y != y || nt || surround_space) && (std::fabs(part.vx) > 0.01f || std::fabs(part.vy) > 0.01f))
		{
			float a = part.vx - (float)r * part.vy, b = (float)r * part.vx + part.vy;
			float m = MaxAbs(a, b);
			a /= m;
			b /= m;
			if (MoveOut(sim, i, x, y, clear_xf + a, clear_yf + b) ||
				MoveOut(sim, i, x, y, clear_xf + (float)r * b, clear_yf - (float)r * a))
			{
				Damp(part, e);
				return;
			}
		}

		int s = 0;
		bool spread = false;
		if (e.Falldown == 2 && !sim.grav->IsEnabled() && sim.gravityMode == 0 && part.vy > std::fabs(part.vx))
		{
			spread = true;
			int rt = (stagnant && !nt) ? 10 : 30;
			if (t == PT_GEL)
				rt = (int)((float)part.tmp * 0.2f + 5.0f);
			s = SpreadAlongFloor(sim, i, x, y, t, r, rt, path);
		}
		else if (e.Falldown == 2 && std::fabs(gx * part.vx + gy * part.vy) > std::fabs(gy * part.vx - gx * part.vy))
		{
			spread = true;
			s = SpreadAcrossGravity(sim, i, x, y, t, r, (stagnant && !nt) ? 10 : 30, e.Gravity, path);
		}

		if (!part.type)
			return;
		if (spread && s)
		{
			Damp(part, e);
			return;
		}
		// Nowhere to spread: settle back to the last free point, or stay put.
		if ((clear_x != x || clear_y != y) && MoveOut(sim, i, x, y, clear_xf, clear_yf))
		{
		}
		else
			part.flags |= FLAG_STAGNANT;
		Damp(part, e);
	}
}

void Simulation::MoveByVelocity(int i, int x, int y, int nt, int surround_space, float gx, float gy)
{
	Particle& part = parts[i];
	const int t = part.type;
	const Element& e = elements[t];
	if (part.vx == 0.0f && part.vy == 0.0f)
		return;

	const MovePath path = TracePath(*this, part, x, y, t);
	const bool stagnant = (part.flags & FLAG_STAGNANT) != 0;
	part.flags &= ~FLAG_STAGNANT;

	if (IsFigure(t))
		MoveFigure(*this, i, x, y, t, e);
	else if (e.Properties & TYPE_ENERGY)
		MoveEnergy(*this, i, x, y, t, path, stagnant);
	else if (e.Falldown == 0)
		MoveRigid(*this, i, x, y, e, path);
	else
		MovePowderOrLiquid(*this, i, x, y, t, e, nt, surround_space, gx, gy, path, stagnant);
}
