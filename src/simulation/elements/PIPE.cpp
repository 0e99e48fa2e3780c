// PIPE and the shared rule of PIPE and PPIP: a pipe encases itself in brick, marks its pixels
// with a three-phase pattern spreading from the exits, then carries one particle per pixel
// towards the exits.
//
// tmp of a pipe: bits 0-7 the carried element; 0x100 single-file mark; 0x200 a send direction
// is stored in bits 10-12; 0x2000 a reverse direction is stored in bits 14-16; 0x1000000
// reversed; 0x2000000 stopped; bits 26-28 pending reverse, off and on requests (PPIP).
// A load travels in the pipe's own fields: temp, life in tmp2, tmp and ctype in the spare words.
//
// [SECTION] Record
// [SECTION] Load transfers
// [SECTION] Passing a load along
// [SECTION] The rule
// [SECTION] Drawing
#include <cstring>
#include "simulation/DrawingContext.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementClasses.h"

//-----------------------------------------------------------------------------
// [SECTION] Record
//-----------------------------------------------------------------------------

Element_PIPE::Element_PIPE()
{
	Identifier = "DEFAULT_PT_PIPE";
	Name = "PIPE";
	Colour = 0x444444;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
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
	Description = "PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the PIPE generates and is useable.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 10.0f;
	HighPressureTransition = PT_BRMT;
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

// Shared by PIPE and PPIP.
int Element_PIPE::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = 60;
	return CREATE_GO_ON;
}

namespace
{
	constexpr int LOAD_MASK = 0xFF;
	constexpr int SINGLE_FILE = 0x100;
	constexpr int SEND_STORED = 0x200;
	constexpr int SEND_SHIFT = 10;
	constexpr int BACK_STORED = 0x2000;
	constexpr int BACK_SHIFT = 14;
	constexpr int DIRECTION_FIELDS = 0x1FE00; // bits 9-16: both stored directions
	constexpr int REVERSED = 0x1000000;
	constexpr int STOPPED = 0x2000000;
	constexpr int REQ_REVERSE = 0x4000000;
	constexpr int REQ_OFF = 0x8000000;
	constexpr int REQ_ON = 0x10000000;
	constexpr int REQUESTS = REQ_REVERSE | REQ_OFF | REQ_ON;
	constexpr unsigned RECEIVED = 0x10000; // flags: got its load from a lower index this frame

	// Neighbour k and 7 - k are opposite.
	const int neighbourX[8] = { -1, -1, -1, 0, 0, 1, 1, 1 };
	const int neighbourY[8] = { -1, 0, 1, -1, 1, -1, 0, 1 };


	inline bool IsPipe(int t)
	{
		return t == PT_PIPE || t == PT_PPIP;
	}

	// The phase of the pipe one step further from the exits than a pipe of phase c.
	inline int Upstream(int c)
	{
		return (c % 3) + 2;
	}

	// The phase one step nearer the exits.
	inline int Downstream(int c)
	{
		return ((c - 1) % 3) + 2;
	}

	inline bool Carryable(const Element& e)
	{
		return (e.Properties & (TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY)) != 0;
	}

	// A portal's channel as stored in its tmp, clamped: tmp can hold anything.
	inline int ChannelOf(const Particle& portal)
	{
		return portal.tmp < 0 ? 0 : (portal.tmp > CHANNELS - 1 ? CHANNELS - 1 : portal.tmp);
	}

	// Hands the load to the first free slot of a portal direction; false when all are taken.
	bool GiveToPortal(Simulation* sim, Particle& pipe, const Particle& portal, int direction)
	{
		Particle* slots = sim->portalStore[ChannelOf(portal)][direction];
		for (int s = 0; s < PORTAL_SLOTS; s++)
			if (!slots[s].type)
			{
				Element_PIPE::GiveToParticle(sim, pipe, slots[s]);
				return true;
			}
		return false;
	}

	// Hands the load on to another pipe; a pipe later in this frame's walk will not move it again.
	void HandToPipe(Particle& from, Particle& to, int toIndex, int startIndex)
	{
		Element_PIPE::PassToPipe(from, to);
		if (toIndex > startIndex)
			to.flags |= RECEIVED;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Load transfers
//-----------------------------------------------------------------------------

void Element_PIPE::StoreLoadInt(float& word, int value)
{
	std::memcpy(&word, &value, sizeof(word));
}

int Element_PIPE::LoadInt(const float& word)
{
	int value;
	std::memcpy(&value, &word, sizeof(value));
	return value;
}

void Element_PIPE::TakeFromParticle(const Particle& source, Particle& pipe)
{
	pipe.tmp = (pipe.tmp & ~LOAD_MASK) | (source.type & LOAD_MASK);
	pipe.temp = source.temp;
	pipe.tmp2 = source.life;
	StoreLoadInt(pipe.pavg[0], source.tmp);
	StoreLoadInt(pipe.pavg[1], source.ctype);
}

void Element_PIPE::GiveToParticle(Simulation* sim, Particle& pipe, Particle& target)
{
	target.type = pipe.tmp & LOAD_MASK;
	target.temp = pipe.temp;
	target.life = pipe.tmp2;
	target.tmp = LoadInt(pipe.pavg[0]);
	target.ctype = LoadInt(pipe.pavg[1]);
	pipe.tmp &= ~LOAD_MASK;
	if (!(sim->elements[target.type].Properties & TYPE_ENERGY))
	{
		target.vx = 0.0f;
		target.vy = 0.0f;
	}
	else if (target.type == PT_PHOT && target.ctype == 0x40000000)
		target.ctype = 0x3FFFFFFF;
	target.tmp2 = 0;
	target.flags = 0;
	target.dcolour = 0;
}

void Element_PIPE::PassToPipe(Particle& from, Particle& to)
{
	to.tmp = (to.tmp & ~LOAD_MASK) | (from.tmp & LOAD_MASK);
	to.temp = from.temp;
	to.tmp2 = from.tmp2;
	std::memcpy(to.pavg, from.pavg, sizeof(to.pavg));
	from.tmp &= ~LOAD_MASK;
}

//-----------------------------------------------------------------------------
// [SECTION] Passing a load along
//-----------------------------------------------------------------------------

void Element_PIPE::PassAlong(Simulation* sim, int i, int depth, int startIndex)
{
	Particle* parts = sim->parts;
	while (depth < 2)
	{
		Particle& pipe = parts[i];
		if (!(pipe.tmp & LOAD_MASK))
			return;
		const int x = PixelOf(pipe.x), y = PixelOf(pipe.y);
		const int up = Upstream(pipe.ctype);

		if (!(pipe.tmp & SEND_STORED))
		{
			// No stored direction: three random tries, three bits of one rand() each.
			int r = Rand();
			for (int q = 0; q < 3; q++, r >>= 3)
			{
				const int d = r % 8;
				const int nx = x + neighbourX[d], ny = y + neighbourY[d];
				if (!InField(nx, ny) || !sim->pmap[ny][nx])
					continue;
				const int n = ID(sim->pmap[ny][nx]);
				const int nt = TYP(sim->pmap[ny][nx]);
				Particle& next = parts[n];
				if (IsPipe(nt) && next.ctype != up && !(next.tmp & LOAD_MASK))
				{
					HandToPipe(pipe, next, n, startIndex);
					PassAlong(sim, n, depth + 1, startIndex);
					return;
				}
				if (nt == PT_PRTI && GiveToPortal(sim, pipe, next, depth))
					return;
			}
			return;
		}

		// Single file: the stored direction points at the next pipe towards the exit.
		const int d = 7 - ((pipe.tmp >> SEND_SHIFT) & 7);
		const int nx = x + neighbourX[d], ny = y + neighbourY[d];
		if (!InField(nx, ny))
			return;
		const int entry = sim->pmap[ny][nx];
		if (!entry)
		{
			const int np = sim->PartCreate(SLOT_NORMAL, nx, ny, pipe.tmp & LOAD_MASK);
			if (np >= 0)
				GiveToParticle(sim, pipe, parts[np]);
			return;
		}
		const int n = ID(entry);
		Particle& next = parts[n];
		if (IsPipe(TYP(entry)) && next.ctype != up && !(next.tmp & LOAD_MASK))
		{
			HandToPipe(pipe, next, n, startIndex);
			i = n;
			depth++;
			continue;
		}
		if (TYP(entry) == PT_PRTI)
			GiveToPortal(sim, pipe, next, depth);
		return;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] The rule
//-----------------------------------------------------------------------------

int Element_PIPE::update(UPDATE_FUNC_ARGS)
{
	Particle& pipe = parts[i];

	// Requests a powered pipe received through sparks (moved down by the particle pass).
	if (pipe.tmp & REQUESTS)
	{
		const int wasStopped = pipe.tmp & STOPPED;
		if (pipe.tmp & REQ_ON)
			pipe.tmp &= ~STOPPED;
		if (pipe.tmp & REQ_OFF)
			pipe.tmp |= STOPPED;
		if ((pipe.tmp & STOPPED) != wasStopped)
		{
			// The casing shows whether the pipe runs.
			const int running = (pipe.tmp & STOPPED) ? 0 : 1;
			for (int dx = -2; dx <= 2; dx++)
				for (int dy = -2; dy <= 2; dy++)
				{
					if ((!dx && !dy) || !InField(x + dx, y + dy))
						continue;
					const int r = pmap[y + dy][x + dx];
					if (TYP(r) == PT_BRCK)
						parts[ID(r)].tmp = running;
				}
		}
		if (pipe.tmp & REQ_REVERSE)
		{
			pipe.tmp ^= REVERSED;
			if (pipe.ctype == 2)
				pipe.ctype = 4;
			else if (pipe.ctype == 4)
				pipe.ctype = 2;
			if (pipe.tmp & SINGLE_FILE)
			{
				const int send = (pipe.tmp >> 9) & 0xF, back = (pipe.tmp >> 13) & 0xF;
				pipe.tmp = (pipe.tmp & ~DIRECTION_FIELDS) | (back << 9) | (send << 13);
			}
		}
		pipe.tmp &= ~REQUESTS;
	}

	// Stopped or unfinished pipes build; active ones run.
	if ((pipe.tmp & STOPPED) || pipe.ctype < 2 || pipe.ctype > 4)
	{
		if (pipe.ctype == 0 && pipe.life < 11)
		{
			// A cold pipe takes its phase from its temperature and needs no casing.
			if (pipe.temp < 272.15f)
			{
				if (pipe.temp > 173.25f)
					pipe.ctype = 2;
				else if (pipe.temp > 73.25f)
					pipe.ctype = 3;
				else
					pipe.ctype = 4;
				pipe.life = 0;
			}
			else
			{
				for (int dx = -2; dx <= 2; dx++)
					for (int dy = -2; dy <= 2; dy++)
					{
						if ((!dx && !dy) || !InField(x + dx, y + dy) || pmap[y + dy][x + dx])
							continue;
						const int np = sim->PartCreate(SLOT_NORMAL, x + dx, y + dy, PT_BRCK);
						if (np >= 0 && pipe.type == PT_PPIP)
							parts[np].tmp = 1;
					}
				if (pipe.life < 2)
					pipe.ctype = 1;
			}
		}
		else if (pipe.ctype == 1)
		{
			// Built: find out whether this pixel is an exit, then come alive.
			if (pipe.life == 0)
			{
				for (int k = 0; k < 8; k++)
				{
					const int nx = x + neighbourX[k], ny = y + neighbourY[k];
					if (!InField(nx, ny) || pmap[ny][nx])
						continue;
					const int cx = nx / CELL, cy = ny / CELL;
					const int wall = sim->wallMap[cy][cx];
					if (wall == WL_WALL || wall == WL_ALLOWAIR || wall == WL_WALLELEC || (wall == WL_EWALL && !sim->electricityMap[cy][cx]))
						continue;
					pipe.life = 50;
					break;
				}
			}
			else if (pipe.life == 5)
			{
				bool pipeNear = false;
				for (int k = 0; k < 8; k++)
				{
					const int nx = x + neighbourX[k], ny = y + neighbourY[k];
					if (InField(nx, ny) && IsPipe(TYP(pmap[ny][nx])))
						pipeNear = true;
				}
				if (!pipeNear)
					pipe.tmp |= SINGLE_FILE;
			}
			else if (pipe.life == 2)
			{
				pipe.ctype = 2;
				pipe.life = 6;
			}
		}
		return 0;
	}

	if (pipe.life == 3)
	{
		// Spread the phases to the built pipes around; k counts the occupied neighbours.
		int k = 0, counted = 0, last = -1;
		for (int q = 0; q < 8; q++)
		{
			const int nx = x + neighbourX[q], ny = y + neighbourY[q];
			if (!InField(nx, ny) || !pmap[ny][nx])
				continue;
			const int entry = pmap[ny][nx];
			Particle& n = parts[ID(entry)];
			if (IsPipe(TYP(entry)))
			{
				if (n.ctype == 1)
				{
					n.ctype = Upstream(pipe.ctype);
					n.life = 6;
					if (pipe.tmp & SINGLE_FILE)
					{
						n.tmp = (n.tmp & ~(0xF << 9)) | SEND_STORED | (k << SEND_SHIFT);
						pipe.tmp = (pipe.tmp & ~(0xF << 13)) | BACK_STORED | ((7 - k) << BACK_SHIFT);
					}
					counted++;
					last = ID(entry);
				}
				else if (n.ctype != Downstream(pipe.ctype))
				{
					counted++;
					last = ID(entry);
				}
			}
			k++;
		}
		if (counted == 1)
			parts[last].tmp |= SINGLE_FILE;
		return 0;
	}

	// Running: pass the load on, then trade with a random neighbour.
	if (pipe.flags & RECEIVED)
		pipe.flags &= ~RECEIVED;
	else
		PassAlong(sim, i, 0, i);

	if (nt)
	{
		const int d = Rand() % 8;
		const int nx = x + neighbourX[d], ny = y + neighbourY[d];
		if (!InField(nx, ny))
			return 0;
		int r = pmap[ny][nx];
		if (!r)
			r = sim->photons[ny][nx];
		const int load = pipe.tmp & LOAD_MASK;
		if (surround_space && !r && load)
		{
			const int np = sim->PartCreate(SLOT_NORMAL, nx, ny, load);
			if (np >= 0)
				GiveToParticle(sim, pipe, parts[np]);
		}
		else if (!load && r && Carryable(sim->elements[TYP(r)]))
		{
			if (TYP(r) == PT_SOAP)
				sim->Detach(ID(r));
			TakeFromParticle(parts[ID(r)], pipe);
			sim->PartKill(ID(r));
		}
		else if (!load && TYP(r) == PT_STOR)
		{
			const int stored = parts[ID(r)].tmp;
			if (stored > 0 && stored < PT_NUM && Carryable(sim->elements[stored]))
				PassToPipe(parts[ID(r)], pipe);
		}
	}
	return 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing
//-----------------------------------------------------------------------------

namespace
{
	inline void SetColour(int* colr, int* colg, int* colb, int r, int g, int b)
	{
		*colr = r;
		*colg = g;
		*colb = b;
	}
}

// A loaded pipe looks like its load; an empty one shows its phase, and a cold pipe that is still
// building shows the phase it is about to take. Never cached: the look depends on the particle.
int Element_PIPE::graphics(GRAPHICS_FUNC_ARGS)
{
	const Simulation* sim = ren->sim;
	const int carried = cpart->tmp & LOAD_MASK;
	// tmp comes from saves and scripts too: only a load that names an existing element is drawn.
	if (carried && sim->elements[carried].Enabled)
	{
		const GraphicsCacheEntry& cached = ren->graphicsCache[carried];
		if (cached.isready)
		{
			*pixel_mode = cached.pixel_mode;
			*cola = cached.cola;
			*colr = cached.colr;
			*colg = cached.colg;
			*colb = cached.colb;
			*firea = cached.firea;
			*firer = cached.firer;
			*fireg = cached.fireg;
			*fireb = cached.fireb;
			return 0;
		}

		// The load as it would come out of the pipe. Its own spare words stay zero, so when a
		// made-up load is a loaded pipe itself, that pipe's load carries nothing: the calls nest
		// at most three deep.
		Particle load = Particle();
		load.type = carried;
		load.x = cpart->x;
		load.y = cpart->y;
		load.temp = cpart->temp;
		load.life = cpart->tmp2;
		load.tmp = LoadInt(cpart->pavg[0]);
		load.ctype = LoadInt(cpart->pavg[1]);
		if (carried == PT_PHOT && load.ctype == 0x40000000)
			load.ctype = 0x3FFFFFFF;

		const Element& element = sim->elements[carried];
		SetColour(colr, colg, colb, (element.Colour >> 16) & 0xFF, (element.Colour >> 8) & 0xFF, element.Colour & 0xFF);
		const GraphicsFunc rule = element.Graphics ? element.Graphics : &Element::DefaultGraphics;
		rule(ren, &load, nx, ny, pixel_mode, cola, colr, colg, colb, firea, firer, fireg, fireb);
		return 0;
	}

	switch (cpart->ctype)
	{
	case 2:
		SetColour(colr, colg, colb, 50, 1, 1);
		break;
	case 3:
		SetColour(colr, colg, colb, 1, 50, 1);
		break;
	case 4:
		SetColour(colr, colg, colb, 1, 1, 50);
		break;
	case 0:
	{
		// The preview bands leave 173.15-173.25 K and 73.15-73.25 K in the element's colour.
		const float temp = cpart->temp;
		if (temp < 272.15f)
		{
			if (temp > 173.25f && temp < 273.15f)
				SetColour(colr, colg, colb, 50, 1, 1);
			else if (temp > 73.25f && temp <= 173.15f)
				SetColour(colr, colg, colb, 1, 50, 1);
			else if (temp >= 0.0f && temp <= 73.15f)
				SetColour(colr, colg, colb, 1, 1, 50);
		}
		break;
	}
	default:
		break; // built and waiting, or a phase a save made up: the element's colour
	}
	return 0;
}
