#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementClasses.h"

Element_FIGH::Element_FIGH()
{
	Identifier = "DEFAULT_PT_FIGH";
	Name = "FIGH";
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
	Description = "Fighter. Tries to kill stickmen. You must first give it an element to kill him with.";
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

	Update = &Element_FIGH::update;
	Graphics = &Element_STKM::graphics;
	Create = &Element_FIGH::create;
}

// Takes the first free fighter record, looking no further than one past the fighters there
// are. The particle is then complete: the next map rebuild enters it and the recount counts it.
int Element_FIGH::create(CREATE_FUNC_ARGS)
{
	int f = 0;
	while (f < MAX_FIGHTERS - 1 && f <= sim->fighterCount && sim->fighters[f].spwn)
		f++;
	Stickman& figure = sim->fighters[f];
	if (figure.spwn)
	{
		sim->parts[i].type = 0;
		return CREATE_REFUSED;
	}
	Particle& part = sim->parts[i];
	part.tmp = f;
	part.life = 100;
	Element_STKM::InitLegs(sim, &figure, i);
	figure.spwn = 1;
	figure.elem = PT_DUST;
	figure.rocketBoots = 0;
	sim->fighterCount++;
	return CREATE_COMPLETE;
}

namespace
{
	// Held elements worth firing at a player.
	bool IsDangerous(const Simulation* sim, int e)
	{
		if (e == PT_LIGH || e == PT_NEUT)
			return true;
		if (e <= 0 || e >= PT_NUM)
			return false; // nothing, or air
		const Element& el = sim->elements[e];
		return (el.Properties & (PROP_DEADLY | PROP_RADIOACTIVE)) || el.Temperature >= 323.0f || el.Temperature <= 243.0f;
	}
}

// The fighter AI: walk towards the nearest player, jump obstacles, avoid drops, fire when close.
int Element_FIGH::update(UPDATE_FUNC_ARGS)
{
	Particle& part = parts[i];
	// tmp names the fighter record; saves and scripts can put anything there, and a record
	// that is not in use belongs to nobody, so such a fighter stands still.
	const int f = part.tmp;
	if (f < 0 || f >= (int)(sizeof(sim->fighters) / sizeof(sim->fighters[0])) || !sim->fighters[f].spwn)
		return 0;
	Stickman& F = sim->fighters[f];
	const float* legs = F.legs;

	// Target: the player whose knee is nearer, player 1 on ties.
	part.tmp2 = 0;
	const Stickman* target = nullptr;
	if (!sim->player2.spwn)
	{
		if (sim->player.spwn)
			target = &sim->player;
	}
	else if (sim->player.spwn)
	{
		auto distance2 = [&](const Stickman& s) {
			float dx = s.legs[2] - (float)x, dy = s.legs[3] - (float)y;
			return dx * dx + dy * dy;
		};
		target = distance2(sim->player) <= distance2(sim->player2) ? &sim->player : &sim->player2;
	}
	else
		target = &sim->player2;

	// Leg points far off the field count as blocked and are never converted.
	auto passable = [&](float px, float py) {
		if (!(px > -2.0f && px < (float)XRES && py > -2.0f && py < (float)YRES))
			return false;
		return sim->EvalMove(PT_FIGH, TruncateToInt(px), TruncateToInt(py)) != MOVE_BLOCKED;
	};

	if (!target)
		F.comm = 0; // nothing to chase: stand still
	else
	{
		const int tx = PixelOf(target->legs[2]), ty = PixelOf(target->legs[3]);
		part.tmp2 = 1;
		if ((tx - x) * (tx - x) + (ty - y) * (ty - y) < 600)
		{
			// Within reach: fire when holding something that hurts.
			if (IsDangerous(sim, F.elem))
				F.comm |= 8;
		}
		else
		{
			// Out of reach: walk towards the target (d -1: left, +1: right) leading with the foot on
			// that side, turning back before a drop and jumping what blocks the way.
			auto walk = [&](int d, int lead, int toward, int away) {
				const float fx = legs[lead], fy = legs[lead + 1];
				if (!F.rocketBoots && passable(fx + 10 * d, fy + 6) && passable(fx + 10 * d, fy + 3))
					F.comm = away;
				else
					F.comm = toward;
				if (F.rocketBoots)
				{
					if (ty < y)
						F.comm |= 4;
				}
				else
				{
					const bool a = passable(legs[4] + 4 * d, legs[5] - 1), b = passable(legs[12] + 4 * d, legs[13] - 1);
					if (!a || !b || passable(2 * fx - legs[lead + 2], fy + 5))
						F.comm |= 4;
				}
			};
			if (tx < x)
				walk(-1, 4, 1, 2);
			else
				walk(1, 12, 2, 1);
		}
	}

	// Face where it goes, then step like any figure.
	F.pcomm = F.comm;
	Element_STKM::StepFigure(&F, UPDATE_FUNC_SUBCALL_ARGS);
	return 0;
}
