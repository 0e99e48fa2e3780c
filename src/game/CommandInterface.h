// The seam between the game screen and whatever reads the user's commands and scripts. The
// game controller offers it every pointer and key event before acting on one, tells it about
// brush and tool changes, ticks it once a frame, and the console hands it each line typed.
// This base interprets nothing: it lets every event through and answers every command with
// "No interpreter". Interpreters derive from it, so the virtual operations keep this order
// and these signatures.
#pragma once
#include <string>

class GameController;
class GameModel;
class Tool;

class CommandInterface
{
public:
	// Borrows both: the game controller makes its one interface after its model and keeps it
	// until the process ends without deleting it, so scripts' objects are never finalised.
	CommandInterface(GameController* controller, GameModel* model);
	CommandInterface(const CommandInterface&) = delete;
	CommandInterface& operator=(const CommandInterface&) = delete;

	// Events: true lets the game handle the event as usual, false means a script consumed it.
	// Points are simulation-window pixels; keys and modifiers as the platform reports them.
	virtual bool OnBrushChanged(int brushShape, int radiusX, int radiusY);
	virtual bool OnActiveToolChanged(int selection, Tool* tool); // 0 left, 1 right, 2 alternate, 3 replace mode
	virtual bool OnMouseMove(int x, int y, int dx, int dy);
	virtual bool OnMouseDown(int x, int y, int button);
	virtual bool OnMouseUp(int x, int y, int button);
	virtual bool OnMouseWheel(int x, int y, int steps);
	virtual bool OnKeyPress(int key, int character, bool shift, bool ctrl, bool alt);
	virtual bool OnKeyRelease(int key, int character, bool shift, bool ctrl, bool alt);
	virtual void OnTick();

	// Runs one console line and leaves its answer for GetLastError; the console keeps the
	// status beside the line.
	virtual int Command(const std::string& command);
	// The console's input line as it should be shown while typing (may hold font colour codes).
	virtual std::string FormatCommand(const std::string& command);
	virtual ~CommandInterface();

	// Whatever the last Command left.
	std::string GetLastError() const;

	// The element number for a name, or -1: "C4", "C5" and "NONE" (any case) are 11, 130 and 0
	// whether or not those are enabled; otherwise the lowest enabled element whose display name
	// equals the text, case ignored.
	int GetParticleType(const std::string& type) const;
	// Into the game screen's log. kind is 0 for errors and 2 for script output; both show alike.
	void Log(int kind, const std::string& message);

	// The byte offset of a particle field by its script name (case matters), or -1. A hit sets
	// format to 0 for an integer field or 3 for a float one; a miss leaves it alone.
	static int GetPropertyOffset(const std::string& name, int& format);

protected:
	std::string lastError;      // the last Command's answer; interpreters write it directly
	GameModel* model;           // not owned
	GameController* controller; // not owned
};
