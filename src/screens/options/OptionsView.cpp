/*
 * Lays out the options window with a few helpers and ties each control to one controller setter
 * through a member pointer. A change travels from the control's action to the controller and on to
 * the model, whose notification returns through NotifySettingsChanged and sets the controls
 * afresh. The view therefore keeps no settings of its own, and a new option needs a control here,
 * a setter in the controller and a getter that the refresh reads.
 */
#include "screens/options/OptionsView.h"
#include <string>
#include "graphics/Graphics.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/Colour.h"
#include "ui/CutToWidth.h"
#include "ui/DropDown.h"
#include "ui/DropDownAction.h"
#include "ui/Label.h"
#include "ui/WindowManager.h"

namespace
{
	const std::string kGrey = "\bg"; // the font's colour code for grey

	constexpr int kScaleRow = 210; // the window settings start here, under a separator

	// Each control hands its new state to one setter of the controller.
	class BoxAction : public ui::CheckboxAction
	{
	public:
		BoxAction(OptionsView* view, void (OptionsController::*set)(bool)) : view(view), set(set) {}
		// The controller is looked up when the box is clicked, not when the action is made,
		// because the view's constructor creates these actions before AttachController has run. It
		// must be attached before the window receives input.
		void ActionCallback(ui::Checkbox* sender) override { (view->GetController()->*set)(sender->GetChecked()); }

	private:
		OptionsView* view;
		void (OptionsController::*set)(bool);
	};

	class ListAction : public ui::DropDownAction
	{
	public:
		ListAction(OptionsView* view, void (OptionsController::*set)(int)) : view(view), set(set) {}
		// An option pairs the shown text with a number. Only the number is passed on, so the
		// wording can change without touching the model.
		void OptionChangedCallback(ui::DropDown*, std::pair<std::string, int> option) override
		{
			(view->GetController()->*set)(option.second);
		}

	private:
		OptionsView* view;
		void (OptionsController::*set)(int);
	};

	class OkayAction : public ui::ButtonAction
	{
	public:
		explicit OkayAction(OptionsView* view) : view(view) {}
		void ActionCallback(ui::Button*) override { view->GetController()->Exit(); }

	private:
		OptionsView* view;
	};

	// The label is returned so that callers can go on adjusting it, as the title does with its
	// colour and AddRowBox with its cut text.
	ui::Label* AddLabel(ui::Window* window, ui::Point at, ui::Point size, const std::string& text)
	{
		ui::Label* label = new ui::Label(at, size, text);
		label->Style().horizontalAlign = ui::AlignLeft;
		label->Style().verticalAlign = ui::AlignMiddle;
		window->AddComponent(label);
		return label;
	}

	ui::Checkbox* AddBox(OptionsView* view, int y, const std::string& text, void (OptionsController::*set)(bool))
	{
		ui::Checkbox* box = new ui::Checkbox(ui::Point(8, y), ui::Point(OptionsView::Width - 6, 16), text);
		box->SetActionCallback(new BoxAction(view, set));
		view->AddComponent(box);
		return box;
	}

	// A physics box with its note on the line below.
	ui::Checkbox* AddNotedBox(OptionsView* view, int y, const std::string& text, const std::string& note,
	                          void (OptionsController::*set)(bool))
	{
		ui::Checkbox* box = AddBox(view, y, text, set);
		// The note starts 14 pixels below the top of the box and is 16 high, so the pair fills 30
		// pixels. That is the distance between the constructor's rows at 23, 53, 83 and 113.
		AddLabel(view, ui::Point(24, y + 14), ui::Point(OptionsView::Width - 28, 16), kGrey + note);
		return box;
	}

	// A window-settings box with its note on the same row, after the box's text. A note longer
	// than the rest of the row is shown cut with "..." two pixels short of the frame.
	ui::Checkbox* AddRowBox(OptionsView* view, int y, const std::string& text, const std::string& note,
	                        void (OptionsController::*set)(bool))
	{
		ui::Checkbox* box = AddBox(view, y, text, set);
		// The note follows the measured text: a text 60 pixels wide in a box at x = 8 puts it at
		// 60 + 8 + 20 = 88.
		const int noteX = Graphics::TextWidth(text) + box->GetPosition().x + 20;
		ui::Label* label = AddLabel(view, ui::Point(noteX, y), ui::Point(OptionsView::Width - 28, 16), kGrey + note);
		// The limit is the room left in the row, not the label's own width of 272. A note at 88
		// with a left margin of 2 may take 300 - 3 - 88 - 2 = 207 pixels.
		ui::ShowCutToWidth(*label, OptionsView::Width - 3 - noteX - label->Style().marginLeft);
		return box;
	}

	ui::DropDown* AddList(OptionsView* view, int y, const std::string& label,
	                      std::initializer_list<ui::DropDown::Option> options, void (OptionsController::*set)(int))
	{
		// The list runs from 212 to 292, leaving 8 pixels on the right to match the 8 on the left
		// of its label. The label is 204 wide and so ends at 212, just where the list begins.
		ui::DropDown* list = new ui::DropDown(ui::Point(OptionsView::Width - 88, y), ui::Point(80, 16));
		for (const ui::DropDown::Option& option : options)
			list->AddOption(option);
		list->SetActionCallback(new ListAction(view, set));
		view->AddComponent(list);
		AddLabel(view, ui::Point(8, y), ui::Point(OptionsView::Width - 96, 16), label);
		return list;
	}
}

OptionsView::OptionsView() :
	ui::Window(ui::Point(-1, -1), ui::Point(Width, Height))
{
	AddLabel(this, ui::Point(4, 5), ui::Point(Width - 8, 14), "Simulation Options")->textColour = ui::InformationTitle;

	// The colour code sits in the middle of the text, so the option's name keeps the normal colour
	// and the remark after it turns grey.
	heatSimulation = AddNotedBox(this, 23, "Heat simulation " + kGrey + "Introduced in version 34",
	                             "Can cause odd behaviour when disabled", &OptionsController::SetHeatSimulation);
	ambientHeat = AddNotedBox(this, 53, "Ambient heat simulation " + kGrey + "Introduced in version 50",
	                          "Can cause odd / broken behaviour with many saves", &OptionsController::SetAmbientHeatSimulation);
	newtonianGravity = AddNotedBox(this, 83, "Newtonian gravity " + kGrey + "Introduced in version 48",
	                               "May cause poor performance on older computers", &OptionsController::SetNewtonianGravity);
	waterEqualisation = AddNotedBox(this, 113, "Water equalisation " + kGrey + "Introduced in version 61",
	                                "May cause poor performance with a lot of water", &OptionsController::SetWaterEqualisation);

	// These numbers are what the simulation stores and what NotifySettingsChanged passes back to
	// SetOption, so they must agree with the modes the model documents.
	airMode = AddList(this, 146, "Air Simulation Mode",
	                  { { "On", 0 }, { "Pressure off", 1 }, { "Velocity off", 2 }, { "Off", 3 }, { "No Update", 4 } },
	                  &OptionsController::SetAirMode);
	gravityMode = AddList(this, 166, "Gravity Simulation Mode", { { "Vertical", 0 }, { "Off", 1 }, { "Radial", 2 } },
	                      &OptionsController::SetGravityMode);
	edgeMode = AddList(this, 186, "Edge Mode", { { "Void", 0 }, { "Solid", 1 } }, &OptionsController::SetEdgeMode);

	// The window rows are 20 pixels apart. The last one ends at 270 + 16 = 286, above the OK
	// button at 310 - 16 = 294, so one more row needs a larger Height.
	scale = AddRowBox(this, kScaleRow, "Large screen", "- Double window size for smaller screens", &OptionsController::SetScale);
	fullscreen = AddRowBox(this, 230, "Fullscreen", "- Fill the entire screen", &OptionsController::SetFullscreen);
	fastQuit = AddRowBox(this, 250, "Fast Quit", "- Always exit completely when hitting close", &OptionsController::SetFastQuit);
	showAvatars = AddRowBox(this, 270, "Show Avatars", "- Disable if you have a slow connection", &OptionsController::SetShowAvatars);

	ui::Button* okay = new ui::Button(ui::Point(0, Height - 16), ui::Point(Width, 16), "OK");
	okay->SetActionCallback(new OkayAction(this));
	AddComponent(okay);
	// OK fills both roles, since changes have already taken effect and there is nothing left to
	// cancel.
	okayButton = okay;
	cancelButton = okay;
}

void OptionsView::NotifySettingsChanged(OptionsModel* model)
{
	// First called from within the controller's constructor, through AddObserver, so every control
	// used here has to be created in the view's constructor.
	heatSimulation->SetChecked(model->GetHeatSimulation());
	ambientHeat->SetChecked(model->GetAmbientHeatSimulation());
	newtonianGravity->SetChecked(model->GetNewtonianGravity());
	waterEqualisation->SetChecked(model->GetWaterEqualisation());
	airMode->SetOption(model->GetAirMode());
	gravityMode->SetOption(model->GetGravityMode());
	edgeMode->SetOption(model->GetEdgeMode());
	scale->SetChecked(model->GetScale());
	fullscreen->SetChecked(model->GetFullscreen());
	fastQuit->SetChecked(model->GetFastQuit());
	showAvatars->SetChecked(model->GetShowAvatars());
}

void OptionsView::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	g->ClearRect(position.x - 2, position.y - 2, size.x + 3, size.y + 3);
	g->DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
	// The separator lies 206 pixels below the window's top, between the edge mode list, which ends
	// at 186 + 16 = 202, and the first window row at 210.
	const int lineY = position.y + kScaleRow - 4;
	g->DrawLine(position.x + 1, lineY, position.x + size.x - 1, lineY, 255, 255, 255, 180);
}

void OptionsView::OnTryExit(ui::ExitCause)
{
	// The same path as the OK button, so the callback is told whichever way the user closes the
	// window.
	controller->Exit();
}
