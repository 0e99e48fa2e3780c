// The standard dialogues: their answers through keys, buttons and presses outside, their
// blocking forms under a scripted frame loop, their look on the raster, and windows closed
// from inside an answer.
#include <functional>
#include <string>
#include <vector>
#include "ModalLoopSupport.h"
#include "UiTestSupport.h"
#include "graphics/Graphics.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"

namespace
{
	// What a dialogue's callback heard, and whether the dialogue had left the stack by then.
	struct Heard
	{
		std::vector<int> answers; // one entry per call; -1 for a dismissal
		bool offStackWhenCalled = true;
		bool deleted = false;     // the callback goes with its dialogue
	};

	void Record(Heard& heard, int answer, ui::Window* dialog)
	{
		heard.answers.push_back(answer);
		if (ui::WindowManager::Ref().GetWindow() == dialog)
			heard.offStackWhenCalled = false;
	}

	class RecordingConfirm : public ConfirmDialogueCallback
	{
	public:
		explicit RecordingConfirm(Heard& heard) : heard(heard) {}
		~RecordingConfirm() override { heard.deleted = true; }
		void ConfirmCallback(PromptAnswer answer) override { Record(heard, answer, dialog); }
		ui::Window* dialog = nullptr;

	private:
		Heard& heard;
	};

	class RecordingDismiss : public ErrorMessageCallback
	{
	public:
		explicit RecordingDismiss(Heard& heard) : heard(heard) {}
		~RecordingDismiss() override { heard.deleted = true; }
		void DismissCallback() override { Record(heard, -1, dialog); }
		ui::Window* dialog = nullptr;

	private:
		Heard& heard;
	};

	// A full-screen white window to show what a dialogue draws over.
	class WhiteScreen : public ui::Window
	{
	public:
		WhiteScreen() : ui::Window(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH)) {}
		void OnDraw() override { ui::WindowManager::Ref().GetGraphics()->FillRect(0, 0, WINDOWW, WINDOWH, 255, 255, 255, 255); }
	};

	enum class Input
	{
		Return,
		Escape,
		PressOutside,
		ClickCancel,
		ClickConfirm, // the confirm button: "Continue"
		ClickDismiss,
	};

	void Feed(Input input)
	{
		switch (input)
		{
		case Input::Return: uitest::PressKey(ui::KeyReturn); break;
		case Input::Escape: uitest::PressKey(ui::KeyEscape); break;
		case Input::PressOutside:
			ui::WindowManager::Ref().MouseButtonDown(2, 2, ui::ButtonLeft);
			ui::WindowManager::Ref().MouseButtonUp(2, 2, ui::ButtonLeft);
			break;
		case Input::ClickCancel: EXPECT_TRUE(uitest::ClickButton("Cancel")); break;
		case Input::ClickConfirm: EXPECT_TRUE(uitest::ClickButton("Continue")); break;
		case Input::ClickDismiss: EXPECT_TRUE(uitest::ClickButton("Dismiss")); break;
		}
	}

	struct AnswerCase
	{
		const char* name;
		Input input;
		std::vector<int> answers; // empty: still open, nothing heard
	};

	class StandardDialogs : public uitest::UiTest
	{
	protected:
		// Closes a dialogue the test left open.
		void CloseTop()
		{
			ui::Window* top = wm().GetWindow();
			wm().PopWindow();
			delete top;
		}

		// Counts a window's pixels of one colour inside a rectangle of the raster.
		int CountColour(ui::Point at, ui::Point size, ui::Colour colour) const
		{
			unsigned int want = (colour.red << 16) | (colour.green << 8) | colour.blue;
			int count = 0;
			for (int y = at.y; y < at.y + size.y; y++)
				for (int x = at.x; x < at.x + size.x; x++)
					count += Pixel(x, y) == want;
			return count;
		}
	};
}

TEST_F(StandardDialogs, ConfirmPromptAnswersOnceAfterLeavingTheStack)
{
	const AnswerCase cases[] = {
		{ "Return confirms", Input::Return, { PromptAccepted } },
		{ "Escape cancels", Input::Escape, { PromptCancelled } },
		{ "Cancel button", Input::ClickCancel, { PromptCancelled } },
		{ "confirm button", Input::ClickConfirm, { PromptAccepted } },
		{ "a press outside does nothing", Input::PressOutside, {} },
	};
	for (const AnswerCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		Heard heard;
		auto* callback = new RecordingConfirm(heard);
		auto* prompt = new ConfirmPrompt("Overwrite?", "The file exists.", callback);
		callback->dialog = prompt;
		ASSERT_EQ(wm().GetWindow(), prompt);
		Feed(c.input);
		EXPECT_EQ(heard.answers, c.answers);
		EXPECT_TRUE(heard.offStackWhenCalled);
		bool open = c.answers.empty();
		EXPECT_EQ(wm().GetWindow() == prompt, open);
		// Answered: deleted as soon as the event's dispatch ended, callback with it.
		EXPECT_EQ(heard.deleted, !open);
		if (open)
			CloseTop();
	}
}

TEST_F(StandardDialogs, ErrorMessageIsDismissedByItsButtonAndKeysButNotAPressOutside)
{
	const AnswerCase cases[] = {
		{ "Return", Input::Return, { -1 } },
		{ "Escape", Input::Escape, { -1 } },
		{ "Dismiss", Input::ClickDismiss, { -1 } },
		{ "a press outside does nothing", Input::PressOutside, {} },
	};
	for (const AnswerCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		Heard heard;
		auto* callback = new RecordingDismiss(heard);
		auto* message = new ErrorMessage("Error", "Could not read file", callback);
		callback->dialog = message;
		Feed(c.input);
		EXPECT_EQ(heard.answers, c.answers);
		EXPECT_TRUE(heard.offStackWhenCalled);
		EXPECT_EQ(wm().GetWindow() == message, c.answers.empty());
		if (c.answers.empty())
			CloseTop();

		// With no callback it simply closes.
		auto* bare = new ErrorMessage("Error", "Could not read file");
		Feed(c.input);
		EXPECT_EQ(wm().GetWindow() == bare, c.answers.empty());
		if (c.answers.empty())
			CloseTop();
	}
}

TEST_F(StandardDialogs, ConfirmPromptLayoutOnTheRaster)
{
	struct Case
	{
		const char* name;
		bool withButtonText;
		int height; // start + one 12-pixel message line + 12
	} cases[] = {
		{ "Continue", false, 35 + 12 + 12 },
		{ "given button text", true, 50 + 12 + 12 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		wm().PushWindow(new WhiteScreen);
		wm().Draw();
		ConfirmPrompt* prompt = c.withButtonText ? new ConfirmPrompt("Title", "One line.", "Delete", nullptr)
		                                         : new ConfirmPrompt("Title", "One line.", nullptr);
		const ui::Point at((WINDOWW - 250) / 2, (WINDOWH - c.height) / 2);
		EXPECT_EQ(prompt->size, ui::Point(250, c.height));
		EXPECT_EQ(prompt->position, at);
		wm().Draw();

		// The frame: black one pixel around, a grey outline, the screen untouched beyond.
		EXPECT_EQ(Pixel(at.x, at.y), 0xC8C8C8u);
		EXPECT_EQ(Pixel(at.x + 249, at.y + c.height - 1), 0xC8C8C8u);
		EXPECT_EQ(Pixel(at.x - 1, at.y - 1), 0u);
		EXPECT_EQ(Pixel(at.x + 250, at.y + c.height), 0u);
		EXPECT_EQ(Pixel(at.x - 2, at.y - 2), 0xFFFFFFu);
		EXPECT_EQ(Pixel(at.x + 251, at.y + c.height + 1), 0xFFFFFFu);
		// Title in the warning colour; the confirm button's text too, "Cancel" in white.
		EXPECT_GT(CountColour(at + ui::Point(4, 5), ui::Point(242, 15), ui::WarningTitle), 0);
		const int buttonY = at.y + c.height - 16;
		EXPECT_GT(CountColour(ui::Point(at.x + 174, buttonY), ui::Point(76, 16), ui::WarningTitle), 0);
		EXPECT_EQ(CountColour(ui::Point(at.x, buttonY), ui::Point(175, 16), ui::WarningTitle), 0);
		EXPECT_GT(CountColour(ui::Point(at.x + 1, buttonY + 1), ui::Point(173, 14), ui::White), 0);

		CloseTop();
		CloseTop();
	}
}

TEST_F(StandardDialogs, MessageHeightFollowsTheWrappedText)
{
	auto* prompt = new ConfirmPrompt("Title", "A message long enough to need more than one line in a prompt of 250 pixels.", nullptr);
	ui::Label* message = nullptr;
	for (int i = 0; i < prompt->GetComponentCount(); i++)
		if (auto* label = dynamic_cast<ui::Label*>(prompt->GetComponent(i)))
			if (label->GetPosition() == ui::Point(4, 25))
				message = label;
	ASSERT_NE(message, nullptr);
	ASSERT_GT(message->GetSize().y, 12);
	EXPECT_EQ(prompt->size.y, 35 + message->GetSize().y + 12);
	EXPECT_EQ(prompt->position.y, (WINDOWH - prompt->size.y) / 2);
	// The buttons sit on the bottom edge.
	EXPECT_EQ(uitest::FindButton("Cancel")->GetPosition(), ui::Point(0, prompt->size.y - 16));
	EXPECT_EQ(uitest::FindButton("Continue")->GetPosition(), ui::Point(250 - 76, prompt->size.y - 16));
}

// {==== Blocking forms ====

namespace
{
	using Script = std::function<void(uitest::ScriptedLoop&)>;

	// A closing of the program's window with fast quit off: the top window is popped.
	void PopTop(uitest::ScriptedLoop& loop)
	{
		loop.Then([] { ui::WindowManager::Ref().PopWindow(); });
	}

	void Answer(uitest::ScriptedLoop& loop, Input input)
	{
		loop.Then([input] { Feed(input); });
	}
}

TEST_F(StandardDialogs, ConfirmBlockingReturnsTheAnswerOrCancelled)
{
	struct Case
	{
		const char* name;
		Script script;
		bool expected;
	} cases[] = {
		{ "Return", [](uitest::ScriptedLoop& l) { Answer(l, Input::Return); }, true },
		{ "Escape", [](uitest::ScriptedLoop& l) { Answer(l, Input::Escape); }, false },
		{ "Cancel", [](uitest::ScriptedLoop& l) { Answer(l, Input::ClickCancel); }, false },
		{ "the confirm button", [](uitest::ScriptedLoop& l) { l.Then([] { EXPECT_TRUE(uitest::ClickButton("Delete")); }); }, true },
		{ "frames pass before Return", [](uitest::ScriptedLoop& l) {
			l.Then([] {});
			l.Then([] { Feed(Input::PressOutside); });
			Answer(l, Input::Return);
		}, true },
		{ "popped unanswered", PopTop, false },
		{ "quit", [](uitest::ScriptedLoop& l) { l.Then([] { ui::WindowManager::Ref().Quit(); }); }, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		wm().Start(WINDOWW, WINDOWH);
		uitest::ScriptedLoop loop;
		c.script(loop);
		EXPECT_EQ(ConfirmPrompt::Blocking("Delete", "Delete this stamp?", "Delete"), c.expected);
		EXPECT_TRUE(loop.Empty());
		EXPECT_EQ(loop.gaveUp, 0);
		EXPECT_EQ(wm().GetWindow(), nullptr);
		EXPECT_FALSE(wm().IsInterrupted());
		wm().Tick(); // a prompt closed by the wait itself goes at the next event at the latest
	}
	wm().Start(WINDOWW, WINDOWH);
}

TEST_F(StandardDialogs, ErrorBlockingReturnsWhenDismissedOrPopped)
{
	const Script scripts[] = {
		[](uitest::ScriptedLoop& l) { Answer(l, Input::Return); },
		[](uitest::ScriptedLoop& l) { Answer(l, Input::ClickDismiss); },
		[](uitest::ScriptedLoop& l) { l.Then([] { Feed(Input::PressOutside); }); Answer(l, Input::Escape); },
		PopTop,
	};
	for (const Script& script : scripts)
	{
		uitest::ScriptedLoop loop;
		script(loop);
		ErrorMessage::Blocking("Error", "Could not open save file");
		EXPECT_TRUE(loop.Empty());
		EXPECT_EQ(loop.gaveUp, 0);
		EXPECT_EQ(wm().GetWindow(), nullptr);
	}
}

TEST_F(StandardDialogs, BlockingWithoutAFrameLoopClosesAsCancelled)
{
	EXPECT_FALSE(ConfirmPrompt::Blocking("Title", "Message", "Yes"));
	EXPECT_EQ(wm().GetWindow(), nullptr);
}

TEST_F(StandardDialogs, NestedBlockingPromptsEachReturnTheirOwnAnswer)
{
	struct Case
	{
		const char* name;
		Input inner, outer;
		bool innerResult, outerResult;
	} cases[] = {
		{ "inner cancelled, outer confirmed", Input::Escape, Input::Return, false, true },
		{ "inner confirmed, outer cancelled", Input::Return, Input::ClickCancel, true, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		uitest::ScriptedLoop loop;
		bool innerResult = !c.innerResult;
		ui::Window* outerPrompt = nullptr;
		// A frame of the outer wait asks a question of its own (as a script would).
		loop.Then([&] {
			outerPrompt = wm().GetWindow();
			innerResult = ConfirmPrompt::Blocking("Inner", "Second question", "Yes");
			EXPECT_EQ(wm().GetWindow(), outerPrompt); // uncovered again, still waiting
		});
		Answer(loop, c.inner);
		Answer(loop, c.outer);
		EXPECT_EQ(ConfirmPrompt::Blocking("Outer", "First question", "Yes"), c.outerResult);
		EXPECT_EQ(innerResult, c.innerResult);
		EXPECT_EQ(loop.deepest, 2);
		EXPECT_EQ(loop.gaveUp, 0);
		EXPECT_TRUE(loop.Empty());
		EXPECT_EQ(wm().GetWindow(), nullptr);
	}
}

// }==== Blocking forms ====

// {==== Windows closed from inside an answer ====

namespace
{
	// A window that knows when it goes, and can be closed from outside.
	class Opener : public ui::Window
	{
	public:
		Opener(bool& alive) : ui::Window(ui::Point(50, 50), ui::Point(300, 200)), alive(alive) { alive = true; }
		~Opener() override { alive = false; }
		void Close()
		{
			ui::WindowManager::Ref().PopWindow();
			DeleteLater();
		}
		int answers = 0;

	private:
		bool& alive;
	};

	// Closes the window under the prompt from the prompt's answer.
	class ClosesOpener : public ConfirmDialogueCallback
	{
	public:
		ClosesOpener(Opener* opener, bool& alive, bool& aliveAfterClose) :
			opener(opener), alive(alive), aliveAfterClose(aliveAfterClose) {}
		void ConfirmCallback(PromptAnswer) override
		{
			opener->Close();
			aliveAfterClose = alive;
		}

	private:
		Opener* opener;
		bool& alive;
		bool& aliveAfterClose;
	};
}

TEST_F(StandardDialogs, AnOpenerClosedFromTheAnswerGoesAfterTheDispatch)
{
	bool alive = false, aliveAfterClose = false;
	auto* opener = new Opener(alive);
	wm().PushWindow(opener);
	new ConfirmPrompt("Discard?", "Unsaved changes", new ClosesOpener(opener, alive, aliveAfterClose));
	// Return: the prompt pops, then its callback closes the opener that it uncovered.
	wm().KeyPressed(ui::KeyReturn, 0, false, false, false);
	EXPECT_TRUE(aliveAfterClose);
	EXPECT_FALSE(alive);
	EXPECT_EQ(wm().GetWindow(), nullptr);
}

TEST_F(StandardDialogs, AWindowClosedAroundABlockingPromptOutlivesItsOwnDispatch)
{
	bool alive = false;
	auto* opener = new Opener(alive);
	wm().PushWindow(opener);

	// The opener's button asks, then closes the opener and goes on using it.
	class AskThenClose : public ui::ButtonAction
	{
	public:
		explicit AskThenClose(Opener* opener) : opener(opener) {}
		void ActionCallback(ui::Button*) override
		{
			bool yes = ConfirmPrompt::Blocking("Close?", "Close this window?", "Close");
			if (yes)
				opener->Close();
			opener->answers++; // still here: deletion waits for this dispatch
		}

	private:
		Opener* opener;
	};
	auto* button = new ui::Button(ui::Point(10, 10), ui::Point(60, 16), "Close");
	button->SetActionCallback(new AskThenClose(opener));
	opener->AddComponent(button);

	uitest::ScriptedLoop loop;
	Answer(loop, Input::Return);
	Click(75, 65);
	EXPECT_FALSE(alive);
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_TRUE(loop.Empty());
}

// }==== Windows closed from inside an answer ====
