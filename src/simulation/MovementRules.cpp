// Whether a particle may enter a pixel, and what happens when it does: the move table, its
// per-pixel refinement, the moves themselves, the surface search for reflection and
// refraction, photon band selection and liquid levelling.
//
// [SECTION] Move table
// [SECTION] Evaluating and resolving a move
// [SECTION] Photon emitters
// [SECTION] Surface search
// [SECTION] Wavelengths, levelling, sparking
#include <climits>
#include <cmath>
#include "simulation/Air.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/ScanFill.h"
#include "simulation/elements/ElementClasses.h"

namespace
{

	inline bool IsCloner(int t)
	{
		return t == PT_CLNE || t == PT_PCLN || t == PT_BCLN || t == PT_PBCN;
	}

	// Filter band from its temperature: 0..25.
	inline int FilterShift(float temp)
	{
		// One band per 40 degrees: 373 gives 100 * 0.025 = 2.5, so shift 2 and a mask of 0x1F << 2
		// = 0x7C. Stopping at 25 keeps the five-bit mask within bits 0 to 29, the ones
		// PickWavelengthBand scans.
		int k = TruncateToInt((temp - 273.0f) * 0.025f);
		return k < 0 ? 0 : (k > 25 ? 25 : k);
	}

	// At most one pixel off the field. Farther off every neighbour blocks alike (or none does),
	// so there is no surface; and a pixel far off, at the ends of int, has neighbours int
	// cannot hold. The walk below stays inside by itself.
	inline bool NearField(int x, int y)
	{
		return x >= -1 && y >= -1 && x <= XRES && y <= YRES;
	}

	// Surface walkers: direction k's offsets; after a step in k only k-1, k, k+1 may follow.
	const int walkDx[8] = { 1, 1, 0, -1, -1, -1, 0, 1 };
	const int walkDy[8] = { 0, 1, 1, 1, 0, -1, -1, -1 };
	// Entry k has bits k-1, k and k+1 set, wrapping at 8: entry 0 is 131 = 128 + 2 + 1, directions
	// 7, 1 and 0. The table must keep the same direction order as the two offset tables.
	const int walkMasks[8] = { 131, 7, 14, 28, 56, 112, 224, 193 };

	// A slot taken straight from the free list still holds the fields of the particle that
	// died there; an emitted photon must not inherit its decoration or flags.
	inline void ClearLeftovers(Particle& photon)
	{
		photon.flags = 0;
		photon.tmp2 = 0;
		photon.dcolour = 0;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Move table
//-----------------------------------------------------------------------------

void Simulation::InitCanMove()
{
	// Nothing moves as element 0; every element swaps with every other, photons share.
	for (int b = 0; b < PT_NUM; b++)
		moveTable[0][b] = MOVE_BLOCKED;
	// Later blocks overwrite what earlier ones wrote, so the order of the blocks in this function
	// is the precedence of the rules. A new exception belongs after the general rule it overrides.
	for (int a = 1; a < PT_NUM; a++)
		for (int b = 0; b < PT_NUM; b++)
			moveTable[a][b] = MOVE_SWAP;
	for (int b = 1; b < PT_NUM; b++)
		moveTable[PT_PHOT][b] = MOVE_SHARE;

	// Heavier displaces lighter; neutrons and energy by their property bits.
	for (int a = 1; a < PT_NUM; a++)
		for (int b = 1; b < PT_NUM; b++)
		{
			// Equal weights block too, so by this rule an element does not displace its own kind.
			if (elements[a].Weight <= elements[b].Weight || b == PT_GEL)
				moveTable[a][b] = MOVE_BLOCKED;
			if (a == PT_NEUT)
			{
				// The tests run in order and the last match wins: an occupant with both
				// PROP_NEUTPASS and PROP_NEUTABSORB ends as MOVE_SWAP, which ResolveMoveInline
				// turns into absorption.
				if (elements[b].Properties & PROP_NEUTPASS)
					moveTable[a][b] = MOVE_SHARE;
				if (elements[b].Properties & PROP_NEUTABSORB)
					moveTable[a][b] = MOVE_SWAP;
				if (elements[b].Properties & PROP_NEUTPENETRATE)
					moveTable[a][b] = MOVE_SWAP;
			}
			if (b == PT_NEUT && (elements[a].Properties & PROP_NEUTPENETRATE))
				moveTable[a][b] = MOVE_BLOCKED;
			if ((elements[a].Properties & TYPE_ENERGY) && (elements[b].Properties & TYPE_ENERGY))
				moveTable[a][b] = MOVE_SHARE;
		}

	// Figures walk through fluids and their own spawn points.
	for (int t = 0; t < PT_NUM; t++)
	{
		int c = ((elements[t].Properties & (TYPE_LIQUID | TYPE_GAS)) || t == PT_NONE || t == PT_PRTO ||
			t == PT_SPAWN || t == PT_SPAWN2) ? MOVE_SHARE : MOVE_BLOCKED;
		moveTable[PT_STKM][t] = c;
		moveTable[PT_STKM2][t] = c;
		moveTable[PT_FIGH][t] = c;
		moveTable[PT_SPRK][t] = MOVE_BLOCKED;
	}

	// Occupants every element treats alike.
	for (int a = 1; a < PT_NUM; a++)
	{
		// This loop also writes the rows of figures and SPRK, so these columns replace the answers
		// the previous block gave them.
		moveTable[a][PT_BHOL] = MOVE_SWAP;
		moveTable[a][PT_NBHL] = MOVE_SWAP;
		moveTable[a][PT_STKM] = MOVE_BLOCKED;
		moveTable[a][PT_STKM2] = MOVE_BLOCKED;
		moveTable[a][PT_FIGH] = MOVE_BLOCKED;
		moveTable[a][PT_INVIS] = MOVE_DECIDE;
		moveTable[a][PT_CNCT] = MOVE_BLOCKED;
		moveTable[a][PT_PVOD] = MOVE_DECIDE;
		moveTable[a][PT_VOID] = MOVE_DECIDE;
		moveTable[a][PT_EMBR] = MOVE_BLOCKED;
		moveTable[PT_EMBR][a] = MOVE_BLOCKED;
		if (elements[a].Properties & TYPE_ENERGY)
		{
			moveTable[a][PT_VIBR] = MOVE_SWAP;
			moveTable[a][PT_BVBR] = MOVE_SWAP;
		}
	}

	// What photons pass through.
	static const int photonPasses[] = { PT_GLAS, PT_PHOT, PT_FILT, PT_INVIS, PT_CLNE, PT_PCLN, PT_BCLN, PT_PBCN,
		PT_WATR, PT_DSTW, PT_SLTW, PT_GLOW, PT_ISOZ, PT_ISZS, PT_QRTZ, PT_PQRT };
	// Runs after the shared occupant columns, so INVIS goes from MOVE_DECIDE back to MOVE_SHARE
	// for photons. They enter it at any pressure, and ResolveMoveInline then decides whether they
	// come out as neutrons.
	for (int b : photonPasses)
		moveTable[PT_PHOT][b] = MOVE_SHARE;

	// Single pairs.
	moveTable[PT_DEST][PT_DMND] = MOVE_BLOCKED;
	moveTable[PT_DEST][PT_CLNE] = MOVE_BLOCKED;
	moveTable[PT_DEST][PT_PCLN] = MOVE_BLOCKED;
	moveTable[PT_DEST][PT_BCLN] = MOVE_BLOCKED;
	moveTable[PT_DEST][PT_PBCN] = MOVE_BLOCKED;
	moveTable[PT_NEUT][PT_INVIS] = MOVE_SHARE;
	moveTable[PT_ELEC][PT_LCRY] = MOVE_SHARE;
	moveTable[PT_ELEC][PT_EXOT] = MOVE_SHARE;
	moveTable[PT_PHOT][PT_LCRY] = MOVE_DECIDE;
	moveTable[PT_PHOT][PT_BIZR] = MOVE_SHARE;
	moveTable[PT_PHOT][PT_BIZRG] = MOVE_SHARE;
	moveTable[PT_PHOT][PT_BIZRS] = MOVE_SHARE;
	moveTable[PT_ELEC][PT_BIZR] = MOVE_SHARE;
	moveTable[PT_ELEC][PT_BIZRG] = MOVE_SHARE;
	moveTable[PT_ELEC][PT_BIZRS] = MOVE_SHARE;
	moveTable[PT_BIZR][PT_FILT] = MOVE_SHARE;
	moveTable[PT_BIZRG][PT_FILT] = MOVE_SHARE;
	// MOVE_SWAP does not trade places for ANAR with a white hole, nor for ELEC with DEUT:
	// ResolveMoveInline catches these pairs before its swap code, changes the occupant and removes
	// the mover.
	moveTable[PT_ANAR][PT_WHOL] = MOVE_SWAP;
	moveTable[PT_ANAR][PT_NWHL] = MOVE_SWAP;
	moveTable[PT_ELEC][PT_DEUT] = MOVE_SWAP;
	moveTable[PT_THDR][PT_THDR] = MOVE_SHARE;
	moveTable[PT_EMBR][PT_EMBR] = MOVE_SHARE;
	moveTable[PT_TRON][PT_SWCH] = MOVE_DECIDE;
}

//-----------------------------------------------------------------------------
// [SECTION] Evaluating and resolving a move
//-----------------------------------------------------------------------------

// Inlined into both callers: ResolveMove has tested the field already.
__attribute__((always_inline)) inline int Simulation::EvalMoveInField(int t, int x, int y, int* occupant)
{
	int r = pmap[y][x];
	// The id comes from the map but the type from the particle itself, so an occupant whose type
	// changed after it was entered in the map is judged by what it is now.
	if (r)
		r = (r & ~0xFF) | parts[ID(r)].type;
	// Stored before any return, because ResolveMoveInline needs the occupant of a blocked pixel as
	// well, for heat, cloners and portals.
	if (occupant)
		*occupant = r;
	if (t < 0 || t >= PT_NUM)
		return MOVE_BLOCKED;
	int o = TYP(r);
	int result = moveTable[t][o];
	if (result == MOVE_DECIDE)
	{
		const Particle& occ = parts[ID(r)];
		switch (o)
		{
		case PT_LCRY:
			result = ((t == PT_PHOT || t == PT_ELEC) && occ.life > 5) ? MOVE_SHARE : MOVE_BLOCKED;
			break;
		case PT_INVIS:
		{
			float p = pv[y / CELL][x / CELL];
			result = (p > 4.0f || p < -4.0f) ? MOVE_SHARE : MOVE_BLOCKED;
			break;
		}
		case PT_PVOD:
			if (occ.life != 10)
			{
				result = MOVE_BLOCKED;
				break;
			}
			// powered PVOD filters like VOID
			[[fallthrough]];
		case PT_VOID:
			// An empty ctype accepts everything. Otherwise bit 0 of tmp inverts the filter: with
			// ctype WATR and tmp 0 only water enters, with tmp 1 everything but water. MOVE_SWAP
			// here means the mover is destroyed in ResolveMoveInline.
			result = (!occ.ctype || (occ.ctype == t) != (bool)(occ.tmp & 1)) ? MOVE_SWAP : MOVE_BLOCKED;
			break;
		case PT_SWCH:
			if (t == PT_TRON)
				return occ.life >= 10 ? MOVE_SHARE : MOVE_BLOCKED;
			result = MOVE_BLOCKED;
			break;
		default:
			result = MOVE_BLOCKED;
			break;
		}
	}
	// Walls have the last word over the table. A wall that lets the mover through leaves the
	// table's answer standing, so an occupant can still block it.
	int wall = wallMap[y / CELL][x / CELL];
	if (wall)
	{
		const Element& mover = elements[t];
		switch (wall)
		{
		case WL_ALLOWGAS:
			if (!(mover.Properties & TYPE_GAS))
				return MOVE_BLOCKED;
			break;
		case WL_ALLOWENERGY:
			if (!(mover.Properties & TYPE_ENERGY))
				return MOVE_BLOCKED;
			break;
		case WL_ALLOWLIQUID:
			if (mover.Falldown != 2)
				return MOVE_BLOCKED;
			break;
		case WL_ALLOWPOWDER:
			if (mover.Falldown != 1)
				return MOVE_BLOCKED;
			break;
		case WL_WALL:
		case WL_ALLOWAIR:
		case WL_WALLELEC:
			return MOVE_BLOCKED;
		case WL_EWALL:
			if (!electricityMap[y / CELL][x / CELL])
				return MOVE_BLOCKED;
			break;
		case WL_EHOLE:
			// An unpowered hole overrides even a blocked answer, letting particles that are not
			// solid pile up in one pixel. The check on leaving such a cell, in ResolveMoveInline,
			// holds them there until it is powered.
			if (!electricityMap[y / CELL][x / CELL] && !(mover.Properties & TYPE_SOLID) && !(elements[o].Properties & TYPE_SOLID))
				return MOVE_SHARE;
			break;
		default:
			break;
		}
	}
	return result;
}

int Simulation::EvalMove(int t, int x, int y, int* occupant)
{
	// Off the field the answer is blocked and occupant is left unwritten, so a caller must not
	// read it then. The surface search relies on this answer to treat the edge as a wall.
	if (!InField(x, y))
		return MOVE_BLOCKED;
	return EvalMoveInField(t, x, y, occupant);
}

// Inlined: a move is tried several times for nearly every particle of a frame, and two calls
// deep its register saves cost more than a blocked move's whole test.
__attribute__((always_inline)) inline int Simulation::ResolveMoveInline(int i, int x, int y, int nx, int ny)
{
	// Both cases report success without touching anything. For a target off the field,
	// MoveParticle goes on to remove the particle by its border test.
	if ((nx == x && ny == y) || !InField(nx, ny))
		return 1;
	Particle& part = parts[i];
	int t = part.type;
	int occupant;
	int e = EvalMoveInField(t, nx, ny, &occupant);
	int r = ID(occupant);
	int o = TYP(occupant);

	// Photons pass metal that sparks from them.
	if (t == PT_PHOT && e == MOVE_BLOCKED)
	{
		bool pass = false;
		if (o == PT_BMTL)
			pass = Rand() < 16383;
		// A photon already inside BMTL gets through whatever refused it, so it does not get stuck
		// bouncing within the metal.
		if (!pass && TYP(pmap[y][x]) == PT_BMTL)
			pass = true;
		if (pass)
			e = MOVE_SHARE;
	}

	if (e == MOVE_BLOCKED)
	{
		// A refused mover that is not energy leaves no trace. MoveOut answers 0 early for this
		// case without calling in here, so any effect added before this line would be skipped
		// there.
		if (!(elements[t].Properties & TYPE_ENERGY))
			return 0;
		if (!legacyHeat && t == PT_PHOT && occupant)
		{
			Particle& occ = parts[r];
			// Coal takes the photon's temperature first, so the mean below equals it and the
			// photon loses no heat: photon 900 and coal 300 both end at 900. Other conductors meet
			// halfway, at 600.
			if (o == PT_COAL || o == PT_BCOL)
				occ.temp = part.temp;
			if (elements[o].HeatConduct && o != PT_FILT && !(o == PT_HSWC && occ.life != 10))
			{
				float mean = ClampTemp((part.temp + occ.temp) / 2.0f);
				part.temp = mean;
				occ.temp = mean;
			}
		}
		if ((t == PT_NEUT || t == PT_ELEC) && IsCloner(o) && occupant && !parts[r].ctype)
			parts[r].ctype = t;
		if (o == PT_PRTI && occupant && (elements[t].Properties & TYPE_ENERGY))
		{
			// The offset points from the portal back to the mover, and its signs pick the matching
			// side. A particle coming from the left, x = 10 to nx = 11, has sx = -1. Without a
			// match side 0 is used.
			int sx = x - nx, sy = y - ny;
			auto sign = [](int v) { return (v > 0) - (v < 0); };
			int d = 0;
			for (int k = 0; k < PORTAL_DIRECTIONS; k++)
				if (sign(portalOffsetX[k]) == sign(sx) && sign(portalOffsetY[k]) == sign(sy))
				{
					d = k;
					break;
				}
			Particle& portal = parts[r];
			const int channel = Element_PRTI::Channel(portal.temp);
			portal.tmp = channel;
			// The copy is made while type is still set, since a non-zero type is what marks a slot
			// as taken. If all slots for this channel and side are full, the particle stays and
			// its move simply fails.
			for (int slot = 0; slot < PORTAL_SLOTS; slot++)
				if (!portalStore[channel][d][slot].type)
				{
					portalStore[channel][d][slot] = part;
					part.type = 0; // taken in: the frame's rebuild frees the slot
					break;
				}
		}
		return 0;
	}

	// For ordinary movers an empty pixel is also MOVE_SWAP, with occupant 0, so the refusals below
	// apply to plain moves too. Cases that consume the mover return 0 after PartKill, which is why
	// callers look at part.type after a failed move.
	if (e == MOVE_SWAP)
	{
		if ((t == PT_NEUT && (elements[o].Properties & PROP_NEUTABSORB)) || o == PT_VOID || o == PT_PVOD)
		{
			PartKill(i);
			return 0;
		}
		// The hole gains half the particle's temperature: a hole at 300 swallowing a particle at
		// 400 goes to 500, within ClampTemp's limits. White holes below do the reverse for ANAR,
		// cooling by half its distance from MAX_TEMP.
		if (o == PT_BHOL || o == PT_NBHL)
		{
			if (!legacyHeat)
				parts[r].temp = ClampTemp(parts[r].temp + part.temp * 0.5f);
			PartKill(i);
			return 0;
		}
		if (t == PT_ANAR && (o == PT_WHOL || o == PT_NWHL))
		{
			if (!legacyHeat)
				parts[r].temp = ClampTemp(parts[r].temp - (MAX_TEMP - part.temp) * 0.5f);
			PartKill(i);
			return 0;
		}
		if (t == PT_ELEC && o == PT_DEUT)
		{
			if (parts[r].life < 6000)
				parts[r].life += 1;
			parts[r].temp = 0.0f;
			PartKill(i);
			return 0;
		}
		if ((elements[t].Properties & TYPE_ENERGY) && (o == PT_VIBR || o == PT_BVBR))
		{
			// Saturating: tmp comes from saves and scripts, and must not overflow.
			parts[r].tmp = parts[r].tmp > INT_MAX - 20 ? INT_MAX : parts[r].tmp + 20;
			PartKill(i);
			return 0;
		}
		// A CNCT resting on another CNCT refuses any downward move, diagonals included, so a
		// column stands instead of slumping.
		if (t == PT_CNCT && ny > y && y + 1 < YRES && TYP(pmap[y + 1][x]) == PT_CNCT)
			return 0;
		// The counterpart of the pile-up rule in EvalMoveInField: from an unpowered hole a
		// particle may only go to another unpowered hole cell.
		if (wallMap[y / CELL][x / CELL] == WL_EHOLE && !electricityMap[y / CELL][x / CELL] &&
			!(wallMap[ny / CELL][nx / CELL] == WL_EHOLE && !electricityMap[ny / CELL][nx / CELL]))
			return 0;
		if (t == PT_GBMB && part.life > 0)
			return 0;
		// The neutron lives in the photon map, so its old pixel can hold a different particle in
		// pmap. That one is pushed ahead into the new pixel and the occupant drops back into the
		// old one. If the one behind lacks PROP_NEUTPENETRATE, nothing is displaced and the
		// neutron just passes.
		if (t == PT_NEUT && occupant)
		{
			int source = pmap[y][x];
			if (!(elements[TYP(source)].Properties & PROP_NEUTPENETRATE))
				return 1;
			if (source)
			{
				pmap[ny][nx] = source;
				parts[ID(source)].x = (float)nx;
				parts[ID(source)].y = (float)ny;
			}
			else
				pmap[ny][nx] = 0;
			parts[r].x = (float)x;
			parts[r].y = (float)y;
			pmap[y][x] = occupant;
			return 1;
		}
		if (occupant)
		{
			if (ID(pmap[ny][nx]) == r)
				pmap[ny][nx] = 0;
			Particle& occ = parts[r];
			// Shifting by whole pixels keeps the occupant's fraction: when a mover goes from row 5
			// to row 6, an occupant at y = 6.3 lands at 5.3.
			occ.x += (float)(x - nx);
			occ.y += (float)(y - ny);
			int ox = PixelOf(occ.x), oy = PixelOf(occ.y);
			if (InField(ox, oy))
				pmap[oy][ox] = PMAP(r, occ.type);
		}
		return 1;
	}

	if (e == MOVE_SHARE)
	{
		Particle* occ = occupant ? &parts[r] : nullptr;
		// Both emitters run before MoveParticle stores the new position, so they start from where
		// the mover still is. Setting life to 120 bars this GLOW from emitting again until life
		// returns to 0.
		if (t == PT_PHOT && o == PT_GLOW && occ && !occ->life && Rand() < 1092)
		{
			occ->life = 120;
			EmitGlowPhoton(i);
		}
		if (t == PT_PHOT && o == PT_FILT && occ)
		{
			int mask = 0x1F << FilterShift(occ->temp);
			// With an occupant at 373 the mask is 0x7C: mode 0 sets the colours to it, 1 keeps
			// only those, 2 adds them and 3 removes them. Other values leave the photon unchanged.
			switch (occ->tmp)
			{
			case 0:
				part.ctype = mask;
				break;
			case 1:
				part.ctype &= mask;
				break;
			case 2:
				part.ctype |= mask;
				break;
			case 3:
				part.ctype &= ~mask;
				break;
			default:
				break;
			}
		}
		if (t == PT_NEUT && o == PT_GLAS && Rand() < 3276)
			EmitGlassPhoton(i);
		if (t == PT_PHOT && o == PT_INVIS)
		{
			float p = pv[ny / CELL][nx / CELL];
			if (p >= -4.0f && p <= 4.0f)
			{
				PartChangeType(i, x, y, PT_NEUT);
				part.ctype = 0;
			}
		}
		if ((t == PT_BIZR || t == PT_BIZRG) && o == PT_FILT && occ)
			part.ctype = 0x1F << FilterShift(occ->temp);
		if (t == PT_PHOT && (o == PT_BIZR || o == PT_BIZRG || o == PT_BIZRS))
		{
			PartChangeType(i, x, y, PT_ELEC);
			part.ctype = 0;
		}
		return 1;
	}
	return 0;
}

int Simulation::ResolveMove(int i, int x, int y, int nx, int ny)
{
	return ResolveMoveInline(i, x, y, nx, ny);
}

// Returns 0 when refused or already gone, 1 or 2 (the move code) when moved, and -1 when the
// particle left the live area and was removed. As -1 is non-zero, movers that test for success
// stop trying; the liquid spreaders compare with 1 before going on to fall.
int Simulation::MoveParticle(int i, int x, int y, float nxf, float nyf)
{
	int nx = PixelOf(nxf), ny = PixelOf(nyf);
	Particle& part = parts[i];
	if (!part.type)
		return 0;
	int e = ResolveMoveInline(i, x, y, nx, ny);
	if (!e)
		return e;
	part.x = nxf;
	part.y = nyf;
	if (nx != x || ny != y)
	{
		if (InField(x, y))
		{
			// The old entry is cleared only if it still names this particle. After a swap it
			// already names the occupant that was moved there, and wiping it would lose that
			// particle from the map.
			if (pmap[y][x] && ID(pmap[y][x]) == i)
				pmap[y][x] = 0;
			else if (ID(photons[y][x]) == i)
				photons[y][x] = 0;
		}
		if (nx < CELL || nx >= XRES - CELL || ny < CELL || ny >= YRES - CELL)
		{
			PartKill(i);
			return -1;
		}
		if (part.type)
		{
			// The type is read again because ResolveMoveInline may have turned a photon into a
			// neutron or an electron.
			if (elements[part.type].Properties & TYPE_ENERGY)
				photons[ny][nx] = PMAP(i, part.type);
			else
				pmap[ny][nx] = PMAP(i, part.type);
#ifdef VANTOREL_CHECK_MAPS
			CheckTouched(i, x, y);
#endif
		}
	}
	return e;
}

//-----------------------------------------------------------------------------
// [SECTION] Photon emitters
//-----------------------------------------------------------------------------

void Simulation::EmitGlassPhoton(int i)
{
	const Particle& neutron = parts[i];
	int x = PixelOf(neutron.x), y = PixelOf(neutron.y);
	if (freeListHead == -1 || !InField(x, y))
		return;
	int glass = pmap[y][x];
	if (TYP(glass) != PT_GLAS)
		return;
	float speed = std::sqrt(neutron.vx * neutron.vx + neutron.vy * neutron.vy);
	// Besides setting the threshold, this keeps the division below away from zero: the turned
	// vector is about 2.69 times the neutron's speed, so at least 3.87 long.
	if (speed < 1.44f)
		return;
	const int p = TakeFreeSlot();
	if (p < 0)
		return;
	if (p > lastActiveIndex)
		lastActiveIndex = p;
	Particle& photon = parts[p];
	photon.type = PT_PHOT;
	photon.life = 680;
	photon.ctype = 0xF80;
	photon.x = neutron.x;
	photon.y = neutron.y;
	photon.temp = parts[ID(glass)].temp;
	photon.tmp = 0;
	photon.pavg[0] = photon.pavg[1] = 0.0f;
	ClearLeftovers(photon);
	photons[y][x] = PMAP(p, PT_PHOT);
	float vx, vy;
	// Adds 2.5 times the perpendicular to the velocity, which turns it about 68 degrees to one
	// side or the other at random; scaling then sets the speed to 1.269.
	if (Rand() % 2)
	{
		vx = neutron.vx - 2.5f * neutron.vy;
		vy = 2.5f * neutron.vx + neutron.vy;
	}
	else
	{
		vx = neutron.vx + 2.5f * neutron.vy;
		vy = neutron.vy - 2.5f * neutron.vx;
	}
	float scale = 1.269f / std::sqrt(vx * vx + vy * vy);
	photon.vx = vx * scale;
	photon.vy = vy * scale;
}

void Simulation::EmitGlowPhoton(int i)
{
	const Particle& source = parts[i];
	float px, py;
	// The new photon starts 0.3 of a velocity step to a random side and flies parallel to its
	// source. That shifted pixel must itself hold GLOW, or nothing is emitted.
	if (Rand() % 2 == 0)
	{
		px = source.x + 0.3f * source.vy;
		py = source.y - 0.3f * source.vx;
	}
	else
	{
		px = source.x - 0.3f * source.vy;
		py = source.y + 0.3f * source.vx;
	}
	int x = PixelOf(px), y = PixelOf(py);
	if (!InField(x, y))
		return;
	int glow = pmap[y][x];
	if (TYP(glow) != PT_GLOW)
		return;
	const int p = TakeFreeSlot();
	if (p < 0)
		return;
	if (p > lastActiveIndex)
		lastActiveIndex = p;
	Particle& photon = parts[p];
	photon.type = PT_PHOT;
	photon.x = px;
	photon.y = py;
	photon.vx = source.vx;
	photon.vy = source.vy;
	photon.life = 680;
	photon.temp = parts[ID(glow)].temp;
	photon.tmp = 0;
	photon.pavg[0] = photon.pavg[1] = 0.0f;
	ClearLeftovers(photon);
	// Ten times finer than FilterShift, one band per 4 degrees: at 323, 50 * 0.25 = 12.5 gives
	// shift 12 and colours in bits 12 to 16. From 373 up the shift stays at 25.
	int k = TruncateToInt((photon.temp - 273.0f) * 0.25f);
	k = k < 0 ? 0 : (k > 25 ? 25 : k);
	photon.ctype = 0x1F << k;
	photons[y][x] = PMAP(p, PT_PHOT);
}

//-----------------------------------------------------------------------------
// [SECTION] Surface search
//-----------------------------------------------------------------------------

bool Simulation::IsBlockingAt(int t, int x, int y)
{
	// RefractPhoton sets the top bit of the type to make it negative, which asks for glass
	// boundaries instead of obstacles. The two modes differ off the field: blocking for a real
	// type, open for glass.
	if (t >= 0)
		return EvalMove(t, x, y) == MOVE_BLOCKED;
	return InField(x, y) && TYP(pmap[y][x]) == PT_GLAS;
}

bool Simulation::IsSurfaceAt(int t, int x, int y)
{
	return IsBlockingAt(t, x, y) &&
		(!IsBlockingAt(t, x, y - 1) || !IsBlockingAt(t, x, y + 1) || !IsBlockingAt(t, x - 1, y) || !IsBlockingAt(t, x + 1, y));
}

int Simulation::TraceSurfaceStep(int t, int* x, int* y, int mask, int* lastDirection)
{
	if (*x < 1 || *x > XRES - 2 || *y < 1 || *y > YRES - 2)
		return 0;
	int start = 0;
	// The first step may take any direction in the mask. Later ones try straight on, then k+1, and
	// k-1 last: after direction 2 the order is 2, 3, 1. A walker therefore cannot turn straight
	// back.
	if (*lastDirection != -1)
	{
		start = *lastDirection;
		mask &= walkMasks[*lastDirection];
	}
	for (int n = 0; n < 8; n++)
	{
		int k = (start + n) & 7;
		if (!(mask & (1 << k)))
			continue;
		int nx = *x + walkDx[k], ny = *y + walkDy[k];
		if (IsSurfaceAt(t, nx, ny))
		{
			*x = nx;
			*y = ny;
			*lastDirection = k;
			return 1;
		}
	}
	return 0;
}

int Simulation::SurfaceNormal(int t, int x, int y, float dx, float dy, float* nx, float* ny)
{
	if ((dx == 0.0f && dy == 0.0f) || !NearField(x, y) || !IsSurfaceAt(t, x, y))
		return 0;
	int maskA = 0, maskB = 0;
	for (int k = 0; k < 8; k++)
	{
		// The sign of the cross product splits the directions between two walkers, one for each
		// side of the line of travel. Moving right, A gets directions 0 to 4 and B gets 4 to 7 and
		// 0; straight ahead and straight back belong to both.
		float cross = dx * (float)walkDy[k] - dy * (float)walkDx[k];
		if (cross >= 0.0f)
			maskA |= 1 << k;
		if (cross <= 0.0f)
			maskB |= 1 << k;
	}
	int xa = x, ya = y, xb = x, yb = y;
	int lastA = -1, lastB = -1;
	bool activeA = true, activeB = true;
	int steps = 0;
	for (int round = 0; round < 10 && (activeA || activeB); round++)
	{
		if (activeA)
		{
			if (TraceSurfaceStep(t, &xa, &ya, maskA, &lastA))
				steps++;
			else
				activeA = false;
		}
		if (activeB)
		{
			if (TraceSurfaceStep(t, &xb, &yb, maskB, &lastB))
				steps++;
			else
				activeB = false;
		}
	}
	// Two steps or fewer are too little surface for a slope, and walkers that met would give a
	// zero length to divide by.
	if (steps <= 2 || (xa == xb && ya == yb))
		return 0;
	// The normal is perpendicular to the chord between the walkers' ends. Moving right into a
	// vertical wall, A ends 10 below and B 10 above, so e = (0, -20) and the normal is (-1, 0),
	// facing the particle. RefractPhoton negates it to point along the travel.
	float ex = (float)(xb - xa), ey = (float)(yb - ya);
	float d = std::sqrt(ex * ex + ey * ey);
	*nx = ey / d;
	*ny = -ex / d;
	return 1;
}

int Simulation::SurfaceNormalAlongPath(int t, float x, float y, float dx, float dy, float* nx, float* ny)
{
	// Twenty steps of a sixteenth reach 1.25 times the velocity, slightly past the move that
	// failed: at 3 pixels a frame, steps of 0.1875 up to 3.75. SurfaceNormal only uses the
	// direction, so the shortened vector serves there too.
	dx /= 16.0f;
	dy /= 16.0f;
	for (int k = 0; k < 20; k++)
	{
		x += dx;
		y += dy;
		int px = PixelOf(x), py = PixelOf(y);
		if (NearField(px, py) && IsSurfaceAt(t, px, py))
		{
			// Past the edge a pixel counts as blocking and can be a surface; the map holds
			// nothing there.
			if (t == PT_PHOT && InField(px, py) && TYP(pmap[py][px]) == PT_PSCN)
			{
				auto isNscn = [&](int ax, int ay) { return InField(ax, ay) && TYP(pmap[ay][ax]) == PT_NSCN; };
				// A side effect of the search: light striking PSCN with NSCN directly beside it
				// sparks the PSCN. The glass search passes a negative type and does not trigger
				// it.
				if (isNscn(px, py - 1) || isNscn(px, py + 1) || isNscn(px - 1, py) || isNscn(px + 1, py))
					SparkIfIdle(px, py, PT_PSCN);
			}
			return SurfaceNormal(t, px, py, dx, dy, nx, ny);
		}
	}
	return 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Wavelengths, levelling, sparking
//-----------------------------------------------------------------------------

int Simulation::PickWavelengthBand(int* mask)
{
	if (!*mask)
		return -1;
	int lo = -1, hi = -1;
	for (int b = 0; b < 30; b++)
		if (*mask & (1 << b))
		{
			if (lo < 0)
				lo = b;
			hi = b;
		}
	// A mask with bits only above 29 holds no colour and counts as empty.
	if (lo < 0)
		return -1;
	if (hi - lo < 5)
		return (hi + lo) / 2;
	// Picks a five-bit window between the lowest and highest colour and narrows the mask to it.
	// For bits 0 to 29, c runs from 0 to 25 and the returned middle from 2 to 27. A narrower span
	// returned above keeps its mask.
	int c = lo + Rand() % (hi - lo - 3);
	*mask &= 0x1F << c;
	return c + 2;
}

// Scan-line walk through connected liquid. It keeps its own stack of runs instead of
// recursing, so a long winding body of liquid can't exhaust the thread's stack; runs are
// visited in the same order as the recursive walk.
int Simulation::EqualiseLiquid(int x, int y, int i, int startY, int mark)
{
	// 1 means the particle was not moved and its normal movement goes on; 0 means it has been
	// placed elsewhere and its turn is over.
	if (!InField(x, y) || !pmap[y][x])
		return 1;
	// The walk takes the rows above a run before those below, as a recursive walk would: the
	// first free pixel it finds is where the particle goes.
	struct Rule
	{
		Simulation& sim;
		int i, startY, mark;
		int left, right;
		size_t seedLimit;

		bool IsLiquid(int ax, int ay) const
		{
			int r = sim.pmap[ay][ax];
			return r && sim.elements[TYP(r)].Falldown == 2;
		}
		bool Starts(int ax, int ay) const
		{
			if (!IsLiquid(ax, ay))
				return false;
			bool marked = (sim.parts[ID(sim.pmap[ay][ax])].flags & FLAG_WATEREQUAL) != 0;
			// Visit flips the flag of the liquid it passes, so a visited pixel no longer matches
			// mark and cannot start another run. No clearing pass is needed: a later walk from a
			// flipped particle flips the flags back.
			return marked == (mark != 0);
		}
		bool Extends(int ax, int ay) const { return IsLiquid(ax, ay); }
		// False when the particle was moved: the walk is over.
		bool Visit(int x1, int x2, int sy)
		{
			Particle* parts = sim.parts;
			for (int j = x1; j <= x2; j++)
			{
				int r = sim.pmap[sy][j];
				if (r)
				{
					if (!mark)
						parts[ID(r)].flags |= FLAG_WATEREQUAL;
					else
						parts[ID(r)].flags &= ~FLAG_WATEREQUAL;
				}
				// The free pixel must lie strictly below the starting row, so liquid only levels
				// downwards. Starting at row 50, a run in row 53 may fill row 52, but one in row
				// 51 may not fill row 50.
				if (startY < sy - 1 && sy >= 1 && !sim.pmap[sy - 1][j] && sim.EvalMove(parts[i].type, j, sy - 1))
				{
					int ox = PixelOf(parts[i].x), oy = PixelOf(parts[i].y);
					if (InField(ox, oy) && ID(sim.pmap[oy][ox]) == i)
						sim.pmap[oy][ox] = 0;
					sim.pmap[sy - 1][j] = PMAP(i, parts[i].type);
					parts[i].x = (float)j;
					parts[i].y = (float)(sy - 1);
					return false;
				}
			}
			return true;
		}
		bool Seed(int x1, int x2, int sy, FloodSeeds& seeds)
		{
			return SeedRowsAsRecursion(x1, x2, sy, 1, sy > 4, sy < YRES - 5, seeds,
				[&](int ax, int ay) { return Starts(ax, ay); });
		}
	};
	FloodLevel level(*floodScratch);
	Rule rule{ *this, i, startY, mark, 3, XRES - 4, FloodScratch::SeedCapacity };
	return ScanFill(*level, x, y, rule) == FillEnd::Stopped ? 0 : 1;
}

int Simulation::SparkIfIdle(int x, int y, int t)
{
	if (!InField(x, y))
		return 0;
	int r = pmap[y][x];
	// Map and particle must agree on the type, so an outdated map entry sparks nothing, and a
	// non-zero life means the conductor is not ready.
	if (TYP(r) != t || parts[ID(r)].type != t || parts[ID(r)].life != 0)
		return 0;
	// Records the conductor in ctype before its type is replaced by SPRK.
	parts[ID(r)].ctype = t;
	PartChangeType(ID(r), x, y, PT_SPRK);
	parts[ID(r)].life = 4;
	return 1;
}
