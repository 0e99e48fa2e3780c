// The HUD's texts and the intro; see HudText.h.
#include "game/HudText.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include "client/Client.h"
#include "game/GameController.h"
#include "simulation/CellSample.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// The two pipe elements share one storage scheme, so every test that decides where the carried
	// element is kept goes through here.
	bool IsPipe(int type)
	{
		return type == PT_PIPE || type == PT_PPIP;
	}

	// What a particle holds: pipes keep the element they carry in the low byte of tmp, the
	// others in ctype.
	int HeldElement(const Particle& part)
	{
		// A pipe's tmp may hold more above the low byte, so it is masked first: a tmp of 0x20A
		// names element 10.
		return IsPipe(part.type) ? (part.tmp & 0xFF) : part.ctype;
	}

	bool IsElementNumber(int v)
	{
		// Zero is excluded because type 0 means no particle. A ctype outside 1 to 255 is therefore
		// not used as an index for a held element's name.
		return v >= 1 && v <= 255;
	}

	// An element's own name: a negative life rule makes LIFE read "LIFE", not a rule's name.
	std::string Name(const GameController& controller, int type)
	{
		return controller.ElementLabel(type, -1);
	}

	// "PIPE with DUST": what the pipe carries keeps its own ctype in the second spare word.
	std::string PipeContents(const GameController& controller, const Particle& part, int held)
	{
		// Passing the carried ctype on lets a piped LIFE particle be labelled by its rule rather
		// than as plain "LIFE".
		return Name(controller, part.type) + " with " + controller.ElementLabel(held, (int)part.pavg[1]);
	}

	// Appends the particle's name to text. Both modes word molten lava and filled pipes alike;
	// debug differs for the rest, adding the held element in brackets.
	void ParticleName(std::ostream& text, const Particle& part, bool debug, const GameController& controller)
	{
		const int type = part.type, ctype = part.ctype;
		const int held = HeldElement(part);
		const bool holds = IsElementNumber(held);
		if (debug)
		{
			// The special cases come before the general one. LIFE needs its own branch because its
			// ctype is a rule number, which the last branch would name as an element. A particle
			// that holds nothing still gets its brackets, as in "DUST ()".
			if (type == PT_LAVA && holds)
				text << "Molten " << Name(controller, held);
			else if (IsPipe(type) && holds)
				text << PipeContents(controller, part, held);
			else if (type == PT_LIFE)
				text << controller.ElementLabel(type, ctype);
			else
				text << Name(controller, type) << " (" << (holds ? Name(controller, held) : std::string()) << ")";
			return;
		}
		// For lava, held is its ctype, so this is the same range test as holds. Lava with ctype 0
		// falls through to its ordinary label.
		if (type == PT_LAVA && ctype > 0 && ctype < 256)
			text << "Molten " << Name(controller, ctype);
		else if (IsPipe(type) && holds)
			text << PipeContents(controller, part, held);
		else
			text << controller.ElementLabel(type, ctype);
	}

	// The processor the compiler built for.
	const char* ProcessorName()
	{
#if defined(__x86_64__) || defined(_M_X64)
		// The choice is made by the preprocessor, so it tells the build's target and not the
		// machine it runs on. The PowerPC and RISC-V tests accept 64-bit targets alone; their
		// 32-bit builds end at "UNKNOWN_CPU".
		return "X86_64";
#elif defined(__i386__) || defined(_M_IX86)
		return "X86";
#elif defined(__aarch64__) || defined(_M_ARM64)
		return "AARCH64";
#elif defined(__arm__) || defined(_M_ARM)
		return "ARM";
#elif defined(__powerpc64__)
		return "PPC64";
#elif defined(__riscv) && __riscv_xlen == 64
		return "RISCV64";
#else
		return "UNKNOWN_CPU";
#endif
	}

	const char* OperatingSystemName()
	{
#if defined(__linux__)
		return "LINUX";
#elif defined(_WIN32)
		// _WIN32 is also defined for 64-bit Windows, so those builds read "WIN32" too.
		return "WIN32";
#elif defined(__APPLE__)
		return "MACOSX";
#else
		return "UNKNOWN_OS";
#endif
	}
}

std::string hud::SampleText(const CellSample& sample, bool debug, const GameController& controller)
{
	std::ostringstream text;
	// Both settings stay on the stream, so they hold for every float written below.
	text << std::fixed << std::setprecision(2);
	if (!sample.isMouseInSim)
		return "Empty"; // off the field nothing was read
	// A particle hides the wall on the same cell: the wall's label is used when type is 0. An
	// empty cell on the field still gets its pressure, while the early return above gives "Empty"
	// alone.
	const Particle& part = sample.particle;
	if (part.type)
	{
		ParticleName(text, part, debug, controller);
		// Temperatures are stored in kelvin and shown in Celsius: 295.15 becomes 22.00.
		text << ", Temp: " << (part.temp - 273.15f);
		if (debug)
			text << ", Life: " << part.life << ", Tmp: " << part.tmp;
	}
	else if (sample.WallType)
		text << controller.WallLabel(sample.WallType);
	else
		text << "Empty";
	text << ", Pressure: " << sample.AirPressure;
	return text.str();
}

std::string hud::SampleDebugText(const CellSample& sample)
{
	std::ostringstream text;
	text << std::fixed << std::setprecision(2);
	// With type 0 there is no particle for the index to refer to, so it is left out.
	if (sample.particle.type)
		text << "#" << sample.ParticleID << ", ";
	text << "X:" << sample.PositionX << " Y:" << sample.PositionY;
	if (sample.Gravity != 0.0f)
		text << " GX: " << sample.GravityVelocityX << " GY: " << sample.GravityVelocityY;
	return text.str();
}

std::string hud::StatusText(float fps, bool debug, int particleCount, int replaceModeFlags, int gridSize)
{
	std::ostringstream text;
	text << std::fixed << std::setprecision(2) << "FPS: " << fps;
	if (debug)
		text << " Parts: " << particleCount;
	// The two modes are separate bits and can show together: flags 3, a grid of 4 and 60 frames
	// without debug give "FPS: 60.00 [REPLACE MODE] [SPECIFIC DELETE] [GRID: 4]".
	if (replaceModeFlags & 1)
		text << " [REPLACE MODE]";
	if (replaceModeFlags & 2)
		text << " [SPECIFIC DELETE]";
	if (gridSize != 0)
		text << " [GRID: " << gridSize << "]";
	return text.str();
}

// Counts how many bits of the window fall in each colour band, then scales the counts to channel
// values. bit must be 0 to 29, which keeps both shifts in range.
ui::Colour hud::SpectrumColour(int bit)
{
	// Bits bit-2 .. bit+2, cut at bit 0.
	const unsigned int window = bit >= 2 ? 0x1Fu << (bit - 2) : 0x1Fu >> (2 - bit);
	int r = 0, g = 0, b = 0;
	for (int k = 0; k < SpectrumBits; k++)
	{
		if (!((window >> k) & 1))
			continue;
		// The bands overlap, so one bit can count twice: bits 18 to 21 are red and green, 9 to 11
		// green and blue.
		r += k >= 18 && k <= 29;
		g += k >= 9 && k <= 21;
		b += k <= 11;
	}
	// The added 1 keeps the divisor above zero. For bit 20 the window is 18 to 22, so r is 5, g is
	// 4 and b is 0; scale is 624 / 10 = 62, giving red 310, cut to 255, and green 248.
	const int scale = 624 / (r + g + b + 1);
	return ui::Colour(std::min(255, r * scale), std::min(255, g * scale), std::min(255, b * scale));
}

std::string hud::BuildLine()
{
	// The first piece must be a std::string, since two character pointers cannot be joined with +.
	// A 64-bit Linux build with SSE2 ends up as "88.1.272 LINUX X86_64 X86_SSE2 LUACONSOLE
	// GRAVFFT".
	std::string line = std::string("88.1.272 ") + OperatingSystemName() + " " + ProcessorName();
#if defined(__SSE2__)
	line += " X86_SSE2";
#endif
	// Every build has the Lua console and Newtonian gravity's FFT convolution.
	line += " LUACONSOLE GRAVFFT";
	return line;
}

std::string hud::IntroText()
{
	const std::string siteAddress = "https://" + Client::Ref().Config().serviceHost;
	// In these literals \b is a whole escape by itself, so the letter after it stays a separate
	// character and picks the colour.
	std::string text =
		"\blVantorel - Version 88.1 - A particle sandbox\n"
		"\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\n"
		"\n"
		"\bgControl+C/V/X are Copy, Paste and cut respectively.\n"
		"To choose a material, hover over one of the icons on the right, it will show a selection of elements in that group.\n"
		"Pick your material from the menu using mouse left/right buttons.\n"
		"Draw freeform lines by dragging your mouse left/right button across the drawing area.\n"
		"Shift+drag will create straight lines of particles.\n"
		"Ctrl+drag will result in filled rectangles.\n"
		"Ctrl+Shift+click will flood-fill a closed area.\n"
		"Use the mouse scroll wheel, or '[' and ']', to change the tool size for particles.\n"
		"Middle click or Alt+Click to \"sample\" the particles.\n"
		"Ctrl+Z will act as Undo.\n"
		"\n"
		"\boUse 'Z' for a zoom tool. Click to make the drawable zoom window stay around.\n"
		"Use the wheel to change the zoom strength\n"
		"The spacebar can be used to pause physics.\n"
		"Use 'S' to save parts of the window as 'stamps'.\n"
		"'L' will load the most recent stamp, 'K' shows a library of stamps you saved.\n"
		"'P' will take a screenshot and save it into the current directory.\n"
		"\n"
		"Vantorel is written and kept up by its contributors; thanks go to everyone who tested it,\n"
		"reported problems, drew elements and shared their saves.\n"
		"\bgTo use online features such as saving, you need to register at: \br";
	// The literal ends in a colour code directly before the address, so text added between them
	// would take that colour as well.
	text += siteAddress + "\n";
	text += "\bt" + BuildLine();
	return text;
}
