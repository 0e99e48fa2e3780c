// An on/off box with a caption (or an icon in its place). It flips on the press, with any
// pointer button, before the button is released.
#pragma once
#include <string>
#include "ui/Component.h"

namespace ui
{
	class Checkbox;

	// What a screen hears from a check box; the box owns its action.
	class CheckboxAction
	{
	public:
		virtual void ActionCallback(Checkbox* sender); // the state flipped
		virtual ~CheckboxAction();
	};

	class Checkbox : public Component
	{
	public:
		// Unchecked.
		Checkbox(Point position, Point size, const std::string& text = "", const std::string& toolTip = "");
		~Checkbox() override; // deletes the action

		void Draw(const Point& screenPos) override;
		void OnMouseHover(int x, int y) override;
		void OnMouseEnter(int x, int y) override;
		void OnMouseLeave(int x, int y) override;
		void OnMousePressed(int x, int y, unsigned button) override;

		void SetText(const std::string& newText) { text = newText; }
		const std::string& GetText() const { return text; }
		void SetIcon(int icon); // drawn at (16, 3) in place of the caption
		// Hands the action over; the previous one is deleted.
		void SetActionCallback(CheckboxAction* newAction);
		bool GetChecked() const { return checked; }
		void SetChecked(bool value) { checked = value; }
		bool IsHovered() const { return hovered; }

	private:
		std::string text;
		std::string toolTip;
		bool checked;
		bool hovered;
		CheckboxAction* action; // owned
	};
}
