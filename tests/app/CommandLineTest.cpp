/*
 * Checks two parsers: the one that turns command words into an option map, and the one that takes
 * the save id out of a link. Parse builds an argument list like the one main receives, so each
 * case gives only the words a user would type. The cases are tables in which a row states just
 * what differs from the defaults, and the defaults have a test of their own.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/CommandLine.h"

namespace
{
	CommandLineOptions Parse(std::vector<const char*> arguments)
	{
		// Takes the slot of the program name, so a case's own words start at index 1.
		arguments.insert(arguments.begin(), "vantorel");
		return ParseCommandLine((int)arguments.size(), arguments.data());
	}
}

TEST(CommandLine, DefaultsWithNoArguments)
{
	CommandLineOptions expected = {
		{ "scale", "" }, { "proxy", "" }, { "kiosk", "false" }, { "open", "" }, { "ddir", "" }, { "vtsave", "" },
	};
	EXPECT_EQ(Parse({}), expected);
}

TEST(CommandLine, FirstMatchingRuleWins)
{
	struct Case
	{
		const char* name;
		std::vector<const char*> arguments;
		std::vector<std::pair<std::string, std::string>> expected; // the options that differ from the defaults
	};
	const Case cases[] = {
		{ "scale and proxy values", { "scale:2", "proxy:host:8080" }, { { "scale", "2" }, { "proxy", "host:8080" } } },
		{ "nothing after the colon", { "scale:", "proxy:" }, {} },
		{ "a later value wins", { "scale:1", "scale:3" }, { { "scale", "3" } } },
		{ "kiosk and longer words", { "kioskXYZ" }, { { "kiosk", "true" } } },
		{ "a word only beginning with open", { "openfile", "x.qcs" }, {} },
		{ "open takes the next argument", { "open", "a.qcs" }, { { "open", "a.qcs" } } },
		{ "open as the last argument", { "open" }, {} },
		{ "a repeated open", { "open", "a.qcs", "open", "b.qcs" }, { { "open", "b.qcs" } } },
		{ "the value is not read as an option", { "ddir", "scale:2" }, { { "ddir", "scale:2" } } },
		{ "nothing after a save link", { "vtsave", "vtsave:12", "open", "a.qcs", "kiosk" }, { { "vtsave", "vtsave:12" } } },
		{ "vtsave as the last argument", { "kiosk", "vtsave" }, { { "kiosk", "true" } } },
		{ "unknown words are ignored", { "--help", "sound", "nohud", "scripts", "-x" }, {} },
		{ "prefixes are case sensitive", { "Scale:2", "KIOSK", "Open", "f" }, {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Comparing the whole map also catches options that changed when they should not: for
		// "kioskXYZ" only kiosk may turn to "true".
		CommandLineOptions expected = Parse({});
		for (const auto& option : c.expected)
			expected[option.first] = option.second;
		EXPECT_EQ(Parse(c.arguments), expected);
	}
}

TEST(CommandLine, SaveLinkIds)
{
	struct Case { const char* link; int id; };
	// -1 means the text does not begin with lower-case "vtsave:", 0 that it does but no usable id
	// follows. Digits count up to the first other character, so "12ab" gives 12.
	const Case cases[] = {
		{ "vtsave:1234", 1234 }, { "vtsave:1234#Some save", 1234 }, { "vtsave:", 0 }, { "vtsave:abc", 0 },
		{ "vtsave:0", 0 }, { "vtsave:#12", 0 }, { "vtsave:-5", 0 }, { "vtsave:12ab", 12 },
		{ "http://example.invalid/", -1 }, { "", -1 }, { "VTSAVE:12", -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.link);
		EXPECT_EQ(SaveLinkId(c.link), c.id);
	}
}
