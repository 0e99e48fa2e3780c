/*
 * Keeps a colour as hue, saturation, value and alpha and shows it as RGB text. Pointer picks write
 * the working state and RefreshFromHsv carries it to the boxes; edits go the other way, from the
 * boxes through TextChanged. Two flags, set by a press and cleared by the release, decide which
 * pick a move repeats. Done reports the RGB in the boxes, while drawing reads only the working
 * state.
 */
#include "screens/colourpicker/ColourPickerActivity.h"
#include <algorithm>
#include <cstdio>
#include "client/FileHelpers.h"
#include "graphics/Graphics.h"
#include "game/ScreenReports.h"
#include "base/MathHelpers.h"
#include "base/TextHelpers.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"
#include "ui/WindowManager.h"

namespace
{
	// The field's top-left pixel within the window; the strip's rows relative to it.
	constexpr int FieldLeft = 5, FieldTop = 5;
	// One column per byte step across, two saturation steps per row down: row 0 is 255 and row 127
	// is 1.
	constexpr int FieldWidth = 256, FieldHeight = 128;
	constexpr int StripFirstRow = 132, StripLastRow = 142;

	// Caps what was typed: three digits allow 999, which reads as 255.
	int ReadBox(ui::Textbox* box)
	{
		return std::min(StringToNumber(box->GetText()), 255);
	}
}

class ColourPickerActivity::ColourChange : public ui::TextboxAction
{
public:
	explicit ColourChange(ColourPickerActivity* picker) : picker(picker) {}
	void TextChangedCallback(ui::Textbox*) override { picker->TextChanged(); }

private:
	ColourPickerActivity* picker;
};

class ColourPickerActivity::OkayAction : public ui::ButtonAction
{
public:
	explicit OkayAction(ColourPickerActivity* picker) : picker(picker) {}
	void ActionCallback(ui::Button*) override { picker->Report(); }

private:
	ColourPickerActivity* picker;
};

ColourPickerActivity::ColourPickerActivity(ui::Colour initial, ColourPickedCallback* callback) :
	WindowActivity(ui::Point(-1, -1), ui::Point(Width, Height)),
	callback(callback)
{
	auto numberBox = [this](int x) {
		auto* box = new ui::Textbox(ui::Point(x, Height - 23), ui::Point(30, 17), "255", "");
		box->SetLimit(3);
		box->SetInputType(ui::InputNumber);
		box->SetActionCallback(new ColourChange(this));
		AddComponent(box);
		return box;
	};
	redBox = numberBox(5);
	greenBox = numberBox(40);
	blueBox = numberBox(75);
	alphaBox = numberBox(110);

	hexLabel = new ui::Label(ui::Point(150, Height - 23), ui::Point(53, 17), "0xFFFFFFFF");
	AddComponent(hexLabel);

	auto* done = new ui::Button(ui::Point(Width - 45, Height - 23), ui::Point(40, 17), "Done");
	done->SetActionCallback(new OkayAction(this));
	AddComponent(done);
	okayButton = done;

	// Needs the boxes and label made above, since the starting colour replaces their first texts.
	RgbToHsv(initial.red, initial.green, initial.blue, &currentHue, &currentSaturation, &currentValue);
	currentAlpha = initial.alpha;
	UpdateTextboxes(initial.red, initial.green, initial.blue, initial.alpha);
}

ColourPickerActivity::~ColourPickerActivity()
{
	delete callback;
}

void ColourPickerActivity::UpdateTextboxes(int r, int g, int b, int a)
{
	redBox->SetText(NumberToString(r));
	greenBox->SetText(NumberToString(g));
	blueBox->SetText(NumberToString(b));
	alphaBox->SetText(NumberToString(a));
	char hex[16];
	// Alpha comes first: red 255, green 128, blue 0 at alpha 255 gives 0xFFFF8000. The masks hold
	// each part to two digits, so the text fits the buffer.
	std::snprintf(hex, sizeof hex, "0x%02X%02X%02X%02X", a & 0xFF, r & 0xFF, g & 0xFF, b & 0xFF);
	hexLabel->SetText(hex);
}

void ColourPickerActivity::RefreshFromHsv()
{
	int r, g, b;
	HsvToRgb(currentHue, currentSaturation, currentValue, &r, &g, &b);
	UpdateTextboxes(r, g, b, currentAlpha);
}

void ColourPickerActivity::TextChanged()
{
	const int r = ReadBox(redBox), g = ReadBox(greenBox), b = ReadBox(blueBox), a = ReadBox(alphaBox);
	RgbToHsv(r, g, b, &currentHue, &currentSaturation, &currentValue);
	currentAlpha = a;
	// Writes back the capped numbers themselves, not a conversion from HSV, so rounding there
	// can't alter what was typed.
	UpdateTextboxes(r, g, b, a);
}

void ColourPickerActivity::Report()
{
	// Read from the boxes, so the colour reported is the one shown in numbers, even where the last
	// pick of a release has moved the working state on.
	const int r = StringToNumber(redBox->GetText());
	const int g = StringToNumber(greenBox->GetText());
	const int b = StringToNumber(blueBox->GetText());
	if (callback)
		callback->ColourPicked(ui::Colour(r & 0xFF, g & 0xFF, b & 0xFF, currentAlpha));
	// Comes after the report, because the destructor that Exit leads to deletes the callback.
	Exit();
}

// {==== Picking ====

void ColourPickerActivity::PickHueSaturation(int x, int y)
{
	const int lx = x - (position.x + FieldLeft), ly = y - (position.y + FieldTop);
	// Single precision on purpose: the last column (lx 255) must come out as hue 359.
	const float hue = (float)lx * (1.0f / 255.0f) * 359.0f;
	// Column 128 gives hue 180 and row 64 gives saturation 127. The clamps serve drags outside the
	// field: column 300 works out at 422 and becomes 359.
	currentHue = std::clamp((int)hue, 0, 359);
	currentSaturation = std::clamp(255 - 2 * ly, 0, 255);
}

void ColourPickerActivity::PickValue(int x)
{
	// One column per value, so no scaling is needed; a drag past either end holds at 0 or 255.
	currentValue = std::clamp(x - (position.x + FieldLeft), 0, 255);
}

void ColourPickerActivity::OnMouseDown(int x, int y, unsigned)
{
	const int lx = x - (position.x + FieldLeft), ly = y - (position.y + FieldTop);
	if (lx < 0 || lx >= FieldWidth)
		return;
	// Row 128, just below the painted rows, works out at -1 and clamps to saturation 0. Rows 129
	// to 131 belong to neither area, so a press there picks nothing.
	if (ly >= 0 && ly <= FieldHeight)
	{
		PickHueSaturation(x, y);
		fieldPressed = true;
	}
	if (ly >= StripFirstRow && ly <= StripLastRow)
	{
		PickValue(x);
		stripPressed = true;
	}
	if (fieldPressed || stripPressed)
		RefreshFromHsv();
}

void ColourPickerActivity::OnMouseMove(int x, int y, int, int)
{
	// The flags decide here, not the position, so a drag from the field into the strip still picks
	// hue and saturation.
	if (fieldPressed)
		PickHueSaturation(x, y);
	if (stripPressed)
		PickValue(x);
	if (fieldPressed || stripPressed)
		RefreshFromHsv();
}

void ColourPickerActivity::OnMouseUp(int x, int y, unsigned)
{
	if (fieldPressed || stripPressed)
		RefreshFromHsv();
	if (fieldPressed)
	{
		fieldPressed = false;
		// Moves the cross but not the boxes, which were refreshed above from the previous pick.
		PickHueSaturation(x, y);
	}
	if (stripPressed)
	{
		stripPressed = false;
		PickValue(x);
	}
}

void ColourPickerActivity::OnTryExit(ui::ExitCause)
{
	// Nothing is reported on this path.
	Exit();
}

// }====

void ColourPickerActivity::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const int X = position.x, Y = position.y;
	// The working alpha dims the backdrop too: the lower it is, the more of the game shows.
	g->FillRect(X - 2, Y - 2, Width + 3, Height + 3, 0, 0, 0, currentAlpha);
	g->DrawRect(X, Y, Width, Height, 255, 255, 255, 255);
	// Both frames stand one pixel outside what they enclose: 256 by 128 for the field, 256 by 10
	// for the strip.
	g->DrawRect(X + 4, Y + 4, 258, 130, 180, 180, 180, 255);
	g->DrawRect(X + 4, Y + 136, 258, 12, 180, 180, 180, 255);

	int r, gr, b;
	// 360 hues over 256 columns: each column shows the first hue that lands on it.
	for (int row = 0; row < FieldHeight; row++)
	{
		int lastColumn = -1;
		for (int hue = 0; hue < 360; hue++)
		{
			const int column = ScaleToByte((float)hue, 0.0f, 359.0f);
			// Blending a column twice would make it denser when alpha is below 255.
			if (column == lastColumn)
				continue;
			lastColumn = column;
			HsvToRgb(hue, 255 - 2 * row, currentValue, &r, &gr, &b);
			g->BlendPixel(X + FieldLeft + column, Y + FieldTop + row, r, gr, b, currentAlpha);
		}
	}
	for (int v = 0; v < 256; v++)
	{
		HsvToRgb(currentHue, currentSaturation, v, &r, &gr, &b);
		for (int j = 0; j < 10; j++)
			g->BlendPixel(X + FieldLeft + v, Y + 137 + j, r, gr, b, currentAlpha);
	}

	// The field's cross leaves its centre pixel open so the colour under it stays visible.
	const int cx = X + FieldLeft + ScaleToByte((float)currentHue, 0.0f, 359.0f);
	// Undoes the pick's two steps per row: saturation 127 lands on row 64.
	const int cy = Y + FieldTop + (255 - currentSaturation) / 2;
	g->XorLine(cx, cy - 5, cx, cy - 1);
	g->XorLine(cx, cy + 1, cx, cy + 5);
	g->XorLine(cx - 5, cy, cx - 1, cy);
	g->XorLine(cx + 1, cy, cx + 5, cy);

	const int vx = X + FieldLeft + (int)ClampFloat((float)currentValue, 0.0f, 255.0f);
	g->XorLine(vx, Y + 137, vx, Y + 146);
	g->XorLine(vx + 1, Y + 137, vx + 1, Y + 146);
}
