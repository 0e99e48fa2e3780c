/*
 * Steps wires that carry electrons and links them to ordinary sparks. A spark in PT_PSCN starts an
 * electron, and an electron head sparks PT_NSCN beside it. Update reads the tmp of its neighbours
 * but writes only its own ctype, so the order in which wires are updated does not matter. Graphics
 * colours by ctype.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/Sparks.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_WIRE::Element_WIRE()
{
	Identifier = "DEFAULT_PT_WIRE";
	Name = "WWLD";
	Colour = 0xFFCC00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 250;
	Description = "WireWorld wires, conducts based on a set of GOL-like rules.";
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

	Update = &Element_WIRE::update;
	Graphics = &Element_WIRE::graphics;
}

// A cellular automaton of conductor (0), electron head (1) and tail (2): tmp holds the state of
// the last frame, ctype the next one, and the frame hands ctype over to tmp before the pass.
int Element_WIRE::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// The default next state: a head becomes a tail, a tail or resting wire becomes conductor.
	self.ctype = self.tmp == 1 ? 2 : 0;
	int heads = 0;
	const bool started = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		const Particle& other = parts[ID(r)];
		if (sparks::IsSparkIn(other, sparks::Window::Exactly3) && other.ctype == PT_PSCN)
			return 1;
		if (TYP(r) == PT_NSCN && self.tmp == 1)
			sim->PartCreate(-1, x + rx, y + ry, PT_SPRK);
		else if (TYP(r) == PT_WIRE && other.tmp == 1 && self.tmp == 0)
			heads++;
		return 0;
	});
	if (started)
	{
		// A starting spark wins over the default, even if this wire was a head or tail.
		self.ctype = 1;
		return 0;
	}
	// Heads are counted only for resting wire, so a tail cannot light up here. One or two heads
	// light it; three leave it at rest.
	if (heads == 1 || heads == 2)
		self.ctype = 1;
	return 0;
}

int Element_WIRE::graphics(GRAPHICS_FUNC_ARGS)
{
	static const int looks[3][3] = { { 255, 204, 0 }, { 50, 100, 255 }, { 255, 100, 50 } };
	// The check guards the table index; with another ctype the colour stays as it came in.
	if (cpart->ctype >= 0 && cpart->ctype < 3)
	{
		*colr = looks[cpart->ctype][0];
		*colg = looks[cpart->ctype][1];
		*colb = looks[cpart->ctype][2];
	}
	return 0;
}
