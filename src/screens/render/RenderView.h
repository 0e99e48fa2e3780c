// The render options window: 612 x 424 at the top left. It draws the simulation through the
// renderer (without stepping it) and puts its controls in the strip below the simulation:
// eleven preset buttons and check boxes for the render, display and colour modes. The boxes
// always show the renderer's modes as they are after the change, not the click that asked for
// it. Digit keys load presets (Shift+1 the eleventh); a press above the strip or right of it
// closes the screen.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "ui/Window.h"

class RenderController;
class RenderModel;
class Renderer;

namespace ui
{
	class Checkbox;
}

class RenderView : public ui::Window
{
public:
	RenderView();

	void AttachController(RenderController* controller) { this->controller = controller; }
	RenderController* GetController() const { return controller; }

	// News from the model; the boxes are set without running their actions.
	void NotifyRendererChanged(RenderModel* model);
	void NotifyRenderChanged(RenderModel* model);  // checked: all the box's bits are on
	void NotifyDisplayChanged(RenderModel* model); // likewise
	void NotifyColourChanged(RenderModel* model);  // checked: the colour mode is the box's

	void ShowToolTip(ui::Component* sender, ui::Point position, const std::string& text) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	const std::string& GetToolTip() const { return toolTip; }
	int GetToolTipTime() const { return toolTipTime; }

	static constexpr int Width = 612;
	static constexpr int Height = 424;
	static constexpr int StripTop = 384; // the controls' strip begins on this row
	static constexpr int ToolTipCap = 120;

private:
	using ModeBox = std::pair<ui::Checkbox*, unsigned>; // a box and the mode it stands for

	RenderController* controller = nullptr;
	Renderer* renderer = nullptr; // the model's, for drawing
	std::vector<ModeBox> renderModes;
	std::vector<ModeBox> displayModes;
	std::vector<ModeBox> colourModes;
	std::string toolTip;
	int toolTipTime = 0;        // 0 to ToolTipCap; the text shows while above 0
	bool toolTipFadeIn = false; // a control asked for its tip since the last tick
};
