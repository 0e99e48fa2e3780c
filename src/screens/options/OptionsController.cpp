/*
 * Connects the options window to its model. The setters hand a control's new state straight on,
 * and the model's notification carries the result back to the view. SetScale differs in that it
 * checks the size of the desktop before it asks for double size.
 */
#include "screens/options/OptionsController.h"
#include "screens/ControllerScreen.h"
#include "screens/options/OptionsModel.h"
#include "screens/options/OptionsView.h"
#include "ui/ErrorMessage.h"
#include "ui/WindowManager.h"

OptionsController::OptionsController(GameModel* gameModel, ControllerCallback* callback) :
	gameModel(gameModel),
	callback(callback),
	view(std::make_unique<OptionsView>()),
	model(std::make_unique<OptionsModel>(gameModel)),
	exited(false)
{
	view->AttachController(this);
	// AddObserver calls the view back at once, which fills the controls before anyone can show the
	// window.
	model->AddObserver(view.get());
}

OptionsController::~OptionsController()
{
	// The body runs before the members are destroyed, so the view is still alive while it is taken
	// off the screen. The model then goes before the view it points to, as it is declared later.
	screens::PopIfCurrent(view.get());
}

void OptionsController::Exit()
{
	screens::ExitScreen(view.get(), callback.get(), exited);
}

void OptionsController::SetHeatSimulation(bool on) { model->SetHeatSimulation(on); }
void OptionsController::SetAmbientHeatSimulation(bool on) { model->SetAmbientHeatSimulation(on); }
void OptionsController::SetNewtonianGravity(bool on) { model->SetNewtonianGravity(on); }
void OptionsController::SetWaterEqualisation(bool on) { model->SetWaterEqualisation(on); }
void OptionsController::SetAirMode(int mode) { model->SetAirMode(mode); }
void OptionsController::SetGravityMode(int mode) { model->SetGravityMode(mode); }
void OptionsController::SetEdgeMode(int mode) { model->SetEdgeMode(mode); }
void OptionsController::SetFullscreen(bool on) { model->SetFullscreen(on); }
void OptionsController::SetFastQuit(bool on) { model->SetFastQuit(on); }
void OptionsController::SetShowAvatars(bool on) { model->SetShowAvatars(on); }

void OptionsController::SetScale(bool doubleSize)
{
	if (!doubleSize)
	{
		model->SetScale(false);
		return;
	}
	const ui::WindowManager& manager = ui::WindowManager::Ref();
	// Both directions must fit: a 600 x 400 screen needs a desktop of at least 1200 x 800, and one
	// of 1200 x 700 is refused.
	if (manager.GetMaxWidth() >= manager.GetScreenWidth() * 2 &&
	    manager.GetMaxHeight() >= manager.GetScreenHeight() * 2)
	{
		model->SetScale(true);
		return;
	}
	new ErrorMessage("Screen resolution error", "Your screen size is too small to use this scale mode.");
	// Through the model, so the view's box comes off again.
	model->SetScale(false);
}
