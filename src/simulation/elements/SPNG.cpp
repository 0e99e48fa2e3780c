/*
 * Soaks up water from neighbouring particles, counts it in life, and gives it up again as water or
 * steam. An update first drinks or releases, then shares with a drier sponge, and last deals with
 * fire and heat. These steps work on the same life count, so their order matters: each sees what
 * the one before it left. The drawing darkens with that count.
 */
#include <algorithm>
#include <climits>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_SPNG::Element_SPNG()
{
	Identifier = "DEFAULT_PT_SPNG";
	Name = "SPNG";
	Colour = 0xFFBE30;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Sponge, absorbs water. Is not a moving solid.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 2730.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_SPNG::update;
	Graphics = &Element_SPNG::graphics;
}

namespace
{
	constexpr int SPONGE_FULL = 50;
	constexpr float STEAMING_TEMP = 374.0f;
}

int Element_SPNG::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int startLife = self.life;
	const float pressure = sim->pv[y / CELL][x / CELL];
	// A sponge at 50 or more fails this test too, so it drips into empty pixels even when cool and
	// unsqueezed.
	if (startLife < SPONGE_FULL && pressure <= 3.0f && pressure >= -3.0f && self.temp <= STEAMING_TEMP)
	{
		// The fuller it is, the less likely it drinks. Wide: life comes from saves too.
		const long long f = (long long)startLife * 200 + 500;
		// f rests on the life at the start of the update, so drinking does not change the odds for
		// later neighbours. Life 0 gives 500, where WATR always goes in; life 10 gives 2500, one
		// chance in five. f is never 0, since no whole life times 200 makes -500.
		ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
			soak(sim, r, x + rx, y + ry, f, SPONGE_FULL, self.life);
		});
	}
	else
	{
		// Squeezed or hot: it gives its water back.
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
				if ((rx || ry) && !pmap[y + ry][x + rx] && self.life > 0 &&
				    sim->PartCreate(-1, x + rx, y + ry, PT_WATR) >= 0)
					self.life--;
	}

	// Water spreads to a drier sponge nearby.
	for (int trade = 0; trade < 9; trade++)
	{
		const int rx = Rand() % 5 - 2;
		const int ry = Rand() % 5 - 2;
		if (!rx && !ry)
			continue;
		const int r = pmap[y + ry][x + rx];
		if (TYP(r) != PT_SPNG)
			continue;
		Particle& other = parts[ID(r)];
		if (self.life > other.life && self.life > 0)
		{
			const long long d = (long long)self.life - other.life;
			// Half the gap levels the two: 50 against 43 moves 3, leaving 47 and 46. A gap of 1
			// would halve to 0, so that unit moves whole.
			const int moved = d == 1 ? 1 : (int)(d / 2);
			other.life += moved;
			self.life -= moved;
			break;
		}
	}

	int fires = 0;
	if (self.life > 0)
	{
		ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
			if (TYP(r) != PT_FIRE)
				return;
			fires++;
			Particle& fire = parts[ID(r)];
			if (fire.life > 60)
				fire.life -= fire.life / 60;
			else if (fire.life > 2)
				fire.life--;
		});
		if (fires && self.life > 3)
			self.life -= self.life / 3;
		if (fires > 1)
			fires /= 2;
		if (!fires && self.temp < STEAMING_TEMP)
			return 0;
	}
	else if (self.temp < STEAMING_TEMP)
		return 0;

	for (int rx = -1; rx <= 1; rx++)
		for (int ry = -1; ry <= 1; ry++)
		{
			if ((!rx && !ry) || pmap[y + ry][x + rx] || self.life <= 0)
				continue;
			const int np = sim->PartCreate(-1, x + rx, y + ry, PT_WTRV);
			if (np < 0)
				continue;
			parts[np].temp = self.temp;
			self.life--;
			self.temp -= 20.0f;
			fires--;
		}
	// Fires not matched by a new steam particle cost one unit each: five fires halve to 2, one
	// steam particle leaves 1 to subtract.
	if (fires > 0)
		self.life = std::max(self.life - fires, 0);
	return 0;
}

void Element_SPNG::soak(Simulation* sim, int r, int nx, int ny, long long f, int limit, int& held)
{
	// held is the sponge's own life, so once a neighbour fills it the rest of the scan takes
	// nothing.
	if (held >= limit)
		return;
	switch (TYP(r))
	{
	case PT_WATR:
	case PT_DSTW:
	case PT_FRZW:
		if (Rand() % f < 500)
		{
			held++;
			sim->PartKill(ID(r));
		}
		break;
	case PT_SLTW:
		// The salt is left behind now and then.
		if (Rand() % f < 50)
		{
			held++;
			if (Rand() % 4 == 0)
				sim->PartChangeType(ID(r), nx, ny, PT_SALT);
			else
				sim->PartKill(ID(r));
		}
		break;
	case PT_CBNW:
		if (Rand() % f < 100)
		{
			held++;
			sim->PartChangeType(ID(r), nx, ny, PT_CO2);
		}
		break;
	case PT_PSTE:
		if (Rand() % f < 20)
		{
			held++;
			sim->PartCreate(ID(r), nx, ny, PT_CLST);
		}
		break;
	default:
		break;
	}
}

// With colour 255, 190, 48 and life 10, wet is 150 and the result is 105, 50, 20, green and blue
// resting on their floors.
int Element_SPNG::graphics(GRAPHICS_FUNC_ARGS)
{
	// Darker the wetter; wide so that a life from a save cannot overflow.
	const long long wet = 15LL * cpart->life;
	*colr = (int)std::clamp(*colr - wet, 50LL, (long long)INT_MAX);
	*colg = (int)std::clamp(*colg - wet, 50LL, (long long)INT_MAX);
	*colb = (int)std::clamp(*colb - wet, 20LL, (long long)INT_MAX);
	return 0;
}
