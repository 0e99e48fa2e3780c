#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

using sparks::InWindow;
using sparks::Window;

Element_SPRK::Element_SPRK()
{
	Identifier = "DEFAULT_PT_SPRK";
	Name = "SPRK";
	Colour = 0xFFFF80;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Electricity. The basis of all electronics in VTL, travels along wires and other conductive elements.";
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

	Update = &Element_SPRK::update;
	Graphics = &Element_SPRK::graphics;
}

namespace
{
	bool IsOneOf(int t, std::initializer_list<int> list)
	{
		for (int k : list)
			if (t == k)
				return true;
		return false;
	}

	// Moves the pressure p of a cell half a unit towards 0, to 0 when it is that close.
	void EaseTowardsZero(float& p)
	{
		if (p > 0.5f)
			p -= 0.5f;
		else if (p < -0.5f)
			p += 0.5f;
		else
			p = 0.0f;
	}

	// A spark that has run out becomes its element ct again (metal when ct is no element),
	// resting for a while before it can be sparked again.
	int EndSpark(Simulation* sim, int i, int x, int y, int ct)
	{
		Particle& self = sim->parts[i];
		if (IsOneOf(ct, { PT_WATR, PT_SLTW, PT_PSCN, PT_NSCN, PT_ETRD, PT_INWR }))
			self.temp = 295.15f;
		if (ct <= 0 || ct >= PT_NUM || !sim->elements[ct].Enabled)
			ct = PT_METL;
		sim->PartChangeType(i, x, y, ct);
		self.ctype = 0;
		self.life = sparks::FRESH_LIFE;
		if (ct == PT_WATR)
			self.life = 64;
		else if (ct == PT_SLTW)
			self.life = 54;
		else if (ct == PT_SWCH)
			self.life = 14;
		return 0;
	}

	// An electrode spark at its last frame arcs to the nearest idle electrode: a line of plasma,
	// this electrode rests, the other one sparks. True when it arced.
	bool ArcToElectrode(Simulation* sim, int i, int x, int y)
	{
		const int other = sim->NearestParticleOfType(i, PT_ETRD);
		if (other == -1 || sim->MidpointType(i, other, PT_INSL) == PT_INSL)
			return false;
		Particle* parts = sim->parts;
		const int ox = PixelOf(parts[other].x), oy = PixelOf(parts[other].y);
		sim->CreatePartLine(x, y, ox, oy, PT_PLSM);
		sim->PartChangeType(i, x, y, PT_ETRD);
		parts[i].ctype = 0;
		parts[i].life = 20;
		sim->PartChangeType(other, ox, oy, PT_SPRK);
		parts[other].life = 9;
		parts[other].ctype = PT_ETRD;
		return true;
	}

	// A coil spark throws lightning from the empty pixels around it, the stronger the coil the
	// rarer and the longer the bolts; each bolt costs the spark heat and calms the air.
	void ThrowBolts(Simulation* sim, int i, int x, int y, const int pmap[YRES][XRES])
	{
		Particle* parts = sim->parts;
		Particle& self = parts[i];
		if (self.tmp > 300)
			self.tmp = 300;
		neighbour_scan::ScanOffsets(1, false, [&](int rx, int ry) {
			if (pmap[y + ry][x + rx])
				return;
			const int strength = self.tmp;
			if (strength <= 4 || Rand() % (strength * strength / 20 + 6) != 0)
				return;
			const int bolt = sim->PartCreate(-1, x + 2 * rx, y + 2 * ry, PT_LIGH);
			if (bolt == -1)
				return;
			parts[bolt].life = Rand() % (strength / 15 + 2) + strength / 7;
			if (self.life > 60)
				self.life = 60;
			parts[bolt].temp = (float)(strength * parts[bolt].life) * 0.4f;
			parts[bolt].tmp2 = 1;
			// Intended: the bolt's direction in degrees is twice the offset's angle (a factor
			// 1/pi x 360, not 180/pi), so the pixel above sends its bolt at 179; saved coils
			// are built for these directions.
			parts[bolt].tmp = (int)(std::atan2((double)-ry, (double)rx) * 0.31830987732601135 * 360);
			self.temp -= 2.0f * (float)strength + 0.2f * self.temp;
			EaseTowardsZero(sim->pv[y / CELL][x / CELL]);
		});
	}

	// Whether a spark of element ct with temperature sparkTemp reaches n (element t) at the
	// pixel (nx, ny), |rx| + |ry| = distance away, unless insulator midway cuts it off (which
	// the caller asks apart).
	bool Conducts(const Simulation* sim, int ct, float sparkTemp, int t, const Particle& n, int nx, int ny,
		int distance)
	{
		if (!(sim->elements[t].Properties & PROP_CONDUCTS) && t != PT_INST && t != PT_QRTZ)
			return false;
		if (distance > 3 && ct != PT_SWCH && t != PT_SWCH)
			return false;
		if (t == ct && t != PT_INST)
			return true;
		switch (ct)
		{
		case PT_NTCT:
			return t == PT_PSCN || (t == PT_NSCN && sparkTemp > 373.0f);
		case PT_PTCT:
			return t == PT_PSCN || (t == PT_NSCN && sparkTemp < 373.0f);
		case PT_ETRD:
			return IsOneOf(t, { PT_METL, PT_BMTL, PT_BRMT, PT_LRBD, PT_RBDM, PT_PSCN, PT_NSCN });
		case PT_INWR:
			return t == PT_NSCN || t == PT_PSCN;
		case PT_INST:
			return t == PT_NSCN;
		case PT_SWCH:
			if (IsOneOf(t, { PT_PSCN, PT_NSCN, PT_WATR, PT_SLTW, PT_NTCT, PT_PTCT, PT_INWR }))
				return false;
			break;
		default:
			break;
		}
		switch (t)
		{
		case PT_PSCN:
			return ct != PT_NSCN;
		case PT_NTCT:
			return ct == PT_NSCN || (ct == PT_PSCN && n.temp > 373.0f);
		case PT_PTCT:
			return ct == PT_NSCN || (ct == PT_PSCN && n.temp < 373.0f);
		case PT_NBLE:
			return n.tmp != 1;
		case PT_INWR:
			return ct == PT_NSCN || ct == PT_PSCN;
		case PT_INST:
			return ct == PT_PSCN;
		case PT_QRTZ:
			return IsOneOf(ct, { PT_METL, PT_PSCN, PT_NSCN, PT_QRTZ }) &&
				(n.temp < 173.15f || sim->pv[ny / CELL][nx / CELL] > 8.0f);
		default:
			return true;
		}
	}
}

// A spark burns like a flame, lives its few frames, and then hands its charge on to the
// conductors within two pixels that may take it.
int Element_SPRK::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	int ct = self.ctype;
	Element_FIRE::update(UPDATE_FUNC_SUBCALL_ARGS);
	if (self.life < 1)
		return EndSpark(sim, i, x, y, ct);

	switch (ct)
	{
	case PT_SPRK:
		sim->PartKill(i);
		return 1;
	case PT_NTCT:
	case PT_PTCT:
		Element_NTCT::update(UPDATE_FUNC_SUBCALL_ARGS);
		break;
	case PT_ETRD:
		if (self.life == 1 && ArcToElectrode(sim, i, x, y))
			ct = 0;
		break;
	case PT_NBLE:
		if (self.life <= 1 && self.tmp != 1)
		{
			self.life = 50 + Rand() % 150;
			sim->PartChangeType(i, x, y, PT_PLSM);
			self.ctype = PT_NBLE;
			if (self.temp > 5273.15f)
				self.tmp |= 4;
			self.temp = 3500.0f;
			sim->pv[y / CELL][x / CELL] += 1.0f;
		}
		break;
	case PT_IRON:
		// Electrolysis of the water around it.
		ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
			if (!IsOneOf(TYP(r), { PT_WATR, PT_DSTW, PT_SLTW }))
				return;
			const int roll = Rand() % 100;
			if (roll == 0)
				sim->PartChangeType(ID(r), x + rx, y + ry, PT_O2);
			else if (roll < 3)
				sim->PartChangeType(ID(r), x + rx, y + ry, PT_H2);
		});
		break;
	case PT_TESC:
		ThrowBolts(sim, i, x, y, pmap);
		break;
	case PT_TUNG:
		if (self.temp < 3595.0f)
			self.temp += (float)(Rand() % 20 - 4);
		break;
	default:
		break;
	}

	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		const int n = ID(r), t = TYP(r);
		Particle& other = parts[n];
		const int nx = x + rx, ny = y + ry;
		// Whether insulator midway cuts n off; asked only where it matters, it has no effects.
		auto blocked = [&] { return sim->MidpointType(n, i, PT_INSL) == PT_INSL; };
		const bool fresh = InWindow(self.life, Window::Below4);

		// What the spark does to the special materials it touches.
		switch (t)
		{
		case PT_SPRK:
			if (fresh && !blocked())
			{
				if (other.ctype == PT_SWCH && ct == PT_NSCN)
				{
					sim->PartChangeType(n, nx, ny, PT_SWCH);
					other.ctype = 0;
					other.life = 9;
				}
				else if ((other.ctype == PT_NTCT || other.ctype == PT_PTCT) && ct == PT_METL)
					other.temp = 473.0f;
			}
			return 0;
		case PT_NTCT:
		case PT_PTCT:
		case PT_INWR:
			if (ct == PT_METL)
			{
				if (blocked())
					return 0;
				if (fresh)
				{
					other.temp = 473.0f;
					if (t != PT_INWR)
						return 0;
				}
			}
			break;
		case PT_LCRY:
			if (std::abs(rx) <= 1 && std::abs(ry) <= 1 && fresh)
			{
				if (ct == PT_PSCN && other.tmp == 0)
					other.tmp = 2;
				else if (ct == PT_NSCN && other.tmp == 3)
					other.tmp = 1;
			}
			return 0;
		case PT_SWCH:
			if (blocked())
				return 0;
			if (fresh)
			{
				if (ct == PT_PSCN)
				{
					if (other.life < 10)
						other.life = 10;
				}
				else if (ct == PT_NSCN)
				{
					other.ctype = 0;
					other.life = 9;
				}
			}
			break;
		case PT_HSWC:
		case PT_PUMP:
		case PT_PBCN:
		case PT_GPMP:
			if (fresh)
			{
				if (ct == PT_PSCN)
					other.life = 10;
				else if (ct == PT_NSCN && other.life > 9)
					other.life = 9;
			}
			return 0;
		case PT_PPIP:
			if (InWindow(self.life, Window::Exactly3) && IsOneOf(ct, { PT_PSCN, PT_NSCN, PT_INST }) && !blocked())
				Element_PPIP::SignalConnected(sim, nx, ny, ct);
			return 0;
		default:
			break;
		}

		if (!Conducts(sim, ct, self.temp, t, other, nx, ny, std::abs(rx) + std::abs(ry)) || blocked())
			return 0;
		if (t == PT_WATR || t == PT_SLTW)
		{
			if (other.life == 0 && InWindow(self.life, Window::Below3))
			{
				sim->PartChangeType(n, nx, ny, PT_SPRK);
				other.life = t == PT_WATR ? 6 : 5;
				other.ctype = t;
			}
		}
		else if (t == PT_INST)
		{
			if (other.life == 0 && fresh)
				sim->FloodSparkRegion(nx, ny, PT_SPRK, PT_INST);
		}
		else if (other.life == 0 && fresh)
		{
			sparks::Spark(sim, n, nx, ny);
			if (!sim->legacyHeat && other.temp + 10.0f < 673.0f &&
				IsOneOf(t, { PT_METL, PT_BMTL, PT_BRMT, PT_PSCN, PT_NSCN, PT_ETRD, PT_NBLE, PT_IRON }))
				other.temp += 10.0f;
		}
		else if (ct == PT_ETRD && self.life == 5)
		{
			// The partner of an arc passes the arc's charge on, even to a resting conductor.
			sim->PartChangeType(i, x, y, PT_ETRD);
			self.ctype = 0;
			self.life = 20;
			sparks::Spark(sim, n, nx, ny);
		}
		return 0;
	});
	return 0;
}

int Element_SPRK::graphics(GRAPHICS_FUNC_ARGS)
{
	*firea = 80;
	*firer = 170;
	*fireg = 200;
	*fireb = 220;
	*pixel_mode |= FIRE_ADD;
	return 1;
}
