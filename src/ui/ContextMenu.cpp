/*
 * Turns a list of entries into a pushed window of buttons and carries a click back to the
 * component that owns the menu. AddItem, RemoveItem and SetItem edit only the entries; Show builds
 * the buttons from them, so an edit reaches the screen at the next Show. A click runs from the
 * button's ItemSelectedAction through OnItemSelected to the source, with the entry's id as the one
 * thing passed along.
 */
#include "ui/ContextMenu.h"
#include <algorithm>
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kMenuWidth = 100;
	constexpr int kRowHeight = 16;
	constexpr int kRowStep = 15; // rows overlap by one pixel, so neighbours share a line
}

ui::ContextMenu::ContextMenu(Component* source) :
	Window(Point(0, 0), Point(0, 0)),
	source(source),
	style(source->Style())
{
	// The owner holds the menu between openings, as Label does through a shared pointer, so
	// deletion is left to it.
	deletedByOwner = true;
}


void ui::ContextMenu::ItemSelectedAction::ActionCallback(Button* sender)
{
	menu->OnItemSelected(sender, id);
}

void ui::ContextMenu::OnItemSelected(Button*, int id)
{
	// The menu is off the stack before the source hears of the choice, so the source may open
	// windows of its own.
	WindowManager::Ref().PopWindow();
	StopDispatch();
	source->OnContextMenuItem(id);
}

void ui::ContextMenu::AddItem(ContextMenuEntry item)
{
	entries.push_back(std::move(item));
}

std::vector<ui::ContextMenuEntry>::iterator ui::ContextMenu::FindEntry(int id)
{
	return std::find_if(entries.begin(), entries.end(), [id](const ContextMenuEntry& e) { return e.id == id; });
}

// An id that no entry has is ignored. With ids 3, 5, 5, RemoveItem(5) leaves 3, 5.
void ui::ContextMenu::RemoveItem(int id)
{
	auto found = FindEntry(id);
	if (found != entries.end())
		entries.erase(found);
}

void ui::ContextMenu::SetItem(int id, const std::string& text)
{
	auto found = FindEntry(id);
	if (found != entries.end())
		found->text = text;
}

void ui::ContextMenu::Show(Point screenPos)
{
	for (Button* button : buttons)
	{
		// The window must let go of a button before it is deleted, or its child list would keep a
		// dangling pointer.
		RemoveComponent(button);
		delete button;
	}
	buttons.clear();

	position = screenPos;
	// Three entries give a height of 48: the rows start at y 1, 16 and 31, and the last ends at
	// 47, inside the window.
	size = Point(kMenuWidth, kRowHeight * (int)entries.size());
	for (size_t i = 0; i < entries.size(); i++)
	{
		Button* button = new Button(Point(1, 1 + kRowStep * (int)i), Point(kMenuWidth - 2, kRowHeight), entries[i].text);
		button->Style() = style;
		button->FitText();
		button->enabled = entries[i].enabled;
		// The action keeps its own copy of the id, so it does not depend on the entry's place in
		// the list afterwards.
		button->SetActionCallback(new ItemSelectedAction(this, entries[i].id));
		buttons.push_back(button);
		AddComponent(button);
	}
	WindowManager::Ref().PushWindow(this);
}

void ui::ContextMenu::OnDraw()
{
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const Colour& edge = style.background.normal;
	g->FillRect(position.x, position.y, size.x, size.y, 100, 100, 100, 255);
	g->DrawRect(position.x, position.y, size.x, size.y, edge.red, edge.green, edge.blue, edge.alpha);
}

void ui::ContextMenu::OnMouseDown(int x, int y, unsigned)
{
	// Strictly inside only: a press on the border line closes the menu too.
	bool inside = x > position.x && x < position.x + size.x && y > position.y && y < position.y + size.y;
	if (!inside)
		WindowManager::Ref().PopWindow();
}
