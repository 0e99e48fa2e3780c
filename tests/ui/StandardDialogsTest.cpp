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
#include "ui/InformationMessage.h"
#include "ui/Label.h"
#include "ui/SaveIDMessage.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"

namespace
{
	// What a dialogue's callback heard, and whether the dialogue had left the stack by then.
	struct Heard
	{
		std::vector<int> answers; // one entry per call; -1 for a dismissal
		// Starts true and is only ever cleared, so it also holds when no answer was heard.
		bool offStackWhenCalled = true;
		bool deleted = false;     // the callback goes with its dialogue
	};

	// Shared by both kinds of callback. It looks at the top window only, which is enough here
	// because the dialogue is on top until it is popped.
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
		// Filled in after construction, since the dialogue needs its callback first. It has to be
		// set before any input is fed, or Record would compare against null.
		ui::Window* dialog = nullptr;

	private:
		// The destructor writes here too, so the Heard must outlive the dialogue that owns the
		// callback.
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
		ClickOK,
		ClickOkay,
	};

	// Sends one input to whatever window is on top. For the button inputs, a missing button is
	// reported as a failure here, not as a missing answer later.
	void Feed(Input input)
	{
		switch (input)
		{
		case Input::Return: uitest::PressKey(ui::KeyReturn); break;
		case Input::Escape: uitest::PressKey(ui::KeyEscape); break;
		case Input::PressOutside:
			// The point (2, 2) lies outside the dialogues, which sit well inside the screen. The
			// release follows so that no button is left held down for the next case.
			ui::WindowManager::Ref().MouseButtonDown(2, 2, ui::ButtonLeft);
			ui::WindowManager::Ref().MouseButtonUp(2, 2, ui::ButtonLeft);
			break;
		case Input::ClickCancel: EXPECT_TRUE(uitest::ClickButton("Cancel")); break;
		case Input::ClickConfirm: EXPECT_TRUE(uitest::ClickButton("Continue")); break;
		case Input::ClickDismiss: EXPECT_TRUE(uitest::ClickButton("Dismiss")); break;
		case Input::ClickOK: EXPECT_TRUE(uitest::ClickButton("OK")); break;
		case Input::ClickOkay: EXPECT_TRUE(uitest::ClickButton("Okay")); break;
		}
	}

	class StandardDialogs : public uitest::UiTest
	{
	protected:
		// Closes a dialogue the test left open.
		void CloseTop()
		{
			// Fetched before the pop, because popping only takes the window off the stack and the
			// pointer is still needed to delete it.
			ui::Window* top = wm().GetWindow();
			wm().PopWindow();
			delete top;
		}

		// Counts a window's pixels of one colour inside a rectangle of the raster.
		int CountColour(ui::Point at, ui::Point size, ui::Colour colour) const
		{
			// Packs the colour as 0xRRGGBB, the form in which Pixel returns it. Red 200, green
			// 200, blue 200 becomes 0xC8C8C8.
			unsigned int want = (colour.red << 16) | (colour.green << 8) | colour.blue;
			int count = 0;
			for (int y = at.y; y < at.y + size.y; y++)
				for (int x = at.x; x < at.x + size.x; x++)
					count += Pixel(x, y) == want;
			return count;
		}
	};
}

TEST_F(StandardDialogs, AnswersReachTheCallbackOnceAfterThePop)
{
	using Open = std::function<ui::Window*(Heard&)>;
	// There is no PushWindow here: the dialogue's constructor puts it on the stack, which the test
	// asserts right after opening.
	const Open confirm = [](Heard& heard) {
		auto* callback = new RecordingConfirm(heard);
		// The assignment stores the dialogue in the callback and also yields it as the return
		// value.
		return callback->dialog = new ConfirmPrompt("Overwrite?", "The file exists.", callback);
	};
	const Open error = [](Heard& heard) {
		auto* callback = new RecordingDismiss(heard);
		return callback->dialog = new ErrorMessage("Error", "Could not read file", callback);
	};
	struct Case
	{
		const char* name;
		// Refers to one of the two functions above, which live as long as the table.
		const Open& open;
		Input input;
		std::vector<int> answers; // -1 a dismissal; empty: still open, nothing heard
	} cases[] = {
		{ "confirm: Return confirms", confirm, Input::Return, { PromptAccepted } },
		{ "confirm: Escape cancels", confirm, Input::Escape, { PromptCancelled } },
		{ "confirm: Cancel button", confirm, Input::ClickCancel, { PromptCancelled } },
		{ "confirm: confirm button", confirm, Input::ClickConfirm, { PromptAccepted } },
		{ "confirm: a press outside does nothing", confirm, Input::PressOutside, {} },
		{ "error: Return", error, Input::Return, { -1 } },
		{ "error: Escape", error, Input::Escape, { -1 } },
		{ "error: Dismiss", error, Input::ClickDismiss, { -1 } },
		{ "error: a press outside does nothing", error, Input::PressOutside, {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new record for each case, declared before the dialogue because the callback writes to
		// it up to its own destruction.
		Heard heard;
		ui::Window* dialog = c.open(heard);
		ASSERT_EQ(wm().GetWindow(), dialog);
		Feed(c.input);
		EXPECT_EQ(heard.answers, c.answers);
		EXPECT_TRUE(heard.offStackWhenCalled);
		// An empty list of expected answers doubles as the sign that the dialogue should survive
		// the input.
		bool open = c.answers.empty();
		// The dialogue may already be deleted here, so its address is compared but never followed.
		EXPECT_EQ(wm().GetWindow() == dialog, open);
		// Answered: deleted as soon as the event's dispatch ended, callback with it.
		EXPECT_EQ(heard.deleted, !open);
		if (open)
			CloseTop();
	}
}

TEST_F(StandardDialogs, ConfirmPromptLayoutOnTheRaster)
{
	struct Case
	{
		const char* name;
		bool withButtonText;
		// Button text of its own raises the start from 35 to 50, so the two heights are 59 and 74.
		int height; // start + one 12-pixel message line + 12
	} cases[] = {
		{ "Continue", false, 35 + 12 + 12 },
		{ "given button text", true, 50 + 12 + 12 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Lies under the prompt so that the black ring around the frame stands out; on an empty
		// black raster it could not be seen.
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
		// The last column is 249 and the last row is height - 1, so this corner and the one above
		// fix the outline to the exact size.
		EXPECT_EQ(Pixel(at.x + 249, at.y + c.height - 1), 0xC8C8C8u);
		EXPECT_EQ(Pixel(at.x - 1, at.y - 1), 0u);
		EXPECT_EQ(Pixel(at.x + 250, at.y + c.height), 0u);
		EXPECT_EQ(Pixel(at.x - 2, at.y - 2), 0xFFFFFFu);
		EXPECT_EQ(Pixel(at.x + 251, at.y + c.height + 1), 0xFFFFFFu);
		// Title in the warning colour; the confirm button's text too, "Cancel" in white.
		EXPECT_GT(CountColour(at + ui::Point(4, 5), ui::Point(242, 15), ui::WarningTitle), 0);
		// The buttons are 16 pixels high and end on the bottom edge. For the first case the prompt
		// is 59 high, so they start 43 below its top.
		const int buttonY = at.y + c.height - 16;
		// The confirm button is 76 wide at the right edge, so it starts at 250 - 76 = 174.
		EXPECT_GT(CountColour(ui::Point(at.x + 174, buttonY), ui::Point(76, 16), ui::WarningTitle), 0);
		// Everything left of the confirm button must be free of the warning colour, or "Cancel"
		// would look like the risky choice as well.
		EXPECT_EQ(CountColour(ui::Point(at.x, buttonY), ui::Point(175, 16), ui::WarningTitle), 0);
		EXPECT_GT(CountColour(ui::Point(at.x + 1, buttonY + 1), ui::Point(173, 14), ui::White), 0);

		// Two windows were pushed: the first call closes the prompt and the second the white
		// screen beneath it.
		CloseTop();
		CloseTop();
	}
}

TEST_F(StandardDialogs, MessageHeightFollowsTheWrappedText)
{
	auto* prompt = new ConfirmPrompt("Title", "A message long enough to need more than one line in a prompt of 250 pixels.", nullptr);
	// The label is found by its place, 4 across and 25 down, since the title is a label too.
	ui::Label* message = nullptr;
	for (int i = 0; i < prompt->GetComponentCount(); i++)
		if (auto* label = dynamic_cast<ui::Label*>(prompt->GetComponent(i)))
			if (label->GetPosition() == ui::Point(4, 25))
				message = label;
	ASSERT_NE(message, nullptr);
	// Guards the test itself: with a message of one line the height check below would show nothing
	// about wrapping.
	ASSERT_GT(message->GetSize().y, 12);
	// The same sum as for a single line, 35 + 12 + 12 = 59, with the label's real height in place
	// of the first 12.
	EXPECT_EQ(prompt->size.y, 35 + message->GetSize().y + 12);
	EXPECT_EQ(prompt->position.y, (WINDOWH - prompt->size.y) / 2);
	// The buttons sit on the bottom edge.
	EXPECT_EQ(uitest::FindButton("Cancel")->GetPosition(), ui::Point(0, prompt->size.y - 16));
	EXPECT_EQ(uitest::FindButton("Continue")->GetPosition(), ui::Point(250 - 76, prompt->size.y - 16));
}

namespace
{
	// Types text into the focused component of the top window, a key per character.
	void Type(const std::string& text)
	{
		// The character serves as both key and text, with no modifiers. That suits the plain ASCII
		// used here; where char is signed, a code above 127 would widen to a wrong value.
		for (char ch : text)
		{
			ui::WindowManager::Ref().KeyPressed(ch, (uint16_t)ch, false, false, false);
			ui::WindowManager::Ref().KeyReleased(ch, (uint16_t)ch, false, false, false);
		}
	}

	class RecordingText : public TextDialogueCallback
	{
	public:
		RecordingText(std::vector<std::string>& heard) : heard(heard) {}
		void TextCallback(PromptAnswer answer, std::string text) override
		{
			// Puts the answer's number before the text, so one string checks both: "1 tagged" is
			// accepted, "0 tagged" cancelled.
			heard.push_back(std::to_string(answer) + " " + text);
		}

	private:
		std::vector<std::string>& heard;
	};

	// Returns the first direct component that is a label with exactly this text, or null. Labels
	// inside a panel are not searched, and callers must check for null.
	ui::Label* LabelShowing(ui::Window* window, const std::string& text)
	{
		for (int i = 0; i < window->GetComponentCount(); i++)
			if (auto* label = dynamic_cast<ui::Label*>(window->GetComponent(i)))
				if (label->GetText() == text)
					return label;
		return nullptr;
	}
}

TEST_F(StandardDialogs, MessagesCloseOnTheirOwnTerms)
{
	struct Case
	{
		const char* name;
		std::function<ui::Window*()> open;
		Input input;
		// The save id box differs from the others: a press outside closes it, while Return does
		// not.
		bool closes;
	} cases[] = {
		{ "error without a callback: Dismiss", [] { return new ErrorMessage("Error", "Text"); }, Input::ClickDismiss, true },
		{ "error without a callback: press outside", [] { return new ErrorMessage("Error", "Text"); }, Input::PressOutside, false },
		{ "information: Return", [] { return new InformationMessage("Title", "Text", false); }, Input::Return, true },
		{ "information: Escape", [] { return new InformationMessage("Title", "Text", true); }, Input::Escape, true },
		{ "information: Dismiss", [] { return new InformationMessage("Title", "Text", true); }, Input::ClickDismiss, true },
		{ "information: press outside", [] { return new InformationMessage("Title", "Text", false); }, Input::PressOutside, false },
		{ "save id: press outside", [] { return new SaveIDMessage(1234); }, Input::PressOutside, true },
		{ "save id: Escape", [] { return new SaveIDMessage(1234); }, Input::Escape, true },
		{ "save id: OK", [] { return new SaveIDMessage(1234); }, Input::ClickOK, true },
		{ "save id: Return does nothing", [] { return new SaveIDMessage(1234); }, Input::Return, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ui::Window* dialog = c.open();
		ASSERT_EQ(wm().GetWindow(), dialog);
		Feed(c.input);
		EXPECT_EQ(wm().GetWindow() == dialog, !c.closes);
		// Left open, the dialogue would stay on the stack beneath the next case's and be left
		// behind when the test ends.
		if (!c.closes)
			CloseTop();
	}
}

TEST_F(StandardDialogs, InformationMessageSizes)
{
	auto* small = new InformationMessage("Notice", "Saved.", false);
	// A short text with the last argument false gives the fixed small box; true gives the 400 x
	// 250 one with a scroll panel.
	EXPECT_EQ(small->size, ui::Point(200, 75));
	EXPECT_EQ(small->position, ui::Point((WINDOWW - 200) / 2, (WINDOWH - 75) / 2));
	EXPECT_EQ(uitest::FindButton("Dismiss")->GetPosition(), ui::Point(0, 75 - 16));
	CloseTop();

	std::string longText;
	// Each line ends in a break, so 40 lines leave an empty one at the end, and the label has 41.
	for (int i = 0; i < 40; i++)
		longText += "Line of the change list number " + std::to_string(i) + ".\n";
	auto* large = new InformationMessage("What's new", longText, true);
	EXPECT_EQ(large->size, ui::Point(400, 250));
	ui::ScrollPanel* panel = nullptr;
	for (int i = 0; i < large->GetComponentCount(); i++)
		if (auto* p = dynamic_cast<ui::ScrollPanel*>(large->GetComponent(i)))
			panel = p;
	// Asserted rather than expected, because the pointer is followed on the next line.
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(panel->GetPosition(), ui::Point(4, 24));
	EXPECT_EQ(panel->GetSize(), ui::Point(392, 206));
	// Checked before the child is fetched, so GetChild(0) is never called on an empty panel.
	ASSERT_EQ(panel->GetChildCount(), 1);
	auto* text = dynamic_cast<ui::Label*>(panel->GetChild(0));
	ASSERT_NE(text, nullptr);
	// The text is 20 pixels narrower than the panel. The lines must fit in 372 without wrapping,
	// or the height below would be more than one row per line.
	EXPECT_EQ(text->GetSize().x, 372);
	EXPECT_EQ(text->GetSize().y, 12 * 41); // forty lines and the empty one after the last break
	// 41 rows of 12 make 492, and 4 more give 496. That is well above the panel's 206, so there is
	// something to scroll.
	EXPECT_EQ(panel->innerSize, ui::Point(392, 12 * 41 + 4));
}

TEST_F(StandardDialogs, SaveIdBoxCopiesTheIdAndSaysSo)
{
	auto* message = new SaveIDMessage(98765);
	EXPECT_EQ(message->position, ui::Point(184, 147));
	EXPECT_EQ(message->size, ui::Point(244, 90));
	// Looked up by its first text and kept, because the click changes the text and the same label
	// is read again afterwards.
	ui::Label* hint = LabelShowing(message, "Click the box below to copy the save id");
	ASSERT_NE(hint, nullptr);
	EXPECT_EQ(hint->GetPosition().y, 35);
	EXPECT_EQ(hint->textColour, ui::Colour(150, 150, 150));
	ui::Button* box = uitest::FindButton("98765");
	ASSERT_NE(box, nullptr);
	// The box is as wide as the id's text plus 10 and centred in the 244 pixels of the window, so
	// its place depends on the number shown.
	EXPECT_EQ(box->GetPosition(), ui::Point((244 - (Graphics::TextWidth("98765") + 10)) / 2, 50));
	EXPECT_EQ(box->GetSize().y, 18);
	EXPECT_TRUE(uitest::ClickButton("98765"));
	EXPECT_EQ(clipboard.text, "98765");
	EXPECT_EQ(hint->GetText(), "Copied!");
	// Copying is not an answer: the box stays open.
	EXPECT_EQ(wm().GetWindow(), message);
}

TEST_F(StandardDialogs, TextPromptHandsOverTheTextWithTheAnswer)
{
	struct Case
	{
		const char* name;
		Input input;
		// The text is passed on with a cancel too, so a callback has to look at the answer before
		// using it.
		std::vector<std::string> heard;
	} cases[] = {
		{ "Return", Input::Return, { "1 tagged" } },
		{ "Okay", Input::ClickOkay, { "1 tagged" } },
		{ "Escape", Input::Escape, { "0 tagged" } },
		{ "Cancel", Input::ClickCancel, { "0 tagged" } },
		{ "a press outside does nothing", Input::PressOutside, {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::vector<std::string> heard;
		auto* prompt = new TextPrompt("Add tag", "Name the tag:", "tag", "[tag]", false, new RecordingText(heard));
		// The text box must have the focus from the start, since the test types without clicking
		// into it.
		EXPECT_TRUE(prompt->HasFocus(prompt->GetTextbox()));
		// Added after the initial "tag", which makes "tagged"; a cursor at the start would give
		// "gedtag".
		Type("ged");
		Feed(c.input);
		EXPECT_EQ(heard, c.heard);
		EXPECT_EQ(wm().GetWindow() == prompt, c.heard.empty());
		if (c.heard.empty())
			CloseTop();
	}
}

TEST_F(StandardDialogs, TextPromptLayout)
{
	struct Case
	{
		bool multiline;
		ui::Point size;    // 65 + one message line + 4, and 45 more for the taller box
		ui::Point boxSize;
	} cases[] = {
		{ false, ui::Point(200, 65 + 12 + 4), ui::Point(192, 16) },
		{ true, ui::Point(300, 65 + 12 + 4 + 45), ui::Point(292, 60) },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.multiline);
		auto* prompt = new TextPrompt("Title", "Message", "", "", c.multiline, nullptr);
		EXPECT_EQ(prompt->size, c.size);
		// The message starts 25 down and is one line of 12 high, then comes a gap of 7, which puts
		// the box at y 44.
		EXPECT_EQ(prompt->GetTextbox()->GetPosition(), ui::Point(4, 25 + 12 + 7));
		EXPECT_EQ(prompt->GetTextbox()->GetSize(), c.boxSize);
		EXPECT_EQ(prompt->GetTextbox()->IsMultiline(), c.multiline);
		const int w = c.size.x;
		// One pixel wider than half, so it shares a column with "Okay". At width 200 it covers 0
		// to 100 and "Okay" starts at 100.
		EXPECT_EQ(uitest::FindButton("Cancel")->GetSize(), ui::Point(w / 2 + 1, 16));
		EXPECT_EQ(uitest::FindButton("Okay")->GetPosition(), ui::Point(w / 2, c.size.y - 16));
		EXPECT_EQ(uitest::FindButton("Okay")->GetSize(), ui::Point(w / 2, 16));
		CloseTop();
	}
}

// {==== Blocking forms ====

namespace
{
	using Script = std::function<void(uitest::ScriptedLoop&)>;

	// A closing of the program's window with fast quit off: the top window is popped.
	void PopTop(uitest::ScriptedLoop& loop)
	{
		// Takes the prompt off the stack without giving an answer, so the blocking call has to
		// notice by itself that its window has gone.
		loop.Then([] { ui::WindowManager::Ref().PopWindow(); });
	}

	void Answer(uitest::ScriptedLoop& loop, Input input)
	{
		// The input is captured by value because the step runs long after this function has
		// returned.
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
			// A step that does nothing: the wait must outlast frames without input, and the press
			// outside after it must not count as an answer.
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
		// Starts the window manager afresh for each case, so one case's state, a quit above all,
		// cannot carry over into the next.
		wm().Start(WINDOWW, WINDOWH);
		// The loop is never passed to Blocking. It takes effect by existing, so it must be made,
		// and its steps queued, before the call.
		uitest::ScriptedLoop loop;
		c.script(loop);
		EXPECT_EQ(ConfirmPrompt::Blocking("Delete", "Delete this stamp?", "Delete"), c.expected);
		// Steps left over would mean that the call returned before its script had been played to
		// the end.
		EXPECT_TRUE(loop.Empty());
		EXPECT_EQ(loop.gaveUp, 0);
		EXPECT_EQ(wm().GetWindow(), nullptr);
		EXPECT_FALSE(wm().IsInterrupted());
		wm().Tick(); // a prompt closed by the wait itself goes at the next event at the latest
	}
	// The last case quits, so the manager is started once more before the fixture is torn down.
	wm().Start(WINDOWW, WINDOWH);
}

TEST_F(StandardDialogs, ErrorBlockingReturnsWhenDismissedOrPopped)
{
	// This form returns nothing, so the test is that each script runs out, the call comes back and
	// no window remains.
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
	// No ScriptedLoop exists here, so nothing could ever bring an answer. The call must close its
	// prompt and return false instead of waiting.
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
		// Starts as the opposite of what is expected, so the check fails if the inner call never
		// stores its result.
		bool innerResult = !c.innerResult;
		ui::Window* outerPrompt = nullptr;
		// A frame of the outer wait asks a question of its own (as a script would).
		loop.Then([&] {
			// Read before the inner prompt opens, while the outer one is still on top.
			outerPrompt = wm().GetWindow();
			innerResult = ConfirmPrompt::Blocking("Inner", "Second question", "Yes");
			EXPECT_EQ(wm().GetWindow(), outerPrompt); // uncovered again, still waiting
		});
		// Both waits draw on the same queue. The first step is still busy with the inner call when
		// this one runs, so it answers the inner prompt and the next answers the outer.
		Answer(loop, c.inner);
		Answer(loop, c.outer);
		EXPECT_EQ(ConfirmPrompt::Blocking("Outer", "First question", "Yes"), c.outerResult);
		EXPECT_EQ(innerResult, c.innerResult);
		// Shows that the two waits really were nested and did not run one after the other.
		EXPECT_EQ(loop.deepest, 2);
		EXPECT_EQ(loop.gaveUp, 0);
		EXPECT_TRUE(loop.Empty());
		EXPECT_EQ(wm().GetWindow(), nullptr);
	}
}

TEST_F(StandardDialogs, TextBlockingReturnsTheTextOnlyWhenAccepted)
{
	struct Case
	{
		const char* name;
		Input answer;
		std::string expected;
	} cases[] = {
		{ "Okay", Input::ClickOkay, "save name" },
		{ "Return", Input::Return, "save name" },
		{ "Cancel after typing", Input::ClickCancel, "" },
		{ "Escape after typing", Input::Escape, "" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		uitest::ScriptedLoop loop;
		// Added to the initial "save", giving "save name". The cancelled cases type it as well, to
		// show that edited text is dropped and the initial text does not come back either.
		loop.Then([] { Type(" name"); });
		Answer(loop, c.answer);
		EXPECT_EQ(TextPrompt::Blocking("Rename", "New name:", "save", "", false), c.expected);
		EXPECT_EQ(loop.gaveUp, 0);
		EXPECT_EQ(wm().GetWindow(), nullptr);
	}
	// A separate script for a prompt popped unanswered: the typed text is lost just as with a
	// cancel, here with the multiline box.
	uitest::ScriptedLoop loop;
	loop.Then([] { Type("typed"); });
	PopTop(loop);
	EXPECT_EQ(TextPrompt::Blocking("Rename", "New name:", "", "", true), "");
	EXPECT_EQ(loop.gaveUp, 0);
}

// }==== Blocking forms ====

// {==== Windows closed from inside an answer ====

namespace
{
	// A window that knows when it goes, and can be closed from outside.
	class Opener : public ui::Window
	{
	public:
		// The flag belongs to the test and must outlive the window, whose destructor clears it.
		Opener(bool& alive) : ui::Window(ui::Point(50, 50), ui::Point(300, 200)), alive(alive) { alive = true; }
		~Opener() override { alive = false; }
		void Close()
		{
			// PopWindow takes whatever is on top, so Close may only be called once any prompt over
			// this window has gone.
			ui::WindowManager::Ref().PopWindow();
			// Deferred because the caller may be code that this window is still running, such as
			// its own button's action.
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
			// Copies the flag at this moment. By the time the test can look, the window is gone
			// and the flag itself is false.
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
	// The second flag starts false, so it can only become true if the callback ran and found the
	// opener still alive.
	bool alive = false, aliveAfterClose = false;
	auto* opener = new Opener(alive);
	wm().PushWindow(opener);
	// The pointer is not kept: the prompt goes on top of the opener by itself and is deleted after
	// its answer.
	new ConfirmPrompt("Discard?", "Unsaved changes", new ClosesOpener(opener, alive, aliveAfterClose));
	// Return: the prompt pops, then its callback closes the opener that it uncovered.
	wm().KeyPressed(ui::KeyReturn, 0, false, false, false);
	EXPECT_TRUE(aliveAfterClose);
	// The key press has returned by now, so the deferred deletion must have taken place without
	// waiting for another event.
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
			// Runs a frame loop inside the button's click. The Return key is dispatched and
			// finished in there while the click's own dispatch is still open.
			bool yes = ConfirmPrompt::Blocking("Close?", "Close this window?", "Close");
			if (yes)
				opener->Close();
			// Writes to the opener after it was closed. If Close deleted it at once, this would
			// touch freed memory, and the button running this action would be gone too.
			opener->answers++; // still here: deletion waits for this dispatch
		}

	private:
		Opener* opener;
	};
	auto* button = new ui::Button(ui::Point(10, 10), ui::Point(60, 16), "Close");
	button->SetActionCallback(new AskThenClose(opener));
	opener->AddComponent(button);

	uitest::ScriptedLoop loop;
	// Queued before the click, because the click does not return until the prompt it opens has
	// been answered.
	Answer(loop, Input::Return);
	// The button lies at (10, 10) in a window at (50, 50), so it covers x 60 to 119 and y 60 to 75
	// on the screen, and this point hits it.
	Click(75, 65);
	EXPECT_FALSE(alive);
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_TRUE(loop.Empty());
}

// }==== Windows closed from inside an answer ====
