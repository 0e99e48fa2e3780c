#include <cstdlib>
#include "simulation/DrawingContext.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_GRAV::Element_GRAV()
{
	Identifier = "DEFAULT_PT_GRAV";
	Name = "GRAV";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 10;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Very light dust. Changes colour based on velocity.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Graphics = &Element_GRAV::graphics;
}

namespace
{
	// A channel plus wave x velocity, truncated. Scripts and the property editor can give any
	// velocity, so the sum saturates instead of overflowing the int (NaN counts as 0).
	int AddWave(int channel, float waveTimesVelocity)
	{
		const int sum = TruncateToInt((float)channel + waveTimesVelocity);
		return sum >= 1000000000 ? 1000000000 : (sum <= -1000000000 ? -1000000000 : sum);
	}
}

// The colour cycles with the frame counter, each direction of motion on its own phase.
int Element_GRAV::graphics(GRAPHICS_FUNC_ARGS)
{
	const int t = ren->sim->currentTick;
	const float a = (float)std::abs(t % 120 - 60), b = (float)std::abs((t + 60) % 120 - 60);
	const float c = (float)std::abs((t + 120) % 120 - 60), d = (float)std::abs(t % 60 - 30);
	const float e = (float)std::abs((t + 30) % 60 - 30), f = (float)std::abs((t + 60) % 60 - 30);
	const float vx = cpart->vx, vy = cpart->vy;
	*colr = *colg = *colb = 20;
	if (vx > 0)
	{
		*colr = AddWave(*colr, a * vx);
		*colg = AddWave(*colg, b * vx);
		*colb = AddWave(*colb, c * vx);
	}
	if (vy > 0)
	{
		*colr = AddWave(*colr, b * vy);
		*colg = AddWave(*colg, c * vy);
		*colb = AddWave(*colb, a * vy);
	}
	if (vx < 0)
	{
		*colr = AddWave(*colr, -c * vx);
		*colg = AddWave(*colg, -a * vx);
		*colb = AddWave(*colb, -b * vx);
	}
	if (vy < 0)
	{
		*colr = AddWave(*colr, -d * vy);
		*colg = AddWave(*colg, -e * vy);
		*colb = AddWave(*colb, -f * vy);
	}
	return 0;
}
