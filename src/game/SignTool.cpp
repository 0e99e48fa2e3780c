#include "game/SignTool.h"
#include "game/SignWindow.h"
#include "graphics/PixelBuffer.h"
#include "simulation/Sign.h"
#include "simulation/Simulation.h"

SignTool::SignTool() :
	Tool(0, "SIGN", "Sign. Displays text. Click on a sign to edit it or anywhere else to place a new one.", 0, 0, 0,
	     "DEFAULT_UI_SIGN", &SignTool::GetIcon)
{
}

int SignTool::SignAt(Simulation* sim, ui::Point position)
{
	for (size_t i = 0; i < sim->signs.size(); i++)
	{
		const Sign& sign = sim->signs[i];
		int x, y, w, h;
		sign.GetBounds(sign.GetDisplayText(sim), &x, &y, &w, &h);
		// Wide: boxes of signs from saves may reach past int's range.
		const long long px = position.x, py = position.y;
		if (x < px && px < (long long)x + w && y < py && py < (long long)y + h)
			return (int)i;
	}
	return -1;
}

void SignTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	if (!sim || position.x < 0 || position.y < 0 || position.x >= XRES || position.y >= YRES)
		return;
	const int index = SignAt(sim, position);
	if (index < 0 && (int)sim->signs.size() >= MAX_SIGNS)
		return;
	// The window pushes itself and deletes itself once closed.
	new SignWindow(sim, index, position);
}

PixelBuffer* SignTool::GetIcon(int, int width, int height)
{
	if (width <= 0 || height <= 0)
		return nullptr;
	PixelBuffer* icon = new PixelBuffer(width, height); // black
	const unsigned int frame = 0x9F9F9F;
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
			if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
				icon->pixels[y * width + x] = frame;
	// The sign glyph's dark board, then its white outline over it.
	icon->SetChar(width / 2 - 5, height / 2 - 5, 0xA1, 32, 64, 128, 255);
	icon->BlendChar(width / 2 - 5, height / 2 - 5, 0xA0, 255, 255, 255, 255);
	return icon;
}
