// A clickable button: text and/or icon, an optional toggle mode, a left-button and a
// right-button action, a tool tip. Tool buttons and the script binding derive from it, so the
// added operations keep this order.
//
// A click needs the press and the release over the same enabled button:
//   left:  press (pressed on) -> leave (pressed off) -> release: no action
//          press -> release over it: toggled flips when togglable, then ActionCallback
//   right: press (alt pressed on) -> leave -> come back -> release: AltActionCallback still runs
//   disabled: presses set nothing, so no release acts
#pragma once
#include <string>
#include "ui/Component.h"

namespace ui
{
	class ButtonAction;

	class Button : public Component
	{
	public:
		// Enabled; the text is fitted at once.
		Button(Point position, Point size, const std::string& text = "", const std::string& toolTip = "");
		~Button() override; // deletes the action

		void Draw(const Point& screenPos) override;
		void OnMouseHover(int x, int y) override;
		void OnMouseEnter(int x, int y) override;
		void OnMouseLeave(int x, int y) override;
		void OnMousePressed(int x, int y, unsigned button) override;
		void OnMouseReleased(int x, int y, unsigned button) override;

		// Display text := text, cut with "..." where it is wider than the button, then laid out.
		virtual void FitText();
		virtual void DoAction();    // with enabled and an action: ActionCallback
		virtual void DoAltAction(); // with enabled and an action: AltActionCallback

		void SetText(const std::string& newText);
		const std::string& GetText() const { return text; }
		const std::string& GetDisplayText() const { return displayText; }
		void SetIcon(int icon); // into the style; refits
		void SetToolTip(const std::string& tip) { toolTip = tip; }
		const std::string& GetToolTip() const { return toolTip; }
		// Hands the action over; the previous one is deleted.
		void SetActionCallback(ButtonAction* newAction);
		ButtonAction* GetActionCallback() const { return action; }
		void SetTogglable(bool value); // also clears toggled
		bool GetTogglable() const { return togglable; }
		void SetToggleState(bool value) { toggled = value; }
		bool GetToggleState() const { return toggled; }
		bool IsPressed() const { return pressed; }
		bool IsAltPressed() const { return altPressed; }
		bool IsHovered() const { return hovered; }

		bool enabled; // read and written directly

	protected:
		std::string toolTip;
		std::string displayText; // the text as drawn
		std::string text;
		bool pressed;
		bool altPressed;
		bool hovered;
		bool togglable;
		bool toggled;
		ButtonAction* action; // owned
	};
}
