/*
 * Compiles small programs from text and checks either the compile error or what the compiled image
 * does when run. Sources that must fail are compared by message through CompileError. RunBody
 * wraps a few statements in a fixed function, compiles and runs them, and the tests then read the
 * final variables, the values left on the stack and the recorded effects. Slots follow declaration
 * order: i, x and y are variables 0 to 2, and a, b and c are 3 to 5, so a change to kHead shifts
 * the indexes the tests read.
 */
#include "CompileHelpers.h"

#include "particle_programs/CompileErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// The parameters (i, x, y) of an update rule, then whatever the program declares.
const char* const kHead = "function f(integer i, integer x, integer y) integer a, b, c\n";

RunResult RunBody(const std::string& body, std::vector<int32_t> parameters = {0, 0, 0},
                  const FakeField& field = FakeField())
{
	// The line break keeps the last word of the body apart from the closing "end"; without it a
	// body ending in "end" would scan as the single name "endend".
	return RunImage(CompileSource(kHead + body + "\nend").image, parameters, field);
}

} // namespace

TEST(Parser, BadSourcesFailWithTheirMessages)
{
	struct Case
	{
		// A std::string, unlike the message, because the overlong case is put together at run
		// time.
		std::string source;
		const char* message;
	};
	// One byte over the 255 the message allows.
	const std::string overlong(256, 'n');
	// Messages name the token that was found, so a source that stops early ends in "got " and
	// nothing more. A stray token after a complete expression, as in "i = 1 ? end", is reported as
	// a missing "end", because by then the statement is finished and the block expects either
	// another statement or its end.
	const Case cases[] = {
		{"function f() integer a decimal b end", "Expecting end got decimal"},
		{"function f(foo x) end", "Expecting type name got foo"},
		{"function f(integer i, x) end", "Expecting type name got x"},
		{"function f() if 1 + 2 then end end", "Expecting conditional operator got then"},
		{"function f() if 1 = 2 then end end", "Expecting conditional operator got ="},
		{"function f()", "Expecting end got "},
		{"", "Expecting function got "},
		{"f() end", "Expecting function got f"},
		{"function (integer i) end", "Expecting IDENTIFIER got ("},
		{"function f integer i) end", "Expecting ( got integer"},
		{"function f(integer i end", "Expecting ) got end"},
		{"function f(integer 5) end", "Expecting IDENTIFIER got 5"},
		{"function f() integer a, end", "Expecting IDENTIFIER got end"},
		{"function f() a = 1 end", "Could not find the variable \"a\" in the current scope"},
		{"function f() integer a a = b end", "Could not find the variable \"b\" in the current scope"},
		{"function f(particle p) p.temp = q.temp end", "Could not find the variable \"q\" in the current scope"},
		// A loop's variables are gone once it ends.
		{"function f(integer i) neighbour n of i do end n = 1 end",
		 "Could not find the variable \"n\" in the current scope"},
		{"function f() break end", "Could not find the symbol \"\"."},
		{"function f() continue end", "Could not find the symbol \"\"."},
		{"function f(integer i) if i < 1 end end", "Expecting then got end"},
		{"function f(integer i) if i < 1 then end", "Expecting end got "},
		{"function f(integer i) if i < 1 then else end", "Expecting end got "},
		{"function f(integer i) neighbour n i do end end", "Expecting of got i"},
		{"function f(integer i) neighbour n of i end end", "Expecting do got end"},
		{"function f(integer i) neighbour 5 of i do end end", "Expecting IDENTIFIER got 5"},
		{"function f(integer i) i.temp 3 end", "Expecting = got 3"},
		{"function f(integer i) i. = 3 end", "Expecting IDENTIFIER got ="},
		{"function f(integer i) i = (1 end", "Expecting ) got end"},
		{"function f(integer i) i = 1 ? end", "Expecting end got ?"},
		{"function f(integer i) i = 1 % 2 end", "Expecting end got %"},
		{"function f(integer i) kill(i end", "Expecting ) got end"},
		{"function f(integer i) kill i end", "Expecting ( got i"},
		{"function f(integer i) create(i, 1, 2) end", "Expecting , got )"},
		{"function f(integer i) transform(i, 1, 2) end", "Expecting ) got ,"},
		{"function f(integer i) g(i) end", "Expecting end got ("},
		// An operand that is missing is refused instead of being read from an empty stack.
		{"function f(integer i) i = ) end", "Expecting value got )"},
		{"function f(integer i) i = 1 + end", "Expecting value got end"},
		{"function f(integer i) i = -end", "Expecting value got end"},
		{"function f(integer i) i = g() end", "Expecting value got )"},
		{"function f(integer i) if < 1 then end end", "Expecting value got <"},
		{"function f(particle p) p.temp = 1 end function", "Expecting IDENTIFIER got "},
		{"function f(particle p) p." + overlong + " = 1 end",
		 "The name \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...\" is longer than 255 bytes"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.source);
		// CompileError gives "(compiled)" when the source is accepted, so a bad source that slips
		// through shows up as a mismatch.
		EXPECT_EQ(CompileError(c.source), c.message);
	}
}

TEST(Parser, NestingIsBoundedInsteadOfExhaustingTheStack)
{
	const auto brackets = [](int levels) {
		return "function f(integer a) a = " + std::string(size_t(levels), '(') + "1" +
		       std::string(size_t(levels), ')') + " end";
	};
	const auto ifs = [](int levels) {
		std::string source = "function f(integer a)";
		for (int i = 0; i < levels; i++)
			source += " if a < 1 then";
		for (int i = 0; i < levels; i++)
			source += " end";
		return source + " end";
	};
	// Taken from the parser, so the cases below move with the limit. For brackets the edge is
	// exact: limit - 2 of them plus the two outer levels fill the limit, and limit - 1 is one too
	// many.
	const int limit = qim::compiler::Parser::kMaxNesting;
	// The function's block and the assignment's expression count as levels of their own.
	EXPECT_EQ(CompileError(brackets(limit - 2)), "(compiled)");
	EXPECT_EQ(CompileError(ifs(limit - 2)), "(compiled)");
	// Lower depth is given back: many constructs side by side are not nesting.
	std::string sideBySide = "function f(integer a)";
	// With three times the limit, even one level not given back per round would add up to a
	// nesting error.
	for (int i = 0; i < 3 * limit; i++)
		sideBySide += " a = (((a))) if a < 1 then end";
	EXPECT_EQ(CompileError(sideBySide + " end"), "(compiled)");
	const std::string tooDeep = "The program nests more than " + std::to_string(limit) + " levels deep";
	// The depth of 100000 stands for input that would exhaust the call stack if each level simply
	// recursed. The last source never closes its brackets, so the depth error has to come before
	// the missing ")" is noticed.
	for (const std::string& source : {brackets(limit - 1), ifs(limit), brackets(100000), ifs(100000),
	                                  "function f(integer a) a = " + std::string(100000, '(')})
	{
		// Cut to 40 characters so that a failure does not print a source of 100000 brackets.
		SCOPED_TRACE(source.substr(0, 40));
		EXPECT_EQ(CompileError(source), tooDeep);
	}
}

TEST(Parser, ErrorsCarryTheLineTheyWereFoundOn)
{
	struct Case
	{
		const char* source;
		int line;
	};
	// Lines count from 0 and only a line feed starts a new one. In the first case "decimal" comes
	// after two line feeds, giving 2; in the second the lone carriage returns count for nothing,
	// giving 0.
	const Case cases[] = {
		{"function f()\r\n\r\n  integer a decimal b\r\nend", 2},
		{"function f()\r\rinteger a decimal b end", 0},
		{"function f()\n// a note\na = 1\nend", 2},
		{"function f()\n\nbreak\nend", 2},
		{"function f(\nfoo x) end", 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.source);
		try
		{
			CompileSource(c.source);
			// Without this a source that compiles would throw nothing and the case would pass
			// unnoticed.
			ADD_FAILURE() << "compiled";
		}
		catch (const qim::compiler::CompileException& error)
		{
			EXPECT_EQ(error.line(), c.line) << error.what();
		}
	}
}

TEST(Parser, WhatFollowsTheLastFunctionIsIgnored)
{
	// The tail is skipped because it does not begin with "function"; the error table above shows
	// that a second "function" after the end is parsed and must be complete.
	EXPECT_EQ(CompileSource("function f() end ) ? garbage").image, CompileSource("function f() end").image);
	EXPECT_EQ(CompileSource("FUNCTION F() END").image, CompileSource("function f() end").image);
}

TEST(Parser, ExpressionsGroupLeftToRight)
{
	struct Case
	{
		const char* expression;
		int32_t value;
	};
	// x is 5 here. Grouping from the right would give 3 for "10 - 4 + 3" and 2 for "20 / 5 * 2".
	// Division drops the fraction toward zero, so 7 / -2 is -3. Decimals lose their fraction
	// before the sum: 12.9 + 0.9 is 12 + 0, not 13.
	const Case cases[] = {
		{"10 - 4 + 3", 9},
		{"20 / 5 * 2", 8},
		{"2 + 3 * 4", 14},
		{"(2 + 3) * 4", 20},
		{"7 / -2", -3},
		{"-x + 1", -4},
		{"-(x - 8)", 3},
		{"x - -3", 8},
		{"12.9 + 0.9", 12},
		{"1 - 2 - 3", -4},
		{"100 / 10 / 5", 2},
		{"g(kill(7), x) + 1", 1}, // a call gives 0 after running its arguments
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.expression);
		const RunResult run = RunBody(std::string("a = ") + c.expression, {0, 5, 0});
		ASSERT_EQ(run.fault, "");
		EXPECT_EQ(run.variables[3], c.value);
		// The assignment must use up the one value its expression leaves.
		EXPECT_EQ(run.stackLeft, 0u);
	}
}

TEST(Parser, ConditionsJumpOverTheBlockWhenFalse)
{
	struct Case
	{
		const char* comparison;
		bool lessTaken, equalTaken, greaterTaken; // x < 5, x == 5, x > 5
	};
	const Case cases[] = {
		{"<", true, false, false},
		{"<=", true, true, false},
		{">", false, false, true},
		{">=", false, true, true},
		{"==", false, true, false},
		{"!=", true, false, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.comparison);
		const std::string body = std::string("a = 0 if x ") + c.comparison + " 5 then a = 1 end";
		// a starts at 0 and only the block sets it to 1, so the bool can be compared with it
		// directly. The values 4, 5 and 6 lie below, on and above the 5 in the condition.
		EXPECT_EQ(RunBody(body, {0, 4, 0}).variables[3], c.lessTaken);
		EXPECT_EQ(RunBody(body, {0, 5, 0}).variables[3], c.equalTaken);
		EXPECT_EQ(RunBody(body, {0, 6, 0}).variables[3], c.greaterTaken);
	}
}

TEST(Parser, OnlyTheFirstTrueBranchOfAnIfRuns)
{
	// b counts runs of the second branch, and c shows that every path meets again after the "end".
	// With x = 4 the second condition holds, so a is 2 and b is 1, and the third branch is skipped
	// although 4 < 9 is true as well.
	const std::string chain = "a = 0 b = 0 if x < 3 then a = 1 elseif x < 6 then a = 2 b = b + 1 "
	                          "elseif x < 9 then a = 3 else a = 4 end c = 7";
	// Pairs of x and the a it must produce.
	const std::pair<int32_t, int32_t> expected[] = {{0, 1}, {4, 2}, {7, 3}, {9, 4}};
	for (const auto& e : expected)
	{
		SCOPED_TRACE(e.first);
		const RunResult run = RunBody(chain, {0, e.first, 0});
		EXPECT_EQ(run.variables[3], e.second);
		EXPECT_EQ(run.variables[4], e.second == 2 ? 1 : 0);
		EXPECT_EQ(run.variables[5], 7);
	}
	// The fault this guards: a true "then" falling through into the "else".
	EXPECT_EQ(RunBody("if 1 == 1 then a = 1 else a = 2 end").variables[3], 1);
	EXPECT_EQ(RunBody("if 1 == 2 then a = 1 else a = 2 end").variables[3], 2);
	// Both conditions are true, so a taken branch that went on to test the next one would leave 2.
	EXPECT_EQ(RunBody("if 1 == 1 then a = 1 elseif 2 == 2 then a = 2 end").variables[3], 1);
}

TEST(Parser, TwoIfStatementsUseTheirOwnLabels)
{
	// "<" is compiled to the opposite jump, jumpge, which skips the block. The blocks are empty,
	// so each jump stands right before its own label; a shared label could send one statement's
	// jump into the other.
	const std::string listing = CompileSource(std::string(kHead) + "if x < 1 then end if x < 2 then end end").listing;
	EXPECT_NE(listing.find("jumpge if_0_0\n.if_0_0\n"), std::string::npos) << listing;
	EXPECT_NE(listing.find("jumpge if_1_0\n.if_1_0\n"), std::string::npos) << listing;
}

TEST(Parser, NeighbourLoopVisitsTheNineCellsRowByRow)
{
	FakeField field;
	field.Put(7, 10, 20);
	field.Put(3, 11, 19);
	field.Put(9, 9, 21);
	field.Put(5, 12, 20); // outside the 3 x 3
	// n is -1 for an empty cell, so b counts all visited cells while a adds up only the particles
	// found. The parameters match where particle 7 was put.
	const RunResult run = RunBody("a = 0 b = 0 neighbour n of i do b = b + 1 if n != -1 then a = a + n end end",
	                              {7, 10, 20}, field);
	ASSERT_EQ(run.fault, "");
	// Pairs of x and y, with x changing fastest. The centre cell is visited too, which is why 7 is
	// part of the sum.
	const std::vector<std::pair<int, int>> cells = {{9, 19},  {10, 19}, {11, 19}, {9, 20}, {10, 20},
	                                                {11, 20}, {9, 21},  {10, 21}, {11, 21}};
	EXPECT_EQ(run.visited, cells);
	EXPECT_EQ(run.variables[3], 7 + 3 + 9);
	EXPECT_EQ(run.variables[4], 9);
	EXPECT_EQ(run.stackLeft, 0u);
}

TEST(Parser, BreakAndContinueLeaveOrAdvanceTheirOwnLoop)
{
	FakeField field;
	// Three of the nine cells around (5, 5) are filled: the first visited (4, 4), the middle one
	// and the last (6, 6).
	field.Put(1, 5, 5);
	field.Put(2, 4, 4);
	field.Put(3, 6, 6);
	struct Case
	{
		const char* body;
		int32_t a, b;
	};
	// The second body breaks in the very first cell, which holds particle 2, so b is 1 and a stays
	// 0. In the last body the inner loop counts 3 particles on each of 9 outer passes, giving 27,
	// while b counts the 3 filled outer cells.
	const Case cases[] = {
		// continue moves on to the next cell (it once repeated the same cell for ever)
		{"a = 0 neighbour n of i do if n == -1 then continue end a = a + 1 end", 3, 0},
		{"a = 0 b = 0 neighbour n of i do b = b + 1 if n != -1 then break end a = a + 1 end", 0, 1},
		{"a = 0 b = 0 neighbour n of i do a = a + 1 if a == 4 then break end end b = 5", 4, 5},
		// break in the outer loop after an inner loop has run leaves the outer loop
		{"a = 0 b = 0 neighbour n of i do neighbour m of i do a = a + 1 end b = b + 1 break end", 9, 1},
		// break and continue inside the inner loop stay there
		{"a = 0 b = 0 neighbour n of i do neighbour m of i do a = a + 1 break end b = b + 1 end", 9, 9},
		{"a = 0 b = 0 neighbour n of i do neighbour m of i do if m == -1 then continue end a = a + 1 end "
		 "if n == -1 then continue end b = b + 1 end", 27, 3},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.body);
		const RunResult run = RunBody(c.body, {1, 5, 5}, field);
		ASSERT_EQ(run.fault, "");
		EXPECT_EQ(run.variables[3], c.a);
		EXPECT_EQ(run.variables[4], c.b);
		// Holds for loops left early as well as for those that run to their end.
		EXPECT_EQ(run.stackLeft, 0u);
	}
}

TEST(Parser, ActionsAsStatementsLeaveNothingOnTheStack)
{
	// A call used as a statement must drop its result, while inside an expression it yields 0, so
	// a becomes 0 + 4. The two kills record i = 6 and then x = 8, in program order.
	const RunResult run = RunBody("kill(i) create(-1, x, y, 3) transform(i, 2) a = kill(x) + 4", {6, 8, 0});
	ASSERT_EQ(run.fault, "");
	EXPECT_EQ(run.killed, (std::vector<int>{6, 8}));
	EXPECT_EQ(run.variables[3], 4);
	EXPECT_EQ(run.stackLeft, 0u);
}
