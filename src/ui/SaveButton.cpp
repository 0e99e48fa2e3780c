// SaveButton: construction (name, votes, badge, bars), the thumbnail request, drawing, pointer.
#include "ui/SaveButton.h"
#include <algorithm>
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "ui/ContextMenu.h"
#include "ui/CutToWidth.h"
#include "ui/Input.h"
#include "ui/PictureRequests.h"
#include "ui/WindowManager.h"

// The defaults do nothing, so an action overrides just the calls its screen cares about.
void ui::SaveButtonAction::ActionCallback(SaveButton*) {}
void ui::SaveButtonAction::AltActionCallback(SaveButton*) {}
void ui::SaveButtonAction::AltActionCallback2(SaveButton*) {}
void ui::SaveButtonAction::SelectedCallback(SaveButton*) {}
ui::SaveButtonAction::~SaveButtonAction() = default;

namespace
{
	// Font glyphs of the vote badge and the marks.
	constexpr char kBadgeStart = (char)187, kBadgeMiddle = (char)188, kBadgeEnd1 = (char)185, kBadgeEnd2 = (char)186;
	// The frame's start glyph 187 becomes fill glyph 173, its middle 188 becomes 174, and so on.
	constexpr int kBadgeFillOffset = 14; // the fill glyphs sit 14 below the frame's
	constexpr int kSmallDigits = 127;    // '0' + 127 is the small '0'
	constexpr int kHistoryMark = 166, kLockBody = 205, kLockShackle = 206;

	// These three helpers unpack a Colour into the separate channel arguments that Graphics takes.
	void Fill(Graphics* g, int x, int y, int w, int h, ui::Colour c)
	{
		g->FillRect(x, y, w, h, c.red, c.green, c.blue, c.alpha);
	}

	void Outline(Graphics* g, int x, int y, int w, int h, ui::Colour c)
	{
		g->DrawRect(x, y, w, h, c.red, c.green, c.blue, c.alpha);
	}

	void Text(Graphics* g, int x, int y, const std::string& text, ui::Colour c)
	{
		g->DrawText(x, y, text, c.red, c.green, c.blue, c.alpha);
	}
}

// Both public constructors delegate to the private one with the other pointer null. The button
// deletes the object it is given, so the caller must not keep ownership.
ui::SaveButton::SaveButton(Point position, Point size, SaveFile* file) :
	SaveButton(position, size, file, nullptr)
{
}

ui::SaveButton::SaveButton(Point position, Point size, SaveInfo* save) :
	SaveButton(position, size, nullptr, save)
{
}

ui::SaveButton::SaveButton(Point position, Point size, SaveFile* file, SaveInfo* save) :
	Component(position, size),
	file(file),
	save(save),
	upBar(0),
	downBar(0),
	thumbnailRequested(false),
	overAuthor(false),
	overHistory(false),
	showVotes(false),
	pressed(false),
	hovered(false),
	selected(false),
	selectable(false)
{
	// The file is dereferenced when there is no save, so one of the two must be non-null. The
	// parameters hide the members of the same name here, but both hold the same pointers.
	name = save ? save->GetTitle() : file->GetDisplayName();
	name = CutToWidth(name, size.x, size.x - 22);
	if (save)
		SetUpVotes();
}

ui::SaveButton::~SaveButton()
{
	// Done before any member or base is torn down, so the detaching does not depend on the order
	// in which the members are declared.
	registration.Reset();
}

// Single precision throughout, as the bars have always been measured.
void ui::SaveButton::SetUpVotes()
{
	// A score is never an empty string, so size() - 1 below cannot wrap. With 5 up and 17 down the
	// score is "-12": the digits are shifted to their small forms, the minus sign stays as it is,
	// and the frame becomes 187, 188, 188, 185, 186.
	const int up = save->GetVotesUp(), down = save->GetVotesDown();
	std::string score = std::to_string(up - down);
	votesText = score;
	for (char& c : votesText)
		if (c != '-')
			c = (char)(c + kSmallDigits);
	badgeFrame = std::string(1, kBadgeStart) + std::string(score.size() - 1, kBadgeMiddle) + kBadgeEnd1 + kBadgeEnd2;
	badgeFill = badgeFrame;
	for (char& c : badgeFill)
		c = (char)(c - kBadgeFillOffset);

	// The larger count sets the scale for both bars, so their ratio shows the ratio of the votes.
	// With no votes at all the bars stay 0 and the division below is avoided.
	const int most = std::max(up, down);
	if (most == 0)
		return;
	// Both branches come to about 33 / most, so the longer bar approaches 33 pixels. For 10 up and
	// 5 down the scale is 3.3, the lengths are 33 and 16.5, and the bars are 32 and 15.
	float scale = most >= 34 ? 1.0f / ((float)most * 0.030303031f) : 33.0f / (float)most;
	// Few votes give short bars, so that a handful does not look like a landslide: 4 up and 2 down
	// scale by 8.25 / 4, giving lengths 8.25 and 4.125 and bars of 7 and 3.
	if (most < 8)
		scale /= (float)(8 - most);
	const float upLength = (float)up * scale, downLength = (float)down * scale;
	upBar = (int)upLength - 1;
	downBar = (int)downLength - 1;
}

ui::Point ui::SaveButton::ThumbnailSize() const
{
	// The factor is 1 / 384, so the picture is about size.y - 25 high, the rest being left for the
	// text lines, and 612 / 384 times as wide. A button 125 high gets about 100 rows and a width
	// of 159.
	const float f = (float)(size.y - 25) * 0.0026041667f;
	const float w = f * 612.0f, h = f * 384.0f;
	return Point((int)w, (int)h);
}

// 1. The thumbnail ------------------------------------------------------------------------------

void ui::SaveButton::Tick(float)
{
	if (thumbnail || thumbnailRequested)
		return;
	// Set before anything can return early, so a button asks at most once, even when there is no
	// request service or nothing to draw from.
	thumbnailRequested = true;
	PictureRequests* requests = GetPictureRequests();
	if (!requests)
		return;
	// The sources are tried in order: simulation data already in memory is rendered, a save known
	// just by its id is fetched in its version, and a local file is rendered from its own data.
	const Point t = ThumbnailSize();
	std::unique_ptr<RequestBroker::Request> request;
	if (save && save->GetGameSave())
		request = requests->RenderThumbnail(*save->GetGameSave(), true, true, t.x, t.y);
	else if (save && save->GetID())
		request = requests->RetrieveThumbnail(save->GetID(), save->GetVersion(), t.x, t.y);
	else if (file && file->GetGameSave())
		request = requests->RenderThumbnail(*file->GetGameSave(), true, false, t.x, t.y);
	StartPictureRequest(std::move(request), this, registration);
}

void ui::SaveButton::OnResponseReady(RequestResult result, int)
{
	// A failed fetch is never delivered; an empty one keeps the placeholder, not retried.
	std::unique_ptr<PixelBuffer> picture = result.Take<PixelBuffer>();
	if (!picture)
		return;
	// From the first tick on, either the flag or the picture is set, so Tick stays idle after the
	// flag is cleared here.
	thumbnail = std::move(picture);
	thumbnailRequested = false;
}

// 2. Drawing --------------------------------------------------------------------------------

void ui::SaveButton::Draw(const Point& screenPos)
{
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const int x = screenPos.x, y = screenPos.y, W = size.x, H = size.y;
	// A delivered picture sets its own size, and the estimate stands in until then, so the frame
	// fits whatever is shown.
	const Point t = thumbnail ? Point(thumbnail->width, thumbnail->height) : ThumbnailSize();
	const int tw = t.x, th = t.y;
	const int left = x + (W - tw) / 2;       // the thumbnail's place, before any shift
	const int top = y + (H - th - 21) / 2;
	const Colour frame = hovered ? Colour(210, 230, 255) : Colour(180, 180, 180);
	const bool withID = save && save->GetID() != 0;
	const int shift = withID ? 3 : 0;        // online saves make room for the vote bar

	// Painted first so that the translucent tint lies behind the picture and the text.
	if (selected && selectable)
		Fill(g, x, y, W, H, Colour(100, 170, 255, 100));
	if (thumbnail)
		g->DrawImage(thumbnail.get(), left - shift, top, 255);

	if (save)
	{
		Outline(g, left - shift, top, tw, th, frame);
		if (withID)
		{
			// The vote column is split at this row. The up bar grows upwards from it, hence middle
			// - upBar as its top, and the down bar grows downwards. Each bar is 3 wide inside a 5
			// wide dark background.
			const int middle = y + (H - 20) / 2;
			// The picture was moved 3 to the left, so its right edge falls on the column's left
			// border and the two share one line.
			Outline(g, left + tw - 4, top, 7, th, frame);
			Fill(g, left + tw - 3, y + (H - th - 20) / 2 + 1, 5, (th + 1) / 2 - 1, Colour(0, 107, 10));
			Fill(g, left + tw - 3, middle, 5, th / 2 - 1, Colour(107, 10, 0));
			Fill(g, left + tw - 2, middle - upBar, 3, upBar, Colour(57, 187, 57));
			Fill(g, left + tw - 2, middle, 3, downBar, Colour(187, 57, 57));
		}
		const std::string author = save->GetUserName();
		// Just one of the two lines lights up, the one a left click would act on: the name opens
		// the save, the author line runs the second alternative action.
		Text(g, x + (W - Graphics::TextWidth(name)) / 2, y + H - 21, name,
			hovered && !overAuthor ? White : Colour(180, 180, 180));
		Text(g, x + (W - Graphics::TextWidth(author)) / 2, y + H - 10, author,
			overAuthor ? Colour(200, 230, 255) : Colour(100, 130, 160));
		if (showVotes)
		{
			// The badge is placed from the right by its own width, so a longer score grows to the
			// left. Frame, fill and digits are layered in that order, the digits 3 further right
			// to sit inside the frame.
			const int bx = left + tw - Graphics::TextWidth(badgeFrame);
			const int by = y + (H - th) / 2 + th - 23;
			Text(g, bx - 7, by, badgeFrame, Colour(16, 72, 16));
			Text(g, bx - 7, by, badgeFill, Colour(192, 192, 192));
			Text(g, bx - 4, by, votesText, White);
			if (overHistory)
			{
				// The mark's place goes with the hit area in OnMouseMovedInside; move both
				// together.
				const int hy = y + (H - th) / 2 + th - 15;
				Fill(g, x + 1, hy + 1, 7, 8, White);
				g->DrawChar(x, hy, kHistoryMark, 200, 100, 80, 255);
			}
		}
		if (!save->GetPublished())
		{
			// Two glyphs at the same position make one picture in two colours.
			g->DrawChar(x, y - 2, kLockBody, 255, 255, 255, 255);
			g->DrawChar(x, y - 2, kLockShackle, 212, 151, 81, 255);
		}
	}
	else
	{
		Outline(g, left, top, tw, th, frame);
		Text(g, x + (W - Graphics::TextWidth(name)) / 2, y + H - 21, name, hovered ? White : Colour(180, 180, 180));
	}

	if (hovered && selectable)
	{
		// Drawn last, because the area is wiped first and anything painted later would cover the
		// box. OnMouseReleased tests the same square.
		g->ClearRect(x + W - 20, y + 6, 14, 14);
		Outline(g, x + W - 20, y + 6, 14, 14, White);
		if (selected)
			Fill(g, x + W - 18, y + 8, 10, 10, White);
	}
}

// 3. Pointer and actions ------------------------------------------------------------------------

void ui::SaveButton::OnMouseEnter(int, int)
{
	hovered = true;
}

void ui::SaveButton::OnMouseLeave(int, int)
{
	// The zones are cleared as well, since they are otherwise updated just by moves inside and
	// would stay lit after the pointer has gone.
	hovered = false;
	overAuthor = false;
	overHistory = false;
}

void ui::SaveButton::OnMouseMovedInside(int x, int y, int, int)
{
	// The two zones cannot overlap: one lies below H - 11, the other ends above H - 18. They are
	// kept as state because both Draw and the release handler choose by them.
	overAuthor = y > size.y - 11;
	overHistory = showVotes && y > size.y - 29 && y < size.y - 18 && x > 0 && x <= 8;
}

void ui::SaveButton::OnMousePressed(int x, int y, unsigned button)
{
	if (button == ButtonRight)
	{
		// The position arrives in the button's own coordinates, while the menu is placed in screen
		// coordinates.
		if (contextMenu)
			contextMenu->Show(GetScreenPos() + Point(x, y));
		return;
	}
	pressed = true;
	if (button != ButtonLeft && selectable)
	{
		selected = !selected;
		DoSelection();
	}
}

void ui::SaveButton::OnMouseReleased(int x, int y, unsigned button)
{
	if (button != ButtonLeft)
		return;
	// Both edges count as inside: on a button 100 wide the box takes x from 80 to 94. It is tested
	// before the click zones, so ticking the box does not also open the save.
	const bool inBox = x >= size.x - 20 && x <= size.x - 6 && y >= 6 && y <= 20;
	if (selectable && inBox)
	{
		selected = !selected;
		DoSelection();
		return;
	}
	if (!pressed)
		return;
	// Cleared before the handler is called; no member is touched once the action has run.
	pressed = false;
	if (overHistory)
		DoAltAction();
	else if (overAuthor)
		DoAltAction2();
	else
		DoAction();
}

void ui::SaveButton::OnContextMenuItem(int item)
{
	// The numbers are the entry ids given in AddContextMenu. Both kinds of menu share them, so
	// "Rename" and "Delete" arrive as the same two alternative actions as "View History" and "More
	// by this user".
	switch (item)
	{
	case 0: DoAction(); break;
	case 1:
		selected = !selected;
		DoSelection();
		break;
	case 2: DoAltAction(); break;
	case 3: DoAltAction2(); break;
	}
}

// This and the next two only forward to the action, and do nothing while none is set. Clicks and
// menu entries both end here, so an override catches both.
void ui::SaveButton::DoAction()
{
	if (action)
		action->ActionCallback(this);
}

void ui::SaveButton::DoAltAction()
{
	if (action)
		action->AltActionCallback(this);
}

void ui::SaveButton::DoAltAction2()
{
	if (action)
		action->AltActionCallback2(this);
}

void ui::SaveButton::DoSelection()
{
	// The label names what the next choice will do, so the flag must be flipped before this is
	// called.
	if (contextMenu)
		contextMenu->SetItem(1, selected ? "Deselect" : "Select");
	if (selectable && action)
		action->SelectedCallback(this);
}

void ui::SaveButton::AddContextMenu(int kind)
{
	// The menu is handed this button as its target, and choices come back through
	// OnContextMenuItem. A kind other than 0 or 1 gives an empty menu.
	auto menu = std::make_shared<ContextMenu>(this);
	if (kind == 0)
	{
		menu->AddItem(ContextMenuEntry{ 0, "Open", true });
		menu->AddItem(ContextMenuEntry{ 1, "Select", true });
		menu->AddItem(ContextMenuEntry{ 2, "View History", true });
		menu->AddItem(ContextMenuEntry{ 3, "More by this user", true });
	}
	else if (kind == 1)
	{
		menu->AddItem(ContextMenuEntry{ 0, "Open", true });
		menu->AddItem(ContextMenuEntry{ 2, "Rename", true });
		menu->AddItem(ContextMenuEntry{ 3, "Delete", true });
	}
	SetContextMenu(std::move(menu));
}

void ui::SaveButton::SetActionCallback(SaveButtonAction* newAction)
{
	// The action must come from new and have no other owner; null simply removes the current one.
	action.reset(newAction);
}
