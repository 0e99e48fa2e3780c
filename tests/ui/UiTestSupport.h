// Shared pieces of the toolkit tests: a fixture that gives the window manager an in-memory
// raster and leaves it empty afterwards, recording windows and components, a fake clipboard
// and a fake clock.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "graphics/Graphics.h"
#include "ui/ButtonAction.h"
#include "ui/Clipboard.h"
#include "ui/Clock.h"
#include "ui/Component.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

namespace uitest
{
	using Log = std::vector<std::string>;

	inline std::string Entry(const std::string& who, const std::string& what)
	{
		return who + "." + what;
	}

	inline std::string Entry(const std::string& who, const std::string& what, int x, int y)
	{
		return who + "." + what + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
	}

	// A window that writes its hooks into a log.
	class RecordingWindow : public ui::Window
	{
	public:
		RecordingWindow(const std::string& name, Log& log, ui::Point position = ui::Point(100, 100),
		                ui::Point size = ui::Point(200, 100)) :
			ui::Window(position, size), name(name), log(log) {}
		~RecordingWindow() override { log.push_back(Entry(name, "Deleted")); }

		void OnFocus() override { log.push_back(Entry(name, "Focus")); }
		void OnBlur() override { log.push_back(Entry(name, "Blur")); }
		void OnTick(float) override { log.push_back(Entry(name, "Tick")); }
		void OnDraw() override { log.push_back(Entry(name, "Draw")); }
		void OnMouseMove(int x, int y, int dx, int dy) override
		{
			log.push_back(Entry(name, "Move", x, y) + "d(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
		}
		void OnMouseDown(int x, int y, unsigned) override { log.push_back(Entry(name, "Down", x, y)); }
		void OnMouseUp(int x, int y, unsigned) override { log.push_back(Entry(name, "Up", x, y)); }
		void OnMouseWheel(int x, int y, int) override { log.push_back(Entry(name, "Wheel", x, y)); }
		void OnKeyPress(int key, uint16_t, bool, bool, bool) override
		{
			log.push_back(Entry(name, "Key" + std::to_string(key)));
		}
		void OnKeyRelease(int key, uint16_t, bool, bool, bool) override
		{
			log.push_back(Entry(name, "KeyUp" + std::to_string(key)));
		}
		void OnTryExit(ui::ExitCause cause) override
		{
			log.push_back(Entry(name, "TryExit" + std::to_string((int)cause)));
			ui::Window::OnTryExit(cause);
		}
		void OnTryOkay(int method) override
		{
			log.push_back(Entry(name, "TryOkay" + std::to_string(method)));
			ui::Window::OnTryOkay(method);
		}

		void SetOkay(ui::Button* button) { okayButton = button; }
		void SetCancel(ui::Button* button) { cancelButton = button; }

	private:
		std::string name;
		Log& log;
	};

	// A component that writes every event it hears into a log, with the coordinates it got.
	class RecordingComponent : public ui::Component
	{
	public:
		RecordingComponent(const std::string& name, Log& log, ui::Point position, ui::Point size) :
			ui::Component(position, size), name(name), log(log) {}

		void Tick(float) override { log.push_back(Entry(name, "Tick")); }
		void Draw(const ui::Point& p) override { log.push_back(Entry(name, "Draw", p.x, p.y)); }
		void OnMouseHover(int x, int y) override { log.push_back(Entry(name, "Hover", x, y)); }
		void OnMouseMoved(int x, int y, int, int) override { log.push_back(Entry(name, "Moved", x, y)); }
		void OnMouseMovedInside(int x, int y, int, int) override { log.push_back(Entry(name, "MovedInside", x, y)); }
		void OnMouseEnter(int x, int y) override { log.push_back(Entry(name, "Enter", x, y)); }
		void OnMouseLeave(int x, int y) override { log.push_back(Entry(name, "Leave", x, y)); }
		void OnMouseDown(int x, int y, unsigned) override { log.push_back(Entry(name, "Down", x, y)); }
		void OnMouseUp(int x, int y, unsigned) override { log.push_back(Entry(name, "Up", x, y)); }
		void OnMousePressed(int x, int y, unsigned) override { log.push_back(Entry(name, "Pressed", x, y)); }
		void OnMouseReleased(int x, int y, unsigned) override { log.push_back(Entry(name, "Released", x, y)); }
		void OnMouseWheel(int x, int y, int) override { log.push_back(Entry(name, "Wheel", x, y)); }
		void OnMouseWheelInside(int x, int y, int) override { log.push_back(Entry(name, "WheelInside", x, y)); }
		void OnKeyPress(int key, uint16_t, bool, bool, bool) override
		{
			log.push_back(Entry(name, "Key" + std::to_string(key)));
		}
		void OnKeyRelease(int key, uint16_t, bool, bool, bool) override
		{
			log.push_back(Entry(name, "KeyUp" + std::to_string(key)));
		}

	private:
		std::string name;
		Log& log;
	};

	// Runs a function as a button's action.
	template <typename F>
	class CallAction : public ui::ButtonAction
	{
	public:
		explicit CallAction(F f) : f(f) {}
		void ActionCallback(ui::Button*) override { f(); }

	private:
		F f;
	};

	template <typename F>
	ui::ButtonAction* Calls(F f)
	{
		return new CallAction<F>(f);
	}

	// Entries of the log that start with a prefix ("a." for everything component a heard).
	inline Log Only(const Log& log, const std::string& prefix)
	{
		Log out;
		for (const std::string& e : log)
			if (e.compare(0, prefix.size(), prefix) == 0)
				out.push_back(e);
		return out;
	}

	class FakeClipboard : public ui::ClipboardBackend
	{
	public:
		void SetText(const std::string& newText) override { text = newText; sets++; }
		std::string GetText() override { return text; }
		std::string text;
		int sets = 0;
	};

	inline uint64_t& FakeNow()
	{
		static uint64_t now = 0;
		return now;
	}

	inline uint64_t FakeClock()
	{
		return FakeNow();
	}

	// The window manager with a fresh raster, a cleared pointer and a fake clipboard and
	// clock; whatever the test leaves open is closed and deleted afterwards.
	class UiTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			raster = std::make_unique<Graphics>();
			wm().SetGraphics(raster.get());
			wm().Start(WINDOWW, WINDOWH);
			wm().SetFrameRateCap(60);
			wm().SetFrameRate(60);
			wm().SetMousePosition(ui::Point(0, 0));
			wm().SetHeldButtons(0);
			ui::SetClipboardBackend(&clipboard);
			FakeNow() = 1000;
			ui::SetClockSource(FakeClock);
		}

		void TearDown() override
		{
			while (ui::Window* window = wm().GetWindow())
			{
				wm().PopWindow();
				if (!window->IsDeletedByOwner())
					delete window;
			}
			// Runs the deletions still pending.
			wm().Tick();
			wm().SetGraphics(nullptr);
			ui::SetClipboardBackend(nullptr);
			ui::SetClockSource(nullptr);
		}

		static ui::WindowManager& wm() { return ui::WindowManager::Ref(); }

		unsigned int Pixel(int x, int y) const { return raster->pixels[y * WINDOWW + x]; }

		// The texts of the top window's labels (text boxes left out), each followed by "|".
		static std::string TopWindowTexts()
		{
			std::string texts;
			ui::Window* top = wm().GetWindow();
			for (int i = 0; top && i < top->GetComponentCount(); i++)
				if (auto* label = dynamic_cast<ui::Label*>(top->GetComponent(i)); label && !dynamic_cast<ui::Textbox*>(label))
					texts += label->GetText() + "|";
			return texts;
		}

		// Press and release at one point.
		static void Click(int x, int y, unsigned button = 1)
		{
			wm().MouseButtonDown(x, y, button);
			wm().MouseButtonUp(x, y, button);
		}

		std::unique_ptr<Graphics> raster;
		FakeClipboard clipboard;
		Log log;
	};
}
