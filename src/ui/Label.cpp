// Label: word wrap, selection and its drawing, copying.
//
// [SECTION] Text and wrap
// [SECTION] Selection
// [SECTION] Drawing
// [SECTION] Pointer and keys
#include "ui/Label.h"
#include <algorithm>
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "ui/Clipboard.h"
#include "ui/ContextMenu.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr char kInvert = 0x01;  // the font's code that toggles inverted drawing
	constexpr int kLineHeight = 12; // pixels per line of text
	constexpr int kCopyItem = 0;    // the context menu's "Copy"

	// Bytes of the colour code at text[i] (the code and what follows it), 0 for a character.
	size_t ColourCodeLength(const std::string& text, size_t i)
	{
		const size_t length = (size_t)font::ColourCodeLength((unsigned char)text[i]);
		return std::min(length, text.size() - i);
	}
}

ui::Label::Label(Point position, Point size, const std::string& text) :
	Component(position, size),
	textColour(White),
	text(text),
	selectionStart(-1),
	selectionEnd(-1),
	selectionXL(-1),
	selectionXR(-1),
	selectionYL(0),
	selectionYR(0),
	selectionLineL(0),
	selectionLineR(0),
	multiline(false),
	selecting(false),
	autoHeight(size.y == -1)
{
	auto menu = std::make_shared<ContextMenu>(this);
	menu->AddItem(ContextMenuEntry{ kCopyItem, "Copy", true });
	SetContextMenu(std::move(menu));
}

//-----------------------------------------------------------------------------
// [SECTION] Text and wrap
//-----------------------------------------------------------------------------

std::string ui::Label::GetText()
{
	return text;
}

void ui::Label::SetText(const std::string& newText)
{
	text = newText;
	if (multiline)
		UpdateMultiline();
	UpdateSelection();
	PlaceText(multiline ? wrappedText : text);
}

void ui::Label::SetMultiline(bool value)
{
	multiline = value;
	if (multiline)
		UpdateMultiline();
	UpdateSelection();
	PlaceText(multiline ? wrappedText : text);
}

void ui::Label::SetDisplayText(const std::string& newText)
{
	displayText = newText;
	plainDisplayText = newText;
}

void ui::Label::AutoHeight()
{
	bool wasOn = autoHeight;
	autoHeight = true;
	UpdateMultiline();
	autoHeight = wasOn;
}

// Walks the text keeping the current word's width, the width of the line before that word
// and the last space seen on this line. After a character that is not a space (or a second
// space in a row), a line whose words reach the available width is broken: at the last
// space when there is one (the current word moves to the new line), else a break is inserted
// before the character that overflowed, which starts the new line. Two spaces in a row can
// thus be where the break falls.
void ui::Label::UpdateMultiline()
{
	insertedBreaks.clear();
	if (text.empty())
	{
		wrappedText.clear();
		if (autoHeight)
			size.y = kLineHeight;
		return;
	}

	const int room = size.x - style.marginLeft - style.marginRight;
	std::string wrapped;
	wrapped.reserve(text.size() + 8);
	int lineWidth = 0, wordWidth = 0, lines = 1;
	int lastSpace = -1; // index into wrapped
	int spaceAt = -1;   // index into wrapped of the space shown last, when nothing shown followed it
	for (size_t i = 0; i < text.size(); i++)
	{
		char c = text[i];
		if (c == '\n')
		{
			lineWidth = 0;
			wordWidth = 0;
			lastSpace = spaceAt = -1;
			lines++;
			wrapped += c;
			continue;
		}
		// A colour code takes no room, and its colour bytes are neither spaces nor breaks.
		if (size_t code = ColourCodeLength(text, i))
		{
			wrapped.append(text, i, code);
			i += code - 1;
			continue;
		}
		const bool afterSpace = spaceAt != -1;
		if (afterSpace)
			lastSpace = spaceAt;
		wrapped += c;
		spaceAt = c == ' ' ? (int)wrapped.size() - 1 : -1;
		int advance = Graphics::CharWidth((unsigned char)c);
		if (c == ' ')
		{
			lineWidth += advance + wordWidth;
			wordWidth = 0;
		}
		else
			wordWidth += advance;

		if ((c != ' ' || afterSpace) && lineWidth + wordWidth >= room)
		{
			if (lastSpace != -1)
			{
				wrapped[lastSpace] = '\n';
				if (lineWidth != 0)
					lineWidth = wordWidth;
				wordWidth = 0;
			}
			else if (wrapped.size() > 1 && wrapped[wrapped.size() - 2] != '\n')
			{
				// Inserted, not replacing: the character that overflowed opens the new line.
				wrapped.insert(wrapped.size() - 1, 1, '\n');
				if (spaceAt != -1)
					spaceAt++;
				insertedBreaks.push_back((int)i);
				lineWidth = 0;
				wordWidth = advance;
			}
			else
			{
				// One character alone is wider than the line: it stays where it is.
				continue;
			}
			lastSpace = -1;
			lines++;
		}
	}
	wrappedText = wrapped;
	if (autoHeight)
		size.y = kLineHeight * lines;
}

int ui::Label::WrappedIndex(int textIndex) const
{
	if (!multiline)
		return textIndex;
	int shown = textIndex;
	for (int at : insertedBreaks)
	{
		if (at > textIndex)
			break;
		shown++;
	}
	return shown;
}

int ui::Label::TextIndex(int shownIndex) const
{
	if (!multiline)
		return shownIndex;
	int before = 0; // inserted breaks before the shown index
	for (size_t k = 0; k < insertedBreaks.size(); k++)
	{
		if (insertedBreaks[k] + (int)k >= shownIndex)
			break;
		before++;
	}
	return shownIndex - before;
}

//-----------------------------------------------------------------------------
// [SECTION] Selection
//-----------------------------------------------------------------------------

int ui::Label::SelectionStart() const
{
	return std::min(selectionStart, selectionEnd);
}

int ui::Label::SelectionEnd() const
{
	return std::max(selectionStart, selectionEnd);
}

bool ui::Label::HasSelection()
{
	return selectionStart != -1 && selectionEnd != -1 && selectionStart != selectionEnd;
}

void ui::Label::ClearSelection()
{
	selecting = false;
	selectionStart = -1;
	selectionEnd = -1;
	UpdateSelection();
}

void ui::Label::UpdateSelection()
{
	const int length = (int)text.size();
	selectionStart = std::clamp(selectionStart, 0, length);
	selectionEnd = std::clamp(selectionEnd, 0, length);

	const std::string& shown = ShownText();
	decoratedText = shown;
	if (selectionStart == selectionEnd)
	{
		selectionXL = -1;
		selectionXR = -1;
	}
	else
	{
		int low = WrappedIndex(SelectionStart()), high = WrappedIndex(SelectionEnd());
		selectionLineL = Graphics::PositionAtCharIndex(shown, low, selectionXL, selectionYL);
		selectionLineR = Graphics::PositionAtCharIndex(shown, high, selectionXR, selectionYR);
		decoratedText.insert((size_t)high, 1, kInvert);
		decoratedText.insert((size_t)low, 1, kInvert);
	}

	if (!displayText.empty())
	{
		displayText = plainDisplayText;
		if (selectionStart != selectionEnd)
		{
			int right = Graphics::CharIndexAtPosition(displayText, selectionXR, selectionYR);
			int left = Graphics::CharIndexAtPosition(displayText, selectionXL, selectionYL);
			displayText.insert((size_t)right, 1, kInvert);
			displayText.insert((size_t)left, 1, kInvert);
		}
	}
}

void ui::Label::CopySelection()
{
	if (HasSelection())
		SetClipboardText(text.substr(SelectionStart(), SelectionEnd() - SelectionStart()));
	else
		SetClipboardText(text);
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing
//-----------------------------------------------------------------------------

void ui::Label::Draw(const Point& screenPos)
{
	if (!laidOut)
	{
		if (multiline)
		{
			PlaceText(wrappedText);
			UpdateMultiline();
			UpdateSelection();
		}
		else
			PlaceText(text);
		laidOut = true;
	}
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;

	const bool selected = HasSelection();
	const std::string& drawn = !displayText.empty() ? displayText : selected ? decoratedText : ShownText();

	if (selected && selectionXL != -1)
	{
		// White under the selected characters, one pixel above each line and 10 high; they
		// draw inverted over it.
		Point at = screenPos + textPosition;
		auto Band = [&](int x, int y, int w) { g->FillRect(at.x + x, at.y + y - 1, w, 10, 255, 255, 255, 255); };
		if (!multiline)
			Band(selectionXL, 0, selectionXR - selectionXL);
		else if (selectionLineL == selectionLineR)
			Band(selectionXL, selectionYL, selectionXR - selectionXL);
		else
		{
			Band(selectionXL, selectionYL, textSize.x - selectionXL);
			for (int line = 1; line < selectionLineR - selectionLineL; line++)
				Band(0, selectionYL + kLineHeight * line, textSize.x);
			Band(0, selectionYR, selectionXR);
		}
	}
	g->DrawText(screenPos.x + textPosition.x, screenPos.y + textPosition.y, drawn,
		textColour.red, textColour.green, textColour.blue, 255);
}

//-----------------------------------------------------------------------------
// [SECTION] Pointer and keys
//-----------------------------------------------------------------------------

int ui::Label::IndexAt(int x, int y) const
{
	return TextIndex(Graphics::CharIndexAtPosition(ShownText(), x - textPosition.x, y - textPosition.y));
}

void ui::Label::OnMousePressed(int x, int y, unsigned button)
{
	// The right button belongs to the context menu, which opens its own window.
	if (button == ButtonRight)
	{
		if (contextMenu)
			contextMenu->Show(GetScreenPos() + Point(x, y));
		return;
	}
	selecting = true;
	selectionStart = selectionEnd = IndexAt(x, y);
	UpdateSelection();
}

void ui::Label::OnMouseMoved(int x, int y, int, int)
{
	if (!selecting)
		return;
	selectionEnd = IndexAt(x, y);
	UpdateSelection();
}

void ui::Label::OnMouseUp(int, int, unsigned)
{
	selecting = false;
}

void ui::Label::OnKeyPress(int key, uint16_t, bool, bool ctrl, bool)
{
	if (ctrl && key == 'c')
		CopySelection();
}

void ui::Label::OnContextMenuItem(int item)
{
	if (item == kCopyItem)
		CopySelection();
}

void ui::Label::Tick(float)
{
	// Another component took the focus: the selection goes.
	if (!HasFocus() && (selecting || HasSelection()))
		ClearSelection();
}
