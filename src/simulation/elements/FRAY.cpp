#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Forces.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

Element_FRAY::Element_FRAY()
{
	Identifier = "DEFAULT_PT_FRAY";
	Name = "FRAY";
	Colour = 0x00BBFF;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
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

	Temperature = 293.15f;
	HeatConduct = 0;
	Description = "Force Emitter. Pushes or pulls objects based on its temperature. Use like ARAY.";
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

	Update = &Element_FRAY::update;
}

namespace
{
	constexpr int FORCE_LINE_LENGTH = 11; // pixels a force line reaches
}

// Every spark beside it sends a line of force out the other side: what is not solid on it is
// pushed along the line (pulled back below 273.15 K) by a tenth of the degrees above that.
int Element_FRAY::update(UPDATE_FUNC_ARGS)
{
	const float strength = (parts[i].temp - 273.15f) * 0.1f;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		if (!sparks::IsSparkIn(sim, r, sparks::Window::Any))
			return 0;
		for (int k = 1, nx = x - rx, ny = y - ry; k <= FORCE_LINE_LENGTH && InField(nx, ny); k++, nx -= rx, ny -= ry)
		{
			const int n = forces::ParticleAt(sim, nx, ny);
			if (!n || (sim->elements[TYP(n)].Properties & TYPE_SOLID))
				continue;
			parts[ID(n)].vx += strength * (float)-rx;
			parts[ID(n)].vy += strength * (float)-ry;
		}
		return 0;
	});
	return 0;
}
