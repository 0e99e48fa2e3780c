/*
 * Sets a particle moving sideways when it is created and has it try to leave smoke above itself on
 * each update. The two methods share no state beyond the particle's own position and velocity.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_MORT::Element_MORT()
{
	Identifier = "DEFAULT_PT_MORT";
	Name = "MORT";
	Colour = 0xE0E0E0;
	MenuVisible = 1;
	MenuSection = 16;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Steam Train.";
	State = ST_NONE;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_MORT::update;
	Create = &Element_MORT::create;
}

int Element_MORT::create(CREATE_FUNC_ARGS)
{
	// Positive x, so it sets off to the right.
	sim->parts[i].vx = 2.0f;
	return CREATE_GO_ON;
}

// Puffs smoke into the pixel above, every frame it is free to take it.
int Element_MORT::update(UPDATE_FUNC_ARGS)
{
	// The returned index is ignored: if no particle can be created, this update simply leaves no
	// smoke.
	sim->PartCreate(SLOT_NORMAL, x, y - 1, PT_SMKE);
	return 0;
}
