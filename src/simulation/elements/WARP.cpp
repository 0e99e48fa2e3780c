#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_WARP::Element_WARP()
{
	Identifier = "DEFAULT_PT_WARP";
	Name = "WARP";
	Colour = 0x101010;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.8f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.7f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 3.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Displaces other elements.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_WARP::update;
	Graphics = &Element_WARP::graphics;
	Create = &Element_WARP::create;
}

int Element_WARP::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = Rand() % 95 + 70;
	return CREATE_GO_ON;
}

namespace
{
	// What warp does not trade places with: cloners, diamond, the players and itself.
	bool Anchored(int t)
	{
		return t == PT_CLNE || t == PT_DMND || t == PT_STKM || t == PT_PCLN || t == PT_BCLN || t == PT_WARP ||
			t == PT_STKM2;
	}
}

// Charged, it glows at the hottest a particle may be, presses the air and throws electrons;
// always it tries a few times to swap places with a neighbour, flinging that one about.
int Element_WARP::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.tmp2 > 2000)
	{
		// As hot as a temperature may be: the cap holds for every particle.
		self.temp = MAX_TEMP;
		float& pressure = sim->pv[y / CELL][x / CELL];
		pressure = ClampPressure(pressure + (float)(self.tmp2 / 5000));
		if (Rand() % 50 == 0)
			sim->PartCreate(SLOT_FORCED, x, y, PT_ELEC);
	}
	for (int k = 0; k < 5; k++)
	{
		const int rx = Rand() % 3 - 1;
		const int ry = Rand() % 3 - 1;
		if (!rx && !ry)
			continue;
		const int r = pmap[y + ry][x + rx];
		if (!r || Anchored(TYP(r)))
			continue;
		Particle& other = parts[ID(r)];
		self.x = other.x;
		self.y = other.y;
		other.x = (float)x;
		other.y = (float)y;
		other.vx = (float)(Rand() % 4) - 1.5f;
		other.vy = (float)(Rand() % 4) - 2.0f;
		self.life = WrappingAdd(self.life, 4);
		pmap[y][x] = r;
		pmap[y + ry][x + rx] = PMAP(i, PT_WARP);
		break;
	}
	return 0;
}

// Not drawn itself: the renderer's lensing shows where it is.
int Element_WARP::graphics(GRAPHICS_FUNC_ARGS)
{
	*cola = *colr = *colg = *colb = 0;
	*pixel_mode &= ~PMODE;
	return 0;
}
