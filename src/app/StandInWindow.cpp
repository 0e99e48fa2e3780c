/*
 * Runs a one-line text field whose content lives in typed and is drawn afresh by OnDraw. Typed
 * keys and pasted text both go through Append, which enforces the character set and the width. The
 * button reaches ShowTyped through ShowAction, and the next draw displays the copied text.
 */
#include "app/StandInWindow.h"
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Clipboard.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"

namespace
{
	class ShowAction : public ui::ButtonAction
	{
	public:
		explicit ShowAction(StandInWindow& window) : window(window) {}
		void ActionCallback(ui::Button*) override { window.ShowTyped(); }

	private:
		StandInWindow& window; // the button's window, which owns the button and so this action
	};
}

StandInWindow::StandInWindow() :
	ui::Window(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH))
{
	ui::Button* show = new ui::Button(ui::Point(FieldX + FieldW + 10, FieldY), ui::Point(60, FieldH), "Show");
	show->SetActionCallback(new ShowAction(*this));
	AddComponent(show);
	okayButton = show;
}

void StandInWindow::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	g->DrawText(FieldX, 20, "Vantorel", 140, 140, 255, 255);
	g->DrawText(FieldX, 38, "The game screen is not here yet: type into the field, then press Show.", 160, 160,
	            160, 255);
	g->DrawRect(FieldX, FieldY, FieldW, FieldH, 255, 255, 255, 255);
	g->DrawText(FieldX + 4, FieldY + 4, typed, 255, 255, 255, 255);
	// The caret sits under the text's rows, so the field's text rows match the shown line's.
	int caret = FieldX + 4 + Graphics::TextWidth(typed) + (typed.empty() ? 0 : 2);
	g->DrawLine(caret, FieldY + 14, caret + 4, FieldY + 14, 255, 255, 255, 255);
	g->DrawText(FieldX, ShownY - 16, "Shown:", 160, 160, 160, 255);
	g->DrawText(FieldX + 4, ShownY + 4, shown, 255, 255, 255, 255);
	g->DrawText(FieldX, WINDOWH - 20, "Close the window to quit.", 160, 160, 160, 255);
}

void StandInWindow::Append(const std::string& text)
{
	for (char c : text)
	{
		// Bytes above 126 are dropped whether char is signed or not, since as negative values they
		// fall below 32. Non-ASCII UTF-8 text thus disappears byte by byte.
		if (c < 32 || c > 126)
			continue;
		// The text is measured with c before c is added, so typed stays within 288 pixels (300 -
		// 12). The first character that doesn't fit drops the rest of the text too.
		if (Graphics::TextWidth(typed + c) > FieldW - 12)
			return;
		typed += c;
	}
}

void StandInWindow::OnKeyPress(int key, uint16_t character, bool, bool ctrl, bool)
{
	// Ctrl with another letter falls through to the last test, which inserts nothing.
	if (ctrl && key == 'c')
		ui::SetClipboardText(typed);
	else if (ctrl && key == 'v')
		Append(ui::GetClipboardText());
	else if (key == ui::KeyBackspace && !typed.empty())
		typed.pop_back();
	else if (!ctrl && character >= 32 && character <= 126)
		Append(std::string(1, (char)character));
}
