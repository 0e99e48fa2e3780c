#include "graphics/RenderConstants.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_STKM::Element_STKM()
{
	Identifier = "DEFAULT_PT_STKM";
	Name = "STKM";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.0f;
	AirLoss = 0.2f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 50;

	Temperature = 309.75f;
	HeatConduct = 0;
	Description = "Stickman. Don't kill him! Control with the arrow keys.";
	State = ST_NONE;
	Properties = PROP_NOCTYPEDRAW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_STKM::update;
	Graphics = &Element_STKM::graphics;
	Create = &Element_STKM::create;
}

// Shared by STKM and STKM2: one particle per player figure, which leaves a spawn point behind.
int Element_STKM::create(CREATE_FUNC_ARGS)
{
	Stickman& figure = t == PT_STKM ? sim->player : sim->player2;
	if (figure.spwn)
	{
		sim->parts[i].type = 0;
		return CREATE_REFUSED;
	}
	sim->parts[i].life = 100;
	Element_STKM::InitLegs(sim, &figure, i);
	figure.spwn = 1;
	figure.rocketBoots = 0;
	sim->PartCreate(SLOT_FORCED, x, y, t == PT_STKM ? PT_SPAWN : PT_SPAWN2);
	return CREATE_GO_ON;
}

// Player 1: the game screen sets the command bits from the keyboard.
int Element_STKM::update(UPDATE_FUNC_ARGS)
{
	Element_STKM::StepFigure(&sim->player, UPDATE_FUNC_SUBCALL_ARGS);
	return 0;
}

// Shared by STKM, STKM2 and FIGH. The renderer draws the figure from its Stickman record, so
// the particle itself contributes no colour; the answer is the same for every figure.
int Element_STKM::graphics(GRAPHICS_FUNC_ARGS)
{
	*pixel_mode = PSPEC_STICKMAN;
	*cola = 0;
	*colr = 0;
	*colg = 0;
	*colb = 0;
	return 1;
}
