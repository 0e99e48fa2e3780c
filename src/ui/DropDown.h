// A selection widget: shows the chosen option's text, and a press opens the list of options
// (a DropDownWindow) over it.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "ui/Component.h"

namespace ui
{
	class DropDownAction;

	class DropDown : public Component
	{
	public:
		using Option = std::pair<std::string, int>; // text, value

		// No options, nothing selected.
		DropDown(Point position, Point size);
		~DropDown() override; // deletes the action

		void Draw(const Point& screenPos) override;
		void OnMouseEnter(int x, int y) override;
		void OnMouseLeave(int x, int y) override;
		void OnMousePressed(int x, int y, unsigned button) override; // opens the list

		// Appended unless an option with the same text and the same value is there already.
		void AddOption(const Option& option);
		// The selected option, or ("", -1).
		Option GetOption() const;
		// Select the first option with that value, or text; no change when none has it. The
		// action is not told.
		void SetOption(int value);
		void SetOption(const std::string& text);
		const std::vector<Option>& GetOptions() const { return options; }

		// Hands the action over; the previous one is deleted.
		void SetActionCallback(DropDownAction* newAction);
		DropDownAction* GetActionCallback() const { return action; }
		bool IsHovered() const { return hovered; }

	private:
		void Select(int index);

		bool hovered;
		int selected;            // index into options, -1 none
		DropDownAction* action;  // owned
		std::vector<Option> options;
	};
}
