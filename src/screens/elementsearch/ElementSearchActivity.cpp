/*
 * Filters a list of tools by name into a grid of buttons and makes the chosen one an active tool
 * of the controller. A change of the search text goes through SearchAction to SearchTools, which
 * throws away the old buttons, makes new ones and remembers the first match. A click in the grid
 * ends in ToolAction, Return or OK in ChooseFirst; both set the tool before they exit. The search
 * field must exist before SearchTools runs, because the grid is placed and wrapped by its position
 * and size.
 */
#include "screens/elementsearch/ElementSearchActivity.h"
#include <algorithm>
#include <cctype>
#include <memory>
#include "game/GameController.h"
#include "game/Tool.h"
#include "game/ToolButton.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Colour.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"
#include "ui/WindowManager.h"

namespace
{
	std::string Lower(std::string text)
	{
		// The lambda takes each byte as unsigned char because tolower is undefined for negative
		// values other than EOF.
		std::transform(text.begin(), text.end(), text.begin(),
		               [](unsigned char c) { return (char)std::tolower(c); });
		return text;
	}

	template <typename F>
	class CallAction : public ui::ButtonAction
	{
	public:
		explicit CallAction(F f) : f(f) {}
		void ActionCallback(ui::Button*) override { f(); }

	private:
		F f;
	};

	template <typename F>
	ui::ButtonAction* Calls(F f)
	{
		return new CallAction<F>(f);
	}
}

class ElementSearchActivity::SearchAction : public ui::TextboxAction
{
public:
	explicit SearchAction(ElementSearchActivity* search) : search(search) {}
	void TextChangedCallback(ui::Textbox* sender) override { search->SearchTools(sender->GetText()); }

private:
	ElementSearchActivity* search;
};

// The button's click has set its selection state (left 0, right 1, middle 2) before this runs.
class ElementSearchActivity::ToolAction : public ui::ButtonAction
{
public:
	ToolAction(ElementSearchActivity* search, Tool* tool) : search(search), tool(tool) {}
	void ActionCallback(ui::Button* sender) override
	{
		const int state = static_cast<ToolButton*>(sender)->GetSelectionState();
		// A state outside 0 to 2 selects no tool slot, so the click is ignored and the window
		// stays open.
		if (state < 0 || state > 2)
			return;
		search->controller->SetActiveTool(state, tool);
		search->Exit();
	}

private:
	ElementSearchActivity* search;
	Tool* tool;
};

ElementSearchActivity::ElementSearchActivity(GameController* controller, std::vector<Tool*> tools) :
	WindowActivity(ui::Point(-1, -1), ui::Point(Width, Height)),
	controller(controller),
	tools(std::move(tools))
{
	auto* title = new ui::Label(ui::Point(4, 5), ui::Point(Width - 8, 15), "Element Search");
	title->Style().horizontalAlign = ui::AlignLeft;
	title->textColour = ui::Colour(140, 140, 255, 255);
	AddComponent(title);

	searchField = new ui::Textbox(ui::Point(8, 23), ui::Point(Width - 16, 17), "", "");
	searchField->Style().horizontalAlign = ui::AlignLeft;
	searchField->SetActionCallback(new SearchAction(this));
	AddComponent(searchField);
	SetFocus(searchField);

	auto* okButton = new ui::Button(ui::Point(Width / 2, Height - 15), ui::Point(Width / 2, 15), "OK");
	okButton->SetActionCallback(Calls([this] { ChooseFirst(); }));
	// One pixel wider than half: it covers columns 0 to 118 and shares column 118 with the left
	// edge of OK.
	auto* closeButton = new ui::Button(ui::Point(0, Height - 15), ui::Point(Width / 2 + 1, 15), "Close");
	closeButton->SetActionCallback(Calls([this] { Exit(); }));
	AddComponent(okButton);
	AddComponent(closeButton);

	SearchTools("");
}

ElementSearchActivity::~ElementSearchActivity() = default;

void ElementSearchActivity::SearchTools(const std::string& query)
{
	// Cleared first, so a query without a match leaves null and ChooseFirst then exits without
	// changing a tool.
	firstResult = nullptr;
	for (ToolButton* button : resultButtons)
	{
		// Taken out of the window before it is deleted, so the window is not left with a dangling
		// child.
		RemoveComponent(button);
		delete button;
	}
	resultButtons.clear();

	Tool* active[3];
	for (int s = 0; s < 3; s++)
		active[s] = controller->GetActiveTool(s);

	const std::string q = Lower(query);
	const ui::Point origin(searchField->GetPosition().x + 2, searchField->GetPosition().y + searchField->GetSize().y + 10);
	ui::Point offset(0, 0);
	for (Tool* tool : tools)
	{
		if (Lower(tool->GetName()).find(q) == std::string::npos)
			continue;
		if (!firstResult)
			firstResult = tool;

		std::unique_ptr<PixelBuffer> icon = tool->GetTexture(26, 14);
		auto* button = new ToolButton(origin + offset, ui::Point(30, 18), icon ? "" : tool->GetName(),
		                              tool->GetDescription());
		button->Style().SetTexture(icon.get()); // the style keeps its own copy
		button->Style().background.normal = ui::Colour(tool->colRed, tool->colGreen, tool->colBlue, 255);
		button->SetActionCallback(new ToolAction(this, tool));
		for (int s = 0; s < 3; s++)
			if (active[s] == tool)
			{
				// A tool active in several slots is marked with the lowest one, as the loop stops
				// at the first hit.
				button->SetSelectionState(s);
				break;
			}
		resultButtons.push_back(button);
		AddComponent(button);

		// Seven buttons to a row; the grid ends above the OK and Close buttons (12 rows).
		const int oldX = offset.x;
		offset.x += 31;
		// The field is 220 wide and a button 30, at steps of 31. After the button at 155 the sum
		// is 216 and the row goes on; after the seventh, at 186, it is 247 and the next row
		// starts.
		if (searchField->GetSize().x < oldX + 61)
			offset = ui::Point(0, offset.y + 19);
		// The grid starts at y 50 and may reach 279. The twelfth row, at offset 209, ends at 277
		// and fits; a thirteenth, at 228, would end at 296, so further matches get no button.
		if (origin.y + offset.y + 18 > Height - 23)
			break;
	}
}

void ElementSearchActivity::ChooseFirst()
{
	if (firstResult)
		controller->SetActiveTool(0, firstResult);
	Exit();
}

void ElementSearchActivity::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if (key == ui::KeyReturn || key == ui::KeyKeypadEnter)
		ChooseFirst();
	else if (key == ui::KeyEscape)
		Exit();
}

void ElementSearchActivity::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const int x = position.x, y = position.y;
	g->ClearRect(x - 2, y - 2, Width + 3, Height + 3);
	g->DrawRect(x, y, Width, Height, 255, 255, 255, 255);
	const ui::Point field = searchField->GetPosition(), fieldSize = searchField->GetSize();
	// The frame runs from y 48, two pixels above the grid, for 231 pixels down to 279, the same
	// limit SearchTools uses.
	g->DrawRect(x + field.x, y + field.y + fieldSize.y + 8, fieldSize.x, Height - field.y - fieldSize.y - 31,
	            255, 255, 255, 180);
}
