/*
 * Builds the render options window from two tables and keeps its check boxes in step with the
 * renderer. A click runs an action that calls the controller; the change goes through the model to
 * the renderer, and the model's news comes back to the Notify methods, which set the boxes from
 * the modes read back. The constructor sorts the boxes into three lists so that each kind of news
 * touches its own group. A controller must be attached before input arrives, because the actions
 * and the input handlers call it.
 */
#include "screens/render/RenderView.h"
#include <algorithm>
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "screens/render/RenderController.h"
#include "screens/render/RenderModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/WindowManager.h"

namespace
{
	// Which controller call a mode box makes when it is checked and when it is unchecked.
	struct ModeCalls
	{
		void (RenderController::*set)(unsigned);
		void (RenderController::*unset)(unsigned); // null: unchecking sets mode 0
	};

	// Holds the view rather than the controller, because the boxes are built in the view's
	// constructor, before AttachController can have run.
	class ModeAction : public ui::CheckboxAction
	{
	public:
		ModeAction(RenderView* view, unsigned mode, ModeCalls calls) : view(view), mode(mode), calls(calls) {}
		void ActionCallback(ui::Checkbox* sender) override
		{
			RenderController* controller = view->GetController();
			// The choice goes by the box's new state. Unchecking a render or display box removes
			// its mode, while unchecking a colour box sets colour mode 0, as that group has no
			// unset call.
			if (sender->GetChecked())
				(controller->*calls.set)(mode);
			else if (calls.unset)
				(controller->*calls.unset)(mode);
			else
				(controller->*calls.set)(0);
		}

	private:
		RenderView* view;
		unsigned mode;
		ModeCalls calls;
	};

	class PresetAction : public ui::ButtonAction
	{
	public:
		PresetAction(RenderView* view, int preset) : view(view), preset(preset) {}
		void ActionCallback(ui::Button*) override { view->GetController()->LoadRenderPreset(preset); }

	private:
		RenderView* view;
		int preset;
	};

	struct PresetButton
	{
		int x, y, icon, preset;
		const char* toolTip;
	};

	// Each row names its preset, so the order of rows does not matter; the tenth one loads preset
	// 0. Columns are 39 pixels apart and the buttons 30 wide, which leaves gaps of 9.
	const PresetButton kPresets[] = {
		{ 575, 390, 31, 1, "Velocity display mode preset" },
		{ 575, 408, 30, 2, "Pressure display mode preset" },
		{ 536, 390, 33, 3, "Persistent display mode preset" },
		{ 536, 408, 24, 4, "Fire display mode preset" },
		{ 497, 390, 27, 5, "Blob display mode preset" },
		{ 497, 408, 34, 6, "Heat display mode preset" },
		{ 458, 390, 26, 7, "Fancy display mode preset" },
		{ 458, 408, 28, 8, "Nothing display mode preset" },
		{ 419, 390, 36, 9, "Heat gradient display mode preset" },
		{ 419, 408, 29, 0, "Alternative Velocity display mode preset" },
		{ 380, 390, 35, 10, "Life display mode preset" },
	};

	// The values index calls and groups in the RenderView constructor, so a new or moved group
	// must be matched in both arrays there.
	enum Group { RenderGroup, DisplayGroup, ColourGroup };

	struct ModeBoxSpec
	{
		Group group;
		int x, y;
		const char* text;
		int icon;
		unsigned mode;
		const char* toolTip;
	};

	const ModeBoxSpec kBoxes[] = {
		{ RenderGroup, 1, 388, "Effects", 23, RENDER_EFFE, "Adds Special flare effects to some elements" },
		{ RenderGroup, 1, 406, "Fire", 24, RENDER_FIRE, "Fire effect for gasses" },
		{ RenderGroup, 33, 388, "Glow", 25, RENDER_GLOW, "Glow effect on some elements" },
		{ RenderGroup, 33, 406, "Blur", 26, RENDER_BLUR, "Blur effect for liquids" },
		{ RenderGroup, 65, 388, "Blob", 27, RENDER_BLOB, "Makes everything be drawn like a blob" },
		{ RenderGroup, 65, 406, "Point", 28, RENDER_BASC, "Basic rendering, without this, most things will be invisible" },
		{ DisplayGroup, 103, 388, "Alt. Air", 29, DISPLAY_AIRC, "Displays pressure as red and blue, and velocity as white" },
		{ DisplayGroup, 103, 406, "Pressure", 30, DISPLAY_AIRP, "Displays pressure, red is positive and blue is negative" },
		{ DisplayGroup, 135, 388, "Velocity", 31, DISPLAY_AIRV,
		  "Displays velocity and positive pressure: up/down adds blue, right/left adds red, still pressure adds green" },
		{ DisplayGroup, 135, 406, "Air-heat", 34, DISPLAY_AIRH, "Displays the temperature of the air like heat display does" },
		{ DisplayGroup, 173, 406, "Warp", 32, DISPLAY_WARP, "Gravity lensing, Newtonian Gravity bends light with this on" },
		{ DisplayGroup, 173, 388, "Effect", 23, DISPLAY_EFFE, "Does nothing" },
		{ DisplayGroup, 205, 388, "Persistent", 33, DISPLAY_PERS, "Element paths persist on the screen for a while" },
		{ ColourGroup, 243, 388, "Heat", 34, COLOUR_HEAT, "Displays temperatures of the elements, dark blue is coldest, pink is hottest" },
		{ ColourGroup, 243, 406, "Life", 35, COLOUR_LIFE, "Displays the life value of elements in greyscale gradients" },
		{ ColourGroup, 275, 406, "H-Gradient", 36, COLOUR_GRAD, "Changes colors of elements slightly to show heat diffusing through them" },
		{ ColourGroup, 275, 388, "Basic", 28, COLOUR_BASC, "No special effects at all for anything, overrides all other options and deco" },
	};

	// Between the render and display boxes, the air and other display modes, the display and
	// colour boxes, and after the colour boxes.
	const int kSeparators[] = { 98, 168, 238, 308 };

	// A mode may hold several bits, and all of them must be on: mode 3 against current 1 gives 3 &
	// 1 = 1, so that box is unchecked.
	void ShowCovered(std::vector<std::pair<ui::Checkbox*, unsigned>>& boxes, unsigned current)
	{
		for (auto& [box, mode] : boxes)
			box->SetChecked((mode & current) == mode);
	}
}

RenderView::RenderView() :
	ui::Window(ui::Point(0, 0), ui::Point(Width, Height))
{
	for (const PresetButton& spec : kPresets)
	{
		ui::Button* button = new ui::Button(ui::Point(spec.x, spec.y), ui::Point(30, 13), "", spec.toolTip);
		button->SetIcon(spec.icon);
		button->SetActionCallback(new PresetAction(this, spec.preset));
		AddComponent(button);
	}
	const ModeCalls calls[] = {
		{ &RenderController::SetRenderMode, &RenderController::UnsetRenderMode },
		{ &RenderController::SetDisplayMode, &RenderController::UnsetDisplayMode },
		{ &RenderController::SetColourMode, nullptr },
	};
	std::vector<ModeBox>* groups[] = { &renderModes, &displayModes, &colourModes };
	for (const ModeBoxSpec& spec : kBoxes)
	{
		ui::Checkbox* box = new ui::Checkbox(ui::Point(spec.x, spec.y), ui::Point(30, 16), spec.text, spec.toolTip);
		box->SetIcon(spec.icon);
		box->SetActionCallback(new ModeAction(this, spec.mode, calls[spec.group]));
		groups[spec.group]->emplace_back(box, spec.mode);
		AddComponent(box);
	}
}

void RenderView::NotifyRendererChanged(RenderModel* model)
{
	renderer = model->GetRenderer();
}

void RenderView::NotifyRenderChanged(RenderModel* model)
{
	ShowCovered(renderModes, model->GetRenderMode());
}

void RenderView::NotifyDisplayChanged(RenderModel* model)
{
	ShowCovered(displayModes, model->GetDisplayMode());
}

void RenderView::NotifyColourChanged(RenderModel* model)
{
	// The whole word is compared, not its bits, so boxes with different modes are never checked
	// together.
	const unsigned current = model->GetColourMode();
	for (auto& [box, mode] : colourModes)
		box->SetChecked(mode == current);
}

// Records the text and a request; OnTick does the fading. The position is ignored, as OnDraw puts
// the tip at a fixed place just above the strip.
void RenderView::ShowToolTip(ui::Component*, ui::Point, const std::string& text)
{
	toolTip = text;
	toolTipFadeIn = true;
}

// A requested tip gains two ticks' worth and then loses one, so at dt 1 it rises by 1 per tick: 10
// becomes 12, then 11. Without a new request only the loss is left and the tip fades out. At dt 1
// the count settles at 119, since 119 goes up to the cap of 120 and back.
void RenderView::OnTick(float dt)
{
	if (toolTipFadeIn)
	{
		toolTipFadeIn = false;
		if (toolTipTime < ToolTipCap)
			toolTipTime = std::min(ToolTipCap, toolTipTime + std::max(1, (int)(2 * dt)));
	}
	if (toolTipTime > 0)
		toolTipTime = std::max(0, toolTipTime - std::max(1, (int)dt));
}

void RenderView::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	g->ClearRect(-1, -1, WINDOWW + 1, WINDOWH + 1);
	if (renderer)
	{
		renderer->ClearScreen();
		renderer->RenderBegin();
		renderer->RenderEnd();
	}
	g->DrawLine(0, StripTop, Width - 1, StripTop, 200, 200, 200, 255);
	for (int x : kSeparators)
		g->DrawLine(x, StripTop, x, Height, 200, 200, 200, 255);
	g->DrawLine(Width, 0, Width, Height, 255, 255, 255, 255);
	// Opacity is five times the count: 20 gives 100, and from 51 on it is full, as 51 * 5 = 255.
	if (toolTipTime && !toolTip.empty())
		g->DrawText(6, Height - 52, toolTip, 255, 255, 255, toolTipTime > 51 ? 255 : toolTipTime * 5);
}

void RenderView::OnMouseDown(int x, int y, unsigned)
{
	// Row 383 closes the screen and row 384 does not; column 612, where the right edge is drawn,
	// still counts as inside.
	if (x > Width || y < StripTop)
		controller->Exit();
}

void RenderView::OnKeyPress(int key, uint16_t, bool shift, bool, bool)
{
	// Shift+1 has to be tested first, or it would load preset 1. Shift with another digit loads
	// that digit's preset.
	if (shift && key == '1')
		controller->LoadRenderPreset(10);
	else if (key >= '0' && key <= '9')
		controller->LoadRenderPreset(key - '0');
}
