// The renderer's primitives: the raster's, drawn through the surface primitives onto the
// renderer's target (the raster, or the warp buffer during a warped frame). Sizes and
// positions reach here from saves and scripts; the surface primitives clip every one of them.
//
// [SECTION] Rectangles and pictures
// [SECTION] Lines and halos
// [SECTION] Text
// [SECTION] Brightness-inverting
#include "graphics/Font.h"
#include "graphics/PixelBuffer.h"
#include "graphics/SurfaceDraw.h"
#include "renderer/Renderer.h"
#include "renderer/RendererInternal.h"

//-----------------------------------------------------------------------------
// [SECTION] Rectangles and pictures
//-----------------------------------------------------------------------------

void Renderer::ClearRect(int x, int y, int w, int h)
{
	surface::ClearRect(Target(), x, y, w, h);
}

void Renderer::DrawImage(const PixelBuffer* image, int x, int y, int alpha)
{
	if (image)
		DrawPixels(image->pixels, x, y, image->width, image->height, alpha);
}

void Renderer::DrawPixels(const unsigned int* data, int x, int y, int w, int h, int alpha)
{
	surface::DrawPixels(Target(), data, x, y, w, h, alpha);
}

void Renderer::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	surface::DrawRect(Target(), x, y, w, h, r, g, b, a);
}

void Renderer::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	surface::FillRect(Target(), x, y, w, h, r, g, b, a);
}

//-----------------------------------------------------------------------------
// [SECTION] Lines and halos
//-----------------------------------------------------------------------------

void Renderer::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	surface::DrawLine(Target(), x1, y1, x2, y2, r, g, b, a);
}

void Renderer::BlendRing(int x, int y, int r, int g, int b, int sideAlpha, int cornerAlpha)
{
	BlendPixel(x + 1, y, r, g, b, sideAlpha);
	BlendPixel(x - 1, y, r, g, b, sideAlpha);
	BlendPixel(x, y + 1, r, g, b, sideAlpha);
	BlendPixel(x, y - 1, r, g, b, sideAlpha);
	BlendPixel(x + 1, y - 1, r, g, b, cornerAlpha);
	BlendPixel(x - 1, y - 1, r, g, b, cornerAlpha);
	BlendPixel(x + 1, y + 1, r, g, b, cornerAlpha);
	BlendPixel(x - 1, y + 1, r, g, b, cornerAlpha);
}

void Renderer::DrawBlob(int x, int y, int r, int g, int b)
{
	BlendRing(x, y, r, g, b, 112, 64);
}

//-----------------------------------------------------------------------------
// [SECTION] Text
//-----------------------------------------------------------------------------

int Renderer::DrawChar(int x, int y, int c, int r, int g, int b, int a)
{
	return surface::BlendChar(Target(), x, y, c, r, g, b, a);
}

int Renderer::DrawText(int x, int y, const char* text, int r, int g, int b, int a)
{
	return font::DrawText(x, y, text, r, g, b, [&](int cx, int cy, int c, int cr, int cg, int cb) {
		return DrawChar(cx, cy, c, cr, cg, cb, a);
	});
}

int Renderer::DrawText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
	return DrawText(x, y, text.c_str(), r, g, b, a);
}

//-----------------------------------------------------------------------------
// [SECTION] Brightness-inverting
//-----------------------------------------------------------------------------

void Renderer::XorLine(int x1, int y1, int x2, int y2)
{
	surface::XorLine(SimulationArea(), x1, y1, x2, y2);
}

void Renderer::XorBitmap(const unsigned char* mask, int x, int y, int width, int height)
{
	surface::XorBitmap(SimulationArea(), mask, x, y, width, height);
}

void Renderer::XorDottedRect(int x, int y, int w, int h)
{
	surface::XorDottedRect(SimulationArea(), x, y, w, h);
}
