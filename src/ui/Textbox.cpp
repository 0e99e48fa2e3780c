// Textbox: keys and their repeat, the editing engine, clipboard, pointer, drawing.
//
// Sections: 1. set-up and text, 2. keys, 3. editing engine, 4. clipboard, 5. pointer and drawing.
#include "ui/Textbox.h"
#include <algorithm>
#include "graphics/Graphics.h"
#include "ui/Clipboard.h"
#include "ui/Clock.h"
#include "ui/ContextMenu.h"
#include "ui/Input.h"
#include "ui/TextboxAction.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr char kMaskGlyph = (char)0x8D; // the font's mask character
	constexpr int kRepeatDelay = 300;       // ms from a press to the first repeat
	constexpr int kRepeatInterval = 30;     // ms between repeats
	constexpr int kIconRoom = 13;           // pixels an icon takes from a single line

	enum MenuItem
	{
		ItemCopy = 0,
		ItemCut = 1,
		ItemPaste = 2,
	};
}

// 1. Set-up and text -------------------------------------------------------------------------

ui::Textbox::Textbox(Point position, Point size, const std::string& text, const std::string& placeholder) :
	Label(position, size, ""),
	readOnly(false),
	inputType(InputAny),
	limit(-1),
	nextRepeat(0),
	heldKey(0),
	heldCharacter(0),
	dragging(false),
	masked(false),
	border(true),
	cursor(0),
	cursorX(0),
	cursorY(0),
	action(nullptr),
	placeholder(placeholder)
{
	RebuildMenu();
	SetText(text);
}

ui::Textbox::~Textbox()
{
	delete action;
}

void ui::Textbox::RebuildMenu()
{
	// Cut and Copy would hand out what the mask hides.
	ContextMenu* menu = GetContextMenu();
	if (!menu)
		return;
	while (!menu->GetEntries().empty())
		menu->RemoveItem(menu->GetEntries().front().id);
	menu->AddItem(ContextMenuEntry{ ItemCut, "Cut", !masked });
	menu->AddItem(ContextMenuEntry{ ItemCopy, "Copy", !masked });
	menu->AddItem(ContextMenuEntry{ ItemPaste, "Paste", true });
}

void ui::Textbox::SetText(const std::string& newText)
{
	backingText = newText;
	cursor = (int)backingText.size();
	UpdateLabelText();
	UpdateCursorPosition();
}

std::string ui::Textbox::GetText()
{
	return backingText;
}

void ui::Textbox::SetPlaceholder(const std::string& text)
{
	placeholder = text;
}

void ui::Textbox::SetHidden(bool hidden)
{
	masked = hidden;
	RebuildMenu();
	// What the box already holds is masked (or shown) now, not at the next edit.
	UpdateLabelText();
	UpdateCursorPosition();
}

void ui::Textbox::SetActionCallback(TextboxAction* newAction)
{
	if (newAction == action)
		return;
	delete action;
	action = newAction;
}

void ui::Textbox::UpdateLabelText()
{
	Label::SetText(masked ? std::string(backingText.size(), kMaskGlyph) : backingText);
}

void ui::Textbox::UpdateCursorPosition()
{
	cursor = std::clamp(cursor, 0, (int)backingText.size());
	cursorX = 0;
	cursorY = 0;
	if (cursor > 0)
		Graphics::PositionAtCharIndex(ShownText(), WrappedIndex(cursor), cursorX, cursorY);
}

void ui::Textbox::Refresh(bool edited)
{
	if (edited)
		UpdateLabelText(); // re-wraps, recomputes the selection and lays the text out
	else
	{
		if (multiline)
			UpdateMultiline();
		UpdateSelection();
		PlaceText(ShownText());
	}
	UpdateCursorPosition();
	// Last, so that an action that changes or closes the box finds it consistent.
	if (edited && action)
		action->TextChangedCallback(this);
}

// 2. Keys ------------------------------------------------------------------------------------

void ui::Textbox::OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	heldKey = key;
	heldCharacter = character;
	nextRepeat = Now() + kRepeatDelay;
	ProcessKey(key, character, shift, ctrl, alt);
}

void ui::Textbox::OnKeyRelease(int, uint16_t, bool, bool, bool)
{
	heldKey = 0;
	heldCharacter = 0;
}

void ui::Textbox::Tick(float dt)
{
	Label::Tick(dt);
	if (!HasFocus())
	{
		heldKey = 0;
		heldCharacter = 0;
	}
	uint64_t now = Now();
	if ((heldKey || heldCharacter) && now >= nextRepeat)
	{
		ProcessKey(heldKey, heldCharacter, false, false, false);
		nextRepeat = now + kRepeatInterval;
	}
}

// 3. Editing engine --------------------------------------------------------------------------

bool ui::Textbox::Accepts(int character) const
{
	if (inputType == InputDigits || inputType == InputNumber)
		return character >= '0' && character <= '9';
	return character >= 32 && character <= 126;
}

int ui::Textbox::Room() const
{
	return size.x - style.marginLeft - style.marginRight - (style.icon ? kIconRoom : 0);
}

bool ui::Textbox::EraseSelection()
{
	if (!HasSelection())
		return false;
	// The label clamps its indices to its text, which is as long as the backing text.
	int start = SelectionStart(), end = SelectionEnd();
	backingText.erase((size_t)start, (size_t)(end - start));
	cursor = start;
	return true;
}

void ui::Textbox::ProcessKey(int key, uint16_t character, bool, bool ctrl, bool)
{
	if (ctrl)
	{
		if (key == 'c' && !masked)
		{
			CopySelection();
			return;
		}
		if (key == 'v' && !readOnly)
		{
			Paste();
			return;
		}
		if (key == 'x' && !masked && !readOnly)
		{
			Cut();
			return;
		}
		if (key == 'a')
		{
			SelectAll();
			return;
		}
	}

	// An edit position outside the text is pulled back into it instead of losing the text.
	cursor = std::clamp(cursor, 0, (int)backingText.size());
	bool edited = false;
	bool cursorKey = true; // the six editing and cursor keys clear the selection
	switch (key)
	{
	case KeyBackspace:
		if (readOnly)
		{
			cursorKey = false; // skipped entirely, the selection included
			break;
		}
		if (EraseSelection())
			edited = true;
		else if (!backingText.empty() && cursor > 0)
		{
			if (ctrl)
			{
				backingText.erase(0, (size_t)cursor);
				cursor = 0;
			}
			else
			{
				backingText.erase((size_t)cursor - 1, 1);
				cursor--;
			}
			edited = true;
		}
		break;
	case KeyDelete:
		if (readOnly)
		{
			cursorKey = false;
			break;
		}
		if (EraseSelection())
			edited = true;
		else if (cursor < (int)backingText.size())
		{
			if (ctrl)
				backingText.erase((size_t)cursor);
			else
				backingText.erase((size_t)cursor, 1);
			edited = true;
		}
		break;
	case KeyRight:
		cursor = std::min(cursor + 1, (int)backingText.size());
		break;
	case KeyLeft:
		cursor = std::max(cursor - 1, 0);
		break;
	case KeyHome:
		cursor = 0;
		break;
	case KeyEnd:
		cursor = (int)backingText.size();
		break;
	default:
		cursorKey = false;
		break;
	}
	if (cursorKey)
		ClearSelection();

	if (Accepts(character) && !readOnly)
	{
		EraseSelection();
		bool underLimit = limit == -1 || (int)backingText.size() < limit;
		bool widthFits = multiline || limit != -1 ||
			Graphics::TextWidth(backingText + (char)character) <= Room();
		if (underLimit && widthFits)
		{
			backingText.insert((size_t)cursor, 1, (char)character);
			cursor++;
		}
		// A character that did not fit still counts as an edit: the action hears of it.
		edited = true;
		ClearSelection();
	}

	if (inputType == InputNumber)
		while (backingText.size() > 1 && backingText[0] == '0')
			backingText.erase(0, 1);
	cursor = std::clamp(cursor, 0, (int)backingText.size());
	Refresh(edited);
}

void ui::Textbox::SelectAll()
{
	selectionStart = 0;
	selectionEnd = (int)text.size();
	UpdateSelection();
}

// 4. Clipboard -------------------------------------------------------------------------------

void ui::Textbox::CopySelection()
{
	if (masked)
		return;
	if (HasSelection())
		SetClipboardText(backingText.substr((size_t)SelectionStart(), (size_t)(SelectionEnd() - SelectionStart())));
	else
		SetClipboardText(backingText);
}

void ui::Textbox::Cut()
{
	if (readOnly)
		return;
	if (HasSelection())
	{
		int start = SelectionStart(), end = SelectionEnd();
		SetClipboardText(backingText.substr((size_t)start, (size_t)(end - start)));
		EraseSelection();
	}
	else
	{
		SetClipboardText(backingText);
		backingText.clear();
		cursor = 0;
	}
	ClearSelection();
	Refresh(true);
}

void ui::Textbox::Paste()
{
	if (readOnly)
		return;
	std::string pasted = GetClipboardText();
	EraseSelection();
	cursor = std::clamp(cursor, 0, (int)backingText.size());

	for (char& c : pasted)
	{
		if (Accepts((unsigned char)c))
			continue;
		if (inputType != InputAny)
			c = '0';
		else
			c = c == '\n' || c == '\r' ? ' ' : '?';
	}

	if (limit == -1)
	{
		// A single line keeps as many characters as fit in the room left beside the text.
		int room = Room();
		if (!multiline && Graphics::TextWidth(backingText + pasted) > room)
		{
			int left = room - Graphics::TextWidth(backingText);
			pasted.resize(left < 1 ? 0 : (size_t)Graphics::CharIndexAtX(pasted, left));
		}
	}
	else
	{
		int left = limit - (int)backingText.size();
		pasted.resize(left < 1 ? 0 : std::min(pasted.size(), (size_t)left));
	}

	backingText.insert((size_t)cursor, pasted);
	cursor += (int)pasted.size();
	ClearSelection();
	Refresh(true);
}

void ui::Textbox::OnContextMenuItem(int item)
{
	switch (item)
	{
	case ItemCopy:
		CopySelection();
		break;
	case ItemCut:
		Cut();
		break;
	case ItemPaste:
		Paste();
		break;
	}
}

// 5. Pointer and drawing ---------------------------------------------------------------------

void ui::Textbox::OnMousePressed(int x, int y, unsigned button)
{
	if (button != ButtonRight)
	{
		dragging = true;
		cursor = IndexAt(x, y);
		UpdateCursorPosition();
	}
	Label::OnMousePressed(x, y, button);
}

void ui::Textbox::OnMouseMoved(int x, int y, int dx, int dy)
{
	if (dragging)
	{
		cursor = IndexAt(x, y);
		UpdateCursorPosition();
	}
	Label::OnMouseMoved(x, y, dx, dy);
}

void ui::Textbox::OnMouseUp(int x, int y, unsigned button)
{
	dragging = false;
	Label::OnMouseUp(x, y, button);
}

void ui::Textbox::Draw(const Point& screenPos)
{
	Label::Draw(screenPos);
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	if (HasFocus())
	{
		if (border)
			g->DrawRect(screenPos.x, screenPos.y, size.x, size.y, 255, 255, 255, 255);
		int x = screenPos.x + textPosition.x + cursorX;
		int y = screenPos.y + textPosition.y + cursorY;
		g->DrawLine(x, y - 2, x, y + 9, 255, 255, 255, 255);
	}
	else
	{
		if (backingText.empty())
			g->DrawText(screenPos.x + textPosition.x, screenPos.y + textPosition.y, placeholder,
				textColour.red, textColour.green, textColour.blue, 170);
		if (border)
			g->DrawRect(screenPos.x, screenPos.y, size.x, size.y, 160, 160, 160, 255);
	}
	if (style.icon)
		g->DrawIcon(screenPos.x + iconPosition.x, screenPos.y + iconPosition.y, style.icon, 255, false);
}
