#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_GOLD::Element_GOLD()
{
	Identifier = "DEFAULT_PT_GOLD";
	Name = "GOLD";
	Colour = 0xDCAD2C;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Meltable = 1;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Corrosion resistant metal, will reverse corrosion of iron.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1337.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_GOLD::update;
	Graphics = &Element_GOLD::graphics;
}

// Reverses corrosion along a cross around it, passes sparks 4 pixels on to other gold, and
// absorbs neutrons now and then. Particles stay 4 pixels inside the field, so every pixel
// looked at is on it.
int Element_GOLD::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	for (int k = 0; k < 8; k++)
	{
		const int rx = Rand() % 9 - 4;
		const int ry = Rand() % 9 - 4;
		if ((rx == 0) == (ry == 0))
			continue;
		const int r = pmap[y + ry][x + rx];
		if (TYP(r) == PT_BMTL && parts[ID(r)].tmp)
		{
			parts[ID(r)].tmp = 0;
			sim->PartChangeType(ID(r), x + rx, y + ry, PT_IRON);
		}
	}

	if (!self.life)
	{
		static const int reach[4][2] = { { -4, 0 }, { 4, 0 }, { 0, -4 }, { 0, 4 } };
		for (const auto& d : reach)
		{
			const int r = pmap[y + d[1]][x + d[0]];
			if (TYP(r) != PT_SPRK || parts[ID(r)].life <= 0 || parts[ID(r)].life >= 4)
				continue;
			// The type alone: the map keeps gold here until the next rebuild, so the spark
			// travels one hop a frame.
			self.life = 4;
			self.type = PT_SPRK;
			self.ctype = PT_GOLD;
			break;
		}
	}

	const int e = sim->photons[y][x];
	if (TYP(e) == PT_NEUT && Rand() % 7 == 0)
		sim->PartKill(ID(e));
	return 0;
}

// A flicker, drawn afresh every frame.
int Element_GOLD::graphics(GRAPHICS_FUNC_ARGS)
{
	*colr += Rand() % 10 - 5;
	*colg += Rand() % 10 - 5;
	*colb += Rand() % 10 - 5;
	return 0;
}
