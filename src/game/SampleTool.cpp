/*
 * Picks a colour or a tool from what lies under the pointer and passes it to the model; the
 * simulation is only read. Draw first settles which of the two is wanted, then looks up the
 * particle and the tool that makes it. GetIcon draws the palette button separately.
 */
#include "game/SampleTool.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "graphics/PixelBuffer.h"
#include "graphics/PixelOps.h"
#include "graphics/SurfaceDraw.h"
#include "renderer/Renderer.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"

SampleTool::SampleTool(GameModel* model) :
	Tool(0, "SMPL", "Sample an element on the screen.", 0, 0, 0, "DEFAULT_UI_SAMPLE", &SampleTool::GetIcon),
	model(model)
{
}

void SampleTool::Draw(Simulation* sim, Brush*, ui::Point position)
{
	// In the decoration section the drawn pixel counts, glow and fire included.
	if (model->GetColourSelectorVisibility())
	{
		// The renderer already holds the colour, so position is not used and needs no field check
		// here.
		const unsigned int colour = model->GetRenderer()->sampleColour;
		model->SetColourSelectorColour(ui::Colour(pixel::Red(colour), pixel::Green(colour), pixel::Blue(colour), 255));
		return;
	}

	// Must come before the maps are indexed, row first, with this position.
	if (!InField(position.x, position.y))
		return;
	int entry = sim->photons[position.y][position.x];
	if (!entry)
		entry = sim->pmap[position.y][position.x];
	if (!entry)
		return;

	Tool* sampled = nullptr;
	if (TYP(entry) == PT_LIFE)
	{
		// A script may have left any ctype; only the rules have tools.
		const int rule = sim->parts[ID(entry)].ctype;
		// Life tools carry the rule above the low byte of their number: rule 3 is PT_LIFE | 768.
		if (rule >= 0 && rule < GOL_TYPES)
			for (Tool* tool : model->GetMenuList()[GameModel::MenuLife]->GetToolList())
				if (tool->toolID == (PT_LIFE | (rule << 8)))
				{
					sampled = tool;
					break;
				}
	}
	else
		sampled = model->GetElementTool(TYP(entry));
	// Without a matching tool the current one stays active.
	if (sampled)
		model->SetActiveTool(GameModel::SelectLeft, sampled);
}

PixelBuffer* SampleTool::GetIcon(int, int width, int height)
{
	// Starts black; only the frame is written, as exact words.
	PixelBuffer* icon = new PixelBuffer(width < 0 ? 0 : width, height < 0 ? 0 : height);
	Surface view = icon->View();
	const unsigned int frame = pixel::Rgb(159, 159, 159);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
			if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
				surface::SetPixel(view, x, y, frame);
	// Two glyphs are blended at the same place, so the blue one must follow the white.
	icon->BlendChar(width / 2 - 5, height / 2 - 5, 0xE6, 255, 255, 255, 255);
	icon->BlendChar(width / 2 - 5, height / 2 - 5, 0xE7, 100, 180, 255, 255);
	return icon;
}
