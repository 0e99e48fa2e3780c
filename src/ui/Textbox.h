// The one editable text widget: a label with a cursor, typing restricted by an input type, a
// character limit, a width limit for single-line boxes, masked (password) display, read-only
// mode, a placeholder, key repeat, and Cut, Copy and Paste by keys and the context menu.
//
// The backing text is the real text. The label's text holds the same text, or, while masked,
// one mask glyph per character, so indices into both are the same; the cursor and the
// selection are indices into them.
//
// Key repeat, on the toolkit's clock (ui::Now, milliseconds):
//   press at t           -> the key acts at once; next repeat at t + 300
//   tick at now >= next  -> the key acts again without modifiers; next repeat at now + 30
//   any key release, or the box losing the focus -> no key is held
// so a held key acts at 0, 300, 330, 360 ... ms, at most once per frame.
#pragma once
#include <cstdint>
#include <string>
#include "ui/Label.h"

namespace ui
{
	class TextboxAction;

	enum TextboxInputType
	{
		InputAny = 0,         // every printable character (codes 32 to 126)
		InputDigits = 1,      // '0' to '9'
		InputNumber = 2,      // digits, leading zeros removed
	};

	class Textbox : public Label
	{
	public:
		Textbox(Point position, Point size, const std::string& text = "", const std::string& placeholder = "");
		~Textbox() override; // deletes the action

		void Tick(float dt) override;
		void Draw(const Point& screenPos) override;
		void OnContextMenuItem(int item) override;  // 0 copy, 1 cut, 2 paste
		void OnMousePressed(int x, int y, unsigned button) override;
		void OnMouseMoved(int x, int y, int dx, int dy) override;
		void OnMouseUp(int x, int y, unsigned button) override;
		void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
		void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

		// Copies from the backing text; a masked box copies nothing.
		void CopySelection() override;
		// Backing text := the text; the cursor goes to its end.
		void SetText(const std::string& newText) override;
		std::string GetText() override; // the backing text

		virtual void SetPlaceholder(const std::string& text);
		// The editing engine: one key as pressed (or repeated).
		virtual void ProcessKey(int key, uint16_t character, bool shift, bool ctrl, bool alt);
		virtual void SelectAll();
		virtual void Cut();
		virtual void Paste();

		// Masks (or shows) what the box holds at once; Cut and Copy are disabled while masked.
		void SetHidden(bool hidden);
		bool GetHidden() const { return masked; }
		void SetInputType(int type) { inputType = type; }
		int GetInputType() const { return inputType; }
		void SetLimit(int characters) { limit = characters; } // -1: none
		int GetLimit() const { return limit; }
		void SetReadOnly(bool value) { readOnly = value; }
		bool GetReadOnly() const { return readOnly; }
		void SetBorder(bool value) { border = value; }
		// Hands the action over; the previous one is deleted.
		void SetActionCallback(TextboxAction* newAction);

		int GetCursor() const { return cursor; }
		Point GetCursorPosition() const { return Point(cursorX, cursorY); } // within the text

	protected:
		// Whether the input type takes a character.
		bool Accepts(int character) const;
		// Width available to a single line of text.
		int Room() const;
		// Erases the selected range and puts the cursor at its start; false without a selection.
		bool EraseSelection();
		// The label's text from the backing text (masked or not).
		void UpdateLabelText();
		// Re-wraps, recomputes the selection and the layout and the cursor's pixel position;
		// after an edit also the label's text, then the action hears of it.
		void Refresh(bool edited);
		void UpdateCursorPosition();
		void RebuildMenu();

		bool readOnly;
		int inputType;           // a TextboxInputType
		int limit;               // most characters, -1 for none
		uint64_t nextRepeat;     // clock value at which the held key acts again
		int heldKey;             // 0: none
		uint16_t heldCharacter;
		bool dragging;           // the cursor follows the pointer while the left button is held
		bool masked;
		bool border;
		int cursor;              // index into the backing text
		int cursorX, cursorY;    // pixel position of the cursor within the text
		TextboxAction* action;   // owned
		std::string backingText;
		std::string placeholder; // shown while empty and not focused
	};
}
