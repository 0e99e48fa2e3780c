// The fixture of the scripting tests: a game model with one Lua interface over it.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include "../game/GameModelSupport.h"
#include "scripting/LuaScriptInterface.h"

// Runs a line that must succeed and answers its text.
inline std::string RunLine(LuaScriptInterface& lua, const std::string& line)
{
	EXPECT_EQ(lua.Command(line), 0) << line << " -> " << lua.GetLastError();
	return lua.GetLastError();
}

// The answer of a line that must raise.
inline std::string FailLine(LuaScriptInterface& lua, const std::string& line)
{
	EXPECT_NE(lua.Command(line), 0) << line;
	return lua.GetLastError();
}

// One interpreter per test: the interface fills the process-wide script context, and closing it
// clears the context again before the model goes.
class LuaScriptTest : public GameModelTest
{
protected:
	LuaScriptTest() : lua(std::make_unique<LuaScriptInterface>(nullptr, model.get())) {}
	~LuaScriptTest() override { lua.reset(); }

	std::string Answer(const std::string& line)
	{
		lua->Command(line);
		return lua->GetLastError();
	}
	std::string Run(const std::string& line) { return RunLine(*lua, line); }
	std::string Fails(const std::string& line) { return FailLine(*lua, line); }

	struct LineCase
	{
		std::string line;
		std::string answer;
	};
	void ExpectAnswers(std::initializer_list<LineCase> cases)
	{
		for (const LineCase& c : cases)
		{
			SCOPED_TRACE(c.line);
			EXPECT_EQ(c.answer, Answer(c.line));
		}
	}

	// A line that answers the names, of those given, that are not functions in the table.
	static std::string MissingFunctions(const std::string& table, const std::string& names)
	{
		return "local t, missing = " + table + ", {} for _, n in ipairs({" + names +
		       "}) do if type(rawget(t, n)) ~= 'function' then missing[#missing + 1] = n end end "
		       "return table.concat(missing, ' ')";
	}

	std::unique_ptr<LuaScriptInterface> lua;
};
