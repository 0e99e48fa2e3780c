// Tasks: what the worker reports reaches the listener on the main thread, collapsed to one
// call per change and poll, in the order progress, error, status, done; deleted listeners and
// tasks hear nothing more. The task window shows it all and closes itself.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "UiTestSupport.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Task.h"
#include "ui/TaskListener.h"
#include "ui/TaskWindow.h"

namespace
{
	// One-way signal between the test and a worker.
	class Signal
	{
	public:
		void Raise()
		{
			std::lock_guard<std::mutex> lock(mutex);
			raised = true;
			changed.notify_all();
		}
		void Wait()
		{
			std::unique_lock<std::mutex> lock(mutex);
			changed.wait(lock, [this] { return raised; });
		}

	private:
		std::mutex mutex;
		std::condition_variable changed;
		bool raised = false;
	};

	// What the work reports before it waits at the gate, and what it returns after.
	struct Report
	{
		enum Kind { Progress, Status, Error } kind;
		int progress;
		std::string text;
	};

	// The test's side of a worker: kept outside the task, so the worker never waits on
	// something the task's destruction takes away.
	struct Signals
	{
		Signal reached; // the reports are made
		Signal gate;    // the test lets the work return
		Signal deleting; // the test is about to delete the task or its window
		bool finished = false; // written by the worker before it ends
	};

	class ScriptedTask : public Task
	{
	public:
		ScriptedTask(std::vector<Report> reports, bool result, Signals& signals) :
			reports(std::move(reports)), result(result), signals(signals) {}

	protected:
		bool doWork() override
		{
			for (const Report& r : reports)
			{
				if (r.kind == Report::Progress)
					notifyProgress(r.progress);
				else if (r.kind == Report::Status)
					notifyStatus(r.text);
				else
					notifyError(r.text);
			}
			// Past the gate the owner may be deleting the task: only locals from here on.
			Signals& s = signals;
			const bool r = result;
			s.reached.Raise();
			s.gate.Wait();
			s.finished = true;
			return r;
		}

	private:
		std::vector<Report> reports;
		bool result;
		Signals& signals;
	};

	// Work that still uses the task's own members after the owner may have let it go.
	class TidyingTask : public ScriptedTask
	{
	public:
		using ScriptedTask::ScriptedTask;

	protected:
		bool doWork() override
		{
			bool result = ScriptedTask::doWork();
			tally[0]++;
			return result;
		}

	private:
		std::vector<int> tally = std::vector<int>(16); // on the heap, so a late use shows

	};

	// Writes every call into a log that outlives it, with the thread it came on.
	class RecordingListener : public TaskListener
	{
	public:
		RecordingListener(std::vector<std::string>& log) : log(log) {}
		void NotifyDone(Task* t) override { Note("done " + std::to_string(t->GetSuccess())); }
		void NotifyError(Task* t) override { Note("error " + t->GetError()); }
		void NotifyProgress(Task* t) override { Note("progress " + std::to_string(t->GetProgress())); }
		void NotifyStatus(Task* t) override { Note("status " + t->GetStatus()); }
		std::thread::id mainThread = std::this_thread::get_id();
		bool offMainThread = false;
		std::function<void(const std::string&)> onNote; // runs after each entry

	private:
		void Note(const std::string& entry)
		{
			offMainThread |= std::this_thread::get_id() != mainThread;
			log.push_back(entry);
			if (onNote)
				onNote(entry);
		}
		std::vector<std::string>& log;
	};

	// Polls until the task has been seen done (the worker may still be ending).
	bool PollUntilDone(Task& task)
	{
		for (int i = 0; i < 5000 && !task.GetDone(); i++)
		{
			task.Poll();
			if (!task.GetDone())
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return task.GetDone();
	}

	using Log = std::vector<std::string>;
}

TEST(Task, ReportsReachTheListenerOncePerChangeAndPoll)
{
	struct Case
	{
		const char* name;
		std::vector<Report> reports;
		bool result;
		Log beforeGate; // what the poll between the reports and the gate delivers
	} cases[] = {
		{ "progress 10, 20, 30 between two polls", { { Report::Progress, 10, "" }, { Report::Progress, 20, "" }, { Report::Progress, 30, "" } },
		  true, { "progress 30" } },
		{ "the same status twice", { { Report::Status, 0, "Uploading" }, { Report::Status, 0, "Uploading" } },
		  true, { "status Uploading" } },
		{ "error, progress and status: progress first, then error, then status",
		  { { Report::Status, 0, "Saving" }, { Report::Error, 0, "Upload failed" }, { Report::Progress, -1, "" } },
		  false, { "progress -1", "error Upload failed", "status Saving" } },
		{ "nothing changed", {}, true, {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Log log;
		RecordingListener listener(log);
		Signals s;
		ScriptedTask task(c.reports, c.result, s);
		task.SetListener(&listener);
		// The listener hears the current progress and status at once.
		EXPECT_EQ(log, (Log{ "progress 0", "status " }));
		log.clear();

		task.Start();
		s.reached.Wait();
		task.Poll();
		EXPECT_EQ(log, c.beforeGate);
		log.clear();

		s.gate.Raise();
		ASSERT_TRUE(PollUntilDone(task));
		EXPECT_TRUE(s.finished);
		task.Poll();
		task.Poll();
		EXPECT_EQ(log, (Log{ "done " + std::to_string(c.result) }));
		EXPECT_EQ(task.GetSuccess(), c.result);
		EXPECT_FALSE(listener.offMainThread);
	}
}

TEST(Task, DefaultWorkCountsToNinetyNine)
{
	Log log;
	RecordingListener listener(log);
	Task task;
	task.SetListener(&listener);
	task.Start();
	ASSERT_TRUE(PollUntilDone(task));
	EXPECT_EQ(task.GetProgress(), 99);
	EXPECT_EQ(task.GetStatus(), "Fake progress");
	EXPECT_TRUE(task.GetSuccess());
	EXPECT_EQ(log.back(), "done 1");
}

TEST(Task, ADeletedListenerHearsNothingMore)
{
	Log log;
	auto* listener = new RecordingListener(log);
	Signals s;
	ScriptedTask task({ { Report::Progress, 50, "" }, { Report::Status, 0, "Deleting" } }, true, s);
	task.SetListener(listener);
	task.Start();
	s.reached.Wait();
	log.clear();
	delete listener;
	s.gate.Raise();
	ASSERT_TRUE(PollUntilDone(task));
	EXPECT_TRUE(log.empty());
	EXPECT_EQ(task.GetProgress(), 50);
}

TEST(Task, AListenerMayDeleteTheTaskFromAnyCall)
{
	// Deleting from NotifyDone (the last step) and from NotifyProgress (more would follow).
	const char* deleteOn[] = { "done 1", "progress 40" };
	for (const char* entry : deleteOn)
	{
		SCOPED_TRACE(entry);
		Log log;
		RecordingListener listener(log);
		Signals s;
		auto* task = new ScriptedTask({ { Report::Progress, 40, "" }, { Report::Status, 0, "Loading" } }, true, s);
		bool deleted = false;
		listener.onNote = [&](const std::string& e) {
			if (e == entry)
			{
				delete task; // waits for the worker when it still runs
				deleted = true;
			}
		};
		task->SetListener(&listener);
		log.clear();
		task->Start();
		s.reached.Wait();
		s.gate.Raise();
		for (int i = 0; i < 5000 && !deleted; i++)
		{
			task->Poll();
			if (!deleted)
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		ASSERT_TRUE(deleted);
		EXPECT_TRUE(s.finished);
		EXPECT_EQ(log.back(), entry); // nothing after the deleting call
	}
}

TEST(Task, DeletingARunningTaskWaitsForItsWorker)
{
	Signals s;
	auto* task = new ScriptedTask({}, true, s);
	task->Start();
	s.reached.Wait();
	std::thread opener([&s] {
		s.deleting.Wait();
		// Nothing shows the delete waiting: a grace period in which one that did not would end.
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
		s.gate.Raise();
	});
	s.deleting.Raise();
	delete task;
	EXPECT_TRUE(s.finished);
	opener.join();
}

TEST(Task, ANeverStartedTaskGoesWithoutWaiting)
{
	Signals s;
	delete new ScriptedTask({}, true, s);
	EXPECT_FALSE(s.finished);
}

// {==== Task window ====

namespace
{
	class TaskWindowTest : public uitest::UiTest
	{
	protected:
		// Starts a window on a task that makes these reports and then waits at its gate.
		TaskWindow* Open(std::vector<Report> reports, bool result = true)
		{
			task = new TidyingTask(std::move(reports), result, signals);
			window = new TaskWindow("Uploading save", task);
			signals.reached.Wait();
			return window;
		}

		// Ticks until the window has heard everything the worker said so far.
		void TickUntil(const std::function<bool()>& seen)
		{
			for (int i = 0; i < 5000 && !seen(); i++)
			{
				wm().Tick();
				if (!seen())
					std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
		}

		// Lets the work end and ticks until the window closed itself.
		void Finish()
		{
			signals.gate.Raise();
			TickUntil([this] { return wm().GetWindow() != window; });
		}

		unsigned int Colour(ui::Colour c) const { return (c.red << 16) | (c.green << 8) | c.blue; }

		Signals signals; // outlives the window and its task
		ScriptedTask* task = nullptr;
		TaskWindow* window = nullptr;
	};
}

TEST_F(TaskWindowTest, ShowsStatusAndProgressAndClosesWhenDone)
{
	Open({ { Report::Status, 0, "Saving" }, { Report::Progress, 75, "" } });
	EXPECT_EQ(wm().GetWindow(), window);
	EXPECT_EQ(window->size, ui::Point(240, 60));
	EXPECT_EQ(window->position, ui::Point((WINDOWW - 240) / 2, (WINDOWH - 60) / 2));
	wm().Tick();
	EXPECT_EQ(window->GetStatusText(), "Saving");
	EXPECT_EQ(window->GetProgressText(), "75%");

	wm().Draw();
	const ui::Point at = window->position;
	const int barY = at.y + 60 - 15;
	const int filled = (int)(75 * 0.01f * 236); // 177
	EXPECT_EQ(Pixel(at.x + 2, barY + 1), Colour(ui::WarningTitle));
	EXPECT_EQ(Pixel(at.x + 2 + filled - 1, barY + 12), Colour(ui::WarningTitle));
	EXPECT_EQ(Pixel(at.x + 2 + filled, barY + 1), 0u);
	EXPECT_EQ(Pixel(at.x + 100, at.y + 60 - 17), 0xFFFFFFu); // the line above the bar
	// "75%" in black over the bar.
	int black = 0;
	for (int x = at.x + 100; x < at.x + 140; x++)
		for (int y = barY; y < barY + 13; y++)
			black += Pixel(x, y) == 0;
	EXPECT_GT(black, 0);

	Finish();
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_TRUE(signals.finished);
}

TEST_F(TaskWindowTest, AnUnknownAmountShowsAMovingBlockThatWraps)
{
	Open({ { Report::Progress, -1, "" } });
	struct Case
	{
		int ticks; // the block's position in per cent of the track
		int start; // its left edge, pixels from the track's
		int wrapped; // pixels of it shown again at the left edge
	} cases[] = {
		{ 1, 2, 0 },    // (int)(1 * 0.01 * 236)
		{ 50, 118, 0 },
		{ 90, 212, 16 }, // 24 pixels fit, 16 come back in on the left
	};
	int ticked = 0;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.ticks);
		for (; ticked < c.ticks; ticked++)
			wm().Tick();
		EXPECT_EQ(window->GetProgressText(), "Please wait...");
		wm().Draw();
		const int left = window->position.x + 2, y = window->position.y + 60 - 15 + 1;
		EXPECT_EQ(Pixel(left + c.start, y), Colour(ui::WarningTitle));
		EXPECT_NE(Pixel(left + c.start - 1, y), Colour(ui::WarningTitle));
		int inside = std::min(40, 236 - c.start);
		EXPECT_EQ(Pixel(left + c.start + inside - 1, y), Colour(ui::WarningTitle));
		if (c.wrapped)
		{
			EXPECT_EQ(Pixel(left, y), Colour(ui::WarningTitle));
			EXPECT_EQ(Pixel(left + c.wrapped - 1, y), Colour(ui::WarningTitle));
			EXPECT_NE(Pixel(left + c.wrapped, y), Colour(ui::WarningTitle));
		}
		else if (c.start + 40 < 236)
		{
			EXPECT_NE(Pixel(left + c.start + 40, y), Colour(ui::WarningTitle));
		}
	}
	Finish();
}

TEST_F(TaskWindowTest, AnErrorCoversTheWindowWhichClosesOnTheTickAfterDismiss)
{
	Open({ { Report::Error, 0, "Upload failed" } }, false);
	signals.gate.Raise();
	TickUntil([this] { return wm().GetWindow() != window; });
	auto* error = dynamic_cast<ErrorMessage*>(wm().GetWindow());
	ASSERT_NE(error, nullptr);
	bool saysIt = false;
	for (int i = 0; i < error->GetComponentCount(); i++)
		if (auto* label = dynamic_cast<ui::Label*>(error->GetComponent(i)))
			saysIt |= label->GetText() == "Upload failed";
	EXPECT_TRUE(saysIt);

	// Covered, the task window waits, whatever the task does meanwhile.
	for (int i = 0; i < 5; i++)
		wm().Tick();
	EXPECT_EQ(wm().GetWindow(), error);
	wm().KeyPressed(ui::KeyReturn, 0, false, false, false);
	EXPECT_EQ(wm().GetWindow(), window);
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_TRUE(signals.finished);
}

TEST_F(TaskWindowTest, AWindowClosedBeforeItsTaskEndsWaitsForTheWorker)
{
	Open({ { Report::Status, 0, "Downloading" } });
	wm().Tick();
	std::thread opener([this] {
		signals.deleting.Wait();
		// Nothing shows the delete waiting: a grace period in which one that did not would end.
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
		signals.gate.Raise();
	});
	// As at program exit: the window goes with its task while the work still runs.
	wm().PopWindow();
	signals.deleting.Raise();
	delete window;
	EXPECT_TRUE(signals.finished);
	opener.join();
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), nullptr);
}

// }==== Task window ====
