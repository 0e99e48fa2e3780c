/*
 * Runs a background task behind a modal window and draws its progress. The constructor takes the
 * task over, listens to it and starts it; after that each OnTick polls it, and the Notify methods,
 * called from inside that poll, store what OnDraw shows. The done flag stays set when Exit finds
 * the window covered, so later ticks try again.
 */
#include "ui/TaskWindow.h"
#include <algorithm>
#include "graphics/Graphics.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/Task.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kBlockWidth = 40; // the endless bar's moving block
}

TaskWindow::TaskWindow(const std::string& title, Task* task) :
	ui::Dialog(ui::Centred, ui::Point(240, 60)),
	task(task),
	title(title),
	progress(0),
	barPosition(0),
	done(false),
	progressText("0%")
{
	AddTitle(title, ui::Point(4, 5), ui::Point(232, 15), ui::WarningTitle);
	statusLabel = AddTitle("", ui::Point(4, 23), ui::Point(232, 15), ui::White);
	ui::WindowManager::Ref().PushWindow(this);

	// The status label must exist by now: SetListener reports progress and status at once, and
	// NotifyStatus writes to the label.
	task->SetListener(this);
	task->Start();
}

TaskWindow::~TaskWindow()
{
	// Before the task's own members go: its work may still be using them.
	task->Wait();
}

std::string TaskWindow::GetStatusText() const
{
	return statusLabel->GetText();
}

void TaskWindow::NotifyDone(Task*)
{
	done = true;
	Exit();
}

void TaskWindow::NotifyError(Task* from)
{
	new ErrorMessage("Error", from->GetError()); // pushes itself and deletes itself when dismissed
	done = true;
}

void TaskWindow::NotifyProgress(Task* from)
{
	progress = std::min(from->GetProgress(), 100);
	progressText = progress < 0 ? "Please wait..." : std::to_string(progress) + "%";
}

void TaskWindow::NotifyStatus(Task* from)
{
	statusLabel->SetText(from->GetStatus());
}

void TaskWindow::Exit()
{
	ui::WindowManager& wm = ui::WindowManager::Ref();
	// Also makes a second call harmless: when Poll has led to NotifyDone, OnTick calls Exit again,
	// but the window is already off the stack.
	if (wm.GetWindow() != this)
		return;
	wm.PopWindow();
	DeleteLater();
}

void TaskWindow::OnTick(float dt)
{
	barPosition += dt;
	if (barPosition > 100)
		barPosition = 0;
	task->Poll(); // may close the window: deletion waits until this dispatch ends
	if (done)
		Exit();
}

void TaskWindow::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const int x = position.x, y = position.y, w = size.x, h = size.y;
	const int track = w - 4;
	g->ClearRect(x - 2, y - 2, w + 3, h + 3);
	g->DrawRect(x, y, w, h, 255, 255, 255, 255);
	g->DrawLine(x, y + h - 17, x + w - 1, y + h - 17, 255, 255, 255, 255);

	const ui::Colour bar = ui::WarningTitle;
	if (progress < 0)
	{
		// The block runs along the track and comes back in at the left edge.
		int start = (int)(barPosition * 0.01f * track);
		// Near the right end the block is split: at barPosition 90 the track of 236 gives start
		// 212, so 24 pixels fit there and the other 16 are drawn at the left edge.
		int inside = std::min(kBlockWidth, track - start);
		g->FillRect(x + 2 + start, y + h - 15, inside, 13, bar.red, bar.green, bar.blue, 255);
		if (inside < kBlockWidth)
			g->FillRect(x + 2, y + h - 15, kBlockWidth - inside, 13, bar.red, bar.green, bar.blue, 255);
	}
	else if (progress > 0)
	{
		int filled = std::max(0, std::min(track, (int)(progress * 0.01f * track)));
		g->FillRect(x + 2, y + h - 15, filled, 13, bar.red, bar.green, bar.blue, 255);
	}
	int shade = progress > 49 ? 0 : 255;
	g->DrawText(x + (w - Graphics::TextWidth(progressText)) / 2, y + h - 13, progressText, shade, shade, shade, 255);
}
