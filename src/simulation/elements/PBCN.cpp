/*
 * Runs a switched cloner that can break. Each update first handles breakage, then picks a product
 * if none is set, then acts on the switch state in life. Choosing the product and emitting it are
 * borrowed from the plain and powered cloners, so a change there also changes this element. A
 * broken one keeps cloning while it drifts.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/PoweredSwitch.h"

Element_PBCN::Element_PBCN()
{
	Identifier = "DEFAULT_PT_PBCN";
	Name = "PBCN";
	Colour = 0x3B1D0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.97f;
	Loss = 0.5f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 12;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Powered breakable clone.";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_NOCTYPEDRAW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_PBCN::update;
	Graphics = &Element_PBCN::graphics;
}

// A powered cloner that breaks under pressure: tmp2 counts the frames a broken one drifts with
// the air before it is gone (0 intact).
int Element_PBCN::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int cx = x / CELL, cy = y / CELL;
	// Starts at 80 to 119 and is counted down in this same call, so a start of 80 removes the
	// particle on the 80th update. Pressure cannot restart a count already running.
	if (self.tmp2 == 0 && sim->pv[cy][cx] > 4.0f)
		self.tmp2 = 80 + Rand() % 40;
	if (self.tmp2 != 0)
	{
		self.vx += sim->vx[cy][cx] * 0.1f;
		self.tmp2 = WrappingAdd(self.tmp2, -1);
		self.vy += sim->vy[cy][cx] * 0.1f;
		if (self.tmp2 == 0)
		{
			sim->PartKill(i);
			return 1;
		}
	}
	if (!Element_CLNE::hasProduct(sim, self))
		Element_CLNE::chooseCtype(sim, i, x, y, Element_CLNE::Picker::PoweredCloner);
	// ON is held here and not counted down; a lower positive life loses one per update until it
	// reaches 0, and emits nothing meanwhile.
	if (self.life == powered_switch::ON)
	{
		powered_switch::SpreadOn(sim, i, x, y);
		Element_PCLN::emit(sim, i, x, y);
	}
	else if (self.life > 0)
		self.life--;
	return 0;
}

int Element_PBCN::graphics(GRAPHICS_FUNC_ARGS)
{
	const int glow = powered_switch::Glow(cpart->life, 10);
	*colr += glow;
	*colg += glow / 2;
	return 0;
}
