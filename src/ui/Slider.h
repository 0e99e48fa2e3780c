// An integer from 0 to a number of steps, chosen by pressing and dragging a handle along a
// track. The value follows the pointer's x while any button is held after a press on it:
//   x clamped to [3, width - 3]; value = (x - 3) / (width - 6) x steps, truncated
// and the action hears of every change, never of a press that lands on the current value.
#pragma once
#include "ui/Component.h"

namespace ui
{
	class SliderAction;

	class Slider : public Component
	{
	public:
		Slider(Point position, Point size, int steps);
		~Slider() override; // deletes the action

		void Draw(const Point& screenPos) override;
		void OnMousePressed(int x, int y, unsigned button) override;
		void OnMouseMoved(int x, int y, int dx, int dy) override;
		void OnMouseUp(int x, int y, unsigned button) override;

		void SetSteps(int newSteps); // negative becomes 0; a value above it comes down to it
		int GetSteps() const { return steps; }
		void SetValue(int newValue); // clamped to 0..steps; the action is not told
		int GetValue() const { return value; }
		bool IsDragging() const { return dragging; }
		// Hands the action over; the previous one is deleted.
		void SetActionCallback(SliderAction* newAction);

	private:
		int ValueAt(int x) const; // own x
		void Follow(int x);

		int steps;
		int value;
		bool dragging;
		SliderAction* action; // owned
	};
}
