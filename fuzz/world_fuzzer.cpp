// Feeds arbitrary bytes, framed as SaveInput.h describes, through everything a save meets after
// the reader: a save that parses is opened into a world and pasted into it a second time at an
// offset, the world runs a few frames under the save's settings and is drawn in one of the
// render presets, and the save gets a thumbnail. Any crash or sanitizer report is a finding.
//
// The world, its renderer and the thumbnail renderer are made once and reused: each holds
// arrays of tens of megabytes. Every input starts from the same state (FuzzWorld.h), so a
// finding reproduces on its own. Newtonian gravity stays off: it runs on a thread of its own.
//
// The reader reports damage on standard output and error; run with -close_fd_mask=3.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "FuzzWorld.h"
#include "SaveInput.h"
#include "save/GameSave.h"
#include "save/WorldIO.h"
#include "save/SaveRenderer.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "simulation/Air.h"
#include "simulation/Simulation.h"

namespace
{
	constexpr int kFrames = 3;

	struct World
	{
		std::unique_ptr<Graphics> g{ new Graphics() };
		std::unique_ptr<Simulation> sim{ new Simulation() };
		std::unique_ptr<Renderer> ren{ new Renderer(g.get(), sim.get()) }; // destroyed first
	};

	World& TheWorld()
	{
		static World world;
		return world;
	}

	// Choices the framing leaves free (paste offset, edge mode, render preset) come from a
	// hash of the input, so they vary with it and stay the same for the same input.
	uint32_t Hash(const uint8_t* data, size_t size)
	{
		uint32_t h = 2166136261u;
		for (size_t i = 0; i < size; i++)
			h = (h ^ data[i]) * 16777619u;
		return h;
	}

	// What the game copies from a save it opens, held to the ranges the world knows.
	void ApplySettings(Simulation& sim, const GameSave& save)
	{
		sim.gravityMode = save.gravityMode >= 0 && save.gravityMode <= 2 ? save.gravityMode : 0;
		sim.air->airMode = save.airMode >= 0 && save.airMode <= 4 ? save.airMode : 0;
		sim.legacyHeat = save.legacyEnable;
		sim.aheat_enable = save.aheat_enable;
		sim.waterEqualisation = save.waterEEnabled;
	}

	void UsePreset(Renderer& ren, uint32_t h)
	{
		const RenderPreset& preset = ren.renderModePresets[(h >> 8) % ren.renderModePresets.size()];
		ren.SetRenderModes(preset.RenderModes);
		ren.SetDisplayModes(preset.DisplayModes);
		ren.SetColourMode(preset.ColourMode);
		ren.ClearAccumulation();
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::unique_ptr<GameSave> save;
	try
	{
		save.reset(new GameSave(fuzzinput::MakeSaveFile(data, size)));
	}
	catch (const ParseException&)
	{
		return 0;
	}

	World& w = TheWorld();
	Simulation& sim = *w.sim;
	const uint32_t h = Hash(data, size);
	fuzzworld::Reset(sim, (h >> 24) & 1);
	if (Load(sim, save.get()) != 0)
		return 0;
	ApplySettings(sim, *save);
	// A paste anywhere from one field's size up-left to one field's size down-right.
	const int pasteX = (int)(h % (2 * XRES + 1)) - XRES;
	const int pasteY = (int)((h / (2 * XRES + 1)) % (2 * YRES + 1)) - YRES;
	LoadAt(sim, pasteX, pasteY, save.get());

	UsePreset(*w.ren, h);
	for (int f = 0; f < kFrames; f++)
	{
		sim.Update();
		w.g->Clear();
		w.ren->RenderBegin();
		w.ren->RenderEnd();
	}

	// Fire builds up over 15 frames and costs most of a run: one thumbnail in four has it.
	const bool decorations = (h >> 25) & 1, fire = ((h >> 26) & 3) == 0;
	std::unique_ptr<PixelBuffer> thumbnail(SaveRenderer::Ref().Render(save.get(), decorations, fire));
	return 0;
}
