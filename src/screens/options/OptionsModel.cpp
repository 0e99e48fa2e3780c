/*
 * Maps each option to the place where its value lives: a simulation field, the gravity worker, the
 * game model, the window manager or the client's preferences. A setter writes the value and then
 * calls Notify, upon which the views read all settings again through the getters. Scale, full
 * screen and fast quit are both applied to the window manager and stored as preferences, while the
 * avatar option exists as a preference alone.
 */
#include "screens/options/OptionsModel.h"
#include "client/Client.h"
#include "game/GameModel.h"
#include "screens/options/OptionsView.h"
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"
#include "ui/WindowManager.h"

// The simulation is fetched once, so the game model must keep the same one for as long as this
// model is in use.
OptionsModel::OptionsModel(GameModel* gameModel) :
	gameModel(gameModel),
	sim(gameModel->GetSimulation())
{
}

void OptionsModel::AddObserver(OptionsView* view)
{
	// Kept as a plain pointer with no way to remove it, so the view must stay alive for as long as
	// setters are called.
	observers.push_back(view);
	view->NotifySettingsChanged(this);
}

void OptionsModel::Notify()
{
	for (OptionsView* view : observers)
		view->NotifySettingsChanged(this);
}

bool OptionsModel::GetHeatSimulation() const
{
	return !sim->legacyHeat;
}

void OptionsModel::SetHeatSimulation(bool on)
{
	// The flag is the reverse of the option: switching heat on writes 0.
	sim->legacyHeat = on ? 0 : 1;
	Notify();
}

bool OptionsModel::GetAmbientHeatSimulation() const
{
	return sim->aheat_enable != 0;
}

void OptionsModel::SetAmbientHeatSimulation(bool on)
{
	sim->aheat_enable = on ? 1 : 0;
	Notify();
}

bool OptionsModel::GetNewtonianGravity() const
{
	return sim->grav->IsEnabled();
}

void OptionsModel::SetNewtonianGravity(bool on)
{
	// Start restarts a running worker with cleared maps, so only a change reaches it.
	if (on && !sim->grav->IsEnabled())
		sim->grav->Start();
	else if (!on && sim->grav->IsEnabled())
		sim->grav->Stop();
	// Sent even when the worker was left alone, so that the box ends up showing what IsEnabled
	// says.
	Notify();
}

bool OptionsModel::GetWaterEqualisation() const
{
	return sim->waterEqualisation != 0;
}

void OptionsModel::SetWaterEqualisation(bool on)
{
	sim->waterEqualisation = on ? 1 : 0;
	Notify();
}

int OptionsModel::GetAirMode() const
{
	return sim->air->airMode;
}

void OptionsModel::SetAirMode(int mode)
{
	// Stored as given; it is the view's list that limits the choice to 0 to 4.
	sim->air->airMode = mode;
	Notify();
}

int OptionsModel::GetGravityMode() const
{
	return sim->gravityMode;
}

void OptionsModel::SetGravityMode(int mode)
{
	sim->gravityMode = mode;
	Notify();
}

int OptionsModel::GetEdgeMode() const
{
	return gameModel->GetEdgeMode();
}

void OptionsModel::SetEdgeMode(int mode)
{
	gameModel->SetEdgeMode(mode);
	Notify();
}

bool OptionsModel::GetScale() const
{
	return ui::WindowManager::Ref().GetScale() == 2;
}

void OptionsModel::SetScale(bool doubleSize)
{
	const int scale = doubleSize ? 2 : 1;
	ui::WindowManager::Ref().SetScale(scale);
	Client::Ref().SetPrefInteger("Scale", scale);
	Notify();
}

bool OptionsModel::GetFullscreen() const
{
	return ui::WindowManager::Ref().IsFullscreen();
}

void OptionsModel::SetFullscreen(bool on)
{
	ui::WindowManager::Ref().SetFullscreen(on);
	Client::Ref().SetPrefBool("Fullscreen", on);
	Notify();
}

bool OptionsModel::GetFastQuit() const
{
	return ui::WindowManager::Ref().GetFastQuit();
}

void OptionsModel::SetFastQuit(bool on)
{
	ui::WindowManager::Ref().SetFastQuit(on);
	Client::Ref().SetPrefBool("FastQuit", on);
	Notify();
}

bool OptionsModel::GetShowAvatars() const
{
	// The second argument is the fallback, so avatars count as shown until a preference has been
	// written.
	return Client::Ref().GetPrefBool("ShowAvatars", true);
}

void OptionsModel::SetShowAvatars(bool on)
{
	Client::Ref().SetPrefBool("ShowAvatars", on);
	Notify();
}
