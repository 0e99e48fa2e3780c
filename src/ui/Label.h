// A text, optionally word-wrapped over several lines with a height that follows it, whose
// characters the user can select with the pointer and copy (Ctrl+C, or the context menu's
// "Copy"). The text box is a label with editing added, so these fields and operations are
// also the text box's.
//
// Selection indices are character indices into the text. While multiline, the wrapped text is
// what is shown and measured: it is the text with some spaces turned into line breaks and a
// break inserted where a word wider than the line is cut, so an index into the text maps to
// one into the wrapped text through the inserted breaks (WrappedIndex / TextIndex).
#pragma once
#include <string>
#include <vector>
#include "ui/Colour.h"
#include "ui/Component.h"

namespace ui
{
	class Label : public Component
	{
	public:
		// A height of -1 turns auto height on: wrapping sets the height to 12 pixels per line.
		// The text is laid out at the first draw.
		Label(Point position, Point size, const std::string& text = "");

		void Tick(float dt) override;
		void Draw(const Point& screenPos) override;
		void OnContextMenuItem(int item) override;
		void OnMousePressed(int x, int y, unsigned button) override;
		void OnMouseMoved(int x, int y, int dx, int dy) override;
		void OnMouseUp(int x, int y, unsigned button) override;
		void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

		// The selected part of the text onto the clipboard; with no selection, the whole text.
		virtual void CopySelection();
		virtual void SetMultiline(bool value);
		virtual void SetText(const std::string& newText);
		// Drawn instead of the text while not empty (the masked text box uses it).
		virtual void SetDisplayText(const std::string& newText);
		const std::string& GetDisplayText() const { return plainDisplayText; }
		virtual std::string GetText();
		virtual bool HasSelection();
		virtual void ClearSelection();
		// Wraps once as if auto height were on, so the height becomes 12 x lines.
		virtual void AutoHeight();

		int SelectionStart() const; // the smaller index
		int SelectionEnd() const;   // the larger index
		bool IsMultiline() const { return multiline; }
		const std::string& GetWrappedText() const { return wrappedText; }

		Colour textColour; // drawn with alpha 255 whatever its own

	protected:
		// Word wrap of the text into the wrapped text; sets the height with auto height.
		void UpdateMultiline();
		// Clamps the indices and recomputes the geometry and the marked strings.
		void UpdateSelection();
		// The shown string (wrapped text or text) and index maps between it and the text.
		const std::string& ShownText() const { return multiline ? wrappedText : text; }
		int WrappedIndex(int textIndex) const;
		int TextIndex(int shownIndex) const;
		// The text index under an own point.
		int IndexAt(int x, int y) const;

		std::string decoratedText;    // the shown string with the selection marked
		std::string wrappedText;      // the text with line breaks, while multiline
		std::string displayText;      // drawn instead when not empty, with selection marks
		std::string plainDisplayText; // the display text as last set
		std::string text;
		std::vector<int> insertedBreaks; // text indices before which wrapping inserted a break
		int selectionStart;           // -1 until something was selected
		int selectionEnd;
		int selectionXL, selectionXR; // pixel x of the lower and higher index; -1: no selection
		int selectionYL, selectionYR;
		int selectionLineL, selectionLineR;
		bool multiline;
		bool selecting;               // from a press (not the right button) to the next release
		bool autoHeight;
	};
}
