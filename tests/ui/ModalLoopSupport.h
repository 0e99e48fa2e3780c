// A stand-in for the shell's frame loop, as the blocking dialogues see it (ui/ModalLoop.h):
// each pass runs the next queued step (input fed through the window manager's entry points,
// or anything a frame could do), then ticks and draws. When the queue runs dry the loop gives
// up, so a test that forgets an answer fails instead of hanging.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include "ui/Button.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/ModalLoop.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

namespace uitest
{
	class ScriptedLoop
	{
	public:
		ScriptedLoop()
		{
			Current() = this;
			ui::SetModalLoop(&Run);
		}
		~ScriptedLoop()
		{
			ui::SetModalLoop(nullptr);
			Current() = nullptr;
		}
		ScriptedLoop(const ScriptedLoop&) = delete;
		ScriptedLoop& operator=(const ScriptedLoop&) = delete;

		void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
		bool Empty() const { return steps.empty(); }

		int gaveUp = 0;   // loops that ended because nothing was left to feed them
		int deepest = 0;  // the deepest nesting seen

	private:
		static ScriptedLoop*& Current()
		{
			static ScriptedLoop* current = nullptr;
			return current;
		}

		static void Run(const std::function<bool()>& stop)
		{
			ScriptedLoop& self = *Current();
			ui::WindowManager& wm = ui::WindowManager::Ref();
			self.depth++;
			self.deepest = std::max(self.deepest, self.depth);
			while (wm.IsRunning())
			{
				if (wm.IsInterrupted())
				{
					wm.ClearInterrupt();
					break;
				}
				if (stop())
					break;
				if (self.steps.empty())
				{
					self.gaveUp++;
					break;
				}
				std::function<void()> step = std::move(self.steps.front());
				self.steps.pop_front();
				step();
				if (wm.IsInterrupted())
				{
					wm.ClearInterrupt();
					break;
				}
				if (stop())
					break;
				wm.Tick();
				wm.Draw();
			}
			self.depth--;
		}

		std::deque<std::function<void()>> steps;
		int depth = 0;
	};

	// A key pressed and released on the top window.
	inline void PressKey(int key)
	{
		ui::WindowManager::Ref().KeyPressed(key, 0, false, false, false);
		ui::WindowManager::Ref().KeyReleased(key, 0, false, false, false);
	}

	// The top window's button showing text, or null.
	inline ui::Button* FindButton(const std::string& text)
	{
		ui::Window* window = ui::WindowManager::Ref().GetWindow();
		for (int i = 0; window && i < window->GetComponentCount(); i++)
			if (auto* button = dynamic_cast<ui::Button*>(window->GetComponent(i)))
				if (button->GetText() == text)
					return button;
		return nullptr;
	}

	// The texts of the top window's labels, each followed by "|".
	inline std::string TopWindowText()
	{
		std::string text;
		ui::Window* window = ui::WindowManager::Ref().GetWindow();
		for (int i = 0; window && i < window->GetComponentCount(); i++)
			if (auto* label = dynamic_cast<ui::Label*>(window->GetComponent(i)))
				text += label->GetText() + "|";
		return text;
	}

	// A left click in the middle of the top window's button showing text; false when there is none.
	inline bool ClickButton(const std::string& text)
	{
		ui::Button* button = FindButton(text);
		if (!button)
			return false;
		ui::Point at = button->GetScreenPos() + ui::Point(button->GetSize().x / 2, button->GetSize().y / 2);
		ui::WindowManager& wm = ui::WindowManager::Ref();
		wm.MouseMoved(at.x, at.y);
		wm.MouseButtonDown(at.x, at.y, ui::ButtonLeft);
		wm.MouseButtonUp(at.x, at.y, ui::ButtonLeft);
		return true;
	}
}
