// The first window until the game screen exists: the program's name, a one-line text field
// that takes typed keys and the clipboard (Ctrl+C copies it, Ctrl+V pastes), and a "Show"
// button (or Return) that copies the field's text to the line below. To be replaced by the
// game controller's view.
#pragma once
#include <string>
#include "ui/Window.h"

class StandInWindow : public ui::Window
{
public:
	StandInWindow();

	void OnDraw() override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	void ShowTyped() { shown = typed; }
	const std::string& Typed() const { return typed; }
	const std::string& Shown() const { return shown; }

	// Where the field's text and the shown line are drawn, in raster pixels; the window test
	// compares the two areas.
	static constexpr int FieldX = 20, FieldY = 70, FieldW = 300, FieldH = 17;
	static constexpr int ShownY = 120;

private:
	void Append(const std::string& text); // printable ASCII only, as far as the field is wide

	std::string typed; // the field's text
	std::string shown; // the text the button showed last
};
