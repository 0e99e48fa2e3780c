/*
 * Swaps the raster's pixel pointer and restores the saved one, so nested targets must end in
 * reverse order.
 */
#include "ui/DrawTarget.h"
#include "graphics/Graphics.h"

ui::DrawTarget::DrawTarget(Graphics& raster, unsigned int* picture) :
	raster(raster),
	previous(raster.pixels)
{
	raster.pixels = picture;
}

ui::DrawTarget::~DrawTarget()
{
	raster.pixels = previous;
}
