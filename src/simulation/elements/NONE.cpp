/*
 * Defines the empty element, offered in the menu as an eraser, and draws its button picture. It
 * has no update function.
 */
#include "graphics/PixelBuffer.h"
#include "simulation/elements/ElementClasses.h"

Element_NONE::Element_NONE()
{
	Identifier = "DEFAULT_PT_NONE";
	Name = "";
	Colour = 0x000000;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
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
	HeatConduct = 0;
	Description = "Erases particles.";
	State = ST_NONE;
	Properties = 0;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	IconGenerator = &Element_NONE::icon;
}

// The eraser's menu button: a red X on black.
PixelBuffer* Element_NONE::icon(int tool, int width, int height)
{
	(void)tool;
	// Negative sizes become 0 before they reach the buffer.
	width = width < 0 ? 0 : width;
	height = height < 0 ? 0 : height;
	// Allocated with new and returned as a raw pointer, so the caller has to release it.
	PixelBuffer* picture = new PixelBuffer(width, height);
	auto set = [&](int px, int py) {
		if (px >= 0 && px < width && py >= 0 && py < height)
			picture->pixels[py * width + px] = 0xFE0000;
	};
	// Each row sets two pixels per stroke. The height doesn't limit the loop, so set drops what
	// falls outside; a width below 12 draws nothing.
	for (int i = 3; i < (width - 4) / 2; i++)
	{
		set(i + 6, i);
		set(i + 7, i);
		set(19 - i, i);
		set(20 - i, i);
	}
	return picture;
}
