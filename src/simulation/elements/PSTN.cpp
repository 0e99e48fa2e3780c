#include <algorithm>
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

Element_PSTN::Element_PSTN()
{
	Identifier = "DEFAULT_PT_PSTN";
	Name = "PSTN";
	Colour = 0xAA9999;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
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

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Piston, extends and pushes particles.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_PSTN::update;
	Graphics = &Element_PSTN::graphics;
}

namespace
{
	constexpr int DEFAULT_PUSH_LIMIT = 31; // particles pushed at most when tmp is 0
	constexpr int DEFAULT_REACH = 255;     // longest extension when tmp2 is 0
	constexpr int FRAME_SPAN = 14;         // frame pixels taken along each way from the one pushed
	constexpr unsigned ARM_DECORATION_MASK = 0xFFC3C3C3; // arms are a shade darker than the body

	enum class Motion
	{
		None,
		Extend,
		Retract,
	};

	// The positions of the last scanned line: particle index, or -1 for an empty pixel. One per
	// thread, as a world steps on one thread.
	thread_local int lineScratch[Element_PSTN::MAX_LINE];

	// Moves particle i by (ddx, ddy) pixels together with its particle-map entry. Pulling a
	// frame at the field's edge can take a particle off the field; it is gone then, as
	// particles are that move off it.
	void Shift(Simulation* sim, int i, int ddx, int ddy)
	{
		Particle& p = sim->parts[i];
		sim->pmap[PixelOf(p.y)][PixelOf(p.x)] = 0;
		p.x += (float)ddx;
		p.y += (float)ddy;
		const int nx = PixelOf(p.x), ny = PixelOf(p.y);
		if (!InField(nx, ny))
		{
			sim->PartKill(i);
			return;
		}
		sim->pmap[ny][nx] = PMAP(i, p.type);
	}

	// Kills the count particles behind (x, y) against the step: the arm being withdrawn.
	void WithdrawArm(Simulation* sim, int x, int y, int dx, int dy, int count)
	{
		for (int k = 1; k <= count; k++)
		{
			const int ax = x - k * dx, ay = y - k * dy;
			if (InField(ax, ay) && sim->pmap[ay][ax])
				sim->PartKill(ID(sim->pmap[ay][ax]));
		}
	}
}

// Fires once for each spark of life 3 within two pixels straight beside it: a spark of PSCN
// extends the piston, any other spark retracts it. The piston's line of body pixels and then
// arm pixels is found in the first direction that has one; extending pushes what lies beyond
// by as many pixels as the line has body pixels and fills the gap with arm, retracting pulls
// the arm back by as much and what sticks to its end with it.
int Element_PSTN::update(UPDATE_FUNC_ARGS)
{
	const Particle& self = parts[i];
	if (self.life)
		return 0; // an arm pixel
	const int limit = self.tmp ? self.tmp : DEFAULT_PUSH_LIMIT;
	const int reach = self.tmp2 ? self.tmp2 : DEFAULT_REACH;

	Motion motion = Motion::None;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		// only the pixels straight left, right, above and below
		if (rx && ry)
			return;
		if (sparks::IsSparkIn(sim, r, sparks::Window::Exactly3))
			motion = parts[ID(r)].ctype == PT_PSCN ? Motion::Extend : Motion::Retract;
	});
	if (motion == Motion::None)
		return 0;

	static constexpr int directions[4][2] = { { -1, 0 }, { 0, -1 }, { 0, 1 }, { 1, 0 } };
	for (const auto& d : directions)
	{
		const int dx = d[0], dy = d[1];
		int ex = x + dx, ey = y + dy;
		if (TYP(pmap[ey][ex]) != PT_PSTN)
			continue;
		// body pixels, then arm pixels; a body pixel after the arm is another piston's
		int body = 0, arm = 0;
		for (; InField(ex, ey) && TYP(pmap[ey][ex]) == PT_PSTN; ex += dx, ey += dy)
		{
			if (parts[ID(pmap[ey][ex])].life)
				arm++;
			else if (arm)
				break;
			else
				body++;
		}
		if (!InField(ex, ey))
			continue;

		if (motion == Motion::Extend)
		{
			if (arm + body > reach)
				body = (int)std::max<long long>((long long)reach - arm, 0);
			if (body <= 0)
				continue;
			const int moved = pushLine(sim, ex, ey, dx, dy, limit, body, false, self.ctype, true, true);
			if (moved <= 0)
				continue;
			for (int k = 0; k < moved; k++)
			{
				const int n = sim->PartCreate(SLOT_FORCED, ex + k * dx, ey + k * dy, PT_PSTN);
				if (n < 0)
					continue;
				parts[n].life = 1;
				if (self.dcolour)
					parts[n].dcolour = self.dcolour & ARM_DECORATION_MASK;
			}
			return 0;
		}
		if (arm > 0)
		{
			pushLine(sim, ex, ey, dx, dy, limit, std::min(arm, body), true, self.ctype, true, true);
			return 0;
		}
	}
	return 0;
}

// Arm pixels are drawn darker, with less red and green.
int Element_PSTN::graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->life)
	{
		*colr -= 60;
		*colg -= 60;
	}
	return 0;
}

// Walks from (x, y) by the step, recording particles and empty pixels in the line scratch list
// until amount empty pixels are found. The answer is deliberately uneven: the number of
// positions recorded when the walk ends by itself (amount empty pixels found, limit + amount
// positions, or the field's end), but only the number of empty pixels found when a wall, the
// stop element or a particle it may not take (beyond the limit; when pulling, anything but the
// frame it starts on) cuts it short, and 0 when it found no empty pixel.
int Element_PSTN::scanPushLine(Simulation* sim, int x, int y, int dx, int dy, int limit, int amount, bool pull, int stop)
{
	const long long positions = (long long)limit + amount; // tmp comes from saves as it is
	if (amount <= 0 || positions <= 0)
		return 0;
	int j = 0, empty = 0;
	while (j < MAX_LINE && InField(x, y))
	{
		const int r = sim->pmap[y][x];
		if (sim->IsWallBlocking(x, y, 0) || (stop && r && TYP(r) == stop))
			return empty;
		if (!r)
		{
			lineScratch[j] = -1;
			if (++empty >= amount)
			{
				j++;
				break;
			}
		}
		else
		{
			if (empty >= limit || j >= limit || (pull && !(j == 0 && TYP(r) == PT_FRME)))
				return empty;
			lineScratch[j] = ID(r);
		}
		x += dx;
		y += dy;
		j++;
		if (j >= positions)
			break;
	}
	return empty > 0 ? j : 0;
}

// Pushes (or pulls back) the line of particles starting at (x, y) by amount pixels along the
// step and returns how far it moved. A frame at the start of the first level takes the frame
// pixels across the motion with it, all by the distance the tightest of their lines allows;
// each frame pixel then moves its own line, pulling what lies behind it only when it sticks.
int Element_PSTN::pushLine(Simulation* sim, int x, int y, int dx, int dy, int limit, int amount, bool pull, int stop,
	bool sticky, bool firstLevel)
{
	if (firstLevel && InField(x, y) && TYP(sim->pmap[y][x]) == PT_FRME)
	{
		const int mx = pull ? -dx : dx, my = pull ? -dy : dy;
		const int fx = dy ? 1 : 0, fy = dx ? 1 : 0; // the frame line runs across the motion
		int frame[2 * FRAME_SPAN][3];               // pixel and particle of the other frame pixels
		int frames = 0;
		for (int side = 1; side >= -1; side -= 2)
			for (int k = side > 0 && !pull ? 0 : 1; k <= FRAME_SPAN; k++)
			{
				const int px = x + side * k * fx, py = y + side * k * fy;
				if (!InField(px, py) || TYP(sim->pmap[py][px]) != PT_FRME)
					break;
				amount = std::min(amount, scanPushLine(sim, px, py, mx, my, limit, amount, pull, stop));
				if (k)
				{
					frame[frames][0] = px;
					frame[frames][1] = py;
					frame[frames][2] = ID(sim->pmap[py][px]);
					frames++;
				}
			}
		for (int f = 0; f < frames; f++)
			pushLine(sim, frame[f][0], frame[f][1], dx, dy, limit, amount, pull, stop, sim->parts[frame[f][2]].tmp == 0, false);
		if (pull)
			WithdrawArm(sim, x, y, dx, dy, amount);
		sticky = sim->parts[ID(sim->pmap[y][x])].tmp == 0;
		firstLevel = false;
	}

	if (pull)
	{
		if (firstLevel)
			WithdrawArm(sim, x, y, dx, dy, amount);
		if (limit <= 0)
			return 0;
		// Moving them nearest first: each one's new pixel is empty or was left by one before.
		int collected = 0;
		for (int px = x, py = y; collected < limit && InField(px, py); px += dx, py += dy, collected++)
		{
			const int r = sim->pmap[py][px];
			if (!r || (stop && TYP(r) == stop) || (!sticky && TYP(r) != PT_FRME))
				break;
			Shift(sim, ID(r), -dx * amount, -dy * amount);
		}
		return collected ? amount : 0;
	}

	const int n = scanPushLine(sim, x, y, dx, dy, limit, amount, false, stop);
	if (!n)
		return 0;
	// From the far end back: every particle moves on by the empty pixels found beyond it.
	int empty = 0;
	for (int k = n - 1; k >= 0; k--)
	{
		if (lineScratch[k] < 0)
			empty++;
		else if (empty)
			Shift(sim, lineScratch[k], empty * dx, empty * dy);
	}
	return empty;
}
