// The colour picker through the window manager: what it shows when opened, picking from the
// field and the strip (press, drag, release), typing into the boxes, and closing with or
// without a report; plus what it draws.
#include <optional>
#include <string>
#include <vector>
#include "../../ui/UiTestSupport.h"
#include "graphics/PixelOps.h"
#include "game/ScreenReports.h"
#include "screens/colourpicker/ColourPickerActivity.h"
#include "base/MathHelpers.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
	struct Reports
	{
		std::vector<ui::Colour> colours;
		int deleted = 0;
	};

	class RecordingCallback : public ColourPickedCallback
	{
	public:
		explicit RecordingCallback(Reports& reports) : reports(reports) {}
		~RecordingCallback() override { reports.deleted++; }
		void ColourPicked(ui::Colour colour) override { reports.colours.push_back(colour); }

	private:
		Reports& reports;
	};

	// Children in the order the picker adds them.
	enum Child
	{
		RedBox,
		GreenBox,
		BlueBox,
		AlphaBox,
		HexLabel,
		DoneButton,
	};

	class ColourPickerTest : public uitest::UiTest
	{
	protected:
		ColourPickerActivity* Open(ui::Colour colour)
		{
			picker = new ColourPickerActivity(colour, new RecordingCallback(reports));
			return picker;
		}

		std::string Text(Child child) const
		{
			return static_cast<ui::Label*>(picker->GetComponent(child))->GetText();
		}
		std::vector<std::string> Boxes() const
		{
			return { Text(RedBox), Text(GreenBox), Text(BlueBox), Text(AlphaBox) };
		}
		ui::Textbox* Box(Child child) const { return static_cast<ui::Textbox*>(picker->GetComponent(child)); }

		// Window points from points relative to the field's top-left pixel.
		int FieldX(int lx) const { return picker->position.x + 5 + lx; }
		int FieldY(int ly) const { return picker->position.y + 5 + ly; }

		void Type(const std::string& keys)
		{
			for (char c : keys)
				wm().KeyPressed(c, (uint16_t)c, false, false, false);
		}
		// Puts the text cursor at the end of a box by clicking its right edge.
		void ClickBox(Child child)
		{
			ui::Textbox* box = Box(child);
			Click(picker->position.x + box->GetPosition().x + box->GetSize().x - 2, picker->position.y + box->GetPosition().y + 8);
		}

		bool IsOpen() const { return wm().GetWindow() == picker; }

		Reports reports;
		ColourPickerActivity* picker = nullptr;
	};
}

TEST_F(ColourPickerTest, OpensCentredShowingTheColourInBoxesAndHex)
{
	struct Case
	{
		ui::Colour colour;
		std::vector<std::string> boxes;
		std::string hex;
	};
	const Case cases[] = {
		{ ui::Colour(255, 0, 128, 255), { "255", "0", "128", "255" }, "0xFFFF0080" },
		{ ui::Colour(0, 0, 0, 77), { "0", "0", "0", "77" }, "0x4D000000" },
		{ ui::Colour(1, 2, 3, 0), { "1", "2", "3", "0" }, "0x00010203" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.hex);
		Open(c.colour);
		ASSERT_TRUE(IsOpen());
		EXPECT_EQ(picker->position, ui::Point((WINDOWW - 266) / 2, (WINDOWH - 175) / 2));
		EXPECT_EQ(picker->size, ui::Point(266, 175));
		EXPECT_EQ(Boxes(), c.boxes);
		EXPECT_EQ(Text(HexLabel), c.hex);
		int h, s, v;
		RgbToHsv(c.colour.red, c.colour.green, c.colour.blue, &h, &s, &v);
		EXPECT_EQ(picker->GetHue(), h);
		EXPECT_EQ(picker->GetSaturation(), s);
		EXPECT_EQ(picker->GetValue(), v);
		EXPECT_EQ(picker->GetAlpha(), c.colour.alpha);
		wm().KeyPressed(ui::KeyEscape, 0, false, false, false);
		wm().Tick();
	}
	EXPECT_TRUE(reports.colours.empty());
	EXPECT_EQ(reports.deleted, 3);
}

TEST_F(ColourPickerTest, BlackOpensWithHueAndSaturationZero)
{
	Open(ui::Colour(0, 0, 0, 200));
	EXPECT_EQ(picker->GetHue(), 0);
	EXPECT_EQ(picker->GetSaturation(), 0);
	EXPECT_EQ(picker->GetValue(), 0);
}

// A press that picks nothing leaves the planted red box text alone. -1: as it was.
TEST_F(ColourPickerTest, APressPicksFromTheFieldOrTheStripOnly)
{
	struct Case
	{
		const char* name;
		int lx, ly;
		int hue, saturation, value;
		bool refreshed;
	};
	const Case cases[] = {
		{ "field's top-left pixel", 0, 0, 0, 255, -1, true },
		{ "field's last column", 255, 0, 359, 255, -1, true },
		{ "field's middle", 128, 64, 180, 127, -1, true },
		{ "field's last row clamps", 100, 128, 140, 0, -1, true },
		{ "strip's first row", 37, 132, -1, -1, 37, true },
		{ "strip's last row", 255, 142, -1, -1, 255, true },
		{ "gap above the strip", 10, 129, -1, -1, -1, false },
		{ "gap's last row", 10, 131, -1, -1, -1, false },
		{ "below the strip", 10, 143, -1, -1, -1, false },
		{ "right of the field", 256, 10, -1, -1, -1, false },
		{ "right of the strip", 256, 137, -1, -1, -1, false },
		{ "left of the strip", -1, 137, -1, -1, -1, false },
	};
	auto orStart = [](int expected, int start) { return expected == -1 ? start : expected; };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Open(ui::Colour(40, 80, 120, 255));
		const int hue = picker->GetHue(), saturation = picker->GetSaturation(), value = picker->GetValue();
		Box(RedBox)->SetText("planted");

		wm().MouseButtonDown(FieldX(c.lx), FieldY(c.ly), ui::ButtonLeft);
		EXPECT_EQ(picker->GetHue(), orStart(c.hue, hue));
		EXPECT_EQ(picker->GetSaturation(), orStart(c.saturation, saturation));
		EXPECT_EQ(picker->GetValue(), orStart(c.value, value));
		EXPECT_EQ(Text(RedBox) != "planted", c.refreshed);
		wm().MouseButtonUp(FieldX(c.lx), FieldY(c.ly), ui::ButtonLeft);
		wm().KeyPressed(ui::KeyEscape, 0, false, false, false);
		wm().Tick();
	}
}

TEST_F(ColourPickerTest, DraggingClampsAtTheEdgesWhereverThePointerGoes)
{
	Open(ui::Colour(255, 255, 255, 255));
	wm().MouseButtonDown(FieldX(10), FieldY(10), ui::ButtonLeft);
	wm().MouseMoved(FieldX(-500), FieldY(900));
	EXPECT_EQ(picker->GetHue(), 0);
	EXPECT_EQ(picker->GetSaturation(), 0);
	wm().MouseMoved(FieldX(900), FieldY(-900));
	EXPECT_EQ(picker->GetHue(), 359);
	EXPECT_EQ(picker->GetSaturation(), 255);
	EXPECT_EQ(picker->GetValue(), 255); // the field never moves the value
	int r, g, b;
	HsvToRgb(359, 255, 255, &r, &g, &b);
	EXPECT_EQ(Boxes(), (std::vector<std::string>{ std::to_string(r), std::to_string(g), std::to_string(b), "255" }));
	wm().MouseButtonUp(FieldX(900), FieldY(-900), ui::ButtonLeft);

	// A drag from the strip moves only the value, clamped.
	wm().MouseButtonDown(FieldX(50), FieldY(137), ui::ButtonLeft);
	wm().MouseMoved(FieldX(-40), FieldY(300));
	EXPECT_EQ(picker->GetValue(), 0);
	EXPECT_EQ(picker->GetHue(), 359);
	EXPECT_EQ(Boxes(), (std::vector<std::string>{ "0", "0", "0", "255" }));
	wm().MouseButtonUp(FieldX(-40), FieldY(300), ui::ButtonLeft);

	// Once released, moving picks nothing.
	wm().MouseMoved(FieldX(100), FieldY(20));
	EXPECT_EQ(picker->GetValue(), 0);
	EXPECT_EQ(picker->GetSaturation(), 255);
}

TEST_F(ColourPickerTest, ReleaseRefreshesTheBoxesBeforeItsOwnPick)
{
	Open(ui::Colour(255, 255, 255, 255));
	wm().MouseButtonDown(FieldX(0), FieldY(0), ui::ButtonLeft);
	wm().MouseMoved(FieldX(0), FieldY(64));
	const std::vector<std::string> shown = Boxes();
	wm().MouseButtonUp(FieldX(0), FieldY(127), ui::ButtonLeft);
	EXPECT_EQ(picker->GetSaturation(), 1); // picked from the release point
	EXPECT_EQ(Boxes(), shown);             // but the boxes still show the saturation before it
	int r, g, b;
	HsvToRgb(0, 127, 255, &r, &g, &b);
	EXPECT_EQ(shown, (std::vector<std::string>{ std::to_string(r), std::to_string(g), std::to_string(b), "255" }));

	// The same for the strip.
	wm().MouseButtonDown(FieldX(200), FieldY(140), ui::ButtonLeft);
	const std::vector<std::string> atPress = Boxes();
	wm().MouseButtonUp(FieldX(20), FieldY(140), ui::ButtonLeft);
	EXPECT_EQ(picker->GetValue(), 20);
	EXPECT_EQ(Boxes(), atPress);
}

TEST_F(ColourPickerTest, TypedNumbersAreCappedAndBecomeTheWorkingColour)
{
	struct Case
	{
		const char* name;
		ui::Colour start;
		Child box;
		std::string keys; // 8 is backspace
		std::vector<std::string> boxes;
		std::string hex;
	};
	const Case cases[] = {
		{ "300 in red is 255", ui::Colour(0, 0, 0, 255), RedBox, "300", { "255", "0", "0", "255" }, "0xFFFF0000" },
		{ "a fourth digit is refused", ui::Colour(0, 0, 0, 255), GreenBox, "1234", { "0", "123", "0", "255" }, "0xFF007B00" },
		{ "999 in alpha is 255", ui::Colour(10, 20, 30, 40), AlphaBox, "\b\b999", { "10", "20", "30", "255" }, "0xFF0A141E" },
		{ "an emptied box shows 0", ui::Colour(10, 20, 30, 40), AlphaBox, "\b\b", { "10", "20", "30", "0" }, "0x000A141E" },
		{ "leading zeros are dropped", ui::Colour(0, 0, 0, 255), BlueBox, "007", { "0", "0", "7", "255" }, "0xFF000007" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Open(c.start);
		ClickBox(c.box);
		if (c.box != AlphaBox)
			Type("\b\b\b");
		Type(c.keys);
		EXPECT_EQ(Boxes(), c.boxes);
		EXPECT_EQ(Text(HexLabel), c.hex);
		int h, s, v;
		RgbToHsv(std::stoi(c.boxes[0]), std::stoi(c.boxes[1]), std::stoi(c.boxes[2]), &h, &s, &v);
		EXPECT_EQ(picker->GetHue(), h);
		EXPECT_EQ(picker->GetSaturation(), s);
		EXPECT_EQ(picker->GetValue(), v);
		EXPECT_EQ(picker->GetAlpha(), std::stoi(c.boxes[3]));
		wm().KeyPressed(ui::KeyEscape, 0, false, false, false);
		wm().Tick();
	}
}

// Done reads the RGB boxes but keeps the working alpha; Escape and a press outside close
// without a report. Every way out deletes the window and its callback.
TEST_F(ColourPickerTest, ClosingReportsOnlyThroughDone)
{
	struct Case
	{
		const char* name;
		void (*close)(ColourPickerActivity*);
		std::optional<ui::Colour> reported;
	};
	const Case cases[] = {
		{ "Done button",
		  [](ColourPickerActivity* p) { Click(p->position.x + 266 - 45 + 5, p->position.y + 175 - 23 + 5); },
		  ui::Colour(12, 34, 56, 78) },
		{ "Return", [](ColourPickerActivity*) { wm().KeyPressed(ui::KeyReturn, 13, false, false, false); },
		  ui::Colour(12, 34, 56, 78) },
		{ "Escape", [](ColourPickerActivity*) { wm().KeyPressed(ui::KeyEscape, 27, false, false, false); },
		  std::nullopt },
		{ "press outside", [](ColourPickerActivity* p) { Click(p->position.x - 3, p->position.y + 10); },
		  std::nullopt },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		reports = Reports();
		Open(ui::Colour(12, 34, 56, 78));
		Box(AlphaBox)->SetText("9"); // not read again by Done
		c.close(picker);
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), nullptr);
		EXPECT_EQ(reports.deleted, 1);
		ASSERT_EQ(reports.colours.size(), c.reported ? 1u : 0u);
		if (c.reported)
		{
			EXPECT_EQ(reports.colours[0], *c.reported);
		}
	}
}

TEST_F(ColourPickerTest, ANullCallbackClosesQuietly)
{
	picker = new ColourPickerActivity(ui::Colour(1, 2, 3, 4), nullptr);
	wm().KeyPressed(ui::KeyReturn, 13, false, false, false);
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), nullptr);
}

TEST_F(ColourPickerTest, DrawsTheFieldTheStripAndMarkersWithAnOpenCentre)
{
	Open(ui::Colour(255, 0, 0, 255)); // hue 0, saturation 255, value 255
	wm().Draw();
	const int X = picker->position.x, Y = picker->position.y;
	EXPECT_EQ(Pixel(X, Y + 50), pixel::Rgb(255, 255, 255));           // the window's outline
	EXPECT_EQ(Pixel(X + 4, Y + 60), pixel::Rgb(180, 180, 180));       // the field's frame
	EXPECT_EQ(Pixel(X + 4, Y + 140), pixel::Rgb(180, 180, 180));      // the strip's frame
	EXPECT_EQ(Pixel(X + 5, Y + 5), pixel::Rgb(255, 0, 0));            // hue 0 at full saturation
	int r, g, b;
	HsvToRgb(359, 1, 255, &r, &g, &b); // the last column shows hue 359 only
	EXPECT_EQ(Pixel(X + 5 + 255, Y + 5 + 127), pixel::Rgb(r, g, b));
	HsvToRgb(0, 255, 100, &r, &g, &b);
	EXPECT_EQ(Pixel(X + 5 + 100, Y + 140), pixel::Rgb(r, g, b));      // the strip at value 100
	// The cross around (X + 5, Y + 5): its centre keeps the field's colour, its arms do not.
	EXPECT_EQ(Pixel(X + 5, Y + 5), pixel::Rgb(255, 0, 0));
	EXPECT_NE(Pixel(X + 5, Y + 8), pixel::Rgb(255, 0, 0));
	EXPECT_NE(Pixel(X + 8, Y + 5), pixel::Rgb(255, 0, 0));
	// The value marker: two columns at 255 and 256 over the strip.
	EXPECT_NE(Pixel(X + 5 + 255, Y + 140), pixel::Rgb(255, 0, 0));

	// Value 0 draws a black field.
	ClickBox(RedBox);
	Type("\b\b\b0");
	wm().Draw();
	EXPECT_EQ(Pixel(X + 5 + 100, Y + 5 + 10), pixel::Rgb(0, 0, 0));
}
