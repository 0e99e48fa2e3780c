// The "Simulation Options" window (300 x 310, centred): four physics check boxes with grey
// notes, the air, gravity and edge mode lists, four window check boxes and "OK". The controls
// only show what the model reports: after every change they are all read back, so a refused
// request shows up as the box coming off again.
#pragma once
#include "ui/Window.h"

class OptionsController;
class OptionsModel;

namespace ui
{
	class Checkbox;
	class DropDown;
}

class OptionsView : public ui::Window
{
public:
	OptionsView();

	void AttachController(OptionsController* controller) { this->controller = controller; }
	OptionsController* GetController() const { return controller; }
	// Every control from the model's getters; the controls' actions are not run.
	void NotifySettingsChanged(OptionsModel* model);

	void OnDraw() override;
	void OnTryExit(ui::ExitCause cause) override; // Escape or a press outside: the screen closes

	static constexpr int Width = 300;
	static constexpr int Height = 310;

private:
	OptionsController* controller = nullptr;
	ui::Checkbox* heatSimulation;
	ui::Checkbox* ambientHeat;
	ui::Checkbox* newtonianGravity;
	ui::Checkbox* waterEqualisation;
	ui::DropDown* airMode;
	ui::DropDown* gravityMode;
	ui::DropDown* edgeMode;
	ui::Checkbox* scale;
	ui::Checkbox* fullscreen;
	ui::Checkbox* fastQuit;
	ui::Checkbox* showAvatars;
};
