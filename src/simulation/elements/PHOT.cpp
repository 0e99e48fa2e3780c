/*
 * Creates, moves on and draws light whose colour is a set of bits in the low 30 bits of ctype.
 * Creation gives white light a direction and a lifetime. Each update drops photons with no colour
 * left, lets hot ones act as fire, and then reacts with the pixels around and under the photon.
 * Drawing turns the same bits into the pixel colour and its glow.
 */
#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Spectrum.h"

Element_PHOT::Element_PHOT()
{
	Identifier = "DEFAULT_PT_PHOT";
	Name = "PHOT";
	Colour = 0xFFFFFF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 1195.15f;
	HeatConduct = 251;
	Description = "Photons. Refracts through glass, scattered by quartz, and color-changed by different elements. Ignites flammable materials.";
	State = ST_GAS;
	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_PHOT::update;
	Graphics = &Element_PHOT::graphics;
	Create = &Element_PHOT::create;
}

// Full spectrum, speed 3 in one of eight directions.
int Element_PHOT::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	// Steps of 0.7854 radians are 45 degrees: k = 2 gives a velocity of about (0, 3).
	int k = Rand() % 8;
	part.life = 680;
	part.ctype = 0x3FFFFFFF;
	part.vx = 3.0f * std::cos((float)k * 0.7854f);
	part.vy = 3.0f * std::sin((float)k * 0.7854f);
	return CREATE_GO_ON;
}

namespace
{
	// A direction of whole degrees.
	float RandomAngle()
	{
		// The last factor is 1/180, so 90 degrees gives about 1.5708 radians.
		return (float)(Rand() % 360) * 3.14159f * 0.0055555557f;
	}
}

int Element_PHOT::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	self.pavg[0] = (float)x;
	self.pavg[1] = (float)y;
	// With no colour bit left there is nothing to show; the 1 returned reports that the particle
	// is gone.
	if (!(self.ctype & 0x3FFFFFFF))
	{
		sim->PartKill(i);
		return 1;
	}
	if (self.temp > 506.0f && Rand() % 10 == 0)
		Element_FIRE::update(UPDATE_FUNC_SUBCALL_ARGS);
	return ScanReachWithOwnPixel(x, y, 1, [&](int rx, int ry, int nx, int ny) {
		const int r = pmap[ny][nx];
		if (!r)
			return 0;
		const int rt = TYP(r);
		if (rt == PT_ISOZ || rt == PT_ISZS)
		{
			if (Rand() % 400 == 0)
			{
				self.vx = (float)(self.vx * 0.9);
				self.vy = (float)(self.vy * 0.9);
				// the isotope decays into a second photon
				const int j = sim->PartCreate(ID(r), nx, ny, PT_PHOT);
				// The photon takes over the isotope's slot. Its speed is 128 to 255 divided by
				// 127, so about 1.01 to 2.01.
				const float a = RandomAngle();
				const float s = (float)(128 + Rand() % 128) * 0.007874016f;
				if (j >= 0)
				{
					parts[j].vx = std::cos(a) * s;
					parts[j].vy = std::sin(a) * s;
				}
				// Applied on each decay, even when no photon could be created.
				sim->pv[y / CELL][x / CELL] -= 15.0f;
			}
		}
		else if (rt == PT_QRTZ && !rx && !ry)
		{
			// scattered: a new direction, and white light narrows to a band of five bits
			const float a = RandomAngle();
			// The old speed is dropped: the photon leaves at 3 whatever it had before.
			self.vx = 3.0f * std::cos(a);
			self.vy = 3.0f * std::sin(a);
			// The largest shift, 25, fills bits 25 to 29, so the band stays inside the 30 colour
			// bits. Light that is already coloured keeps its bits.
			if (self.ctype == 0x3FFFFFFF)
				self.ctype = 0x1F << (Rand() % 26);
			self.life++;
		}
		return 0;
	});
}

int Element_PHOT::graphics(GRAPHICS_FUNC_ARGS)
{
	const SpectrumColour c = SpectrumColourCoarse(cpart->ctype);
	*colr = c.r;
	*colg = c.g;
	*colb = c.b;
	*firea = 100;
	*firer = c.r;
	*fireg = c.g;
	*fireb = c.b;
	*pixel_mode &= ~PMODE_FLAT;
	*pixel_mode |= FIRE_ADD | PMODE_ADD;
	return 0;
}
