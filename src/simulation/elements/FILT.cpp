#include "graphics/RenderConstants.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Spectrum.h"

Element_FILT::Element_FILT()
{
	Identifier = "DEFAULT_PT_FILT";
	Name = "FILT";
	Colour = 0x000056;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Description = "Filter for photons, changes the color.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NOAMBHEAT;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Graphics = &Element_FILT::graphics;
}

// Retunes the filter to its temperature: five adjacent spectrum bits, from the blue end at
// 273 K up to the red end at 1273 K. Written here, when the filter is drawn, so a filter that
// is not drawn keeps its last tuning.
int Element_FILT::graphics(GRAPHICS_FUNC_ARGS)
{
	// Clamped before the conversion: an edited temperature may be anything, even NaN.
	const float steps = (cpart->temp - 273.0f) * 0.025f;
	const int shift = steps >= 25.0f ? 25 : (steps > 0.0f ? (int)steps : 0);
	cpart->ctype = 0x1F << shift;
	const SpectrumColour c = SpectrumColourCoarse(cpart->ctype);
	*colr = c.r;
	*colg = c.g;
	*colb = c.b;
	*cola = 127;
	*pixel_mode &= ~PMODE;
	*pixel_mode |= PMODE_BLEND;
	return 0;
}
