// GameController.cpp; undo, clipboard, stamps and placing saves are in GameControllerSaves.cpp.
//
// [SECTION] construction
// [SECTION] client news
// [SECTION] input (script hooks, figure keys, letter shortcuts, link signs)
// [SECTION] per frame
// [SECTION] painting
// [SECTION] brush, grid and zoom
// [SECTION] switches
// [SECTION] tools, menus and colours
// [SECTION] labels and HUD
// The secondary screens are in GameControllerScreens.cpp.
#include "game/GameController.h"

#include <algorithm>
#include "client/Client.h"
#include "game/FigureKeys.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/Tool.h"
#include "renderer/Renderer.h"
#include "game/CommandInterface.h"
#include "simulation/Air.h"
#include "simulation/Brush.h"
#include "simulation/Gravity.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"
#include "base/TextHelpers.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/OpenLink.h"
#include "ui/WindowManager.h"

namespace
{
	// A server message; pressing it opens its link (OpenLink refuses anything but http(s)).
	class LinkNotification : public Notification
	{
	public:
		LinkNotification(const std::string& message, const std::string& link) : Notification(message), link(link) {}
		void Action() override
		{
			if (!link.empty())
				ui::OpenLink(link);
		}

	private:
		std::string link;
	};

	// An offered update; pressing it asks whether to run the updater.
	class UpdateNotification : public Notification
	{
	public:
		UpdateNotification(const std::string& message, GameController* controller) :
			Notification(message), controller(controller) {}
		void Action() override { controller->OfferUpdate(); }

	private:
		GameController* controller; // the model holding the notice goes with the controller
	};

	ui::Point ClampToField(ui::Point p)
	{
		return ui::Point(std::clamp(p.x, 0, XRES - 1), std::clamp(p.y, 0, YRES - 1));
	}

	std::string Text(const char* text)
	{
		return text ? text : "";
	}

	constexpr int WallMenuGravityZoneIndex = 14; // the gravity wall's place in the walls menu
}

// {==== [SECTION] construction ====

GameController::GameController(Graphics* raster, CommandInterfaceMaker makeInterface)
{
	view = std::make_unique<GameView>();
	model = std::make_unique<GameModel>(raster);
	model->BuildQuickOptionMenu([this] { ShowConsole(); });
	view->AttachController(this);
	// Registering sends the whole state; the view calls back into us (tools, the first undo
	// snapshot) before the command interface exists, which the hooks below allow for.
	model->AddObserver(view.get());
	view->SetDebugHUD(Client::Ref().GetPrefBool("Renderer.DebugMode", false));

	commandInterface = makeInterface ? makeInterface(this, model.get()) : nullptr;
	if (commandInterface)
	{
		if (Brush* brush = model->GetBrush())
			commandInterface->OnBrushChanged(model->GetBrushIndex(), brush->GetRadiusX(), brush->GetRadiusY());
		for (int selection = 0; selection < 3; selection++)
			commandInterface->OnActiveToolChanged(selection, model->GetActiveTool(selection));
	}
	Client::Ref().AddListener(this);
}

GameController::~GameController()
{
	// The client outlives controllers (tests make several); it must never call a gone one.
	// By hand, not a Client::Registration token: tests replace the client while a controller
	// lives, and a token would then call the destroyed one; Ref() is always the live client.
	Client::Ref().RemoveListener(this);
	// Screens first: they may still look at the model.
	stampBrowser.reset();
	optionsScreen.reset();
	renderOptionsScreen.reset();
	searchScreen.reset();
	previewScreen.reset();
	tagsScreen.reset();
	loginScreen.reset();
	console.reset(); // stores its history
	if (ui::WindowManager::Ref().GetWindow() == view.get())
		ui::WindowManager::Ref().PopWindow();
	// The view goes first, while the model it observed still exists; a window deleted
	// elsewhere on the stack leaves it by itself.
	model->RemoveObserver(view.get());
	view.reset();
	// Writes the preferences back; snapshots, quick options and notifications go with it.
	model.reset();
}

void GameController::Exit()
{
	if (ui::WindowManager::Ref().GetWindow() == view.get())
		ui::WindowManager::Ref().PopWindow();
	exited = true;
}

// }====

// {==== [SECTION] client news ====

void GameController::NotifyUpdateAvailable(Client* sender)
{
	const UpdateInfo info = (sender ? *sender : Client::Ref()).GetUpdateInfo();
	const char* message = nullptr;
	switch (info.Type)
	{
	case UpdateInfo::Stable: message = "A new version is available - click here to update"; break;
	case UpdateInfo::Beta: message = "A new beta is available - click here to update"; break;
	case UpdateInfo::Snapshot: message = "A new snapshot is available - click here to update"; break;
	default: return;
	}
	model->AddNotification(std::make_unique<UpdateNotification>(message, this));
}

void GameController::NotifyAuthUserChanged(Client* sender)
{
	model->SetUser((sender ? *sender : Client::Ref()).GetAuthUser());
}

void GameController::NotifyNewNotification(Client* sender, std::pair<std::string, std::string> notification)
{
	(void)sender;
	model->AddNotification(std::make_unique<LinkNotification>(notification.first, notification.second));
}

// }====

// {==== [SECTION] input ====

bool GameController::MouseMove(int x, int y, int dx, int dy)
{
	return !commandInterface || commandInterface->OnMouseMove(x, y, dx, dy);
}

bool GameController::MouseDown(int x, int y, unsigned button)
{
	return !commandInterface || commandInterface->OnMouseDown(x, y, (int)button);
}

bool GameController::MouseUp(int x, int y, unsigned button)
{
	const bool pass = !commandInterface || commandInterface->OnMouseUp(x, y, (int)button);
	if (pass)
		FollowLinkSign(x, y, button);
	return pass;
}

bool GameController::MouseWheel(int x, int y, int d)
{
	return !commandInterface || commandInterface->OnMouseWheel(x, y, d);
}

bool GameController::KeyPress(int key, int character, bool shift, bool ctrl, bool alt)
{
	const bool pass = !commandInterface || commandInterface->OnKeyPress(key, character, shift, ctrl, alt);
	if (!pass)
		return false;
	Simulation* sim = model->GetSimulation();
	FigureKeyPress(sim->player, sim->player2, key);

	// While the second figure is out, its letters steer it; ctrl gives them back.
	if ((sim->elementCount[PT_STKM2] > 0 && !ctrl) || view->IsSelecting())
		return true;
	switch (key)
	{
	case 'd': view->SetDebugHUD(!view->GetDebugHUD()); break;
	case 's': view->BeginStampSelection(); break;
	case 'w': CycleGravityMode(); break;
	default: break;
	}
	return true;
}

bool GameController::KeyRelease(int key, int character, bool shift, bool ctrl, bool alt)
{
	const bool pass = !commandInterface || commandInterface->OnKeyRelease(key, character, shift, ctrl, alt);
	if (pass)
	{
		Simulation* sim = model->GetSimulation();
		FigureKeyRelease(sim->player, sim->player2, key);
	}
	return pass;
}

bool GameController::ActiveToolChanged(int selection, Tool* tool)
{
	return !commandInterface || commandInterface->OnActiveToolChanged(selection, tool);
}

std::string GameController::ThreadAddress(int threadId)
{
	return "https://" + Client::Ref().Config().serviceHost + "/Discussions/Thread/View.html?Thread=" +
	       std::to_string(threadId);
}

// Links are {c:id|label} (a save) and {t:id|label} (a forum thread); with the sign tool on the
// left button the click belongs to the tool.
void GameController::FollowLinkSign(int x, int y, unsigned button)
{
	const ui::Point p = ToSimulationPoint(ui::Point(x, y));
	if (!InField(p.x, p.y))
		return;
	Tool* leftTool = model->GetActiveTool(0);
	if (leftTool && leftTool->GetIdentifier() == "DEFAULT_UI_SIGN" && button == 1)
		return;
	Simulation* sim = model->GetSimulation();
	for (const Sign& sign : sim->signs)
	{
		int left = 0, top = 0, width = 0, height = 0;
		sign.GetBounds(sign.GetDisplayText(sim), &left, &top, &width, &height);
		if (p.x < left || p.x > left + width || p.y < top || p.y > top + height)
			continue;
		if (RegexMatch(sign.text.c_str(), "^{[c|t]:[0-9]*|.*}$") != 0)
			continue;
		// The expression puts a '|' somewhere from the fourth byte on. StringToNumber gives 0
		// for no digits and for an id too long for an int, and 0 opens nothing.
		const size_t bar = sign.text.find('|', 3);
		const int id = StringToNumber(sign.text.substr(3, bar - 3));
		if (id == 0)
			return;
		if (sign.text[1] == 'c')
			OpenSavePreview(id, 0, false);
		else if (sign.text[1] == 't')
			ui::OpenLink(ThreadAddress(id));
		return;
	}
}

// }====

// {==== [SECTION] per frame ====

void GameController::Update()
{
	Simulation* sim = model->GetSimulation();
	Renderer* renderer = model->GetRenderer();

	const ui::Point pointer = view->GetMousePosition();
	const ui::Point mapped = ToSimulationPoint(pointer);
	renderer->mouseX = mapped.x;
	renderer->mouseY = mapped.y;
	// Off the field the sample is taken at the pointer itself, which the world reports as
	// outside without reading its maps.
	const ui::Point at = InField(pointer.x, pointer.y) ? mapped : pointer;
	view->SetSample(sim->GetSample(at.x, at.y));

	sim->Update();

	if (!sim->player.spwn || !sim->player2.spwn)
	{
		int element = PT_DUST;
		Tool* right = model->GetActiveTool(1);
		if (right && right->GetIdentifier().find("DEFAULT_PT_") != std::string::npos)
		{
			const int t = right->toolID;
			const bool powderOrLiquid = t >= 1 && t < PT_NUM && sim->elements[t].Enabled && sim->elements[t].Falldown > 0;
			if (powderOrLiquid || t == PT_NEUT || t == PT_PHOT || t == PT_LIGH || t == 256)
				element = t;
		}
		if (!sim->player.spwn)
			sim->player.elem = element;
		if (!sim->player2.spwn)
			sim->player2.elem = element;
	}
	CloseExitedScreens();
}

void GameController::Tick()
{
	if (firstTick)
	{
		if (!Client::Ref().GetPrefBool("InstallCheck", false))
		{
			Client::Ref().SetPrefBool("InstallCheck", true);
			Install();
		}
		firstTick = false;
	}
	if (commandInterface)
		commandInterface->OnTick();
}

// }====

// {==== [SECTION] painting ====

Tool* GameController::PrepareTool(int selection, Brush*& brush)
{
	Tool* tool = model->GetActiveTool(selection);
	model->SetLastTool(tool);
	brush = model->GetBrush();
	if (!tool || !brush)
		return nullptr;
	tool->strength = model->GetToolStrength();
	return tool;
}

void GameController::PaintQueuedPoints(int selection, std::deque<ui::Point>& points)
{
	Brush* brush = nullptr;
	Tool* tool = PrepareTool(selection, brush);
	if (!tool)
	{
		points.clear();
		return;
	}
	Simulation* sim = model->GetSimulation();
	if (points.size() == 1)
	{
		tool->Draw(sim, brush, points.front());
		points.clear();
		return;
	}
	if (points.empty())
		return;
	ui::Point previous = points.front();
	points.pop_front();
	while (!points.empty())
	{
		const ui::Point next = points.front();
		points.pop_front();
		tool->DrawLine(sim, brush, previous, next, true);
		previous = next;
	}
}

void GameController::DrawLine(int selection, ui::Point start, ui::Point end)
{
	Brush* brush = nullptr;
	if (Tool* tool = PrepareTool(selection, brush))
		tool->DrawLine(model->GetSimulation(), brush, start, end, false);
}

void GameController::DrawRect(int selection, ui::Point start, ui::Point end)
{
	Brush* brush = nullptr;
	if (Tool* tool = PrepareTool(selection, brush))
		tool->DrawRect(model->GetSimulation(), brush, start, end);
}

void GameController::DrawFill(int selection, ui::Point point)
{
	Brush* brush = nullptr;
	if (Tool* tool = PrepareTool(selection, brush))
		tool->DrawFill(model->GetSimulation(), brush, point);
}

void GameController::ClickTool(int selection, ui::Point point)
{
	Tool* tool = model->GetActiveTool(selection);
	Brush* brush = model->GetBrush();
	if (tool && brush)
		tool->Click(model->GetSimulation(), brush, point);
}

// }====

// {==== [SECTION] brush, grid and zoom ====

void GameController::ResizeBrush(int delta, bool logarithmic, bool xAxis, bool yAxis)
{
	Brush* brush = model->GetBrush();
	if ((xAxis && yAxis) || !brush)
		return;
	const int rx = brush->GetRadiusX(), ry = brush->GetRadiusY();
	int newX = rx + delta, newY = ry + delta;
	if (logarithmic)
	{
		newX = rx + delta * std::max(rx / 5, 1);
		newY = ry + delta * std::max(ry / 5, 1);
	}
	newX = std::clamp(newX, 0, 200);
	newY = std::clamp(newY, 0, 200);
	if (xAxis)
		brush->SetRadius(newX, ry);
	else if (yAxis)
		brush->SetRadius(rx, newY);
	else
		brush->SetRadius(newX, newY);
	if (commandInterface)
		commandInterface->OnBrushChanged(model->GetBrushIndex(), brush->GetRadiusX(), brush->GetRadiusY());
}

void GameController::NextBrushShape()
{
	model->SetBrushIndex(model->GetBrushIndex() + 1);
	Brush* brush = model->GetBrush();
	if (commandInterface && brush)
		commandInterface->OnBrushChanged(model->GetBrushIndex(), brush->GetRadiusX(), brush->GetRadiusY());
}

void GameController::CycleGridSize(int direction)
{
	Renderer* renderer = model->GetRenderer();
	renderer->gridSize = direction > 0 ? (renderer->gridSize + 1) % 10 : (renderer->gridSize + 9) % 10;
}

void GameController::ResizeZoom(int delta, bool logarithmic)
{
	const int size = model->GetZoomSize();
	const int step = logarithmic ? delta * std::max(size / 10, 1) : delta;
	const int newSize = std::clamp(size + step, 5, 64);
	model->SetZoomSize(newSize);
	model->SetZoomFactor(std::max(256 / newSize, 3));
}

void GameController::SetZoomPosition(ui::Point position)
{
	const int size = model->GetZoomSize();
	const int factor = model->GetZoomFactor();
	ui::Point scope(std::max(position.x - size / 2, 0), std::max(position.y - size / 2, 0));
	scope.x = std::min(scope.x, XRES - size);
	scope.y = std::min(scope.y, YRES - size);
	// The magnified window sits on the side away from the pointer.
	const ui::Point window = position.x < XRES / 2 ? ui::Point(XRES - size * factor, 0) : ui::Point(0, 0);
	model->SetZoomPosition(scope);
	model->SetZoomWindowPosition(window);
}

void GameController::SetZoomEnabled(bool enabled)
{
	model->SetZoomEnabled(enabled);
}

ui::Point GameController::ToSimulationPoint(ui::Point point) const
{
	const ui::Point p = ClampToField(point);
	if (!model->GetZoomEnabled())
		return p;
	const int factor = model->GetZoomFactor();
	const int span = model->GetZoomSize() * factor;
	const ui::Point window = model->GetZoomWindowPosition();
	const ui::Point scope = model->GetZoomPosition();
	// The window's far edge counts as on it and maps one past the scope, which can be one past
	// the field: clamp again.
	if (p.x >= window.x && p.x <= window.x + span && p.y >= window.y && p.y <= window.y + span)
		return ClampToField(ui::Point((p.x - window.x) / factor + scope.x, (p.y - window.y) / factor + scope.y));
	return p;
}

ui::Point GameController::SnapToCell(ui::Point point)
{
	return ui::Point(point.x / CELL * CELL, point.y / CELL * CELL);
}

// }====

// {==== [SECTION] switches ====

void GameController::CycleAirMode()
{
	static const char* const tips[] = { "Air: On", "Air: Pressure Off", "Air: Velocity Off", "Air: Off", "Air: No Update" };
	Air& air = *model->GetSimulation()->air;
	air.airMode = (air.airMode + 1) % 5;
	model->SetInfoTip(tips[air.airMode]);
}

void GameController::CycleGravityMode()
{
	static const char* const tips[] = { "Gravity: Vertical", "Gravity: Off", "Gravity: Radial" };
	Simulation* sim = model->GetSimulation();
	sim->gravityMode = (sim->gravityMode + 1) % 3;
	model->SetInfoTip(tips[sim->gravityMode]);
}

void GameController::ToggleAmbientHeat()
{
	model->SetAmbientHeat(!model->GetAmbientHeat());
}

void GameController::ToggleNewtonianGravity()
{
	Gravity& gravity = *model->GetSimulation()->grav;
	if (gravity.IsEnabled())
		gravity.Stop();
	else
		gravity.Start();
	model->UpdateQuickOptions();
}

void GameController::ToggleGravityGrid()
{
	model->SetGravityGrid(!model->GetGravityGrid());
	model->UpdateQuickOptions();
}

void GameController::ToggleDecorations()
{
	model->SetDecoration(!model->GetDecoration());
}

void GameController::SetDecorations(bool enabled)
{
	model->SetDecoration(enabled);
}

void GameController::TogglePause()
{
	model->SetPaused(!model->GetPaused());
}

void GameController::SetPaused(bool paused)
{
	model->SetPaused(paused);
}

void GameController::StepFrame()
{
	model->QueueFrameSteps(1);
	model->SetPaused(true);
}

void GameController::SetReplaceModeFlags(int flags)
{
	model->GetSimulation()->replaceModeFlags = flags;
}

int GameController::GetReplaceModeFlags() const
{
	return model->GetSimulation()->replaceModeFlags;
}

void GameController::SetToolStrength(float strength)
{
	model->SetToolStrength(strength);
}

void GameController::InvertAir()
{
	Air& air = *model->GetSimulation()->air;
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			air.pv[y][x] = -air.pv[y][x];
			air.vx[y][x] = -air.vx[y][x];
			air.vy[y][x] = -air.vy[y][x];
		}
}

void GameController::ResetAir()
{
	Simulation* sim = model->GetSimulation();
	sim->air->Clear();
	// These remember the pressure they were made under (to crack or shatter): forget it too.
	for (Particle& part : sim->parts)
		if (part.type == PT_GLAS || part.type == PT_QRTZ || part.type == PT_TUNG)
			part.pavg[0] = part.pavg[1] = 0.0f;
}

void GameController::ResetSpark()
{
	Simulation* sim = model->GetSimulation();
	for (int i = 0; i <= sim->lastActiveIndex && i < NPART; i++)
	{
		Particle& part = sim->parts[i];
		if (part.type != PT_SPRK)
			continue;
		const int ctype = part.ctype;
		if (ctype > 0 && ctype < PT_NUM && sim->elements[ctype].Enabled)
		{
			// Through the map so the pixel's entry names the restored element at once.
			sim->PartChangeType(i, (int)(part.x + 0.5f), (int)(part.y + 0.5f), ctype);
			part.life = 0;
		}
		else
			sim->PartKill(i);
	}
}

void GameController::EraseAll()
{
	// The view snapshots the world after every change of save, which here is the empty field:
	// the world as it was before erasing takes that snapshot's place, so an undo brings it back.
	std::unique_ptr<Snapshot> before(model->GetSimulation()->CreateSnapshot());
	model->SetSave(nullptr);
	model->ResetSimulation();
	model->SetUndoState(std::move(before));
}

void GameController::LoadRenderPreset(int preset)
{
	Renderer* renderer = model->GetRenderer();
	if (preset < 0 || preset >= (int)renderer->renderModePresets.size())
		return;
	const RenderPreset chosen = renderer->renderModePresets[preset];
	model->SetInfoTip(chosen.Name);
	renderer->SetRenderModes(chosen.RenderModes);
	renderer->SetDisplayModes(chosen.DisplayModes);
	renderer->SetColourMode(chosen.ColourMode);
}

// }====

// {==== [SECTION] tools, menus and colours ====

void GameController::SetActiveMenu(int index)
{
	model->SetActiveMenu(index);
	model->SetColourSelectorVisibility(index == GameModel::MenuDecoration);
}

void GameController::SetActiveTool(int selection, Tool* tool)
{
	// The middle button samples while decorating; its choice goes to the left button.
	if (model->GetActiveMenu() == GameModel::MenuDecoration && selection == GameModel::SelectMiddle)
		selection = GameModel::SelectLeft;
	model->SetActiveTool(selection, tool);
	Renderer* renderer = model->GetRenderer();
	renderer->gravityZonesEnabled = false;
	if (selection == GameModel::SelectReplace && tool)
		model->GetSimulation()->replaceModeSelected = tool->toolID;
	model->SetLastTool(tool);

	// Show the gravity zones while the gravity wall is on any button.
	const std::vector<Menu*> menus = model->GetMenuList();
	if (menus.empty())
		return;
	const std::vector<Tool*> walls = menus[GameModel::MenuWalls]->GetToolList();
	if ((int)walls.size() <= WallMenuGravityZoneIndex)
		return;
	for (int s = 0; s < 3; s++)
		if (model->GetActiveTool(s) == walls[WallMenuGravityZoneIndex])
			renderer->gravityZonesEnabled = true;
}

Tool* GameController::GetActiveTool(int selection) const
{
	return model->GetActiveTool(selection);
}

void GameController::SelectColourPreset(int preset)
{
	model->SetActiveColourPreset(preset);
}

void GameController::SetDecorationColour(ui::Colour colour)
{
	model->SetColourSelectorColour(colour);
	model->SetPresetColour(colour);
}

void GameController::RemoveNotification(Notification* notification)
{
	model->RemoveNotification(notification);
}

// }====

// {==== [SECTION] labels and HUD ====

std::string GameController::ElementLabel(int type, int ctype) const
{
	if (!model || !model->GetSimulation())
		return {};
	const Simulation* sim = model->GetSimulation();
	if (type == PT_LIFE && ctype >= 0 && ctype < GOL_TYPES)
		return Text(sim->lifeTypes[ctype].name);
	if (type >= 0 && type < PT_NUM)
		return Text(sim->elements[type].Name);
	return {};
}

std::string GameController::WallLabel(int index) const
{
	if (!model || !model->GetSimulation() || index < 0 || index >= UI_WALLCOUNT)
		return {};
	return Text(model->GetSimulation()->wallTypes[index].name);
}

bool GameController::GetDebugHUD() const
{
	return view->GetDebugHUD();
}

void GameController::SetDebugHUD(bool enabled)
{
	view->SetDebugHUD(enabled);
}

bool GameController::GetHudEnable() const
{
	return view->GetHudEnable();
}

void GameController::SetHudEnable(bool enabled)
{
	view->SetHudEnable(enabled);
}

// }====

