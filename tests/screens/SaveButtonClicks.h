// Clicks for the browser tests: on a component's middle, and on a save button's selection box.
#pragma once
#include "ui/SaveButton.h"
#include "ui/WindowManager.h"

namespace screentest
{
	inline void ClickAt(ui::Point at)
	{
		ui::WindowManager::Ref().MouseButtonDown(at.x, at.y, 1);
		ui::WindowManager::Ref().MouseButtonUp(at.x, at.y, 1);
	}

	inline void ClickOn(ui::Component* component)
	{
		ClickAt(component->GetScreenPos() + ui::Point(component->GetSize().x / 2, component->GetSize().y / 2));
	}

	inline void Select(ui::SaveButton* button)
	{
		ClickAt(button->GetScreenPos() + ui::Point(button->GetSize().x - 12, 12));
	}
}
