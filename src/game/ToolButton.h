// A button of the tool strip, the decoration presets and the element search. Its border shows
// which selection holds its tool, and a click with any pointer button picks that selection:
//   left -> 0 (red), right -> 1 (blue), middle -> 2 (green); 3 (cyan) is the replace-mode
//   element, which only the action below sets; anything else (-1, none) is black.
// Press, leave, release does nothing, as with the plain button.
#pragma once
#include <string>
#include "ui/Button.h"
#include "ui/ButtonAction.h"

class Tool;

class ToolButton : public ui::Button
{
public:
	// Black normal border, red hover outline while nothing is selected.
	ToolButton(ui::Point position, ui::Point size, const std::string& text, const std::string& toolTip = "");
	~ToolButton() override;

	// The tool's icon (the style's texture) or its colour, the outline, then the text in black
	// or white, whichever reads better on the colour.
	void Draw(const ui::Point& screenPos) override;
	void OnMousePressed(int x, int y, unsigned button) override;
	void OnMouseReleased(int x, int y, unsigned button) override;

	// Stores the state and gives the normal border its colour.
	void SetSelectionState(int state);
	int GetSelectionState() const { return selectionState; }

private:
	int selectionState;
};

// What a tool button's action needs of the screen that holds the button: the modifier keys
// held now, and where a picked tool goes.
class ToolSelectionHost
{
public:
	virtual ~ToolSelectionHost() = default;
	virtual bool ShiftHeld() const = 0;
	virtual bool CtrlHeld() const = 0;
	virtual bool AltHeld() const = 0;
	virtual void SetActiveTool(int selection, Tool* tool) = 0;
};

// The tool buttons' action: ctrl+alt (without shift) on an element's button makes it the
// replace-mode element; otherwise the button's selection gets the tool.
class ToolButtonAction : public ui::ButtonAction
{
public:
	// Neither is owned; both outlive the button (the screen owns the button, the menus the tool).
	ToolButtonAction(ToolSelectionHost* host, Tool* tool) : host(host), tool(tool) {}

	void ActionCallback(ui::Button* sender) override;

private:
	ToolSelectionHost* host;
	Tool* tool;
};
