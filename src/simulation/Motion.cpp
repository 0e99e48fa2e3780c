// Particle motion: the velocity update before the rules run, and the movement after them,
// with refraction and reflection of energy particles, bouncing of rigid ones and the
// sliding and spreading of powders and liquids.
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

void Simulation::UpdateVelocity(int i, int x, int y, int t, float* gxOut, float* gyOut)
{
	Particle& part = parts[i];
	const Element& e = elements[t];
	const int cx = x / CELL, cy = y / CELL;

	vx[cy][cx] = vx[cy][cx] * e.AirLoss + e.AirDrag * part.vx;
	vy[cy][cx] = vy[cy][cx] * e.AirLoss + e.AirDrag * part.vy;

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
	if (!(e.Gravity == 0.0f && (e.Properties & TYPE_SOLID)))
	{
		ElementGravity(gravityMode, e.Gravity, x, y, &gx, &gy);
		const int cell = cy * XCELLS + cx;
		if (t == PT_ANAR)
		{
			gx -= gravx[cell];
			gy -= gravy[cell];
		}
		else if (t != PT_STKM && t != PT_STKM2 && t != PT_FIGH && !(e.Properties & TYPE_SOLID))
		{
			gx += gravx[cell];
			gy += gravy[cell];
		}
	}

	if (!(t == PT_SPNG && (part.flags & FLAG_MOVABLE)))
	{
		part.vx *= e.Loss;
		part.vy *= e.Loss;
	}
	part.vx = vx[cy][cx] * e.Advection + gx + part.vx;
	part.vy = vy[cy][cx] * e.Advection + gy + part.vy;

	if (e.Diffusion != 0.0f)
	{
		part.vx += e.Diffusion * ((float)Rand() * (2.0f / 32767.0f) - 1.0f);
		part.vy += e.Diffusion * ((float)Rand() * (2.0f / 32767.0f) - 1.0f);
	}
	*gxOut = gx;
	*gyOut = gy;
}

void Simulation::MoveByVelocity(int i, int x, int y, int nt, int surround_space, float gx, float gy)
{
	Particle& part = parts[i];
	const int t = part.type;
	const Element& e = elements[t];
	if (part.vx == 0.0f && part.vy == 0.0f)
		return;

	// Type byte of the particle map at a pixel; 0 outside the field.
	// Field tests as unsigned compares, cells by shifts: these run in the liquid search loops.
	auto inField = [](int ax, int ay) { return (unsigned)ax < (unsigned)XRES && (unsigned)ay < (unsigned)YRES; };
	auto typeAt = [&](int ax, int ay) { return inField(ax, ay) ? TYP(pmap[ay][ax]) : 0; };
	auto wallAt = [&](int ax, int ay) { return inField(ax, ay) ? (int)wallMap[(unsigned)ay >> 2][(unsigned)ax >> 2] : 0; };
	auto damp = [&]() {
		part.vx *= e.Collision;
		part.vy *= e.Collision;
	};

	// Path: walk in steps of kPathStep pixels until something is in the way.
	float fin_xf, fin_yf, clear_xf, clear_yf;
	int fin_x, fin_y, clear_x, clear_y;
	const float mv = MaxAbs(part.vx, part.vy);
	if (mv < kPathStep)
	{
		fin_xf = part.x + part.vx;
		fin_yf = part.y + part.vy;
		fin_x = PixelOf(fin_xf);
		fin_y = PixelOf(fin_yf);
		clear_x = x;
		clear_y = y;
		clear_xf = part.x;
		clear_yf = part.y;
	}
	else
	{
		const float dx = part.vx * kPathStep / mv, dy = part.vy * kPathStep / mv;
		float remaining = mv - kPathStep;
		fin_xf = part.x + dx;
		fin_yf = part.y + dy;
		fin_x = PixelOf(fin_xf);
		fin_y = PixelOf(fin_yf);
		while (remaining > 0.0f)
		{
			if (!InLiveArea(fin_x, fin_y) || pmap[fin_y][fin_x])
				break;
			const int w = wallMap[fin_y / CELL][fin_x / CELL];
			if (w && (w == WL_DESTROYALL || !EvalMove(t, fin_x, fin_y)))
				break;
			if (w == WL_DETECT && electricityMap[fin_y / CELL][fin_x / CELL] < 8)
				PowerConductiveWalls(fin_x / CELL, fin_y / CELL);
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
		clear_xf = fin_xf - dx;
		clear_yf = fin_yf - dy;
		clear_x = PixelOf(clear_xf);
		clear_y = PixelOf(clear_yf);
	}

	const bool stagnant = (part.flags & FLAG_STAGNANT) != 0;
	part.flags &= ~FLAG_STAGNANT;

	// Figures move freely; their own rules keep them on their feet.
	if (t == PT_STKM || t == PT_STKM2 || t == PT_FIGH)
	{
		part.x += part.vx;
		part.y += part.vy;
		int nx = PixelOf(part.x), ny = PixelOf(part.y);
		if (nx == x && ny == y)
			return;
		if (ID(pmap[y][x]) == i)
			pmap[y][x] = 0;
		else if (ID(photons[y][x]) == i)
			photons[y][x] = 0;
		if (!InLiveArea(nx, ny))
			PartKill(i);
		else if (e.Properties & TYPE_ENERGY)
			photons[ny][nx] = PMAP(i, t);
		else
			pmap[ny][nx] = PMAP(i, t);
		return;
	}

	if (e.Properties & TYPE_ENERGY)
	{
		if (t == PT_PHOT && (part.flags & FLAG_SKIPMOVE))
		{
			part.flags &= ~FLAG_SKIPMOVE;
			return;
		}
		if (t == PT_PHOT)
		{
			const int rt = typeAt(fin_x, fin_y), lt = TYP(pmap[y][x]);
			if (((rt == PT_GLAS) != (lt == PT_GLAS)) && EvalMove(PT_PHOT, fin_x, fin_y))
			{
				float nrx, nry;
				if (!SurfaceNormalAlongPath((int)(PT_PHOT | 0x80000000u), part.x, part.y, part.vx, part.vy, &nrx, &nry))
				{
					PartKill(i);
					return;
				}
				int band = PickWavelengthBand(&part.ctype);
				if (band == -1)
				{
					PartKill(i);
					return;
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
					// Total internal reflection: the photon stays on its pixel this frame.
					part.vx -= 2.0f * ct1 * nrx;
					part.vy -= 2.0f * ct1 * nry;
					fin_xf = part.x;
					fin_yf = part.y;
					fin_x = x;
					fin_y = y;
				}
				else
				{
					ct2 = std::sqrt(ct2) - nn * ct1;
					part.vx = nn * part.vx + ct2 * nrx;
					part.vy = nn * part.vy + ct2 * nry;
				}
			}
		}
		if (stagnant)
		{
			if (!MoveParticle(i, x, y, (float)fin_x, (float)fin_y) && part.type)
				PartKill(i);
			return;
		}
		if (MoveParticle(i, x, y, fin_xf, fin_yf) || !part.type)
			return;

		// Reflect.
		part.flags |= FLAG_STAGNANT;
		if (t == PT_NEUT && Rand() % 1000 < 100)
		{
			PartKill(i);
			return;
		}
		const int r = InField(fin_x, fin_y) ? pmap[fin_y][fin_x] : 0;
		const int rt = TYP(r);
		if ((rt == PT_PIPE || rt == PT_PPIP) && !(parts[ID(r)].tmp & 0xFF))
		{
			Particle& pipe = parts[ID(r)];
			pipe.tmp = (pipe.tmp & ~0xFF) | t;
			pipe.temp = part.temp;
			pipe.tmp2 = part.life;
			Element_PIPE::StoreLoadInt(pipe.pavg[0], part.tmp);
			Element_PIPE::StoreLoadInt(pipe.pavg[1], part.ctype);
			PartKill(i);
			return;
		}
		switch (rt)
		{
		case PT_PSCN:
		case PT_NSCN:
		case PT_SPRK:
		case PT_COAL:
		case PT_BCOL:
			part.ctype = 0;
			break;
		case PT_PLEX: part.ctype &= 0x1F00003E; break;
		case PT_NITR: part.ctype &= 0x0007C000; break;
		case PT_NBLE: part.ctype &= 0x3FFF8000; break;
		case PT_LAVA: part.ctype &= 0x3FF00000; break;
		case PT_ACID: part.ctype &= 0x1FE001FE; break;
		case PT_DUST: part.ctype &= 0x3FFFFFC0; break;
		case PT_SNOW: part.ctype &= 0x03FFFFFF; break;
		case PT_GOO: part.ctype &= 0x3FFAAA00; break;
		case PT_PLNT: part.ctype &= 0x0007C000; break;
		case PT_PLUT: part.ctype &= 0x001FCE00; break;
		case PT_URAN: part.ctype &= 0x003FC000; break;
		case PT_GOLD: part.ctype &= 0x3C038100; break;
		default: break;
		}
		float nrx, nry;
		if (!SurfaceNormalAlongPath(t, part.x, part.y, part.vx, part.vy, &nrx, &nry))
		{
			if (t != PT_NEUT)
				PartKill(i);
			return;
		}
		float rr = 2.0f * (nrx * part.vx + nry * part.vy);
		part.vx -= rr * nrx;
		part.vy -= rr * nry;
		if (t == PT_PHOT && !(part.ctype & 0x3FFFFFFF))
			PartKill(i);
		return;
	}

	if (e.Falldown == 0)
	{
		if (MoveParticle(i, x, y, fin_xf, fin_yf) || !part.type)
			return;
		int nx = ClampInt(fin_x, x - 2, x + 2), ny = ClampInt(fin_y, y - 2, y + 2);
		if (MoveParticle(i, x, y, (float)(2 * x - nx) + 0.25f, (float)ny + 0.25f))
			part.vx *= e.Collision;
		else if (MoveParticle(i, x, y, (float)nx + 0.25f, (float)(2 * y - ny) + 0.25f))
			part.vy *= e.Collision;
		else
			damp();
		return;
	}

	// Powders and liquids.
	if (waterEqualisation && e.Falldown == 2 && Rand() % 400 <= 1)
		if (!EqualiseLiquid(x, y, i, y, part.flags & FLAG_WATEREQUAL))
			return;
	if (MoveParticle(i, x, y, fin_xf, fin_yf) || !part.type)
		return;
	// A failed move of a powder or liquid changes nothing (the refusals that have effects
	// remove the particle), so trying the same pixel again can only fail again: skip it.
	auto retry = [&](float nxf, float nyf) {
		if (PixelOf(nxf) == fin_x && PixelOf(nyf) == fin_y)
			return 0;
		return MoveParticle(i, x, y, nxf, nyf);
	};
	if (fin_x != x && retry(fin_xf, clear_yf))
	{
		damp();
		return;
	}
	if (fin_y != y && retry(clear_xf, fin_yf))
	{
		damp();
		return;
	}
	const int r = Rand() % 2 == 1 ? 1 : -1;
	if ((clear_x != x || clear_y != y || nt || surround_space) && (std::fabs(part.vx) > 0.01f || std::fabs(part.vy) > 0.01f))
	{
		float a = part.vx - (float)r * part.vy, b = (float)r * part.vx + part.vy;
		float m = MaxAbs(a, b);
		a /= m;
		b /= m;
		if (MoveParticle(i, x, y, clear_xf + a, clear_yf + b) || MoveParticle(i, x, y, clear_xf + (float)r * b, clear_yf - (float)r * a))
		{
			damp();
			return;
		}
	}

	// An element of its own kind with no wall: the liquid keeps looking past it.
	auto sameKind = [&](int ax, int ay) {
		return inField(ax, ay) && TYP(pmap[ay][ax]) == t && !wallMap[(unsigned)ay >> 2][(unsigned)ax >> 2];
	};
	auto passable = [&](int ax, int ay) {
		if (!inField(ax, ay) || TYP(pmap[ay][ax]) != t)
			return false;
		int w = wallMap[(unsigned)ay >> 2][(unsigned)ax >> 2];
		return !w || w == WL_STREAM;
	};

	int s = 0;
	bool spread = false;
	if (e.Falldown == 2 && !grav->IsEnabled() && gravityMode == 0 && part.vy > std::fabs(part.vx))
	{
		spread = true;
		int rt = (stagnant && !nt) ? 10 : 30;
		if (t == PT_GEL)
			rt = (int)((float)part.tmp * 0.2f + 5.0f);
		const int jLow = std::max(0, clear_x - rt), jHigh = std::min(XRES - 1, clear_x + rt - 1);
		if (fin_y == clear_y)
		{
			// One row: skip the run of the same liquid in a tight loop, try where it ends.
			const int* row = pmap[clear_y];
			const unsigned char* cells = wallMap[clear_y / CELL];
			for (int j = clear_x + r;; j += r)
			{
				j = row_scan::SkipSameRun(row, row, cells, cells, t, j, r, jLow, jHigh);
				if (j < jLow || j > jHigh)
					break;
				if ((s = MoveParticle(i, x, y, (float)j, fin_yf)))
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
			const int* finRow = rowsIn ? pmap[fin_y] : nullptr;
			const int* clearRow = rowsIn ? pmap[clear_y] : nullptr;
			const unsigned char* finCells = rowsIn ? wallMap[fin_y / CELL] : nullptr;
			const unsigned char* clearCells = rowsIn ? wallMap[clear_y / CELL] : nullptr;
			for (int j = clear_x + r;; j += r)
			{
				if (rowsIn)
					j = row_scan::SkipSameRun(finRow, clearRow, finCells, clearCells, t, j, r, jLow, jHigh);
				if (j < jLow || j > jHigh)
					break;
				if (!sameKind(j, fin_y) && (s = MoveParticle(i, x, y, (float)j, fin_yf)))
					break;
				if (!sameKind(j, clear_y) && (s = MoveParticle(i, x, y, (float)j, clear_yf)))
					break;
				if (!passable(j, clear_y))
					break;
			}
		}
		if (s == 1)
		{
			int nx = PixelOf(part.x), ny = PixelOf(part.y);
			int r2 = part.vy > 0.0f ? 1 : -1;
			for (int j = ny + r2; j >= 0 && j < YRES && j >= ny - rt && j < ny + rt; j += r2)
			{
				if (!sameKind(nx, j) && MoveParticle(i, nx, ny, (float)nx, (float)j))
					break;
				if (!passable(nx, j))
					break;
			}
		}
	}
	else if (e.Falldown == 2 && std::fabs(gx * part.vx + gy * part.vy) > std::fabs(gy * part.vx - gx * part.vy))
	{
		spread = true;
		int rt = (stagnant && !nt) ? 10 : 30;
		const float g = e.Gravity;
		auto direction = [&](int px, int py, float* ux, float* uy) {
			ElementGravity(gravityMode, g, px, py, ux, uy);
			const int cell = (py / CELL) * XCELLS + px / CELL;
			*ux += gravx[cell];
			*uy += gravy[cell];
			float m = MaxAbs(*ux, *uy);
			if (m < 0.0001f)
				return false;
			*ux /= m;
			*uy /= m;
			return true;
		};
		float pxf = clear_xf, pyf = clear_yf;
		int px = clear_x, py = clear_y;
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
			if (!sameKind(px, py))
			{
				s = MoveParticle(i, x, y, pxf, pyf);
				if (s)
					break;
				if (wallAt(px, py) != WL_STREAM)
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
				if (!sameKind(px, py))
				{
					if (MoveParticle(i, qx, qy, pxf, pyf))
						break;
					if (wallAt(px, py) != WL_STREAM)
						break;
				}
			}
		}
	}

	if (!part.type)
		return;
	if (spread && s)
	{
		damp();
		return;
	}
	// Nowhere to spread: settle back to the last free point, or stay put.
	if ((clear_x != x || clear_y != y) && MoveParticle(i, x, y, clear_xf, clear_yf))
	{
	}
	else
		part.flags |= FLAG_STAGNANT;
	damp();
}
