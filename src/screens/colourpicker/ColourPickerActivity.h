// ColourPickerActivity.h: the modal window in which the decoration colour is picked. A
// hue/saturation field, a value strip under it, four number boxes (red, green, blue, alpha) and
// the colour as "0xAARRGGBB". Hue, saturation and value are the working state; the boxes always
// show the same colour in RGB. "Done" (or Return) reports the colour and closes; Escape or a
// press outside closes without a word.
//
// Pointer, with lx, ly relative to the field's top-left pixel:
//   press, 0 <= lx < 256 and 0 <= ly <= 128   -> hue and saturation from the point, field held
//   press, 0 <= lx < 256 and 132 <= ly <= 142 -> value from the point, strip held
//   move while held                            -> the same pick, clamped, wherever the pointer is
//   release while held                         -> boxes refreshed first, then one last pick from
//                                                 the release point (the boxes lag it on purpose)
#pragma once
#include "screens/activity/WindowActivity.h"
#include "ui/Colour.h"

class ColourPickedCallback;

namespace ui
{
	class Label;
	class Textbox;
}

class ColourPickerActivity : public WindowActivity
{
public:
	static constexpr int Width = 266, Height = 175;

	// Shows itself at once and owns the callback (null: nobody is told); it deletes itself
	// when it exits.
	ColourPickerActivity(ui::Colour initial, ColourPickedCallback* callback);
	~ColourPickerActivity() override;

	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseMove(int x, int y, int dx, int dy) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnTryExit(ui::ExitCause cause) override;

	// The boxes' texts and the hex label from a colour.
	void UpdateTextboxes(int r, int g, int b, int a);

	int GetHue() const { return currentHue; }
	int GetSaturation() const { return currentSaturation; }
	int GetValue() const { return currentValue; }
	int GetAlpha() const { return currentAlpha; }

private:
	class ColourChange;
	class OkayAction;

	void TextChanged();  // the boxes were edited: they become the working colour
	void Report();       // "Done": the boxes' RGB with the working alpha, then Exit
	// Picks from a window point; lx, ly as in the file comment.
	void PickHueSaturation(int x, int y);
	void PickValue(int x);
	void RefreshFromHsv(); // the boxes from hue, saturation, value and the working alpha

	int currentHue = 0;        // degrees, 0-359
	int currentSaturation = 0; // 0-255
	int currentValue = 0;      // 0-255
	int currentAlpha = 0;      // 0-255
	bool fieldPressed = false; // pressed in the field, button still down
	bool stripPressed = false; // pressed in the strip, button still down
	ui::Textbox* redBox;       // children of the window
	ui::Textbox* greenBox;
	ui::Textbox* blueBox;
	ui::Textbox* alphaBox;
	ui::Label* hexLabel;
	ColourPickedCallback* callback; // owned, may be null
};
