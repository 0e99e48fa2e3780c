// The game screen's frame: the world, overlays, HUD, tips, intro, screenshots and recording.
// The texts of the HUD and the intro are built in HudText.cpp.
//
// [SECTION] frame
// [SECTION] brush outline and selection overlay
// [SECTION] log, HUD, tips and intro
#include "game/GameView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/HudText.h"
#include "graphics/Graphics.h"
#include "graphics/ImageWriters.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "simulation/Brush.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr const char* ScreenshotPrefix = "screenshot_";
	constexpr const char* ScreenshotExtension = ".png";
	constexpr const char* FramePrefix = "frame_";
	constexpr const char* FrameExtension = ".ppm";

	Graphics* WindowRaster()
	{
		return ui::WindowManager::Ref().GetGraphics();
	}

	// "screenshot_000042.png": the number in at least six digits.
	std::string NumberedName(const char* prefix, int number, const char* extension)
	{
		char name[64];
		std::snprintf(name, sizeof name, "%s%06d%s", prefix, number, extension);
		return name;
	}

	// The number a name of the form prefix + digits + extension carries, or -1. Six to nine
	// digits: what NumberedName writes, and always within an int.
	int NumberOf(const std::string& name, const std::string& prefix, const std::string& extension)
	{
		if (name.size() < prefix.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
		    name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
			return -1;
		const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
		if (digits.size() < 6 || digits.size() > 9 ||
		    !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit((unsigned char)c); }))
			return -1;
		return std::stoi(digits);
	}

	// One past the highest number among the working folder's files of this name pattern (0 when
	// there are none), so a new run never overwrites what an earlier one wrote.
	int FirstFreeNumber(const char* prefix, const char* extension)
	{
		const std::string& folder = Client::Ref().Config().workingFolder;
		std::error_code error;
		std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
		int next = 0;
		for (; !error && entry != end; entry.increment(error))
			next = std::max(next, NumberOf(entry->path().filename().string(), prefix, extension) + 1);
		return next;
	}

	// Writes one numbered file into the working folder; true when it was written. A failure is
	// shown to the user in the info tip.
	bool WriteNumberedFile(GameController* controller, const std::vector<char>& bytes, const std::string& name)
	{
		if (!bytes.empty() && !Client::WriteFile(bytes, Client::Ref().Config().PathOf(name)))
			return true;
		if (controller)
			controller->GetModel()->SetInfoTip("Could not write " + name);
		return false;
	}

	// Dumps the field and writes it as the next numbered file of its kind. The number is looked
	// up in the folder when the first file of a kind is written, then counts up; a file that
	// could not be written keeps its number for the next try.
	void WriteFrameFile(GameController* controller, Renderer& renderer, int& number, const char* prefix,
	                    const char* extension, std::vector<char> (*encode)(const PixelBuffer&))
	{
		if (number < 0)
			number = FirstFreeNumber(prefix, extension);
		const std::unique_ptr<PixelBuffer> frame(renderer.DumpFrame());
		if (WriteNumberedFile(controller, encode(*frame), NumberedName(prefix, number, extension)))
			number++;
	}

	int FadeAlpha(int time) // the tips' fade: 5 per time unit, whole once past 51
	{
		return time > 51 ? 255 : time * 5;
	}
}

// {==== [SECTION] frame ====

void GameView::DispatchDraw()
{
	ui::Window::DispatchDraw();
	if (controller)
		controller->Tick();
}

void GameView::OnDraw()
{
	if (renderer)
	{
		renderer->ClearScreen();
		renderer->RenderBegin();
		renderer->SampleColour(mousePosition.x, mousePosition.y); // before any overlay covers it
		DrawBrushAndSelection();
		renderer->RenderEnd();
		if (doScreenshot)
		{
			doScreenshot = false;
			WriteFrameFile(controller, *renderer, screenshotIndex, ScreenshotPrefix, ScreenshotExtension, WritePNG);
		}
		if (recording)
			WriteFrameFile(controller, *renderer, recordingIndex, FramePrefix, FrameExtension, WritePPM);
		DrawLog();
	}
	DrawHud();
	DrawTipsAndIntro();
}

// }====

// {==== [SECTION] brush outline and selection overlay ====

void GameView::DrawBrushAndSelection()
{
	if (!controller)
		return;
	const Surface area = renderer->SimulationArea();
	const bool pointerOnField = currentMouse.x >= 0 && currentMouse.y >= 0 && currentMouse.x < FieldWidth &&
	                            currentMouse.y < FieldHeight;
	if (selectMode == SelectNone && (!zoomEnabled || zoomCursorFixed) && activeBrush && pointerOnField)
	{
		ui::Point end = controller->ToSimulationPoint(currentMouse);
		ui::Point start = drawPoint1;
		if (wallBrush)
		{
			end = GameController::SnapToCell(end);
			start = GameController::SnapToCell(start);
		}
		const ui::Point from = controller->ToSimulationPoint(start);
		if (drawMode == DrawRect && isMouseDown)
		{
			if (drawSnap)
				end = RectSnapCoords(from, end);
			activeBrush->RenderRect(area, from.x, from.y, end.x, end.y);
		}
		else if (drawMode == DrawLine && isMouseDown)
		{
			if (drawSnap)
				end = LineSnapCoords(from, end);
			activeBrush->RenderLine(area, from.x, from.y, end.x, end.y);
		}
		else if (drawMode == DrawFill)
			activeBrush->RenderFill(area, end.x, end.y);

		if (drawMode == DrawPoints || drawMode == DrawLine || (drawMode == DrawRect && !isMouseDown))
		{
			if (wallBrush)
			{
				// The whole cells the wall brush covers.
				const ui::Point r = GameController::SnapToCell(
					ui::Point(activeBrush->GetRadiusX(), activeBrush->GetRadiusY()));
				renderer->XorLine(end.x - r.x, end.y - r.y, end.x + r.x + 3, end.y - r.y);
				renderer->XorLine(end.x - r.x, end.y + r.y + 3, end.x + r.x + 3, end.y + r.y + 3);
				renderer->XorLine(end.x - r.x, end.y - r.y + 1, end.x - r.x, end.y + r.y + 2);
				renderer->XorLine(end.x + r.x + 3, end.y - r.y + 1, end.x + r.x + 3, end.y + r.y + 2);
			}
			else
				activeBrush->RenderPoint(area, end.x, end.y);
		}
	}

	if (selectMode == SelectPlace)
	{
		if (placeSaveThumb && selectPoint2.x != -1)
		{
			const int w = placeSaveThumb->width, h = placeSaveThumb->height;
			ui::Point corner = GameController::SnapToCell(selectPoint2 - ui::Point(w / 2, h / 2));
			corner.x = std::max(corner.x, 0);
			corner.y = std::max(corner.y, 0);
			if (corner.x + w > FieldWidth - 1)
				corner.x = FieldWidth - w;
			if (corner.y + h > FieldHeight - 1)
				corner.y = FieldHeight - h;
			renderer->DrawImage(placeSaveThumb.get(), corner.x, corner.y, 128);
			renderer->XorDottedRect(corner.x, corner.y, w, h);
		}
	}
	else if (selectMode != SelectNone)
	{
		if (selectPoint1.x == -1)
		{
			renderer->FillRect(0, 0, FieldWidth, FieldHeight, 0, 0, 0, 100);
			return;
		}
		const int x1 = std::min(selectPoint1.x, selectPoint2.x), y1 = std::min(selectPoint1.y, selectPoint2.y);
		const int x2 = std::min(std::max(selectPoint1.x, selectPoint2.x), FieldWidth - 1);
		const int y2 = std::min(std::max(selectPoint1.y, selectPoint2.y), FieldHeight - 1);
		// Darken everything around the selection, each pixel once.
		renderer->FillRect(0, 0, FieldWidth, y1, 0, 0, 0, 100);
		renderer->FillRect(0, y2 + 1, FieldWidth, FieldHeight - 1 - y2, 0, 0, 0, 100);
		renderer->FillRect(0, y1, x1, y2 - y1 + 1, 0, 0, 0, 100);
		renderer->FillRect(x2 + 1, y1, FieldWidth - 1 - x2, y2 - y1 + 1, 0, 0, 0, 100);
		renderer->XorDottedRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
	}
}

// }====

// {==== [SECTION] log, HUD, tips and intro ====

void GameView::DrawLog()
{
	Graphics* g = WindowRaster();
	if (!g || lastLogEntry <= 0.1f || logEntries.empty())
		return;
	// Newest at the bottom, each older one 14 steps fainter. In float: 100 x 2.55 is 255.
	int alpha = (int)(lastLogEntry * 2.55f);
	int y = 364;
	for (const std::string& entry : logEntries)
	{
		if (alpha < 1)
			break;
		y -= 14;
		g->FillRect(17, y - 3, Graphics::TextWidth(entry) + 6, 14, 0, 0, 0, 100);
		g->DrawText(20, y, entry, 255, 255, 255, alpha);
		alpha -= 14;
	}
}

void GameView::DrawHud()
{
	Graphics* g = WindowRaster();
	if (!g)
		return;
	if (recording)
	{
		const std::string badge = std::to_string(std::max(0, recordingIndex)) + ". " + char(0x8E) + " REC";
		const int w = Graphics::TextWidth(badge);
		g->FillRect(592 - w, 12, w + 8, 15, 0, 0, 0, 127);
		g->DrawText(596 - w, 16, badge, 255, 50, 20, 255);
	}
	else if (showHud)
	{
		// A tool tip near the top dims the lines out of its way.
		int alpha = 255;
		if (toolTipPosition.y < 120)
			alpha = std::max(50, 255 - 3 * toolTipPresence);
		DrawSampleLines(alpha);
	}
	if (showHud && introTime < 51)
		DrawStatusLine();
}

void GameView::DrawSampleLines(int alpha)
{
	Graphics* g = WindowRaster();
	if (!controller)
		return;
	const int boxAlpha = (int)(alpha * 0.5), textAlpha = (int)(alpha * 0.75);
	const std::string text = hud::SampleText(sample, debugHUD, *controller);
	const int w = Graphics::TextWidth(text);
	g->FillRect(592 - w, 12, w + 8, 15, 0, 0, 0, boxAlpha);
	g->DrawText(596 - w, 16, text, 255, 255, 255, textAlpha);

	if (sample.isMouseInSim && sample.particle.type == PT_PHOT)
	{
		// The photon's colour mask as a spectrum, bit 0 at the right.
		g->FillRect(593 - w, 10, hud::SpectrumBits, 3, 64, 64, 64, 255);
		for (int bit = 0; bit < hud::SpectrumBits; bit++)
		{
			if (!((sample.particle.ctype >> bit) & 1))
				continue;
			const ui::Colour colour = hud::SpectrumColour(bit);
			for (int y = 10; y <= 12; y++)
				g->BlendPixel(622 - w - bit, y, colour.red, colour.green, colour.blue, 255);
		}
	}

	if (debugHUD)
	{
		const std::string debugText = hud::SampleDebugText(sample);
		const int dw = Graphics::TextWidth(debugText);
		g->FillRect(592 - dw, 26, dw + 8, 15, 0, 0, 0, boxAlpha);
		g->DrawText(596 - dw, 30, debugText, 255, 255, 255, textAlpha);
	}
}

void GameView::DrawStatusLine()
{
	Graphics* g = WindowRaster();
	const int replaceFlags = controller ? controller->GetReplaceModeFlags() : 0;
	const std::string text = hud::StatusText(ui::WindowManager::Ref().GetFrameRate(), debugHUD, sample.NumParts,
	                                         replaceFlags, renderer ? renderer->gridSize : 0);
	const int fade = 255 - 5 * introTime; // the status line comes in as the intro goes
	const int w = Graphics::TextWidth(text);
	g->FillRect(12, 12, w + 8, 15, 0, 0, 0, (int)(fade * 0.5));
	g->DrawText(16, 16, text, 32, 216, 255, (int)(fade * 0.75));
}

void GameView::DrawTipsAndIntro()
{
	Graphics* g = WindowRaster();
	if (!g)
		return;
	if (infoTipPresence)
	{
		const int x = (FieldWidth - Graphics::TextWidth(infoTip)) / 2;
		g->DrawTextOutlined(x, 190, infoTip, 255, 255, 255, std::min(infoTipPresence, 50) * 5);
	}
	if (toolTipPresence && toolTipPosition.x != -1 && toolTipPosition.y != -1 && !toolTip.empty())
		g->DrawText(toolTipPosition.x, toolTipPosition.y, toolTip, 255, 255, 255, FadeAlpha(toolTipPresence));
	if (buttonTipShow > 0)
		g->DrawText(16, Height - 64, buttonTip, 255, 255, 255, FadeAlpha(buttonTipShow));
	if (introTime)
	{
		g->FillRect(0, 0, Width, Height, 0, 0, 0, introTime < 52 ? introTime * 2 : 102);
		g->DrawText(16, 20, introText, 255, 255, 255, introTime < 52 ? introTime * 5 : 255);
	}
}

// }====
