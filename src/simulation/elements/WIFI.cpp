#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

Element_WIFI::Element_WIFI()
{
	Identifier = "DEFAULT_PT_WIFI";
	Name = "WIFI";
	Colour = 0x40A060;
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
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Wireless transmitter, transfers spark to any other wifi on the same temperature channel.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 15.0f;
	HighPressureTransition = PT_BRMT;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_WIFI::update;
	Graphics = &Element_WIFI::graphics;
}

namespace
{
	// Channel number before the clamp: 100 K a channel from 73.15 K up, truncated. Out of
	// int range (an edited temperature) it is pinned, which the clamp makes no difference to.
	int RawChannel(float temp)
	{
		const int c = TruncateToInt((temp - 73.15f) * 0.01f + 1.0f);
		return c < -1000 ? -1000 : (c > 1000 ? 1000 : c);
	}
}

int Element_WIFI::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int raw = RawChannel(self.temp);
	self.tmp = raw < 0 ? 0 : (raw > CHANNELS - 1 ? CHANNELS - 1 : raw);
	int* channel = sim->wireless[self.tmp];
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		Particle& n = parts[ID(r)];
		if (channel[0] == 0)
		{
			// Sent: the hand-over makes it current in the next frame.
			if (n.type == PT_SPRK && n.ctype != PT_NSCN && n.life >= 3)
			{
				channel[1] = 1;
				sim->wirelessCountdown = 2;
			}
		}
		else if ((n.type == PT_NSCN || n.type == PT_PSCN || n.type == PT_INWR) && n.life == 0)
			sparks::Spark(sim, ID(r), x + rx, y + ry);
	});
	return 0;
}

// A hue per channel, from the unclamped channel number.
int Element_WIFI::graphics(GRAPHICS_FUNC_ARGS)
{
	const float q = (float)RawChannel(cpart->temp) * 0.0628f;
	*colr = (int)std::floor(std::sin((double)q) * 127.0 + 128.0);
	*colg = (int)std::floor(std::sin((double)(q + 2.0f)) * 127.0 + 128.0);
	*colb = (int)std::floor(std::sin((double)(q + 4.0f)) * 127.0 + 128.0);
	*pixel_mode |= EFFECT_DBGLINES;
	return 0;
}
