/*
 * Defines the second player's figure, which differs from STKM mainly in the record it steps: its
 * update hands sim->player2 to the shared StepFigure. Drawing and creation are STKM's own
 * functions.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_STKM2::Element_STKM2()
{
	Identifier = "DEFAULT_PT_STKM2";
	Name = "STK2";
	Colour = 0x6464FF;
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
	Description = "Second stickman. Don't kill him! Control with wasd.";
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

	Update = &Element_STKM2::update;
	Graphics = &Element_STKM::graphics;
	// The shared create picks player2 for any type but PT_STKM. It refuses a new figure while that
	// record's spwn is set, so two STKM2 particles never share one record.
	Create = &Element_STKM::create;
}

// Player 2: the game screen sets the command bits from the keyboard.
int Element_STKM2::update(UPDATE_FUNC_ARGS)
{
	Element_STKM::StepFigure(&sim->player2, UPDATE_FUNC_SUBCALL_ARGS);
	return 0;
}
