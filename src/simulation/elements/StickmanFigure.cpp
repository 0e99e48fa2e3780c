// Code shared by the walking figures: the two players and the fighters. A figure is one
// particle (the body) and a Stickman record with two Verlet-integrated legs.
//
// [SECTION] Helpers
// [SECTION] Set-up
// [SECTION] One step of a figure
// [SECTION] Touching a pixel
#include <cmath>
#include <cstdlib>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementClasses.h"

//-----------------------------------------------------------------------------
// [SECTION] Helpers
//-----------------------------------------------------------------------------

namespace
{
	constexpr int HELD_AIR = 256; // held element meaning the fan's air push

	// Leg points in Stickman::legs: each point is (x, y, previous x, previous y).
	constexpr int KNEE1 = 0, FOOT1 = 4, KNEE2 = 8, FOOT2 = 12;
	// Their accelerations in Stickman::accs: (x, y) each.
	constexpr int ACC_KNEE1 = 0, ACC_FOOT1 = 2, ACC_KNEE2 = 4, ACC_FOOT2 = 6;


	// An element number that has a record (air, 256, has none).
	inline bool IsElement(int e)
	{
		return e > 0 && e < PT_NUM;
	}


	// Pixel of a leg coordinate, truncated or rounded. Anything far off the field maps to -1,
	// so a stray point never reaches an out-of-range float-to-int conversion.
	inline int LegPixel(float v, bool round = false)
	{
		if (!(v > -2.0f && v < (float)(XRES + YRES)))
			return -1;
		return round ? PixelOf(v) : TruncateToInt(v);
	}

	// A foot stands on something when the figure could not enter its (truncated) pixel.
	inline bool OnGround(Simulation* sim, int t, float fx, float fy)
	{
		int px = LegPixel(fx), py = LegPixel(fy);
		return InField(px, py) && sim->EvalMove(t, px, py) == MOVE_BLOCKED;
	}

	// Creates element e at a pixel for a figure (thrust, shots, the ring left at death).
	// Air is a pressure puff; element 0 or an invalid number creates nothing.
	inline int CreateFor(Simulation* sim, int x, int y, int e)
	{
		if (e != HELD_AIR && !IsElement(e))
			return -1;
		return sim->PartCreate(SLOT_NORMAL, x, y, e);
	}

	// A jet particle from a foot: given velocity and extra life.
	inline void Jet(Simulation* sim, int x, int y, int e, float vx, float vy, int extraLife)
	{
		int np = CreateFor(sim, x, y, e);
		if (np < 0)
			return;
		sim->parts[np].vx = vx;
		sim->parts[np].vy = vy;
		sim->parts[np].life += extraLife;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Set-up
//-----------------------------------------------------------------------------

void Element_STKM::InitLegs(Simulation* sim, Stickman* figure, int i)
{
	int px = PixelOf(sim->parts[i].x), py = PixelOf(sim->parts[i].y);
	// (x, y) of knee 1, foot 1, knee 2, foot 2, each followed by its previous point.
	const int offsets[4][2] = { { -1, 6 }, { -3, 12 }, { 1, 6 }, { 3, 12 } };
	for (int k = 0; k < 4; k++)
	{
		figure->legs[4 * k + 0] = figure->legs[4 * k + 2] = (float)(px + offsets[k][0]);
		figure->legs[4 * k + 1] = figure->legs[4 * k + 3] = (float)(py + offsets[k][1]);
	}
	for (float& a : figure->accs)
		a = 0.0f;
	figure->comm = 0;
	figure->pcomm = 0;
	figure->frames = 0;
}

//-----------------------------------------------------------------------------
// [SECTION] One step of a figure
//-----------------------------------------------------------------------------

int Element_STKM::StepFigure(Stickman* figure, Simulation* sim, int i, int x, int y, int surround_space, int nt, Particle* parts, int pmap[YRES][XRES])
{
	(void)surround_space;
	(void)nt;
	Particle& part = parts[i];
	const int t = part.type;
	Stickman& F = *figure;
	float* legs = F.legs;
	float* accs = F.accs;

	// The game screen (or a script) chooses the held element through ctype.
	{
		const int c = part.ctype;
		if ((IsElement(c) && sim->elements[c].Enabled && sim->elements[c].Falldown != 0) ||
			c == HELD_AIR || c == PT_NEUT || c == PT_PHOT || c == PT_LIGH)
			F.elem = c;
	}

	// Shot timer and the thrust element.
	F.frames++;
	int thrust = PT_PLSM;
	if (part.tmp == 1 && (IsElement(part.ctype) || part.ctype == HELD_AIR))
		thrust = part.ctype;
	else if (part.tmp == 2 && IsElement(part.tmp2))
		thrust = part.tmp2;

	// Body temperature: cold hurts, below body heat it warms up.
	if (part.temp < 243.0f)
		part.life--;
	else if (part.temp < 309.6f)
		part.temp += 1.0f;

	// Death leaves a ring of the held element.
	if (part.life < 1 || (sim->pv[y / CELL][x / CELL] >= 4.5f && F.elem != HELD_AIR))
	{
		for (int k = 0; k < 4; k++)
		{
			CreateFor(sim, x - 2 + k, y - 2, F.elem);
			CreateFor(sim, x - 1 + k, y + 2, F.elem);
			CreateFor(sim, x - 2, y - 1 + k, F.elem);
			CreateFor(sim, x + 2, y - 2 + k, F.elem);
		}
		sim->PartKill(i);
		return 1;
	}

	// Gravity at the body, plus the Newtonian force of its cell.
	float gx, gy;
	switch (sim->gravityMode)
	{
	case 1:
		gx = gy = 0.0f;
		break;
	case 2:
	{
		float dx = part.x - (float)(XRES / 2), dy = part.y - (float)(YRES / 2);
		float d = std::hypot(dx, dy);
		gx = dx / (0.01f - d);
		gy = dy / (0.01f - d);
		break;
	}
	default:
		gx = 0.0f;
		gy = 1.0f;
		break;
	}
	{
		int cx = TruncateToInt(part.x) / CELL, cy = TruncateToInt(part.y) / CELL;
		if (cx >= 0 && cy >= 0 && cx < XCELLS && cy < YCELLS)
		{
			gx += sim->gravx[cy * XCELLS + cx];
			gy += sim->gravy[cy * XCELLS + cx];
		}
	}

	// Thrust direction: along gravity, else against the motion, else down.
	float rx = gx, ry = gy;
	float upThrust = 0.3f, upFeet = 0.45f;
	if (std::fabs(rx) < 0.001f && std::fabs(ry) < 0.001f)
	{
		rx = -part.vx;
		ry = -part.vy;
		upThrust = 0.35f;
		upFeet = 0.15f;
		if (std::fabs(rx) < 0.001f && std::fabs(ry) < 0.001f)
		{
			rx = 0.0f;
			ry = 1.0f;
		}
	}
	{
		float len = std::hypot(rx, ry);
		rx /= len;
		ry /= len;
	}

	// The body is held up against gravity.
	part.vx -= 0.9f * gx;
	part.vy -= 0.9f * gy;

	// Verlet step: knees without gravity, feet with it.
	for (int p = 0; p < 4; p++)
	{
		float* pt = legs + 4 * p;
		const bool foot = p == 1 || p == 3;
		const float cx = pt[0], cy = pt[1];
		pt[0] = 2.0f * cx - pt[2] + (accs[2 * p] + (foot ? gx : 0.0f)) * 0.9f * 0.9f;
		pt[1] = 2.0f * cy - pt[3] + (accs[2 * p + 1] + (foot ? gy : 0.0f)) * 0.9f * 0.9f;
		pt[2] = cx;
		pt[3] = cy;
	}
	for (float& a : F.accs)
		a = 0.0f;

	// Which foot leads, seen across the gravity direction.
	const float mx = (legs[FOOT1] + legs[FOOT2]) / 2.0f - gy;
	const float my = (legs[FOOT1 + 1] + legs[FOOT2 + 1]) / 2.0f + gx;
	const float d1 = (mx - legs[FOOT1]) * (mx - legs[FOOT1]) + (my - legs[FOOT1 + 1]) * (my - legs[FOOT1 + 1]);
	const float d2 = (mx - legs[FOOT2]) * (mx - legs[FOOT2]) + (my - legs[FOOT2 + 1]) * (my - legs[FOOT2 + 1]);
	auto foot1Down = [&]() { return OnGround(sim, t, legs[FOOT1], legs[FOOT1 + 1]); };
	auto foot2Down = [&]() { return OnGround(sim, t, legs[FOOT2], legs[FOOT2 + 1]); };

	// Walking, or flying sideways on jets.
	if (F.comm & 1)
	{
		if (d1 <= d2 && foot2Down())
		{
			accs[ACC_FOOT2] = -3.0f * gy - 3.0f * gx;
			accs[ACC_FOOT2 + 1] = 3.0f * gx - 3.0f * gy;
			accs[ACC_KNEE1] = -gy;
			accs[ACC_KNEE1 + 1] = gx;
		}
		else if (d1 > d2 && foot1Down())
		{
			accs[ACC_FOOT1] = -3.0f * gy - 3.0f * gx;
			accs[ACC_FOOT1 + 1] = 3.0f * gx - 3.0f * gy;
			accs[ACC_KNEE1] = -gy;
			accs[ACC_KNEE1 + 1] = gx;
		}
		else if (F.rocketBoots)
		{
			part.vx -= 0.35f * ry;
			part.vy += 0.35f * rx;
			accs[ACC_FOOT1] -= 0.15f * ry;
			accs[ACC_FOOT1 + 1] += 0.15f * rx;
			accs[ACC_FOOT2] -= 0.15f * ry;
			accs[ACC_FOOT2 + 1] += 0.15f * rx;
			const float jvx = part.vx + 25.0f * ry, jvy = part.vy - 25.0f * rx;
			Jet(sim, LegPixel(legs[FOOT1]), LegPixel(legs[FOOT1 + 1]), thrust, jvx, jvy, 30);
			if (!(F.comm & 2))
				Jet(sim, LegPixel(legs[FOOT2]), LegPixel(legs[FOOT2 + 1]), thrust, jvx, jvy, 30);
		}
	}
	if (F.comm & 2)
	{
		if (d2 <= d1 && foot2Down())
		{
			accs[ACC_KNEE1] = gy;
			accs[ACC_KNEE1 + 1] = -gx;
			accs[ACC_FOOT2] = 3.0f * gy - 3.0f * gx;
			accs[ACC_FOOT2 + 1] = -3.0f * gx - 3.0f * gy;
		}
		else if (d2 > d1 && foot1Down())
		{
			accs[ACC_KNEE1] = gy;
			accs[ACC_KNEE1 + 1] = -gx;
			accs[ACC_FOOT1] = 3.0f * gy - 3.0f * gx;
			accs[ACC_FOOT1 + 1] = -3.0f * gx - 3.0f * gy;
		}
		else if (F.rocketBoots)
		{
			part.vx += 0.35f * ry;
			part.vy -= 0.35f * rx;
			accs[ACC_FOOT1] += 0.15f * ry;
			accs[ACC_FOOT1 + 1] -= 0.15f * rx;
			accs[ACC_FOOT2] += 0.15f * ry;
			accs[ACC_FOOT2 + 1] -= 0.15f * rx;
			const float jvx = part.vx - 25.0f * ry, jvy = part.vy + 25.0f * rx;
			if (!(F.comm & 1))
				Jet(sim, LegPixel(legs[FOOT1]), LegPixel(legs[FOOT1 + 1]), thrust, jvx, jvy, 30);
			Jet(sim, LegPixel(legs[FOOT2]), LegPixel(legs[FOOT2 + 1]), thrust, jvx, jvy, 30);
		}
	}
	if (F.rocketBoots && (F.comm & 3) == 3)
	{
		// Both directions at once brake a flying figure.
		part.vx *= 0.5f;
		part.vy *= 0.5f;
		accs[ACC_FOOT1] = accs[ACC_FOOT1 + 1] = 0.0f;
		accs[ACC_FOOT2] = accs[ACC_FOOT2 + 1] = 0.0f;
	}

	// Up: a jump from the ground, or thrust against gravity.
	if (F.comm & 4)
	{
		if (!F.rocketBoots)
		{
			if (foot1Down() || foot2Down())
			{
				part.vx -= 4.0f * gx;
				part.vy -= 4.0f * gy;
				accs[ACC_FOOT1] -= gx;
				accs[ACC_FOOT1 + 1] -= gy;
				accs[ACC_FOOT2] -= gx;
				accs[ACC_FOOT2 + 1] -= gy;
			}
		}
		else
		{
			part.vx -= rx * upThrust;
			part.vy -= ry * upThrust;
			accs[ACC_FOOT1] -= rx * upFeet;
			accs[ACC_FOOT1 + 1] -= ry * upFeet;
			accs[ACC_FOOT2] -= rx * upFeet;
			accs[ACC_FOOT2 + 1] -= ry * upFeet;
			const float jvx = part.vx + 30.0f * rx, jvy = part.vy + 30.0f * ry;
			Jet(sim, LegPixel(legs[FOOT1]), LegPixel(legs[FOOT1 + 1] + 1.0f), thrust, jvx, jvy, 10);
			Jet(sim, LegPixel(legs[FOOT2]), LegPixel(legs[FOOT2 + 1] + 1.0f), thrust, jvx, jvy, 10);
		}
	}

	// Feet power detector walls they stand in.
	for (int foot : { FOOT1, FOOT2 })
	{
		int fx = LegPixel(legs[foot], true), fy = LegPixel(legs[foot + 1], true);
		if (InField(fx, fy) && sim->wallMap[fy / CELL][fx / CELL] == WL_DETECT)
			sim->PowerConductiveWalls(fx / CELL, fy / CELL);
	}

	// What the head touches.
	for (int dx = -2; dx <= 2; dx++)
		for (int dy = -2; dy <= 2; dy++)
		{
			if (!dx && !dy)
				continue;
			const int nx = x + dx, ny = y + dy;
			if (!InField(nx, ny) || ny < 1)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				r = sim->photons[ny][nx];
			const int wall = sim->wallMap[ny / CELL][nx / CELL];
			if (!r && !wall)
				continue;
			const int o = r ? TYP(r) : 0;
			const Element& oe = sim->elements[o];
			if ((oe.Falldown != 0 || oe.State == ST_GAS || (oe.Properties & (TYPE_LIQUID | TYPE_GAS)) ||
					o == PT_NEUT || o == PT_PHOT) &&
				(!F.rocketBoots || o != thrust))
				F.elem = o;
			if (o == PT_TESC || o == PT_LIGH)
				F.elem = PT_LIGH;
			if (o == PT_PLNT && part.life < 100)
			{
				part.life += 5;
				if (part.life > 100)
					part.life = 100;
				sim->PartKill(ID(r));
			}
			if (o == PT_NEUT)
			{
				if (part.life <= 100)
					part.life -= (102 - part.life) / 2;
				else
					part.life = (int)((float)part.life * 0.9f);
				sim->PartKill(ID(r));
			}
			if (wall == WL_FAN)
				F.elem = HELD_AIR;
			else if (wall == WL_EHOLE)
				F.rocketBoots = 0;
			else if (wall == WL_GRAV)
				F.rocketBoots = 1;
			if (o == PT_PRTI)
				TouchPixel(sim, figure, i, nx, ny);
			if (!part.type)
				return 1;
		}

	// Action: spark what is solid in front, else shoot the held element.
	if (F.comm & 8)
	{
		const int facing = (F.pcomm & 2) ? 3 : ((F.pcomm & 1) ? -3 : 0);
		const int sx = x + facing;
		const int sy = y - 1 - 2 * (Rand() % 2) - (F.pcomm == 0 ? 3 : 0);
		const int there = InField(sx, sy) ? TYP(pmap[sy][sx]) : 0;
		if (there && sim->elements[there].State == ST_SOLID)
		{
			sim->PartCreate(SLOT_NORMAL, sx, sy, PT_SPRK);
			F.frames = 0;
		}
		else if (F.elem == HELD_AIR)
		{
			for (int ax = -4; ax <= 4; ax++)
				for (int ay = -4; ay <= 4; ay++)
					sim->PartCreate(SLOT_USER_TOOL, sx + facing + ax, sy + ay, HELD_AIR);
		}
		else if (IsElement(F.elem) && (F.elem != PT_LIGH || F.frames > 29))
		{
			const int np = sim->PartCreate(SLOT_NORMAL, sx, sy, F.elem);
			if (np >= 0)
			{
				Particle& shot = parts[np];
				if (F.elem == PT_PHOT)
				{
					const int k = std::abs(Rand() % 3 - 1) * 3;
					if (!k)
						sim->PartKill(np);
					else
					{
						shot.vy = 0.0f;
						shot.vx = (float)((F.pcomm & 2) ? k : ((F.pcomm & 1) ? -k : k));
					}
				}
				else if (F.elem == PT_LIGH)
				{
					float angle;
					if (gx == 0.0f && gy == 0.0f)
						angle = (float)(Rand() % 360);
					else
						angle = std::atan2(gx, gy) * 180.0f * 0.31830987f;
					if (F.pcomm & 1)
						angle += 180.0f;
					if (angle >= 360.0f)
						angle -= 360.0f;
					if (angle < 0.0f)
						angle += 360.0f;
					shot.tmp = TruncateToInt(angle);
					shot.life = Rand() % 8 + 14;
					shot.tmp2 = 1;
					shot.temp = (float)shot.life * 100.0f * 0.4f;
				}
				else
				{
					// Launched across gravity, and the figure recoils by the shot's weight.
					const float L = (F.pcomm & 1) ? 1.0f : 0.0f, R = (F.pcomm & 2) ? 1.0f : 0.0f;
					shot.vx -= (L - R) * 5.0f * gy;
					shot.vy -= (R - L) * 5.0f * gx;
					part.vx -= (float)sim->elements[F.elem].Weight * shot.vx * 0.001f;
				}
				F.frames = 0;
			}
		}
	}

	// Leg springs: knee-foot rest length 5, body-knee rest length 6.
	for (int leg = 0; leg < 2; leg++)
	{
		float* knee = legs + (leg ? KNEE2 : KNEE1);
		float* foot = legs + (leg ? FOOT2 : FOOT1);
		float d2kf = (knee[0] - foot[0]) * (knee[0] - foot[0]) + (knee[1] - foot[1]) * (knee[1] - foot[1]);
		float k = 25.0f / (d2kf + 25.0f) - 0.5f;
		foot[0] -= k * (knee[0] - foot[0]);
		foot[1] -= k * (knee[1] - foot[1]);
		knee[0] += k * (knee[0] - foot[0]);
		knee[1] += k * (knee[1] - foot[1]);
	}
	for (int leg = 0; leg < 2; leg++)
	{
		float* knee = legs + (leg ? KNEE2 : KNEE1);
		float ex = knee[0] - part.x, ey = knee[1] - part.y;
		float k = 36.0f / (ex * ex + ey * ey + 36.0f) - 0.5f;
		part.vx -= k * ex;
		part.vy -= k * ey;
		knee[0] += k * ex;
		knee[1] += k * ey;
	}

	// A foot inside an obstacle goes back to where it was.
	if (foot1Down())
	{
		legs[FOOT1] = legs[FOOT1 + 2];
		legs[FOOT1 + 1] = legs[FOOT1 + 3];
	}
	if (foot2Down())
	{
		legs[FOOT2] = legs[FOOT2 + 2];
		legs[FOOT2 + 1] = legs[FOOT2 + 3];
	}

	// Feet and knees that come too close push apart across gravity.
	if (gx != 0.0f || gy != 0.0f)
	{
		const float h = std::hypot(-gy, gx);
		const float px = -gy * 0.2f / h, py = gx * 0.2f / h;
		auto close = [&](int a, int b) {
			float ex = legs[a] - legs[b], ey = legs[a + 1] - legs[b + 1];
			return ex * ex + ey * ey < 16.0f;
		};
		if (close(FOOT1, FOOT2))
		{
			accs[ACC_FOOT1] -= px;
			accs[ACC_FOOT1 + 1] -= py;
			accs[ACC_FOOT2] += px;
			accs[ACC_FOOT2 + 1] += py;
		}
		if (close(KNEE1, KNEE2))
		{
			accs[ACC_KNEE1] -= px;
			accs[ACC_KNEE1 + 1] -= py;
			accs[ACC_KNEE2] += px;
			accs[ACC_KNEE2 + 1] += py;
		}
	}

	// What the feet touch.
	TouchPixel(sim, figure, i, LegPixel(legs[FOOT1], true), LegPixel(legs[FOOT1 + 1], true));
	TouchPixel(sim, figure, i, LegPixel(legs[FOOT2], true), LegPixel(legs[FOOT2 + 1], true));
	TouchPixel(sim, figure, i, LegPixel(legs[FOOT1], true), LegPixel(legs[FOOT1 + 1]));
	TouchPixel(sim, figure, i, LegPixel(legs[FOOT2], true), LegPixel(legs[FOOT2 + 1]));

	// The particle mirrors what the figure holds.
	if (!part.type)
		return 1;
	part.ctype = F.elem;
	return 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Touching a pixel
//-----------------------------------------------------------------------------

void Element_STKM::TouchPixel(Simulation* sim, Stickman* figure, int i, int x, int y)
{
	if (!InField(x, y))
		return;
	Particle& part = sim->parts[i];
	const int r = sim->pmap[y][x];
	if (!part.type || !r)
		return;
	Stickman& F = *figure;
	Particle& other = sim->parts[ID(r)];
	const int o = TYP(r);
	const Element& oe = sim->elements[o];

	if (o == PT_SPRK && F.elem != PT_LIGH)
		part.life -= 32 + Rand() * 20 / RAND_LIMIT;

	if (oe.HeatConduct && ((other.temp >= 323.0f && F.elem != PT_LIGH) || other.temp <= 243.0f) &&
		!(F.rocketBoots && o == PT_PLSM))
	{
		part.life -= 2;
		F.accs[ACC_FOOT1 + 1] -= 1.0f;
	}

	if (oe.Properties & PROP_DEADLY)
		part.life -= o == PT_ACID ? 5 : 1;
	if (oe.Properties & PROP_RADIOACTIVE)
		part.life -= 1;

	if (o == PT_PRTI)
	{
		// The portal takes the figure whole; its record stays in use for the way out.
		const int channel = Element_PRTI::Channel(other.temp);
		other.tmp = channel;
		for (int slot = 0; slot < PORTAL_SLOTS; slot++)
		{
			Particle& stored = sim->portalStore[channel][1][slot];
			if (stored.type)
				continue;
			stored = part;
			const int t = part.type;
			sim->PartKill(i);
			F.spwn = 1;
			if (t == PT_FIGH)
				sim->fighterCount++;
			break;
		}
		return;
	}

	if (o == PT_BHOL || o == PT_NBHL)
	{
		if (!sim->legacyHeat)
			other.temp = ClampTemp(other.temp + part.temp * 0.5f);
		sim->PartKill(i);
		return;
	}

	if (o == PT_VOID || (o == PT_PVOD && other.life == 10))
	{
		const bool spared = other.ctype && ((other.ctype == part.type) == (bool)(other.tmp & 1));
		if (!spared)
			sim->PartKill(i);
	}
}
