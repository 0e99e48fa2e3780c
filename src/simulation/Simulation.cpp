// Construction of the world and the particle lifecycle: create, kill, change type, detach,
// clear an area or everything.
//
// [SECTION] Construction
// [SECTION] Creation (PartCreate and its container rules; start values are the elements')
// [SECTION] Removal and conversion
// [SECTION] Clearing
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/ScanFill.h"
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <sys/mman.h>
#include <new>
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Random.h"
#include "simulation/elements/ElementClasses.h"

//-----------------------------------------------------------------------------
// [SECTION] Construction
//-----------------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
#define VANTOREL_PLAIN_WORLD_ALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOREL_PLAIN_WORLD_ALLOC 1
#endif
#endif

namespace
{
	constexpr size_t hugePage = size_t(2) << 20;

	[[maybe_unused]] size_t MappedLength(size_t size) // not called when the heap holds the world
	{
		return (size + hugePage - 1) / hugePage * hugePage;
	}
}

// The pass reads the particle array and the pixel maps all over: on 2 MB pages their
// addresses fit the translation cache. Fresh anonymous pages are zero, as the members expect,
// and are only made resident where touched. A kernel that refuses the advice keeps small pages.
// Under AddressSanitizer the heap is used instead, so its checks see the world.
void* Simulation::operator new(size_t size)
{
#ifdef VANTOREL_PLAIN_WORLD_ALLOC
	void* p = std::calloc(1, size);
	if (!p)
		throw std::bad_alloc();
	return p;
#else
	const size_t length = MappedLength(size);
	// One page more than needed, then trimmed to a block that starts on a huge-page boundary.
	void* raw = mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	if (raw == MAP_FAILED)
		throw std::bad_alloc();
	const uintptr_t start = (uintptr_t)raw;
	const uintptr_t aligned = (start + hugePage - 1) & ~(uintptr_t)(hugePage - 1);
	if (aligned > start)
		munmap(raw, aligned - start);
	if (start + hugePage > aligned)
		munmap((void*)(aligned + length), start + hugePage - aligned);
	madvise((void*)aligned, length, MADV_HUGEPAGE);
	return (void*)aligned;
#endif
}

void Simulation::operator delete(void* p, size_t size)
{
#ifdef VANTOREL_PLAIN_WORLD_ALLOC
	(void)size;
	std::free(p);
#else
	if (p)
		munmap(p, MappedLength(size));
#endif
}

Simulation::Simulation()
{
	// Signs, element records and tools start empty / default (member initialisation).
	// Counters, offsets and settings.
	static const int rx[PORTAL_DIRECTIONS] = { -1, 0, 1, 1, 1, 0, -1, -1 };
	static const int ry[PORTAL_DIRECTIONS] = { -1, -1, -1, 0, 1, 1, 1, 0 };
	std::memcpy(portalOffsetX, rx, sizeof(rx));
	std::memcpy(portalOffsetY, ry, sizeof(ry));
	replaceModeSelected = replaceModeFlags = 0;
	wirelessCountdown = stackingCheckPending = flashCountdown = 0;
	gravWallChanged = 0;
	currentTick = 0;
	edgeMode = gravityMode = legacyHeat = aheat_enable = waterEqualisation = 0;
	paused = pendingSteps = prettyPowders = powderColourOffset = powderColourPhase = 0;
	std::memset(elementCount, 0, sizeof(elementCount));
	elementRecount = 1;
	scriptHooks = nullptr;
	poweredPipesChanged = 0;
	std::memset(loveMarks, 0, sizeof(loveMarks));
	std::memset(lolzMarks, 0, sizeof(lolzMarks));
	std::memset(lifeTypeMap, 0, sizeof(lifeTypeMap));
	std::memset(wallMap, 0, sizeof(wallMap));
	std::memset(electricityMap, 0, sizeof(electricityMap));

	floodScratch = std::make_unique<FloodScratch>();

	// Gravity and air, with the cell maps they read.
	grav = std::make_unique<Gravity>(wallMap);
	RefreshGravityViews();
	air = std::make_unique<Air>(wallMap, electricityMap, fanVelocityX, fanVelocityY, &gravityMode);
	RefreshAirViews();

	// Catalogues.
	{
		std::vector<MenuSection> sections = BuildMenuSections();
		for (int k = 0; k < SC_TOTAL; k++)
			menuSections[k] = sections[k];
		std::vector<WallType> walls = BuildWallTypes();
		for (int k = 0; k < UI_WALLCOUNT; k++)
			wallTypes[k] = walls[k];
	}

	// Element records: slots past the defined classes keep the default record.
	{
		std::vector<Element> list = BuildElementList();
		elementsDefined = (int)list.size();
		for (int k = 0; k < PT_NUM; k++)
			elements[k] = k < elementsDefined ? list[k] : Element();
	}

	// Tools and life tables.
	tools = BuildToolList();
	{
		std::vector<std::array<int, GOL_RULE_COLUMNS>> rules = BuildGolRules();
		for (int r = 0; r < GOL_RULES; r++)
			for (int c = 0; c < GOL_RULE_COLUMNS; c++)
				lifeRules[r][c] = rules[r][c];
		std::vector<GolType> types = BuildGolTypes();
		for (int k = 0; k < GOL_TYPES; k++)
			lifeTypes[k] = types[k];
	}

	// Figure commands.
	player.comm = 0;
	player2.comm = 0;

	// The move table, an empty world, and the gravity mask of its walls.
	InitCanMove();
	ClearSim();
	grav->BuildMask();
}

Simulation::~Simulation()
{
	grav->Stop();
	grav.reset();
	air.reset();
	tools.clear();
}

void Simulation::RefreshAirViews()
{
	vx = air->vx;
	vy = air->vy;
	pv = air->pv;
	hv = air->hv;
}

void Simulation::RefreshGravityViews()
{
	gravx = grav->gravx;
	gravy = grav->gravy;
	gravp = grav->gravp;
	gravmap = grav->gravmap;
}

//-----------------------------------------------------------------------------
// [SECTION] Creation
//-----------------------------------------------------------------------------

namespace
{

	inline int ClampByte(int v)
	{
		return v < 0 ? 0 : (v > 255 ? 255 : v);
	}

	// Metals that warm when sparked, as long as they stay below 673 K.
	inline bool WarmsWhenSparked(int t)
	{
		return t == PT_METL || t == PT_BMTL || t == PT_BRMT || t == PT_PSCN || t == PT_NSCN ||
			t == PT_ETRD || t == PT_NBLE || t == PT_IRON;
	}
}

// SPRK is never a free particle: it converts the conductor at the pixel.
int Simulation::CreateSpark(int p, int x, int y)
{
	int entry = pmap[y][x];
	if (!entry)
		return -1;
	int r = ID(entry);
	int o = parts[r].type;
	if (o == PT_WIRE)
	{
		parts[r].ctype = 1;
		return r;
	}
	if (o != PT_INST && !(elements[o].Properties & PROP_CONDUCTS))
		return -1;
	if (parts[r].life != 0)
		return -1;
	if (p == SLOT_USER_TOOL && o == PT_INST)
	{
		FloodSparkRegion(x, y, PT_SPRK, PT_INST);
		return r;
	}
	parts[r].type = PT_SPRK;
	parts[r].life = 4;
	parts[r].ctype = o;
	pmap[y][x] = (entry & ~0xFF) | PT_SPRK;
	if (!legacyHeat && WarmsWhenSparked(o) && parts[r].temp + 10.0f < 673.0f)
		parts[r].temp = parts[r].temp + 10.0f;
	return r;
}

// A user's tool over an occupied pixel fills containers instead of adding a particle.
int Simulation::ApplyContainerRules(int x, int y, int t, int v)
{
	int r = ID(pmap[y][x]);
	int o = parts[r].type;
	Particle& occ = parts[r];
	bool lifeType = t == PT_LIFE && (unsigned)v < (unsigned)GOL_TYPES;
	int rule = 3;
	if (elements[o].Properties & PROP_DRAWONCTYPE)
		rule = 2;
	else if (o == PT_STOR)
	{
		if (elements[t].Properties & TYPE_SOLID)
			return -1;
		rule = 2;
	}
	else if (o == PT_PCLN || o == PT_PBCN)
	{
		if (t == PT_PSCN || t == PT_NSCN)
			return -1;
		rule = 2;
	}
	if (rule == 2)
	{
		if (!(elements[t].Properties & PROP_NOCTYPEDRAW))
		{
			occ.ctype = t;
			if (lifeType && o != PT_STOR)
				occ.tmp = v;
			return -1;
		}
	}
	if (o == PT_DTEC && t != PT_DTEC)
	{
		occ.ctype = t;
		if (lifeType)
			occ.tmp = v;
	}
	else if (o == PT_PSTN)
	{
		if (t != PT_FRME && t != PT_PSTN)
			occ.ctype = t;
	}
	else if (o == PT_CRAY && t != PT_CRAY)
	{
		occ.ctype = t;
		if (lifeType)
			occ.tmp2 = v;
		occ.temp = elements[t].Temperature;
	}
	return -1;
}

// A free slot's life is its link to the next. Slots are raw records that scripts, programs and
// saves reach, so a link is checked before it is followed: a bad one ends the list rather than
// sending the next creation outside the array or over a live particle, and the frame's map
// rebuild lays the list out again from the types.
int Simulation::TakeFreeSlot()
{
	const int i = freeListHead;
	if (i < 0 || i >= NPART || parts[i].type)
	{
		freeListHead = -1;
		return -1;
	}
	const int next = parts[i].life;
	freeListHead = next >= 0 && next < NPART ? next : -1;
	return i;
}

int Simulation::PartCreate(int p, int x, int y, int tv)
{
	assert(p >= SLOT_FORCED && p < NPART && "slot selector");
	int t = tv & 0xFF;
	unsigned v = (unsigned)tv >> 8; // unsigned: a negative argument never indexes the life rules
	if (!InField(x, y) || !elements[t].Enabled)
		return -1;

	if (tv == 256)
	{
		// The air form: pressure on the cell and its neighbours right and below.
		pv[y / CELL][x / CELL] += 0.03f;
		if (y + CELL < YRES)
			pv[y / CELL + 1][x / CELL] += 0.03f;
		if (x + CELL < XRES)
		{
			pv[y / CELL][x / CELL + 1] += 0.03f;
			if (y + CELL < YRES)
				pv[y / CELL + 1][x / CELL + 1] += 0.03f;
		}
		return -1;
	}

	// Element 0 marks a free slot: "creating" it would take a slot off the free list and
	// enter a map entry that names no particle.
	if (t == PT_NONE)
		return -1;
	if (t == PT_SPRK)
		return CreateSpark(p, x, y);
	if ((t == PT_SPAWN && elementCount[PT_SPAWN]) || (t == PT_SPAWN2 && elementCount[PT_SPAWN2]))
		return -1;

	int i;
	if (p == SLOT_NORMAL)
	{
		int occupant = pmap[y][x];
		bool refused;
		if (!occupant)
			refused = wallMap[y / CELL][x / CELL] && EvalMove(t, x, y) == MOVE_BLOCKED;
		else
			refused = EvalMove(t, x, y) != MOVE_SHARE;
		if (refused)
		{
			int o = TYP(occupant);
			if (!(occupant && (o == PT_SPAWN || o == PT_SPAWN2)) && !IsFigure(t))
				return -1;
		}
		i = TakeFreeSlot();
		if (i < 0)
			return -1;
	}
	else if (p == SLOT_USER_TOOL)
	{
		if (pmap[y][x])
			return ApplyContainerRules(x, y, t, (int)v);
		if (IsWallBlocking(x, y, t))
			return -1;
		if ((elements[t].Properties & TYPE_ENERGY) && photons[y][x])
			return -1;
		i = TakeFreeSlot();
		if (i < 0)
			return -1;
	}
	else if (p == SLOT_FORCED)
	{
		i = TakeFreeSlot();
		if (i < 0)
			return -1;
	}
	else
	{
		if (p < 0 || p >= NPART)
			return -1;
		i = p;
		int ox = PixelOf(parts[i].x), oy = PixelOf(parts[i].y);
		if (InField(ox, oy))
		{
			if (ID(pmap[oy][ox]) == i)
				pmap[oy][ox] = 0;
			if (ID(photons[oy][ox]) == i)
				photons[oy][ox] = 0;
		}
		ReleaseFigure(i, parts[i].type);
	}

	if (i > lastActiveIndex)
		lastActiveIndex = i;

	Particle& part = parts[i];
	part.type = t;
	part.x = (float)x;
	part.y = (float)y;
	part.vx = part.vy = 0.0f;
	part.life = part.ctype = 0;
	part.flags = 0;
	part.tmp = part.tmp2 = 0;
	part.dcolour = 0;
	part.temp = elements[t].Temperature;
	part.pavg[0] = part.pavg[1] = 0.0f;

	// The element's start values; figures may refuse here.
	if (CreateFunc create = elements[t].Create)
	{
		const int result = create(this, i, x, y, t, (int)v, p);
		if (result == CREATE_REFUSED)
			return -1;
		if (result == CREATE_COMPLETE)
			return i;
	}

	if (elements[t].Properties & TYPE_ENERGY)
		photons[y][x] = PMAP(i, t);
	else if (t != PT_STKM && t != PT_STKM2)
		pmap[y][x] = PMAP(i, t);

	if ((elements[t].Properties & TYPE_PART) && prettyPowders)
	{
		int colr = (elements[t].Colour >> 16) & 0xFF;
		int colg = (elements[t].Colour >> 8) & 0xFF;
		int colb = elements[t].Colour & 0xFF;
		int c = Rand() % 30 - 15;
		colr = ClampByte(colr - 10 + Rand() % 20 + powderColourOffset + c);
		colg = ClampByte(colg - 10 + Rand() % 20 + powderColourOffset + c);
		colb = ClampByte(colb - 10 + Rand() % 20 + powderColourOffset + c);
		part.dcolour = 0xFF000000u | (unsigned)colr << 16 | (unsigned)colg << 8 | (unsigned)colb;
	}
	elementCount[t]++;
#ifdef VANTOREL_CHECK_MAPS
	CheckTouched(i);
#endif
	return i;
}

//-----------------------------------------------------------------------------
// [SECTION] Removal and conversion
//-----------------------------------------------------------------------------

// What a particle of the old element held beyond its slot: a player's flag, a fighter's
// record, soap links. The fighter record comes from tmp, used only when it names a record
// that is in use, so a damaged tmp never indexes outside the table or frees another's record.
void Simulation::ReleaseFigure(int i, int type)
{
	if (type == PT_STKM)
		player.spwn = 0;
	else if (type == PT_STKM2)
		player2.spwn = 0;
	else if (type == PT_FIGH)
	{
		int f = parts[i].tmp;
		if (f >= 0 && f < 256 && fighters[f].spwn)
		{
			fighters[f].spwn = 0;
			fighterCount--;
		}
	}
	else if (type == PT_SOAP)
		Detach(i);
}

void Simulation::PartKill(int i)
{
	assert(i >= 0 && i < NPART && "slot index");
	if (i < 0 || i >= NPART)
		return;
	int x = PixelOf(parts[i].x), y = PixelOf(parts[i].y);
	if (InField(x, y))
	{
		if (pmap[y][x] && ID(pmap[y][x]) == i)
			pmap[y][x] = 0;
		else if (ID(photons[y][x]) == i)
			photons[y][x] = 0;
	}
	int t = parts[i].type;
	if (!t)
		return;
	if (t > 0 && t < PT_NUM && elementCount[t] > 0)
		elementCount[t]--;
	ReleaseFigure(i, t);
	parts[i].type = 0;
	parts[i].life = freeListHead;
	freeListHead = i;
#ifdef VANTOREL_CHECK_MAPS
	CheckTouched(i);
#endif
}

void Simulation::PartChangeType(int i, int x, int y, int t)
{
	assert(i >= 0 && i < NPART && "slot index");
	if (!InField(x, y) || i < 0 || i >= NPART || t < 0 || t > 255 || !parts[i].type)
		return;
	if (!t || !elements[t].Enabled)
	{
		PartKill(i);
		return;
	}
	ReleaseFigure(i, parts[i].type);
	parts[i].type = t;
	if (elements[t].Properties & TYPE_ENERGY)
	{
		photons[y][x] = PMAP(i, t);
		if (ID(pmap[y][x]) == i)
			pmap[y][x] = 0;
	}
	else
	{
		pmap[y][x] = PMAP(i, t);
		if (ID(photons[y][x]) == i)
			photons[y][x] = 0;
	}
#ifdef VANTOREL_CHECK_MAPS
	CheckTouched(i);
#endif
}

void Simulation::DeletePartAt(int x, int y)
{
	if (!InField(x, y))
		return;
	if (photons[y][x])
		PartKill(ID(photons[y][x]));
	else if (pmap[y][x])
		PartKill(ID(pmap[y][x]));
}

// Soap links name other slots through tmp and tmp2; saves and scripts can set anything there.
void Simulation::Detach(int i)
{
	assert(i >= 0 && i < NPART && "slot index");
	if (i < 0 || i >= NPART)
		return;
	// A broken link names no partner (Element_SOAP::Linked), so nothing else is touched.
	const int next = Element_SOAP::Linked(parts, i, Element_SOAP::FORWARD);
	if (next >= 0)
		parts[next].ctype &= ~Element_SOAP::BACKWARD;
	const int prev = Element_SOAP::Linked(parts, i, Element_SOAP::BACKWARD);
	if (prev >= 0)
		parts[prev].ctype &= ~Element_SOAP::FORWARD;
	parts[i].ctype = 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Clearing
//-----------------------------------------------------------------------------

void Simulation::ClearArea(int x, int y, int w, int h)
{
	// The visit is clipped to the field; the sign test uses the rectangle as given.
	int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
	long long x1 = (long long)x + w, y1 = (long long)y + h;
	if (x1 > XRES - 1)
		x1 = XRES - 1;
	if (y1 > YRES - 1)
		y1 = YRES - 1;
	for (int cy = y0; cy <= y1; cy++)
		for (int cx = x0; cx <= x1; cx++)
		{
			unsigned char& wall = wallMap[cy / CELL][cx / CELL];
			if (wall == WL_GRAV)
				gravWallChanged = 1;
			wall = 0;
			electricityMap[cy / CELL][cx / CELL] = 0;
			DeletePartAt(cx, cy);
		}
	for (int k = (int)signs.size() - 1; k >= 0; k--)
	{
		const Sign& sign = signs[k];
		if (!sign.text.empty() && sign.x >= x && sign.x <= (long long)x + w && sign.y >= y && sign.y <= (long long)y + h)
			signs.erase(signs.begin() + k);
	}
}

void Simulation::ClearSim()
{
	flashCountdown = 0;
	signs.clear();
	std::memset(wallMap, 0, sizeof(wallMap));
	std::memset(electricityMap, 0, sizeof(electricityMap));
	std::memset(parts, 0, sizeof(parts));
	for (int k = 0; k < NPART - 1; k++)
		parts[k].life = k + 1;
	parts[NPART - 1].life = -1;
	freeListHead = 0;
	lastActiveIndex = 0;
	std::memset(pmap, 0, sizeof(pmap));
	std::memset(fanVelocityX, 0, sizeof(fanVelocityX));
	std::memset(fanVelocityY, 0, sizeof(fanVelocityY));
	std::memset(photons, 0, sizeof(photons));
	std::memset(wireless, 0, sizeof(wireless));
	std::memset(lifeNeighbours, 0, sizeof(lifeNeighbours));
	std::memset(portalStore, 0, sizeof(portalStore));
	std::memset(fighters, 0, sizeof(fighters));
	std::memset(elementCount, 0, sizeof(elementCount));
	elementRecount = 1;
	fighterCount = 0;
	player.spwn = 0;
	player2.spwn = 0;
	if (grav)
		grav->Clear();
	air->Clear();
	air->ResetAmbientHeat();
	SetEdgeMode(edgeMode);
}

void Simulation::SetEdgeMode(int newEdgeMode)
{
	edgeMode = newEdgeMode;
	unsigned char wall = newEdgeMode == 1 ? WL_WALL : 0;
	for (int cx = 0; cx < XCELLS; cx++)
	{
		wallMap[0][cx] = wall;
		wallMap[YCELLS - 1][cx] = wall;
	}
	for (int cy = 1; cy < YCELLS - 1; cy++)
	{
		wallMap[cy][0] = wall;
		wallMap[cy][XCELLS - 1] = wall;
	}
}
