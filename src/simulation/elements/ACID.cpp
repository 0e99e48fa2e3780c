/*
 * Defines a liquid whose life is its strength, spent one point at a time on what it dissolves. The
 * update sends neighbours through special cases first (explosives, water vapour, cloners) and
 * hands the rest to Dissolve. A callback result of 1 means this acid has been removed, and the
 * update then ends. Otherwise it evens out strength with acid nearby, and the graphics function
 * brightens the pixel by the strength left.
 */
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_ACID::Element_ACID()
{
	Identifier = "DEFAULT_PT_ACID";
	Name = "ACID";
	Colour = 0xED55FF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 40;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 10;

	Temperature = 295.15f;
	HeatConduct = 34;
	Description = "Dissolves almost everything.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_DEADLY;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_ACID::update;
	Graphics = &Element_ACID::graphics;
	Create = &Element_ACID::create;
}

// Shared by ACID and CAUS.
int Element_ACID::create(CREATE_FUNC_ARGS)
{
	// Dissolve works down to life 50, so on its own a fresh particle dissolves at most 26
	// neighbours, from 75 down to 49.
	sim->parts[i].life = 75;
	return CREATE_GO_ON;
}

// Shared by ACID and CAUS. The chance is drawn first, whatever the strength.
int Element_ACID::Dissolve(Simulation* sim, int i, int n)
{
	Particle& self = sim->parts[i];
	const int hardness = sim->elements[sim->parts[n].type].Hardness;
	// Hardness is a chance in a thousand for one contact: 30 gives 3 percent, and 0 never
	// dissolves.
	if (Rand() % 1000 < hardness && self.life >= 50)
	{
		// A glass pixel between them shields the neighbour.
		if (sim->MidpointType(i, n, PT_GLAS) == PT_GLAS)
			return 0;
		self.life--;
		// Softer targets heat the acid more: hardness 1 adds 413 degrees, 60 or above adds none.
		const long long heat = (60LL - hardness) * 7; // the element table takes any hardness
		self.temp += (float)(heat > 0 ? heat : 0);
		sim->PartKill(n);
		return 0;
	}
	// Reached when the draw fails or the life is already below 50, so weak acid dies even against
	// a neighbour of hardness 0.
	if (self.life <= 50)
	{
		sim->PartKill(i);
		return 1;
	}
	return 0;
}

// Acid and caustic gas never eat cloners; weak ones die on them.
int Element_ACID::KilledOnCloner(Simulation* sim, int i)
{
	if (sim->parts[i].life > 50)
		return 0;
	sim->PartKill(i);
	return 1;
}

int Element_ACID::update(UPDATE_FUNC_ARGS)
{
	const int gone = ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		const int rt = TYP(r), n = ID(r);
		if (rt == PT_ACID || rt == PT_CAUS)
			return 0;
		if (rt == PT_PLEX || rt == PT_NITR || rt == PT_GUNP || rt == PT_RBDM || rt == PT_LRBD)
		{
			sim->PartChangeType(i, x, y, PT_FIRE);
			parts[i].life = 4;
			sim->PartChangeType(n, x + rx, y + ry, PT_FIRE);
			parts[n].life = 4;
			return 0;
		}
		if (rt == PT_WTRV)
		{
			if (Rand() % 250 == 0)
			{
				sim->PartChangeType(i, x, y, PT_CAUS);
				parts[i].life = Rand() % 50 + 25;
				sim->PartKill(n);
			}
			return 0;
		}
		if (rt == PT_CLNE || rt == PT_PCLN)
			return KilledOnCloner(sim, i);
		return Dissolve(sim, i, n);
	});
	// Slot i no longer holds this acid, so its life must not be shared out below.
	if (gone)
		return 1;

	// Strength flows to weaker acid nearby.
	for (int k = 0; k < 2; k++)
	{
		const int rx = Rand() % 5 - 2;
		const int ry = Rand() % 5 - 2;
		if (!rx && !ry)
			continue;
		const int r = pmap[y + ry][x + rx];
		if (TYP(r) != PT_ACID)
			continue;
		Particle& other = parts[ID(r)];
		if (other.life < parts[i].life && parts[i].life > 0)
		{
			const long long d = (long long)parts[i].life - other.life;
			// Half the gap moves, rounded down, so 75 and 60 become 68 and 67. A gap of 1 would
			// round to 0, so it moves whole and the two lives swap. The sum stays the same.
			const int moved = d == 1 ? 1 : (int)(d / 2);
			other.life += moved;
			parts[i].life -= moved;
		}
	}
	return 0;
}

int Element_ACID::graphics(GRAPHICS_FUNC_ARGS)
{
	// Clamped to 49..75, so s runs from 1 to 78 and full strength adds 312 to red, 78 to green and
	// 156 to blue.
	const int life = cpart->life < 49 ? 49 : (cpart->life > 75 ? 75 : cpart->life);
	int s = (life - 49) * 3;
	if (s == 0)
		s = 1;
	*colr += s * 4;
	*colg += s;
	*colb += s * 2;
	*pixel_mode |= PMODE_BLUR;
	return 0;
}
