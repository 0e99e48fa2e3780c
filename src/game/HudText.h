// HudText.h: the texts and colours of the game screen's heads-up display and intro, built apart
// from the drawing (GameViewDraw.cpp) so that each can be checked as a value.
#pragma once
#include <string>
#include "ui/Colour.h"

class GameController;
struct CellSample;

namespace hud
{
	// The first sample line: what lies under the pointer, its temperature (and with debug its
	// life and tmp), and the air pressure. Floats with two decimals. A sample taken off the
	// field is "Empty" whatever it holds. Names come from the controller's labels.
	std::string SampleText(const CellSample& sample, bool debug, const GameController& controller);
	// The debug HUD's second sample line: the particle's index (when there is one), the
	// position and, while gravity pulls there, the gravity vector.
	std::string SampleDebugText(const CellSample& sample);
	// The status line at the top left.
	std::string StatusText(float fps, bool debug, int particleCount, int replaceModeFlags, int gridSize);

	constexpr int SpectrumBits = 30; // the photon colour mask's width
	// The colour of the photon spectrum's column for bit 0-29: the mix of red (bits 18-29),
	// green (9-21) and blue (0-11) in the five-bit window around the bit, brightened.
	ui::Colour SpectrumColour(int bit);

	// The intro text with the raster's colour codes, the last line naming this build's platform.
	std::string IntroText();
	// "88.1.272 " followed by the platform and the features of this build.
	std::string BuildLine();
}
