#include <algorithm>
#include "simulation/Simulation.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/PoweredSwitch.h"

Element_PUMP::Element_PUMP()
{
	Identifier = "DEFAULT_PT_PUMP";
	Name = "PUMP";
	Colour = 0x0A0A3B;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 273.15f;
	HeatConduct = 0;
	Description = "Pressure pump. Changes pressure to its temp when activated. (use HEAT/COOL).";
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

	Update = &Element_PUMP::update;
	Graphics = &Element_PUMP::graphics;
	Create = &Element_PUMP::create;
}

// Shared by PUMP, GPMP and DEUT.
int Element_PUMP::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = 10;
	return CREATE_GO_ON;
}

// While on, pulls the pressure of its cell and the four cells beside it a tenth of the way
// towards its temperature above freezing.
int Element_PUMP::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.life == powered_switch::ON)
	{
		self.temp = std::clamp(self.temp, 17.15f, 529.15f);
		const float target = self.temp - 273.15f;
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
			{
				if (dx && dy)
					continue;
				// The edge test adds the cell offset to the pixel; it keeps every cell on the grid.
				if (x + dx - 4 >= 0 && y + dy - 4 > 0 && x + dx + 4 < XRES && y + dy + 4 < YRES)
				{
					float& p = sim->pv[y / CELL + dy][x / CELL + dx];
					p = p + (target - p) * 0.1f;
				}
			}
	}
	powered_switch::Push(sim, i, x, y);
	return 0;
}

int Element_PUMP::graphics(GRAPHICS_FUNC_ARGS)
{
	*colb += powered_switch::Glow(cpart->life, 19);
	return 0;
}
