#include <cmath>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_LIGH::Element_LIGH()
{
	Identifier = "DEFAULT_PT_LIGH";
	Name = "LIGH";
	Colour = 0xFFFFC0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Lightning. Change the brush size to set the size of the lightning.";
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

	Update = nullptr;
	Create = &Element_LIGH::create;
}

// A user's bolt (p = -2) keeps the record's life and temperature. Its direction (tmp, in
// degrees) follows the gravity field at the pixel, a random one where there is almost no
// field, give or take 20 degrees.
int Element_LIGH::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	if (p != SLOT_USER_TOOL)
	{
		part.life = 30;
		part.temp = 4500.0f;
	}
	float gx, gy;
	sim->GetGravityField(x, y, 1.0f, 1.0f, &gx, &gy);
	float g2 = gx * gx + gy * gy;
	if (g2 < 0.0016f)
	{
		float angle = (float)(Rand() % 6284) * 0.001f;
		float len = 0.04f - std::sqrt(g2);
		gx += std::cos(angle) * len;
		gy += std::sin(angle) * len;
	}
	part.tmp2 = 4;
	int a = (int)(std::atan2(-gy, gx) * -57.295776f);
	part.tmp = (Rand() % 40 - a + 340) % 360;
	return CREATE_GO_ON;
}
