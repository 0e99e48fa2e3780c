// The console's small command language, for lines that begin with "!" (the Lua interface
// strips the "!" and hands the rest here). A line is words; each word is a value, and a
// command word takes its arguments by evaluating the words after it, so one command's result
// can be another's argument ("set tmp create dust 10,10 5"). Nothing lives between lines.
//
//   set <property> <selector> <value>   write a particle field; answers the count written
//   create <element> <position>         one particle; answers its index (-1 if none was made)
//   delete|kill <position or index>     answers 0
//   load <save id>                      opens the online save's preview; answers 0
//   reset pressure|velocity|sparks|temp answers 0
//   bubble <position>                   a closed ring of 31 soap particles; answers 0
//   quit                                ends the program
#pragma once
#include <deque>
#include <string>
#include "game/CommandInterface.h"

class AnyType;

class VTLScriptInterface : public CommandInterface
{
public:
	VTLScriptInterface(GameController* controller, GameModel* model);
	~VTLScriptInterface() override;

	// Always 0. The answer is the text of the last value evaluated, which outlives an error
	// raised later in the line; with no value evaluated it is the error's message.
	int Command(const std::string& command) override;
	// Each word behind a font colour code (commands, numbers and points, bare words), each
	// followed by one blank.
	std::string FormatCommand(const std::string& command) override;

private:
	using Words = std::deque<std::string>;

	AnyType Evaluate(Words& words);
	AnyType Set(Words& words);
	AnyType Create(Words& words);
	AnyType Delete(Words& words);
	AnyType Load(Words& words);
	AnyType Reset(Words& words);
	AnyType Bubble(Words& words);
	AnyType Quit(Words& words);
};
