// The right-click menu a component owns: a window of buttons, one per entry, pushed over the
// screen at the press and popped again by a choice or by a press outside it. The source hears
// the chosen entry's id through Component::OnContextMenuItem. The source keeps the menu from
// one opening to the next; nothing else deletes it.
//
//   press on an enabled entry, release on it -> PopWindow, StopDispatch, source hears the id
//   press on a disabled entry               -> nothing (its button ignores presses)
//   press outside (the border line too)     -> PopWindow, no choice
#pragma once
#include <vector>
#include "ui/ButtonAction.h"
#include "ui/ComponentStyle.h"
#include "ui/ContextMenuEntry.h"
#include "ui/Window.h"

namespace ui
{
	class Button;
	class Component;

	class ContextMenu : public Window, public ButtonAction
	{
	public:
		// An empty window at (0, 0) of size (0, 0) with no entries. The source must outlive
		// the menu (it owns it); its style is copied now.
		explicit ContextMenu(Component* source);

		void OnDraw() override;
		void OnMouseDown(int x, int y, unsigned button) override;

		// A button of the menu was clicked: closes the menu, stops the click's dispatch, then
		// tells the source.
		virtual void OnItemSelected(Button* button, int id);
		virtual void AddItem(ContextMenuEntry item);
		virtual void RemoveItem(int id);                         // the first entry with that id
		virtual void SetItem(int id, const std::string& text);   // the first entry with that id
		// Makes one button per entry and pushes the menu with its corner at a screen position.
		// The menu is not moved to stay on the screen.
		virtual void Show(Point screenPos);

		const std::vector<ContextMenuEntry>& GetEntries() const { return entries; }
		// The buttons of the last Show, in entry order (children of the window).
		const std::vector<Button*>& GetButtons() const { return buttons; }

		// What a menu button does: hands its entry id to the menu.
		class ItemSelectedAction : public ButtonAction
		{
		public:
			ItemSelectedAction(ContextMenu* menu, int id) : menu(menu), id(id) {}
			void ActionCallback(Button* sender) override;

		private:
			ContextMenu* menu; // owns the button that owns this action
			int id;
		};

	private:
		std::vector<ContextMenuEntry>::iterator FindEntry(int id); // the first with that id

		std::vector<Button*> buttons;         // also children of the window
		std::vector<ContextMenuEntry> entries;
		Component* source;                    // owns the menu
		ComponentStyle style;                 // the source's, as it was at construction
	};
}
