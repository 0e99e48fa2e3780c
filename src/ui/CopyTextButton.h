// A button that puts its text on the clipboard when pressed and tells a linked label
// "Copied!"; the label also brightens while the pointer is over the button.
#pragma once
#include "ui/Button.h"

namespace ui
{
	class Label;

	class CopyTextButton : public Button
	{
	public:
		// linkedLabel is not owned; it must outlive the button (both are children of one window).
		CopyTextButton(Point position, Point size, const std::string& text, Label* linkedLabel);

		void OnMousePressed(int x, int y, unsigned button) override;
		void OnMouseEnter(int x, int y) override;
		void OnMouseLeave(int x, int y) override;

	private:
		Label* linkedLabel;
	};
}
