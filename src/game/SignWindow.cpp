/*
 * Builds a small dialogue over one entry of sim->signs and carries each user action back to that
 * list. The constructor makes the controls, loads the sign when the index names one, and pushes
 * the window last. Button and text actions call back into the editor, and OK, Delete and the exit
 * request end in Close, which pops the window and schedules its deletion. While moving is set, the
 * Dispatch overrides keep input from the dialogue, and pointer motion writes straight into the
 * sign.
 */
#include "game/SignWindow.h"
#include <vector>
#include "graphics/Graphics.h"
#include "simulation/Sign.h"
#include "simulation/Simulation.h"
#include "ui/Button.h"
#include "ui/DropDown.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"
#include "ui/WindowManager.h"

namespace
{
	// OK, Delete and Move: each holds the editor, which owns the button that owns the action.
	class EditorAction : public ui::ButtonAction
	{
	public:
		EditorAction(SignWindow* window, void (SignWindow::*step)()) : window(window), step(step) {}
		void ActionCallback(ui::Button*) override { (window->*step)(); }

	private:
		SignWindow* window;
		void (SignWindow::*step)();
	};

	class SignTextAction : public ui::TextboxAction
	{
	public:
		explicit SignTextAction(SignWindow* window) : window(window) {}
		void TextChangedCallback(ui::Textbox*) override { window->TextChanged(); }

	private:
		SignWindow* window;
	};

	// With these sizes the control row covers y 48 to 64 and the OK button, 16 high at kHeight -
	// 16, starts at 71, so the two never overlap.
	constexpr int kWidth = 200, kHeight = 87;
	constexpr int kJustifyX = 52, kJustifyWidth = 50, kRowY = 48;
	constexpr ui::Colour kSignFrame(192, 192, 192);
}

SignWindow::SignWindow(Simulation* sim, int signIndex, ui::Point position) :
	ui::Dialog(ui::Centred, ui::Point(kWidth, kHeight)),
	justification(nullptr), textbox(nullptr), sim(sim), signIndex(signIndex), signPosition(position),
	moving(false), originalJustification(Sign::Middle)
{
	ui::Label* title = AddTitle("New sign", ui::Point(4, 5), ui::Point(kWidth - 8, 15), ui::InformationTitle);

	okayButton = AddButton("OK", ui::Point(0, kHeight - 16), ui::Point(kWidth, 16), new EditorAction(this, &SignWindow::Okay));
	okayButton->Style().border.normal = ui::Colour(200, 200, 200);

	ui::Label* justifyLabel = new ui::Label(ui::Point(8, kRowY), ui::Point(40, 15), "Justify:");
	AddComponent(justifyLabel);

	justification = new ui::DropDown(ui::Point(kJustifyX, kRowY), ui::Point(kJustifyWidth, 16));
	justification->Style().horizontalAlign = ui::AlignLeft;
	// The leading glyphs are the font's left, centre and right alignment pictures.
	justification->AddOption({ "\x9D Left", Sign::Left });
	justification->AddOption({ "\x9E Centre", Sign::Middle });
	justification->AddOption({ "\x9F Right", Sign::Right });
	justification->SetOption(Sign::Middle);
	AddComponent(justification);

	// Without a character limit the single-line box refuses what would not fit its width,
	// which keeps typed signs well inside the 255 characters a save carries.
	textbox = new ui::Textbox(ui::Point(8, 25), ui::Point(kWidth - 16, 17), "", "[message]");
	textbox->Style().horizontalAlign = ui::AlignLeft;
	textbox->Style().verticalAlign = ui::AlignMiddle;
	textbox->SetActionCallback(new SignTextAction(this));
	AddComponent(textbox);
	SetFocus(textbox);

	// An index that names no sign takes the else branch and becomes -1, so Okay then appends a new
	// sign at the clicked pixel.
	if (Editing())
	{
		const Sign& sign = sim->signs[signIndex];
		title->SetText("Edit sign");
		textbox->SetText(sign.text);
		justification->SetOption(sign.ju);
		originalText = sign.text;
		originalJustification = sign.ju;
		// Replaces the clicked pixel, which may be anywhere inside the box, with the anchor; Okay
		// rebuilds the sign from signPosition and would otherwise shift it.
		signPosition = ui::Point(sign.x, sign.y);

		// Shares the space right of the drop-down between two buttons: moveX is 105, moveWidth
		// (200 - 52 - 50 - 11) / 2 - 2 = 41 and deleteX 149, so Delete is 42 wide and ends at 191.
		const int moveX = kJustifyX + kJustifyWidth + 3;
		const int moveWidth = (kWidth - kJustifyX - kJustifyWidth - 11) / 2 - 2;
		const int deleteX = kJustifyX + kJustifyWidth + moveWidth + 6;
		AddButton("Move", ui::Point(moveX, kRowY), ui::Point(moveWidth, 16), new EditorAction(this, &SignWindow::StartMove));
		AddButton("Delete", ui::Point(deleteX, kRowY), ui::Point(kWidth - deleteX - 9, 16), new EditorAction(this, &SignWindow::Delete));
	}
	else
		this->signIndex = -1;

	// Comes last so that the window reaches the stack with its controls and state complete. The
	// editor must be made with new, since Close hands it over for deletion.
	ui::WindowManager::Ref().PushWindow(this);
}

bool SignWindow::Editing() const
{
	// Both negative markers fail here: -1 for a new sign and -2 for a deleted one.
	return signIndex >= 0 && sim && signIndex < (int)sim->signs.size();
}

int SignWindow::Justification() const
{
	// A negative option value becomes Middle, so no negative justification is written to a sign
	// from here.
	int value = justification->GetOption().second;
	return value < 0 ? Sign::Middle : value;
}

//-----------------------------------------------------------------------------
// The buttons and the text box
//-----------------------------------------------------------------------------

void SignWindow::TextChanged()
{
	if (!Editing())
		return;
	// The constructor gives the drop-down no callback, so a new alignment reaches an edited sign
	// with the next text change, Move or OK.
	Sign& sign = sim->signs[signIndex];
	sign.text = textbox->GetText();
	sign.ju = Justification();
}

void SignWindow::Okay()
{
	// Empty text writes nothing: a new sign is dropped, and an edited one gets its old text back
	// in Close.
	const std::string text = textbox->GetText();
	if (!text.empty())
	{
		Sign written(text, signPosition.x, signPosition.y, Justification());
		// There are three outcomes: replace the edited sign, append a new one if there is room, or
		// write nothing. The last also covers an edited sign that has gone: with index 5 and three
		// signs left, Editing is false and the index is not -1.
		if (Editing())
			sim->signs[signIndex] = written;
		else if (signIndex == -1 && (int)sim->signs.size() < MAX_SIGNS)
			sim->signs.push_back(written); // a script may have filled the list meanwhile
	}
	Close();
}

void SignWindow::Delete()
{
	if (Editing())
	{
		// Erasing moves the later signs down by one, so the old index may now name the next sign;
		// the marker below keeps Close from touching it.
		sim->signs.erase(sim->signs.begin() + signIndex);
		signIndex = -2; // gone: nothing to restore on close
	}
	Close();
}

void SignWindow::StartMove()
{
	if (!Editing())
		return;
	// Takes over the chosen alignment before the dialogue disappears, so the box is drawn with it
	// during the move.
	Sign& sign = sim->signs[signIndex];
	signPosition = ui::Point(sign.x, sign.y);
	sign.ju = Justification();
	moving = true;
}

void SignWindow::OnTryExit(ui::ExitCause)
{
	Close();
}

void SignWindow::Close()
{
	// Clearing the text and leaving would keep an empty sign nobody can see to click again.
	if (Editing() && sim->signs[signIndex].text.empty())
	{
		// TextChanged has already put the empty string into the list, so the copy made by the
		// constructor is what remains to restore from.
		sim->signs[signIndex].text = originalText;
		sim->signs[signIndex].ju = originalJustification;
	}
	PopIfTop();
	// Close can run inside an action owned by one of this window's buttons; deleting the window at
	// once would destroy that action while it is still running.
	DeleteLater();
}

//-----------------------------------------------------------------------------
// Drawing and the moving state
//-----------------------------------------------------------------------------

void SignWindow::DrawSigns() const
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g || !sim)
		return;
	for (const Sign& sign : sim->signs)
	{
		int x, y, w, h;
		const std::string shown = sign.GetDisplayText(sim);
		sign.GetBounds(shown, &x, &y, &w, &h);
		g->ClearRect(x, y, w + 1, h);
		g->DrawRect(x, y, w + 1, h, kSignFrame.red, kSignFrame.green, kSignFrame.blue, 255);
		if (Sign::IsLinkText(sign.text))
			g->DrawText(x + 3, y + 3, shown, 0, 191, 255, 255);
		else
			g->DrawText(x + 3, y + 3, shown, 255, 255, 255, 255);

		// A short tick from the anchor towards the box.
		const int stepX = 1 - sign.ju, stepY = sign.y < 19 ? 1 : -1;
		// Draws four pixels starting on the anchor itself. A sign at (100, 50) with ju 0 steps by
		// (1, -1) and ends at (103, 47); ju 1 gives a vertical tick, and an anchor above row 19
		// steps downwards.
		for (int i = 0; i < 4; i++)
			g->BlendPixel(sign.x + i * stepX, sign.y + i * stepY, kSignFrame.red, kSignFrame.green,
			              kSignFrame.blue, 255);
	}
}

void SignWindow::DispatchDraw()
{
	// The signs go first so that the dialogue, when shown, lies over them.
	DrawSigns();
	if (!moving)
		ui::Dialog::DispatchDraw();
}

void SignWindow::DispatchMouseMove(int x, int y, int dx, int dy)
{
	if (!moving)
	{
		ui::Dialog::DispatchMouseMove(x, y, dx, dy);
		return;
	}
	if (Editing() && x >= 0 && y >= 0 && x < XRES && y < YRES)
	{
		// The sign and signPosition change together; otherwise a later OK would put the sign back
		// where the move began.
		sim->signs[signIndex].x = x;
		sim->signs[signIndex].y = y;
		signPosition = ui::Point(x, y);
	}
}

void SignWindow::DispatchMouseDown(int x, int y, unsigned button)
{
	// The press that ends a move is swallowed. Passed on, it could count as a press outside the
	// dialogue and close the editor.
	if (moving)
		moving = false;
	else
		ui::Dialog::DispatchMouseDown(x, y, button);
}

void SignWindow::DispatchMouseUp(int x, int y, unsigned button)
{
	// The release after that press does reach the dialogue, because moving is already clear by
	// then.
	if (!moving)
		ui::Dialog::DispatchMouseUp(x, y, button);
}

void SignWindow::DispatchMouseWheel(int x, int y, int d)
{
	if (!moving)
		ui::Dialog::DispatchMouseWheel(x, y, d);
}

void SignWindow::DispatchKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (!moving)
		ui::Dialog::DispatchKeyPress(key, character, shift, ctrl, alt);
}

void SignWindow::DispatchKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (!moving)
		ui::Dialog::DispatchKeyRelease(key, character, shift, ctrl, alt);
}
