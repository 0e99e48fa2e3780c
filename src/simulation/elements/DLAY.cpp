#include <algorithm>
#include <cmath>
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

Element_DLAY::Element_DLAY()
{
	Identifier = "DEFAULT_PT_DLAY";
	Name = "DLAY";
	Colour = 0x753590;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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

	Temperature = 277.15f;
	HeatConduct = 0;
	Description = "Conducts with temperature-dependent delay. (use HEAT/COOL).";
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

	Update = &Element_DLAY::update;
	Graphics = &Element_DLAY::graphics;
}

// life counts the frames left until the signal is passed on; the delay is the temperature
// above freezing, in whole kelvin.
int Element_DLAY::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int before = self.life;
	if (self.life > 0)
		self.life--;
	if (self.temp <= 274.15f)
		self.temp = 274.15f;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		const int n = ID(r);
		if (sim->MidpointType(i, n, PT_INSL) == PT_INSL)
			return;
		Particle& other = parts[n];
		if (sparks::IsSparkIn(other, sparks::Window::OneTo3) && other.ctype == PT_PSCN)
		{
			// The stored float minus a double: 275.15 K gives 1, 274.15 K gives 0.
			if (self.life == 0)
				self.life = TruncateToInt((double)self.temp - 273.15);
		}
		else if (other.type == PT_DLAY)
		{
			// A neighbour in a higher slot is visited later this frame and counts down once
			// more than one in a lower slot.
			if (self.life == 0 && other.life != 0)
				self.life = other.life - (i < n ? 1 : 0);
			else if (self.life != 0 && other.life == 0)
				other.life = self.life + (i < n ? 1 : 0);
		}
		else if (other.type == PT_NSCN && before == 1)
			sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, PT_SPRK);
	});
	return 0;
}

// Brighter the more of its delay is still to run.
int Element_DLAY::graphics(GRAPHICS_FUNC_ARGS)
{
	const float delay = cpart->temp - 273.15f;
	int q = 0;
	// No delay at all (273.15 K, before its first update raises it) adds nothing; a delay next
	// to nothing is held to a sum the renderer can still clamp.
	if (delay != 0.0f)
	{
		const float share = std::floor((float)cpart->life / delay * 100.0f);
		if (!std::isnan(share))
			q = (int)std::clamp(share, -100000.0f, 100000.0f);
	}
	*colr += q;
	*colg += q;
	*colb += q;
	return 0;
}
