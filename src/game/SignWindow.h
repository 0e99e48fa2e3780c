// The sign editor: writes a new sign at a clicked pixel, or edits, moves or deletes an
// existing one. It shows itself when made and deletes itself once closed (OK, Delete, Escape
// or a press outside).
//
// An edited sign follows the text box at once (text and justification); a new sign is written
// only by OK. Move hides the dialogue and lets the sign follow the pointer over the field until
// the next press:
//   Move pressed          -> moving on; only the signs are drawn over the covered screen
//   pointer moves inside  -> sign and window at the pointer
//   pointer moves outside -> nothing (the sign stays at its last point inside the field)
//   any press             -> moving off, the dialogue is back
//   release, wheel, keys  -> ignored while moving
//
// The window keeps the sign's index, never a pointer into the sign list: scripts may change
// the list while the editor is open, so every use checks that the index still names a sign.
#pragma once
#include <string>
#include "ui/Dialog.h"

class Simulation;

namespace ui
{
	class DropDown;
	class Textbox;
}

class SignWindow : public ui::Dialog
{
public:
	// signIndex -1 starts a new sign at position; otherwise the sign with that index is edited.
	// sim outlives the window (the game model owns it for the whole run).
	SignWindow(Simulation* sim, int signIndex, ui::Point position);

	void DispatchDraw() override;
	void DispatchMouseMove(int x, int y, int dx, int dy) override;
	void DispatchMouseDown(int x, int y, unsigned button) override;
	void DispatchMouseUp(int x, int y, unsigned button) override;
	void DispatchMouseWheel(int x, int y, int d) override;
	void DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void DispatchKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnTryExit(ui::ExitCause cause) override; // Escape and a press outside close it

	// The close paths of the buttons.
	void Okay();
	void Delete();
	void StartMove();
	void TextChanged(); // live edit of an existing sign

	bool IsMoving() const { return moving; }
	ui::Textbox* GetTextbox() const { return textbox; }
	ui::DropDown* GetJustification() const { return justification; }

private:
	// Whether the index still names a sign of the simulation.
	bool Editing() const;
	// Off the stack and deleted after the event; an edited sign left without text gets back
	// what it had when the editor opened.
	void Close();
	int Justification() const;
	void DrawSigns() const;

	ui::DropDown* justification; // a child
	ui::Textbox* textbox;        // a child
	Simulation* sim;
	int signIndex;               // the edited sign, or -1 for a new one
	ui::Point signPosition;      // where a new sign goes, or the edited sign's anchor
	bool moving;
	std::string originalText;    // the edited sign's text and justification when opened
	int originalJustification;
};
