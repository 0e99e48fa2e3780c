/*
 * Defines a solid that replaces the particles around it with its stored ctype. update has two
 * phases: while no usable product is stored, it asks Element_CLNE to choose one and stops; on
 * later frames it converts what it reaches. It shares the product check and the choice with
 * Element_CLNE.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_CONV::Element_CONV()
{
	Identifier = "DEFAULT_PT_CONV";
	Name = "CONV";
	Colour = 0x0AAB0A;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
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

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Solid. Converts everything into whatever it first touches.";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_CONV::update;
}

// Turns everything in its block into what it first touched, energy particles included (one
// particle per pixel: the energy one when there is one).
int Element_CONV::update(UPDATE_FUNC_ARGS)
{
	const Particle& self = parts[i];
	// Itself is refused as a product, so such a converter goes back to choosing.
	if (!Element_CLNE::hasProduct(sim, self) || self.ctype == PT_CONV)
	{
		Element_CLNE::chooseCtype(sim, i, x, y, Element_CLNE::Picker::Converter);
		return 0;
	}
	const int ct = self.ctype;
	// Life carries its rule variant above the low eight bits: tmp 3 gives PT_LIFE | 768.
	const int made = ct == PT_LIFE ? (PT_LIFE | (self.tmp << 8)) : ct;
	ScanReachWithOwnPixel(x, y, 1, [&](int, int, int nx, int ny) {
		const int r = sim->photons[ny][nx] ? sim->photons[ny][nx] : pmap[ny][nx];
		const int t = TYP(r);
		// The scan includes its own pixel, so the PT_CONV test stops it from replacing itself.
		// Skipping ct avoids remaking its own products every frame; life of another variant is
		// therefore left alone too.
		if (r && t != PT_CONV && t != PT_DMND && t != ct)
			sim->PartCreate(ID(r), nx, ny, made);
		return 0;
	});
	return 0;
}
