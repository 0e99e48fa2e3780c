// The window raster: 629 x 424 pixel words (0x00RRGGBB, row-major, stride 629) into which
// every screen, the renderer and the interface draw by software. The primitives are thin calls
// into graphics/SurfaceDraw.h: each clips to the raster (the xor line to the 612 x 384
// simulation area) and none allocates, except DumpFrame and GenerateGradient, which return
// new storage. The raster owns its 1 MB of pixels for its whole life.
#pragma once
#include <memory>
#include <string>
#include "graphics/Surface.h"

class PixelBuffer;

constexpr int WINDOWW = 629; // raster width
constexpr int WINDOWH = 424; // raster height
// The simulation area at the raster's top left, to which XorLine keeps; the renderer checks
// that it matches the field size.
constexpr int FIELDW = 612;
constexpr int FIELDH = 384;

class Graphics
{
public:
	// Where the primitives draw: the raster's own pixels, or for the life of a DrawInto the
	// caller's picture. Always WINDOWW x WINDOWH words; never freed through this pointer.
	unsigned int* pixels;
	int scale; // 1 or 2; the raster itself never reads it

	Graphics();
	~Graphics();
	Graphics(const Graphics&) = delete;
	Graphics& operator=(const Graphics&) = delete;

	// While it lives, the raster draws into picture (WINDOWW x WINDOWH words, owned by the
	// caller and outliving the scope); its destructor points the raster back at what it drew
	// into before, so scopes nest. For the window manager and panels, which paint off-screen.
	class DrawInto
	{
	public:
		DrawInto(Graphics& raster, unsigned int* picture);
		DrawInto(Graphics& raster, PixelBuffer& picture); // picture must be WINDOWW x WINDOWH
		~DrawInto();
		DrawInto(const DrawInto&) = delete;
		DrawInto& operator=(const DrawInto&) = delete;

	private:
		Graphics& raster;
		unsigned int* previous;
	};

	// The pixels drawn into now, clipped to the whole raster.
	Surface View() const { return MakeSurface(pixels, WINDOWW, WINDOWH); }

	// Raster primitives. Colours are 0-255 per channel; see graphics/PixelOps.h for the rules.
	void Clear();
	void AddPixel(int x, int y, int r, int g, int b, int a);
	void BlendPixel(int x, int y, int r, int g, int b, int a);
	void ClearRect(int x, int y, int w, int h);          // black interior: (x+1, y+1), (w-1) x (h-1)
	void DrawImage(const PixelBuffer* image, int x, int y, int alpha);
	void DrawPixels(const unsigned int* data, int x, int y, int w, int h, int alpha);
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void DrawCircle(int cx, int cy, int rx, int ry, int r, int g, int b, int a);
	void FillCircle(int cx, int cy, int rx, int ry, int r, int g, int b, int a);
	void XorLine(int x1, int y1, int x2, int y2);
	// data: width byte, height byte, then RGBA bytes; each pixel added at int(A * alpha).
	void DrawRawImage(const unsigned char* data, int x, int y, float alpha);

	// A copy of the whole raster; the caller owns it.
	PixelBuffer* DumpFrame();
	// n RGB byte triples between the sorted stops; the caller releases the table with free().
	static unsigned char* GenerateGradient(const unsigned int* colours, const float* positions, int stops, int n);

	// Text in the built-in font. The drawers return x plus the glyph width; the text drawers
	// interpret the inline colour codes and return the start x (0 for an empty text).
	int DrawChar(int x, int y, int c, int r, int g, int b, int a);
	int AddChar(int x, int y, int c, int r, int g, int b, int a);
	int DrawText(int x, int y, const char* text, int r, int g, int b, int a);
	int DrawText(int x, int y, const std::string& text, int r, int g, int b, int a);
	int DrawTextOutlined(int x, int y, const std::string& text, int r, int g, int b, int a);
	int DrawIcon(int x, int y, int icon, int alpha, bool inverted);

	// Measuring skips the 0x08 and 0x0F colour codes with their following bytes; every other
	// byte, 0x01, 0x0E and newline included, counts as a glyph.
	static int CharWidth(int c);
	static int TextWidth(const std::string& text);
	static void TextSize(const std::string& text, int& width, int& height);
	static int CharIndexAtX(const std::string& text, int x);
	static int CharIndexAtPosition(const std::string& text, int x, int y);
	static int PositionAtCharIndex(const std::string& text, int index, int& x, int& y);

	// Whole-image resizers; both return a new[] array the caller delete[]s.
	static unsigned int* ResizeNearest(const unsigned int* pixels, int width, int height, int newWidth, int newHeight);
	// Null (after "Out of memory!" when the resampler refuses a row) on failure or a size <= 0.
	static unsigned int* ResampleImage(const unsigned int* pixels, int width, int height, int newWidth, int newHeight);

private:
	std::unique_ptr<unsigned int[]> ownPixels; // cleared at construction
};
