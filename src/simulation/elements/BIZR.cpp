/*
 * Sets up a liquid and holds the update, graphics and create functions that its gas and solid
 * forms also point to, so a change here alters all three. A light mask seeded into ctype at
 * creation later decides the pixel colour, while dcolour is the paint that rubs off on neighbours.
 * A photon on the same pixel is turned into an electron.
 */
#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Spectrum.h"

Element_BIZR::Element_BIZR()
{
	Identifier = "DEFAULT_PT_BIZR";
	Name = "BIZR";
	Colour = 0x00FF77;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 295.15f;
	HeatConduct = 29;
	Description = "Bizarre... contradicts the normal state changes. Paints other elements with its deco color.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// The transitions run backwards: heat past 400 makes the solid and cooling below 100 makes the
	// gas. The other two forms use the same two limits to come back.
	HighTemperature = 400.0f;
	HighTemperatureTransition = PT_BIZRS;
	LowTemperature = 100.0f;
	LowTemperatureTransition = PT_BIZRG;

	Update = &Element_BIZR::update;
	Graphics = &Element_BIZR::graphics;
	Create = &Element_BIZR::create;
}

// Shared by BIZR, BIZRG and BIZRS.
int Element_BIZR::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].ctype = 0x47FFFF;
	return CREATE_GO_ON;
}

// Shared by BIZR, BIZRG and BIZRS.
int Element_BIZR::update(UPDATE_FUNC_ARGS)
{
	const unsigned paint = parts[i].dcolour;
	if (paint)
		ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
			const int rt = TYP(r);
			// The three forms are skipped so that they do not repaint one another.
			if (rt == PT_BIZR || rt == PT_BIZRG || rt == PT_BIZRS)
				return;
			unsigned& deco = parts[ID(r)].dcolour;
			unsigned blended = 0;
			for (int shift = 0; shift < 32; shift += 8)
			{
				const float theirs = (float)((deco >> shift) & 0xFF), ours = (float)((paint >> shift) & 0xFF);
				// Each of the four bytes moves a twentieth of the way and is then cut to an
				// integer: 0 towards 255 gives 12.75, stored as 12.
				blended |= (unsigned)(int)(theirs * 0.95f + ours * 0.050000012f) << shift;
			}
			deco = blended;
		});
	const int e = sim->photons[y][x];
	if (TYP(e) == PT_PHOT)
	{
		sim->PartChangeType(ID(e), x, y, PT_ELEC);
		parts[ID(e)].ctype = 0;
	}
	return 0;
}

// Shared by BIZR, BIZRG and BIZRS: the colour of the light mask in ctype, glowing as it moves.
int Element_BIZR::graphics(GRAPHICS_FUNC_ARGS)
{
	const SpectrumColour c = SpectrumColourFine(cpart->ctype);
	*colr = c.r;
	*colg = c.g;
	*colb = c.b;
	const float speed = std::fabs(cpart->vx) + std::fabs(cpart->vy);
	// The channel is divided as an integer first: speed 2 with a channel of 200 gives 2 * 40 = 80.
	if (speed > 0.0f)
	{
		*firea = 255;
		*firer = TruncateToInt(speed * (float)(c.r / 5));
		*fireg = TruncateToInt(speed * (float)(c.g / 5));
		*fireb = TruncateToInt(speed * (float)(c.b / 5));
		*pixel_mode |= FIRE_ADD | PMODE_BLUR;
	}
	else
		*pixel_mode |= PMODE_BLUR;
	return 0;
}
