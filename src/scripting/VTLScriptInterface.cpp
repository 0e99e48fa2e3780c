/*
 * Runs a console line as a prefix language. The line becomes a queue of words; Evaluate takes
 * words off the front, returns literals as typed values and hands command words to a handler,
 * which calls Evaluate again for its arguments. Sharing one queue is what makes nesting work,
 * since a handler takes only its own arguments and leaves the rest. Handlers act on the
 * simulation, the controller or the window manager and report failure by throwing, and Command
 * turns both results and errors into text in lastError.
 */
#include "scripting/VTLScriptInterface.h"
#include <cassert>
#include <cmath>
#include <cstring>
#include <strings.h>
#include "game/GameController.h"
#include "game/GameModel.h"
#include "scripting/AnyType.h"
#include "scripting/CommandWords.h"
#include "simulation/Air.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/WindowManager.h"

namespace
{
	// The upper bounds are exclusive: the last pixel inside is (XRES - 1, YRES - 1).
	bool InField(ui::Point p)
	{
		return p.x >= 0 && p.x < XRES && p.y >= 0 && p.y < YRES;
	}

	// The model must already hold a simulation. Load and Quit do not come through here, so they
	// work without one.
	Simulation& WorldOf(GameModel* model)
	{
		assert(model && model->GetSimulation() && "the console language works on the model's world");
		return *model->GetSimulation();
	}

	// Four bytes of value into the field at offset, as an int or (format 3) a float.
	void WriteField(Particle& part, int offset, int format, int value)
	{
		// The offset counts bytes. Copying with memcpy avoids accessing the field through a
		// pointer of the wrong type; a value of 5 with format 3 is stored as 5.0f.
		unsigned char* field = reinterpret_cast<unsigned char*>(&part) + offset;
		if (format == 3)
		{
			const float asFloat = (float)value;
			std::memcpy(field, &asFloat, sizeof(asFloat));
		}
		else
			std::memcpy(field, &value, sizeof(value));
	}

	// Bubble places these at steps of 0.2 radians, so the last of the 31 sits at 6.0, just short
	// of the full circle's 6.28, and does not land on the first.
	constexpr int bubbleSize = 31;
	constexpr float bubbleRadius = 18.0f;
}

VTLScriptInterface::VTLScriptInterface(GameController* controller, GameModel* model) :
	CommandInterface(controller, model)
{
}

VTLScriptInterface::~VTLScriptInterface() = default;

int VTLScriptInterface::Command(const std::string& command)
{
	// Cleared first, so that a line without words answers with nothing instead of the previous
	// line's text.
	lastError.clear();
	const std::vector<std::string> split = commandwords::Split(command);
	Words words(split.begin(), split.end());

	AnyType last;
	bool evaluated = false;
	// Nothing from a line may reach the crash screen: the language's own errors and anything
	// else thrown below become the answer alike.
	try
	{
		while (!words.empty())
		{
			last = Evaluate(words);
			evaluated = true;
		}
	}
	catch (const GeneralException& error)
	{
		lastError = error.GetError();
	}
	catch (const std::exception& error)
	{
		lastError = error.what();
	}
	catch (...)
	{
		lastError = "Unknown error";
	}

	// A throw leaves last at the value before it, and that value replaces the error text: "5 reset
	// nothing" answers 5, not the reset error.
	if (evaluated)
	{
		if (last.GetType() == TypePoint)
		{
			// A point has no text form of its own; show it as it would be typed.
			const ui::Point point = last.ToPoint().Value();
			lastError = std::to_string(point.x) + "," + std::to_string(point.y);
		}
		else
		{
			// This conversion runs after the try block above has ended, so it needs a handler of
			// its own.
			try
			{
				lastError = last.ToString().Value();
			}
			catch (const GeneralException& error)
			{
				lastError = error.GetError();
			}
		}
	}
	return 0;
}

std::string VTLScriptInterface::FormatCommand(const std::string& command)
{
	std::string shown;
	for (const std::string& word : commandwords::Split(command))
	{
		char colour = 'w';
		switch (commandwords::Classify(word))
		{
		case commandwords::WordCommand:
			colour = 't';
			break;
		case commandwords::WordNumber:
		case commandwords::WordPoint:
			colour = 'o';
			break;
		case commandwords::WordBare:
			colour = 'g';
			break;
		}
		// A number such as 12 comes out as \b, o, 12 and a blank.
		shown += '\b';
		shown += colour;
		shown += word;
		shown += ' ';
	}
	return shown;
}

AnyType VTLScriptInterface::Evaluate(Words& words)
{
	// Running out of words is not an error here. A missing argument comes back as a default
	// AnyType, and the calling handler's conversion or type check decides what becomes of it.
	if (words.empty())
		return AnyType();
	// Copied, because pop_front destroys the queued string. The pop comes before the dispatch so
	// that a handler finds its first argument at the front.
	const std::string word = words.front();
	words.pop_front();
	switch (commandwords::Classify(word))
	{
	case commandwords::WordNumber:
		return NumberType(commandwords::ReadNumber(word));
	case commandwords::WordPoint:
		return PointType(commandwords::ReadPoint(word));
	case commandwords::WordBare:
		return StringType(word);
	case commandwords::WordCommand:
		break;
	}
	if (word == "set")
		return Set(words);
	if (word == "create")
		return Create(words);
	if (word == "delete" || word == "kill")
		return Delete(words);
	if (word == "load")
		return Load(words);
	if (word == "reset")
		return Reset(words);
	if (word == "bubble")
		return Bubble(words);
	// Any command word not matched above ends up as quit, so a new word that Classify reports as a
	// command needs its own test before this line.
	return Quit(words);
}

// Every command evaluates all its arguments first (in order, each converted as it needs),
// then checks them, so a nested command always runs.

AnyType VTLScriptInterface::Set(Words& words)
{
	// Separate statements fix the order of evaluation. In "set tmp create dust 10,10 5" the
	// selector is the index that create answers, and 5 is left as the value.
	const std::string property = Evaluate(words).ToString().Value();
	const AnyType selector = Evaluate(words);
	const AnyType value = Evaluate(words);

	int format = 0;
	const int offset = GetPropertyOffset(property, format);
	if (offset < 0)
		throw GeneralException("Invalid property");

	// A string value is read as an element name whatever the property is, so "set ctype all dust"
	// stores the element number of dust.
	int newValue = 0;
	if (value.GetType() == TypeNumber)
		newValue = value.ToNumber().Value();
	else if (value.GetType() == TypeString)
	{
		const std::string name = value.ToString().Value();
		newValue = GetParticleType(name);
		if (newValue < 0)
			throw GeneralException(!strcasecmp(name.c_str(), "cake") ? "Cake is a lie, not an element" : "Invalid element");
	}
	else
		throw GeneralException("Invalid value for assignment");
	// A type is used to index sim.elements, as in Reset's temp branch, so it must be in
	// 0..PT_NUM-1 before it reaches a particle.
	if (property == "type" && (newValue < 0 || newValue >= PT_NUM))
		throw GeneralException("Invalid element");

	Simulation& sim = WorldOf(model);
	int written = 0;
	switch (selector.GetType())
	{
	case TypeString:
	{
		const std::string name = selector.ToString().Value();
		int only = -1; // -1: every live particle
		if (name != "all")
		{
			only = GetParticleType(name);
			if (only < 0)
				throw GeneralException("Invalid particle type");
			if (only == PT_NONE)
				throw GeneralException("Cannot set properties of particles that do not exist");
		}
		for (Particle& part : sim.parts)
			if (part.type && (only < 0 || part.type == only))
			{
				WriteField(part, offset, format, newValue);
				written++;
			}
		break;
	}
	case TypeNumber:
	{
		const int index = selector.ToNumber().Value();
		// The range tests must come before the slot lookup. An index in range whose slot is empty
		// is refused as well.
		if (index < 0 || index >= NPART || !sim.parts[index].type)
			throw GeneralException("Invalid particle");
		WriteField(sim.parts[index], offset, format, newValue);
		written = 1;
		break;
	}
	case TypePoint:
		// Checked, but a position selects nothing.
		if (!InField(selector.ToPoint().Value()))
			throw GeneralException("Invalid position");
		throw GeneralException("Invalid particle");
	default:
		throw GeneralException("Invalid selector");
	}
	return NumberType(written);
}

AnyType VTLScriptInterface::Create(Words& words)
{
	const AnyType element = Evaluate(words);
	const ui::Point position = Evaluate(words).ToPoint().Value();

	int type = -1;
	if (element.GetType() == TypeNumber)
		type = element.ToNumber().Value();
	else if (element.GetType() == TypeString)
		type = GetParticleType(element.ToString().Value());
	else
		throw GeneralException("Invalid type");
	// A typed -1 and a name lookup that yields -1 end in the same error.
	if (type == -1)
		throw GeneralException("Invalid particle type");
	if (!InField(position))
		throw GeneralException("Invalid position");
	// The index is handed on for an enclosing command; if it is -1, an enclosing set refuses it as
	// an invalid particle.
	return NumberType(WorldOf(model).PartCreate(SLOT_NORMAL, position.x, position.y, type));
}

AnyType VTLScriptInterface::Delete(Words& words)
{
	const AnyType target = Evaluate(words);
	Simulation& sim = WorldOf(model);
	if (target.GetType() == TypePoint)
	{
		const ui::Point position = target.ToPoint().Value();
		if (!InField(position))
			throw GeneralException("Invalid position");
		sim.DeletePartAt(position.x, position.y);
	}
	else if (target.GetType() == TypeNumber)
	{
		// Only the range is checked; unlike Set, an empty slot is not refused here.
		const int index = target.ToNumber().Value();
		if (index < 0 || index >= NPART)
			throw GeneralException("Invalid particle index");
		sim.PartKill(index);
	}
	else
		throw GeneralException("Invalid particle reference");
	return NumberType(0);
}

AnyType VTLScriptInterface::Load(Words& words)
{
	const int saveId = Evaluate(words).ToNumber().Value();
	// Without a controller the argument is still consumed and the answer is still 0.
	if (controller)
		controller->OpenSavePreview(saveId, 0, false);
	return NumberType(0);
}

AnyType VTLScriptInterface::Reset(Words& words)
{
	const std::string what = Evaluate(words).ToString().Value();
	Simulation& sim = WorldOf(model);
	if (what == "pressure")
	{
		// Clearing the current map is enough, since Air::Update fills its next buffer completely
		// before copying it back.
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
				sim.air->pv[y][x] = 0.0f;
	}
	else if (what == "velocity")
	{
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
				sim.air->vx[y][x] = sim.air->vy[y][x] = 0.0f;
	}
	else if (what == "sparks")
	{
		for (int i = 0; i < NPART; i++)
		{
			Particle& part = sim.parts[i];
			if (part.type != PT_SPRK)
				continue;
			// A spark remembers the element it sparked; one that names no usable element has
			// nothing to go back to, and a bad type would index past the element records.
			const int ctype = part.ctype;
			if (ctype > 0 && ctype < PT_NUM && sim.elements[ctype].Enabled)
			{
				// Adding 0.5 before the cast rounds to the nearest pixel: 10.6 becomes 11.
				sim.PartChangeType(i, (int)(part.x + 0.5f), (int)(part.y + 0.5f), ctype);
				part.life = 4;
			}
			else
				sim.PartKill(i);
		}
	}
	else if (what == "temp")
	{
		for (Particle& part : sim.parts)
			if (part.type)
				part.temp = sim.elements[part.type].Temperature;
	}
	else
		throw GeneralException("Unknown reset command");
	return NumberType(0);
}

AnyType VTLScriptInterface::Bubble(Words& words)
{
	const ui::Point centre = Evaluate(words).ToPoint().Value();
	// Only the centre is checked here. Ring points can fall outside the field, and one that
	// PartCreate refuses undoes the whole bubble below.
	if (!InField(centre))
		throw GeneralException("Invalid position");
	Simulation& sim = WorldOf(model);

	int ring[bubbleSize];
	for (int i = 0; i < bubbleSize; i++)
	{
		const float angle = 0.2f * (float)i;
		const int x = (int)((float)centre.x + bubbleRadius * cosf(angle)); // the first at (x + 18, y)
		const int y = (int)((float)centre.y + bubbleRadius * sinf(angle));
		ring[i] = sim.PartCreate(SLOT_NORMAL, x, y, PT_SOAP);
		if (ring[i] < 0)
		{
			// A ring with a gap would link to a missing particle: take back what was made.
			for (int made = 0; made < i; made++)
				sim.PartKill(ring[made]);
			throw GeneralException("Invalid position");
		}
	}
	// Linking needs a second pass because each particle stores the indices of both neighbours, and
	// the next one does not exist yet while the first pass runs. The modulo closes the ring: for i
	// = 0 the links are ring[1] and ring[30], for i = 30 they are ring[0] and ring[29].
	for (int i = 0; i < bubbleSize; i++)
	{
		Particle& part = sim.parts[ring[i]];
		part.ctype = 7;
		part.tmp = ring[(i + 1) % bubbleSize];
		part.tmp2 = ring[(i + bubbleSize - 1) % bubbleSize];
	}
	return NumberType(0);
}

// Takes no arguments, so words after it stay in the queue for the caller.
AnyType VTLScriptInterface::Quit(Words&)
{
	ui::WindowManager::Ref().Quit();
	return NumberType(0);
}
