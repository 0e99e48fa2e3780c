// What a sign shows and where its box lies.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "simulation/Random.h"
#include "simulation/Sign.h"
#include "simulation/Simulation.h"
#include "base/TextHelpers.h"
#include "simulation/elements/ElementNumbers.h"

TEST(Sign, DisplayText)
{
	SeedRand(1);
	std::unique_ptr<Simulation> sim(new Simulation());
	// Air cells are indexed row first and are 4 pixels wide: [10][10] covers pixels 40 to 43 each
	// way, and [20][20] holds the probe at 81, 82.
	sim->pv[10][10] = 1.5f;
	sim->pv[20][20] = -3.25f;
	int i = sim->PartCreate(SLOT_USER_TOOL, 60, 60, PT_DMND);
	// Signs show Celsius: 295.15 - 273.15 gives the 22.00 expected below.
	sim->parts[i].temp = 295.15f;
	const std::string longText(300, 'a');
	// The link is 306 characters long. Cut to 255 it loses its closing brace, no longer reads as a
	// link and is shown raw.
	const std::string longLink = "{c:1|" + std::string(300, 'a') + "}";

	struct Case { const char* name; std::string text; int x, y; std::string expected; };
	// Positions off the field must read as zero instead of indexing the maps. Text that misses a
	// form by one character, such as "{p} ", is shown as it stands.
	const Case cases[] = {
		{ "pressure", "{p}", 40, 40, "Pressure: 1.50" },
		{ "negative pressure", "{p}", 81, 82, "Pressure: -3.25" },
		{ "pressure left of the field", "{p}", -1, 40, "Pressure: 0.00" },
		{ "pressure right of the field", "{p}", XRES, 40, "Pressure: 0.00" },
		{ "temperature over a particle", "{t}", 60, 60, "Temp: 22.00" },
		{ "temperature over nothing", "{t}", 61, 60, "Temp: 0.00" },
		{ "temperature outside", "{t}", 60, YRES, "Temp: 0.00" },
		{ "save link", "{c:1234|My save}", 0, 0, "My save" },
		{ "thread link with empty label", "{t:56|}", 0, 0, "" },
		{ "link without a number", "{c:|x}", 0, 0, "x" },
		{ "label ends at the first brace", "{c:1|a}b}", 0, 0, "a" },
		{ "bar as the letter", "{|:1|bar}", 0, 0, "bar" },
		{ "unknown letter", "{x:1|a}", 0, 0, "{x:1|a}" },
		{ "letter in the number", "{c:12a|x}", 0, 0, "{c:12a|x}" },
		{ "pressure form with a space", "{p} ", 40, 40, "{p} " },
		{ "plain", "plain text", 0, 0, "plain text" },
		{ "long text is cut", longText, 0, 0, std::string(255, 'a') },
		{ "link cut before its brace", longLink, 0, 0, longLink.substr(0, 255) },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Sign sign(c.text, c.x, c.y, Sign::Left);
		EXPECT_EQ(sign.GetDisplayText(sim.get()), c.expected);
	}
}

TEST(Sign, Bounds)
{
	// "AAAAAAf" measures 40 pixels in the built-in font.
	ASSERT_EQ(TextWidthForSign("AAAAAAf"), 40);
	struct Case { const char* name; std::string text; int x, y, ju; int left, top, width; };
	// The box is the text plus 5 wide: 40 gives 45. Centred, it starts at 100 - 45 / 2 = 78, and
	// right-justified at 100 - 45 = 55. It sits 18 above the point, or 4 below it when y is 18 or
	// less: 19 gives top 1, while 18 gives 22.
	const Case cases[] = {
		{ "left", "AAAAAAf", 100, 50, Sign::Left, 100, 32, 45 },
		{ "centred", "AAAAAAf", 100, 50, Sign::Middle, 78, 32, 45 },
		{ "right", "AAAAAAf", 100, 50, Sign::Right, 55, 32, 45 },
		{ "unknown justification is left", "AAAAAAf", 100, 50, 7, 100, 32, 45 },
		{ "near the top the box goes below", "AAAAAAf", 100, 10, Sign::Left, 100, 14, 45 },
		{ "last row below", "AAAAAAf", 100, 18, Sign::Left, 100, 22, 45 },
		{ "first row above", "AAAAAAf", 100, 19, Sign::Left, 100, 1, 45 },
		{ "empty text", "", 100, 50, Sign::Left, 100, 32, 4 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Sign sign(c.text, c.x, c.y, c.ju);
		int left = -1, top = -1, width = -1, height = -1;
		sign.GetBounds(c.text, &left, &top, &width, &height);
		EXPECT_EQ(left, c.left);
		EXPECT_EQ(top, c.top);
		EXPECT_EQ(width, c.width);
		EXPECT_EQ(height, 15);
	}
}

// The hand matcher must accept exactly what the link expression accepts.
TEST(SignLinks, HandMatcherAgreesWithTheExpression)
{
	// In the expression the bar inside the brackets is one of the letters, the number may be
	// empty, and the label may hold braces and bars. Only the last character must be a closing
	// brace, so "{c:1|a}b}" is a link and "{c:1|x}y" is not.
	const char* texts[] = {
		"{c:123|label}", "{t:5|x}", "{|:7|bar}", "{c:|empty id}", "{c:12a|x}", "{c:1|x}y", "{x:1|y}", "plain",
		"{c:1|a}b}", "{c:1|a|b}", "{c:1 |x}", "c:1|x}", "{c:1|}", "{t:|}", "{c:", "", "{c:99}",
	};
	for (const char* text : texts)
	{
		SCOPED_TRACE(text);
		// RegexMatch returns 0 on a match, hence the comparison.
		EXPECT_EQ(Sign::IsLinkText(text), RegexMatch(text, "^{[c|t]:[0-9]*|.*}$") == 0);
	}
}
