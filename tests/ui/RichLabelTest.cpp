// The rich text parser's sources and errors, and presses on a rich label's regions opening
// their links through a recording opener.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "UiTestSupport.h"
#include "graphics/Graphics.h"
#include "ui/OpenLink.h"
#include "ui/RichLabel.h"
#include "ui/RichText.h"

namespace
{
	// The list is built on first use and shared by the tests of this file, so SetUp has to empty
	// it.
	std::vector<std::string>& Opened()
	{
		static std::vector<std::string> opened;
		return opened;
	}

	void RecordOpen(const std::string& url)
	{
		Opened().push_back(url);
	}

	// Builds the deeply nested sources for the parser's limit; zero times gives an empty string.
	std::string Repeat(const std::string& part, int times)
	{
		std::string out;
		for (int i = 0; i < times; i++)
			out += part;
		return out;
	}

	class RichLabelTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			Opened().clear();
			// Set before any label is pressed, so that a link that opens is recorded and does not
			// reach the desktop.
			ui::SetLinkOpener(RecordOpen);
			host = new ui::Window(ui::Point(10, 10), ui::Point(400, 100));
			wm().PushWindow(host);
		}

		void TearDown() override
		{
			// The opener is global state and would otherwise go on recording in tests of other
			// fixtures.
			ui::SetLinkOpener(nullptr);
			UiTest::TearDown();
		}

		// Presses the label on the character at a display index (its left part).
		static void PressAt(ui::RichLabel* label, int index)
		{
			int x, y;
			Graphics::PositionAtCharIndex(label->GetDisplayText(), index, x, y);
			// The character's place is relative to the text, so the label's screen position and
			// its text offset are added. One right and three down lands inside the character, not
			// on its border.
			ui::Point at = label->GetScreenPos() + label->GetTextPosition() + ui::Point(x + 1, y + 3);
			Click(at.x, at.y);
		}

		ui::Window* host = nullptr;
	};
}

TEST(RichTextParse, SourcesGiveDisplayTextAndRegionsOrAnError)
{
	struct Region
	{
		// Indices into the display text, with the markup already removed: "here" in "see here now"
		// runs from 4 to 8.
		int start, end;
		char action;
		std::string data;
	};
	struct Case
	{
		const char* name;
		std::string source;
		std::string display;
		// Listed in the order they close, so an inner region precedes its outer one. In
		// "{a:A|x{b:B|y}z}" the b region closes first as 1 to 2, then a as 0 to 3, carrying the
		// inner data B.
		std::vector<Region> regions;
		std::string error;  // empty: parses
		// The default, the largest size_t, means "use the length of the list". The case with 256
		// regions gives a count in place of writing them all out.
		size_t count = ~(size_t)0; // regions expected when not all are listed
	};
	const Case cases[] = {
		{ "empty", "", "", {}, "" },
		{ "plain", "just words", "just words", {}, "" },
		{ "a link between words", "see {a:http://x.org|here} now", "see here now", { { 4, 8, 'a', "http://x.org" } }, "" },
		{ "braces inside data are data", "{a:x{y}|T}", "T", { { 0, 1, 'a', "x{y}" } }, "" },
		{ "inner closes first and the outer shares its data", "{a:A|x{b:B|y}z}", "xyz",
			{ { 1, 2, 'b', "B" }, { 0, 3, 'a', "B" } }, "" },
		{ "an empty region", "a{a:D|}b", "ab", { { 1, 1, 'a', "D" } }, "" },
		{ "256 open regions are allowed", Repeat("{a:|", 256) + Repeat("}", 256), "", {}, "", 256 },
		{ "the closing brace of {a:x} is data", "{a:x}", "", {}, "Unclosed region" },
		{ "a lone closing brace", "}", "", {}, "Unexpected '}'" },
		{ "two letters after a brace", "{ab", "", {}, "Expected ':'" },
		{ "a brace and its action only", "{a", "", {}, "Unclosed region" },
		{ "257 open regions", Repeat("{a:|", 257), "", {}, "Too many nested regions" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		if (!c.error.empty())
		{
			try
			{
				ui::ParseRichText(c.source);
				// Reached only when the parser accepted a source that it should have refused.
				ADD_FAILURE() << "parsed";
			}
			catch (const RichTextParseException& e)
			{
				EXPECT_EQ(std::string(e.what()), c.error);
			}
			continue;
		}
		ui::RichText parsed = ui::ParseRichText(c.source);
		EXPECT_EQ(parsed.displayText, c.display);
		// An assertion that ends the test, because the loop below indexes the parsed regions by
		// the expected list's length.
		ASSERT_EQ(parsed.regions.size(), c.count == ~(size_t)0 ? c.regions.size() : c.count);
		for (size_t i = 0; i < c.regions.size(); i++)
		{
			SCOPED_TRACE(i);
			EXPECT_EQ(parsed.regions[i].start, c.regions[i].start);
			EXPECT_EQ(parsed.regions[i].end, c.regions[i].end);
			EXPECT_EQ(parsed.regions[i].action, c.regions[i].action);
			EXPECT_EQ(parsed.regions[i].data, c.regions[i].data);
		}
	}
}

TEST_F(RichLabelTest, MalformedMarkupShowsTheErrorInRed)
{
	ui::RichLabel* label = new ui::RichLabel(ui::Point(10, 10), ui::Point(300, 16), "{a:x}");
	host->AddComponent(label);
	// The error takes the place of the display text, behind the colour code that turns it red,
	// while GetText still returns the source.
	EXPECT_EQ(label->GetDisplayText(), "\x08r[Parse exception: Unclosed region]");
	EXPECT_TRUE(label->GetRegions().empty());
	EXPECT_EQ(label->GetText(), "{a:x}");

	wm().Draw();
	// Every pixel that is not black is sorted by its green and blue bytes: with both zero it
	// counts as red at any brightness, so 0x800000 passes too.
	int red = 0, other = 0;
	ui::Point p = label->GetScreenPos();
	for (int y = p.y; y < p.y + 16; y++)
		for (int x = p.x; x < p.x + 300; x++)
		{
			unsigned int v = Pixel(x, y);
			if (v == 0)
				continue;
			((v & 0x00FFFF) == 0 ? red : other)++;
		}
	EXPECT_GT(red, 0);
	EXPECT_EQ(other, 0);

	// A failed parse does not stick: the next well-formed text is parsed afresh.
	label->SetText("fine now");
	EXPECT_EQ(label->GetDisplayText(), "fine now");
}

TEST_F(RichLabelTest, PressesInsideAnARegionOpenItsLinkOnce)
{
	ui::RichLabel* label = new ui::RichLabel(ui::Point(10, 10), ui::Point(300, 16), "see {a:https://x.org/a|here} now");
	host->AddComponent(label);
	// "here" is display indices 4..7, its region [4, 8].
	struct Case
	{
		int index;
		size_t opens;
	};
	// Index 8 is the space after "here" and still opens the link, since a press counts the
	// region's end as inside. Index 9, the "n" of "now", does not.
	const Case cases[] = { { 3, 0 }, { 4, 1 }, { 7, 1 }, { 8, 1 }, { 9, 0 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.index);
		Opened().clear();
		PressAt(label, c.index);
		EXPECT_EQ(Opened().size(), c.opens);
		if (c.opens)
		{
			EXPECT_EQ(Opened()[0], "https://x.org/a");
		}
	}
}

TEST_F(RichLabelTest, OtherActionsAndLinksThatAreNotWebAddressesOpenNothing)
{
	const char* sources[] = {
		"{b:http://x.org|here}",
		"{a:file:///etc/passwd|here}",
		"{a:javascript:alert(1)|here}",
		"{a:-n http://x.org|here}",
	};
	for (const char* source : sources)
	{
		SCOPED_TRACE(source);
		ui::RichLabel* label = new ui::RichLabel(ui::Point(10, 10), ui::Point(300, 16), source);
		host->AddComponent(label);
		// The "e" of "here", well inside the region, so a missed press cannot be why nothing
		// opens. The first source has another action; the rest have addresses the opener refuses.
		PressAt(label, 1);
		EXPECT_TRUE(Opened().empty());
		// Taken out of the window before it is deleted, so that the window keeps no pointer to it
		// and the next label does not lie on top of an old one.
		host->RemoveComponent(label);
		delete label;
	}
}
