// What a screen hears from a slider; the slider owns its action and deletes it with itself.
#pragma once

namespace ui
{
	class Slider;

	class SliderAction
	{
	public:
		virtual void ValueChangedCallback(Slider* /*sender*/) {} // the user moved it to a new value
		virtual ~SliderAction() = default;
	};
}
