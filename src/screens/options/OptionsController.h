// The simulation options screen: owns its model and view and passes each control's change to
// the model. Changes take effect at once and are never undone.
#pragma once
#include <memory>
#include "game/SecondaryScreens.h"

class GameModel;
class OptionsModel;
class OptionsView;

class OptionsController : public ScreenController
{
public:
	// callback may be null; it is owned. The view is not pushed here.
	OptionsController(GameModel* gameModel, ControllerCallback* callback);
	// Takes the view off the screen when it is the top window, then deletes the model, the
	// view and the callback.
	~OptionsController() override;
	OptionsController(const OptionsController&) = delete;
	OptionsController& operator=(const OptionsController&) = delete;

	OptionsView* GetView() const { return view.get(); }
	bool HasExited() const override { return exited; }
	// Off the screen when on top, the callback told, then marked done.
	void Exit();

	void SetHeatSimulation(bool on);
	void SetAmbientHeatSimulation(bool on);
	void SetNewtonianGravity(bool on);
	void SetWaterEqualisation(bool on);
	void SetAirMode(int mode);
	void SetGravityMode(int mode);
	void SetEdgeMode(int mode);
	// Double size needs a desktop at least twice the screen both ways; otherwise an error is
	// shown and the scale stays 1.
	void SetScale(bool doubleSize);
	void SetFullscreen(bool on);
	void SetFastQuit(bool on);
	void SetShowAvatars(bool on);

private:
	GameModel* gameModel;                         // not owned
	std::unique_ptr<ControllerCallback> callback; // may be null
	std::unique_ptr<OptionsView> view;
	std::unique_ptr<OptionsModel> model;
	bool exited;
};
