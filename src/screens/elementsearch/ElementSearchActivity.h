// ElementSearchActivity.h: a small window in which part of a tool's name is typed and the tool
// picked from a grid of matching tool buttons. The click's button decides the selection
// (left 0, right 1, middle 2); OK or Return take the first match for the left button; Escape
// or Close leave every tool as it was.
#pragma once
#include <string>
#include <vector>
#include "screens/activity/WindowActivity.h"

class GameController;
class Tool;
class ToolButton;

namespace ui
{
	class Textbox;
}

class ElementSearchActivity : public WindowActivity
{
public:
	static constexpr int Width = 236, Height = 302;

	// tools: every tool to search, in the order the grid shows them. Neither the controller
	// nor the tools are owned; both outlive the window (the game screen holds them while it
	// is covered). Shows itself at once and deletes itself when it exits.
	ElementSearchActivity(GameController* controller, std::vector<Tool*> tools);
	~ElementSearchActivity() override;

	// Rebuilds the grid from the tools whose names hold the query, ignoring case.
	void SearchTools(const std::string& query);
	Tool* GetFirstResult() const { return firstResult; }
	const std::vector<ToolButton*>& GetResultButtons() const { return resultButtons; }

	void OnDraw() override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

private:
	class SearchAction;
	class ToolAction;

	void ChooseFirst(); // OK and Return

	Tool* firstResult = nullptr;            // the first tool the text matched; none
	GameController* controller;             // not owned
	std::vector<Tool*> tools;               // not owned
	ui::Textbox* searchField;               // a child
	std::vector<ToolButton*> resultButtons; // children
};
