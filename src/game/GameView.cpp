// The game screen: layout, notifications, tips and the tick.
//
// [SECTION] the buttons' actions
// [SECTION] construction
// [SECTION] tips and tick
// [SECTION] notifications: renderer, pause, brush, zoom, log, info tip, last tool, place save
// [SECTION] notifications: save and user
// [SECTION] notifications: right-hand column and tool strip
// [SECTION] notifications: colour presets and notifications
// [SECTION] commands
// [SECTION] tool strip
// [SECTION] split button
#include "game/GameView.h"

#include <algorithm>
#include "game/DecorationTool.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/HudText.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "game/Tool.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/SaveRenderer.h"
#include "ui/ButtonAction.h"
#include "ui/ConfirmPrompt.h"
#include "ui/WindowManager.h"

// {==== [SECTION] the buttons' actions ====

namespace
{
	constexpr int W = GameView::Width, H = GameView::Height;
	constexpr int TipTimeMax = 120;
	constexpr int DecorationMenu = GameModel::MenuDecoration;
	const ui::Colour NotificationColour(255, 216, 32, 255), NotificationHover(255, 175, 0, 255);
	const ui::Colour DisabledBorder(100, 100, 100, 255);

	// A bottom-bar or column action that only calls the controller.
	template <typename Call>
	class ControllerAction : public ui::ButtonAction
	{
	public:
		ControllerAction(GameView* view, Call call) : view(view), call(call) {}
		void ActionCallback(ui::Button*) override { call(view->GetController()); }

	private:
		GameView* view;
		Call call;
	};

	template <typename Call>
	ui::ButtonAction* CallsController(GameView* view, Call call)
	{
		return new ControllerAction<Call>(view, call);
	}

	// The open button: ctrl turns it into the local file browser.
	class SearchAction : public ui::ButtonAction
	{
	public:
		explicit SearchAction(GameView* view) : view(view) {}
		void ActionCallback(ui::Button*) override
		{
			if (view->CtrlHeld())
				view->GetController()->OpenLocalBrowse();
			else
				view->GetController()->OpenSearch();
		}

	private:
		GameView* view;
	};

	class ReloadAction : public ui::ButtonAction
	{
	public:
		explicit ReloadAction(GameView* view) : view(view) {}
		void ActionCallback(ui::Button*) override { view->GetController()->ReloadSave(); }
		void AltActionCallback(ui::Button*) override { view->GetController()->OpenSavePreview(); }

	private:
		GameView* view;
	};

	// Left: save under the current name; right: a new name. Ctrl makes both local.
	class SaveSimulationAction : public SplitButtonAction
	{
	public:
		explicit SaveSimulationAction(GameView* view) : view(view) {}
		void ActionCallbackLeft(SplitButton*) override
		{
			if (view->CtrlHeld())
				view->GetController()->OpenLocalSaveWindow(true);
			else
				view->GetController()->SaveAsCurrent();
		}
		void ActionCallbackRight(SplitButton*) override
		{
			if (view->CtrlHeld())
				view->GetController()->OpenLocalSaveWindow(false);
			else
				view->GetController()->OpenSaveWindow();
		}

	private:
		GameView* view;
	};

	class LoginAction : public SplitButtonAction
	{
	public:
		explicit LoginAction(GameView* view) : view(view) {}
		void ActionCallbackLeft(SplitButton*) override { view->GetController()->OpenLogin(); }
		void ActionCallbackRight(SplitButton*) override { view->GetController()->OpenProfile(); }

	private:
		GameView* view;
	};

	class PauseAction : public ui::ButtonAction
	{
	public:
		explicit PauseAction(GameView* view) : view(view) {}
		// The click has flipped the toggle already: it says what the user wants.
		void ActionCallback(ui::Button* sender) override { view->GetController()->SetPaused(sender->GetToggleState()); }

	private:
		GameView* view;
	};

	class ColourPresetAction : public ui::ButtonAction
	{
	public:
		ColourPresetAction(GameView* view, int preset) : view(view), preset(preset) {}
		void ActionCallback(ui::Button* sender) override
		{
			// Read before the calls: recolouring the preset rebuilds the preset buttons.
			const ui::Colour colour = sender->Style().background.normal;
			GameController* controller = view->GetController();
			controller->SelectColourPreset(preset);
			controller->SetDecorationColour(colour);
		}

	private:
		GameView* view;
		int preset;
	};

	class MenuAction : public ui::ButtonAction
	{
	public:
		MenuAction(GameView* view, int menu, bool needsClick) : view(view), menu(menu), needsClick(needsClick) {}
		void ActionCallback(ui::Button*) override { view->GetController()->SetActiveMenu(menu); }
		// Hovering picks a section while no pointer button is held (dragging across the column
		// while painting must not switch the strip).
		void MouseEnterCallback(ui::Button*) override
		{
			if (!needsClick && ui::WindowManager::Ref().GetHeldButtons() == 0)
				view->GetController()->SetActiveMenu(menu);
		}

	private:
		GameView* view;
		int menu;
		bool needsClick;
	};

	// The tool strip's action; the view reads the tool back to mark the active tools. The tool
	// lives until the next menu rebuild, which replaces the button and this action first.
	class ToolAction : public ToolButtonAction
	{
	public:
		ToolAction(ToolSelectionHost* host, Tool* tool) : ToolButtonAction(host, tool), tool(tool) {}
		Tool* GetTool() const { return tool; }

	private:
		Tool* tool;
	};

	class OptionAction : public ui::ButtonAction
	{
	public:
		explicit OptionAction(QuickOption* option) : option(option) {}
		void ActionCallback(ui::Button*) override
		{
			option->Perform();
			option->Update();
		}

	private:
		QuickOption* option; // the model's; replaced with the buttons when the options are
	};

	class OptionListener : public QuickOptionListener
	{
	public:
		explicit OptionListener(ui::Button* button) : button(button) {}
		void OnValueChanged(QuickOption* option) override
		{
			if (option->GetKind() != QuickOption::Toggle)
				return;
			button->SetTogglable(true);
			button->SetToggleState(option->GetToggle());
		}

	private:
		ui::Button* button;
	};

	class NotificationButtonAction : public ui::ButtonAction
	{
	public:
		explicit NotificationButtonAction(Notification* notification) : notification(notification) {}
		void ActionCallback(ui::Button*) override { notification->Action(); }

	private:
		Notification* notification; // the model's, until removed, which rebuilds this button
	};

	class CloseNotificationButtonAction : public ui::ButtonAction
	{
	public:
		CloseNotificationButtonAction(GameView* view, Notification* notification) :
			view(view), notification(notification) {}
		void ActionCallback(ui::Button*) override { view->GetController()->RemoveNotification(notification); }
		void AltActionCallback(ui::Button*) override { view->GetController()->RemoveNotification(notification); }

	private:
		GameView* view;
		Notification* notification;
	};

	class ExitConfirmation : public ConfirmDialogueCallback
	{
	public:
		void ConfirmCallback(PromptAnswer answer) override
		{
			if (answer == PromptAccepted)
				ui::WindowManager::Ref().Quit();
		}
	};

	class RecordingConfirmation : public ConfirmDialogueCallback
	{
	public:
		explicit RecordingConfirmation(GameView* view) : view(view) {}
		void ConfirmCallback(PromptAnswer answer) override
		{
			if (answer == PromptAccepted)
				view->SetRecording(true);
		}

	private:
		GameView* view; // the game view lives as long as the program's screens
	};

	Tool* ToolOf(const ToolButton* button)
	{
		const auto* action = dynamic_cast<const ToolAction*>(button->GetActionCallback());
		return action ? action->GetTool() : nullptr;
	}

	// 0-3 for the first selection that holds the tool, -1 for none.
	int SelectionOf(const Tool* tool, Tool* const (&active)[GameModel::SelectionCount])
	{
		for (int s = 0; s < GameModel::SelectionCount; s++)
			if (tool && tool == active[s])
				return s;
		return -1;
	}

	// The tool strip's picture of a tool, 26 x 14; decoration tools show their colour.
	std::unique_ptr<PixelBuffer> ToolIcon(const Tool* tool, int menu)
	{
		if (menu == DecorationMenu)
			if (const auto* decoration = dynamic_cast<const DecorationTool*>(tool))
				return decoration->GetIcon(26, 14);
		return tool->GetTexture(26, 14);
	}

	ui::Button* IconButton(ui::Point position, ui::Point size, const std::string& toolTip, int icon)
	{
		auto* button = new ui::Button(position, size, "", toolTip);
		button->SetIcon(icon);
		return button;
	}

	// The column's glyph buttons: the glyph sits a little high in the 15 x 15 box.
	void ColumnMargins(ui::Button* button)
	{
		ui::ComponentStyle& style = button->Style();
		style.marginTop = 0;
		style.marginRight = 2;
		style.marginBottom = 3;
		style.marginLeft = 2;
		button->FitText();
	}

	void DisableVoteButton(ui::Button* button)
	{
		button->enabled = false;
		button->Style().background.disabled = ui::Black;
		button->Style().border.disabled = DisabledBorder;
	}
}

// }====

// {==== [SECTION] construction ====

GameView::GameView() :
	ui::Window(ui::Point(0, 0), ui::Point(Width, Height))
{
	introText = hud::IntroText();
	const int barY = H - 16;

	// Doubles as the tool strip's scroll indicator.
	scrollBar = new ui::Button(ui::Point(0, 405), ui::Point(FieldWidth, 2), "", "");
	scrollBar->Style().border.hover = ui::Colour(200, 200, 200, 255);
	scrollBar->Style().border.active = ui::Colour(200, 200, 200, 255);
	AddComponent(scrollBar);

	searchButton = IconButton(ui::Point(1, barY), ui::Point(17, 15), "Find & open a simulation", 1);
	searchButton->SetTogglable(false);
	searchButton->SetActionCallback(new SearchAction(this));
	AddComponent(searchButton);

	reloadButton = new ui::Button(ui::Point(19, barY), ui::Point(17, 15), "", "Reload the simulation");
	reloadButton->Style().marginLeft += 2;
	reloadButton->SetIcon(2);
	reloadButton->SetActionCallback(new ReloadAction(this));
	AddComponent(reloadButton);

	saveSimulationButton = new SplitButton(ui::Point(37, barY), ui::Point(150, 15), "[untitled simulation]",
	                                       "Save game as current name", "Save game as new name", 19);
	saveSimulationButton->Style().horizontalAlign = ui::AlignLeft;
	saveSimulationButton->SetIcon(3);
	saveSimulationButton->SetSplitActionCallback(new SaveSimulationAction(this));
	AddComponent(saveSimulationButton);

	upVoteButton = new ui::Button(ui::Point(188, barY), ui::Point(15, 15), "", "Like this save");
	upVoteButton->Style().marginTop += 2;
	upVoteButton->Style().marginLeft += 2;
	upVoteButton->SetIcon(4);
	upVoteButton->SetActionCallback(CallsController(this, [](GameController* c) { c->Vote(1); }));
	AddComponent(upVoteButton);

	downVoteButton = new ui::Button(ui::Point(202, barY), ui::Point(15, 15), "", "Dislike this save");
	downVoteButton->Style().marginBottom += 2;
	downVoteButton->Style().marginLeft += 2;
	downVoteButton->SetIcon(5);
	downVoteButton->SetActionCallback(CallsController(this, [](GameController* c) { c->Vote(-1); }));
	AddComponent(downVoteButton);

	tagSimulationButton = new ui::Button(ui::Point(218, barY), ui::Point(251, 15), "[no tags set]", "Add simulation tags");
	tagSimulationButton->Style().horizontalAlign = ui::AlignLeft;
	tagSimulationButton->SetIcon(6);
	tagSimulationButton->SetActionCallback(CallsController(this, [](GameController* c) { c->OpenTags(); }));
	AddComponent(tagSimulationButton);

	clearSimButton = new ui::Button(ui::Point(W - 159, barY), ui::Point(17, 15), "", "Erase everything");
	clearSimButton->Style().marginLeft += 2;
	clearSimButton->SetIcon(7);
	clearSimButton->SetActionCallback(CallsController(this, [](GameController* c) { c->EraseAll(); }));
	AddComponent(clearSimButton);

	loginButton = new SplitButton(ui::Point(W - 141, barY), ui::Point(92, 15), "[sign in]",
	                              "Sign into simulation server", "Edit Profile", 19);
	loginButton->Style().horizontalAlign = ui::AlignLeft;
	loginButton->SetIcon(8);
	loginButton->SetSplitActionCallback(new LoginAction(this));
	AddComponent(loginButton);

	simulationOptionButton = new ui::Button(ui::Point(W - 48, barY), ui::Point(15, 15), "", "Simulation options");
	simulationOptionButton->Style().marginLeft += 2;
	simulationOptionButton->SetIcon(10);
	simulationOptionButton->SetActionCallback(
		CallsController(this, [](GameController* c) { c->OpenOptions(); }));
	AddComponent(simulationOptionButton);

	displayModeButton = new ui::Button(ui::Point(W - 32, barY), ui::Point(15, 15), "", "Renderer options");
	displayModeButton->Style().marginLeft += 2;
	displayModeButton->SetIcon(9);
	displayModeButton->SetActionCallback(
		CallsController(this, [](GameController* c) { c->OpenRenderOptions(); }));
	AddComponent(displayModeButton);

	pauseButton = IconButton(ui::Point(W - 16, barY), ui::Point(15, 15), "Pause/Resume the simulation", 11);
	pauseButton->SetTogglable(true);
	pauseButton->SetActionCallback(new PauseAction(this));
	AddComponent(pauseButton);

	auto* elementSearchButton =
		new ui::Button(ui::Point(613, 392), ui::Point(15, 15), std::string(1, char(0xE5)), "Search for elements");
	ColumnMargins(elementSearchButton);
	elementSearchButton->SetActionCallback(
		CallsController(this, [](GameController* c) { c->OpenElementSearch(); }));
	AddComponent(elementSearchButton);

	// Joins the window with the colour selector (NotifyColourSelectorVisibilityChanged).
	colourPickerButton = new ui::Button(ui::Point(298, 385), ui::Point(16, 16), "", "Pick Colour");
	colourPickerButton->SetActionCallback(
		CallsController(this, [](GameController* c) { c->OpenColourPicker(); }));
}

GameView::~GameView()
{
	// Children of the window go with it; these are ours while the colour selector is hidden.
	if (!colourPickerButton->GetParentWindow())
		delete colourPickerButton;
	for (ToolButton* preset : colourPresetButtons)
		if (!preset->GetParentWindow())
			delete preset;
}

void GameView::RetireComponent(ui::Component* component)
{
	if (component->GetParentWindow() == this)
		RemoveComponent(component);
	retiredComponents.emplace_back(component);
}

template <typename T>
void GameView::RetireAll(std::vector<T*>& components)
{
	for (T* component : components)
		RetireComponent(component);
	components.clear();
}

// }====

// {==== [SECTION] tips and tick ====

void GameView::ShowToolTip(ui::Component* sender, ui::Point, const std::string& text)
{
	const ui::Point at = sender->GetPosition();
	if (at.y > H - 17)
	{
		// The bottom bar's tips share their place with the selection tips, which win.
		if (selectMode == SelectNone || selectMode == SelectPlace)
		{
			buttonTip = text;
			isButtonTipFadingIn = true;
		}
		return;
	}
	toolTip = text;
	const int left = W - Graphics::TextWidth(text) - 27;
	toolTipPosition = ui::Point(left, H - 50);
	// Beside its button in the right-hand column, unless that runs into the strip.
	if (at.x > W - 17 && !(H - 40 < at.y + 13))
		toolTipPosition = ui::Point(left, at.y + 3);
	isToolTipFadingIn = true;
}

namespace
{
	// A tip fades in at two steps a frame unit and out at one, at least one step a tick.
	void FadeTip(int& time, bool& fadingIn, bool held, float dt)
	{
		if (fadingIn || held)
		{
			fadingIn = false;
			if (time < TipTimeMax)
				time = std::min(TipTimeMax, time + std::max(1, (int)(2 * dt)));
		}
		else if (time > 0)
			time = std::max(0, time - std::max(1, (int)dt));
	}
}

void GameView::OnTick(float dt)
{
	retiredComponents.clear();

	if (selectMode == SelectPlace && !placeSaveThumb)
		selectMode = SelectNone;
	if (zoomEnabled && !zoomCursorFixed && controller)
		controller->SetZoomPosition(currentMouse);
	PaintStroke();

	if (introTime)
	{
		float step = dt;
		if ((int)dt <= 0)
			step = 1;
		else if ((int)dt >= 5)
			step = 5;
		introTime = std::max(0, (int)(introTime - step));
	}
	if (infoTipPresence > 0)
		infoTipPresence = std::max(0, infoTipPresence - std::max(1, (int)dt));
	FadeTip(buttonTipShow, isButtonTipFadingIn, selectMode >= SelectStamp && selectMode <= SelectCut, dt);
	FadeTip(toolTipPresence, isToolTipFadingIn, false, dt);

	if (controller)
		controller->Update();
	if (lastLogEntry > -0.1f)
		lastLogEntry -= 0.16f * dt;
}

// }====

// {==== [SECTION] notifications: renderer, pause, brush, zoom, log, info tip, last tool, place save ====

void GameView::NotifyRendererChanged(GameModel* model)
{
	renderer = model->GetRenderer();
}

void GameView::NotifyPausedChanged(GameModel* model)
{
	pauseButton->SetToggleState(model->GetPaused());
}

void GameView::NotifyBrushChanged(GameModel* model)
{
	activeBrush = model->GetBrush();
}

void GameView::NotifyZoomChanged(GameModel* model)
{
	zoomEnabled = model->GetZoomEnabled();
}

void GameView::NotifyLogChanged(GameModel*, const std::string& entry)
{
	logEntries.push_front(entry);
	lastLogEntry = 100.0f;
	if (logEntries.size() > 20)
		logEntries.pop_back();
}

void GameView::NotifyInfoTipChanged(GameModel* model)
{
	infoTip = model->GetInfoTip();
	infoTipPresence = TipTimeMax;
}

void GameView::NotifyLastToolChanged(GameModel* model)
{
	const Tool* last = model->GetLastTool();
	wallBrush = last && last->resolution == 4;
	toolBrush = last && last->GetIdentifier().find("DEFAULT_TOOL_") != std::string::npos;
}

void GameView::NotifyPlaceSaveChanged(GameModel* model)
{
	placeSaveThumb.reset();
	GameSave* save = model->GetPlaceSave();
	if (!save)
	{
		selectMode = SelectNone;
		return;
	}
	// A save that cannot be drawn leaves no picture; the next tick ends the placing.
	placeSaveThumb.reset(SaveRenderer::Ref().Render(save, true, true));
	selectMode = SelectPlace;
	selectPoint2 = mousePosition;
}

// }====

// {==== [SECTION] notifications: save and user ====

void GameView::NotifySaveChanged(GameModel* model)
{
	RefreshSaveButtons(model);
	if (controller)
		controller->PushUndoState();
}

void GameView::RefreshSaveButtons(GameModel* model)
{
	const SaveInfo* save = model->GetSave();
	const SaveFile* file = model->GetSaveFile();
	if (save)
	{
		const User user = model->GetUser();
		introTime = std::min(introTime, 50);
		saveSimulationButton->SetText(save->GetTitle());
		// Only the author can save over an online save.
		saveSimulationButton->SetShowSplit(save->GetUserName() == user.Username);
		reloadButton->enabled = true;

		const int vote = save->GetVote();
		const bool canVote = save->GetID() != 0 && user.ID != 0 && vote == 0;
		upVoteButton->enabled = canVote;
		downVoteButton->enabled = canVote;
		// A vote already cast shows in the disabled button's colour.
		upVoteButton->Style().background.disabled = vote == 1 ? ui::Colour(0, 108, 10, 255) : ui::Black;
		downVoteButton->Style().background.disabled = vote == -1 ? ui::Colour(108, 0, 10, 255) : ui::Black;
		for (ui::Button* button : { upVoteButton, downVoteButton })
			button->Style().border.disabled = user.ID != 0 ? button->Style().border.normal : DisabledBorder;

		tagSimulationButton->enabled = save->GetID() != 0;
		std::string tags;
		for (const std::string& tag : save->GetTags())
			tags += (tags.empty() ? "" : " ") + tag;
		tagSimulationButton->SetText(tags.empty() ? "[no tags set]" : tags);
		saveKind = 1;
	}
	else
	{
		saveSimulationButton->SetShowSplit(file && ctrlHeld);
		saveSimulationButton->SetText(file ? file->GetDisplayName() : "[untitled simulation]");
		reloadButton->enabled = file != nullptr;
		DisableVoteButton(upVoteButton);
		DisableVoteButton(downVoteButton);
		tagSimulationButton->enabled = false;
		tagSimulationButton->SetText("[no tags set]");
		saveKind = file ? 2 : 0;
	}
	saveSimulationButton->enabled = loggedIn || ctrlHeld;
}

void GameView::NotifyUserChanged(GameModel* model)
{
	const User user = model->GetUser();
	loggedIn = user.ID != 0;
	// Signed out, the whole button shows the right-hand tip; its halves still act apart.
	loginButton->SetText(loggedIn ? user.Username : "[sign in]");
	loginButton->SetShowSplit(loggedIn);
	loginButton->SetRightToolTip(loggedIn ? "Edit profile" : "Sign in to simulation server");
	// Not NotifySaveChanged: the world is the same, and its snapshot would take the place of the
	// undo step (the start-up session check arrives a moment after the user has begun).
	RefreshSaveButtons(model);
}

// }====

// {==== [SECTION] notifications: right-hand column and tool strip ====

void GameView::NotifyQuickOptionsChanged(GameModel* model)
{
	// The old options are gone with their listener lists (or this is the first call).
	RetireAll(quickOptionButtons);
	quickOptionListeners.clear();
	int y = 1;
	for (QuickOption* option : model->GetQuickOptions())
	{
		auto* button = new ui::Button(ui::Point(613, y), ui::Point(15, 15), option->GetIcon(), option->GetDescription());
		button->SetTogglable(true);
		button->SetActionCallback(new OptionAction(option));
		quickOptionListeners.push_back(std::make_unique<OptionListener>(button));
		option->AddListener(quickOptionListeners.back().get());
		quickOptionButtons.push_back(button);
		AddComponent(button);
		y += 16;
	}
}

void GameView::NotifyMenuListChanged(GameModel* model)
{
	RetireAll(menuButtons);
	RetireAll(toolButtons); // their tools went with the old menus
	const std::vector<Menu*> menus = model->GetMenuList();
	// The whole list first: adding a button under the pointer may select its section at once.
	std::vector<ui::Button*> buttons(menus.size());
	int y = 376;
	for (int i = (int)menus.size() - 1; i >= 0; i--)
	{
		auto* button = new ui::Button(ui::Point(613, y), ui::Point(15, 15), std::string(1, menus[i]->GetIcon()),
		                              menus[i]->GetDescription());
		ColumnMargins(button);
		button->SetTogglable(true);
		button->SetActionCallback(new MenuAction(this, i, i == DecorationMenu));
		buttons[i] = button;
		y -= 16;
	}
	menuButtons = buttons;
	// The last section sits lowest, and is added first.
	for (int i = (int)buttons.size() - 1; i >= 0; i--)
		AddComponent(buttons[i]);
}

void GameView::NotifyToolListChanged(GameModel* model)
{
	const int activeMenu = model->GetActiveMenu();
	for (int i = 0; i < (int)menuButtons.size(); i++)
		menuButtons[i]->SetToggleState(i == activeMenu);

	RetireAll(toolButtons);
	currentSaveOffset = 0;
	Tool* active[GameModel::SelectionCount];
	for (int s = 0; s < GameModel::SelectionCount; s++)
		active[s] = model->GetActiveTool(s);
	int x = 573;
	for (Tool* tool : model->GetToolList())
	{
		std::unique_ptr<PixelBuffer> icon = ToolIcon(tool, activeMenu);
		auto* button = new ToolButton(ui::Point(x, 385), ui::Point(30, 18), icon ? "" : tool->GetName(),
		                              tool->GetDescription());
		button->SetActionCallback(new ToolAction(this, tool));
		button->Style().SetTexture(icon.get());
		button->Style().background.normal = ui::Colour(tool->colRed, tool->colGreen, tool->colBlue, 255);
		button->SetSelectionState(SelectionOf(tool, active));
		toolButtons.push_back(button);
		AddComponent(button);
		x -= 31;
	}
	SetToolButtonOffset(0); // hides the buttons past the strip's ends
	if (activeMenu != DecorationMenu)
		lastMenu = activeMenu;
}

void GameView::NotifyActiveToolsChanged(GameModel* model)
{
	UpdateToolButtonsSelection();
	for (int s = 0; s < GameModel::SelectionCount; s++)
		controller->ActiveToolChanged(s, model->GetActiveTool(s));
}

void GameView::UpdateToolButtonsSelection()
{
	const GameModel* model = controller->GetModel();
	Tool* active[GameModel::SelectionCount];
	for (int s = 0; s < GameModel::SelectionCount; s++)
		active[s] = model->GetActiveTool(s);
	for (ToolButton* button : toolButtons)
	{
		const int state = SelectionOf(ToolOf(button), active);
		if (state == 0)
			windTool = active[0]->GetIdentifier().find("DEFAULT_UI_WIND") != std::string::npos;
		button->SetSelectionState(state);
	}
}

// }====

// {==== [SECTION] notifications: colour presets and notifications ====

void GameView::NotifyColourSelectorVisibilityChanged(GameModel* model)
{
	for (ToolButton* preset : colourPresetButtons)
		RemoveComponent(preset);
	RemoveComponent(colourPickerButton);
	if (!model->GetColourSelectorVisibility())
		return;
	for (ToolButton* preset : colourPresetButtons)
		AddComponent(preset);
	AddComponent(colourPickerButton);
	controller->SelectColourPreset(-1);
}

void GameView::NotifyColourSelectorColourChanged(GameModel* model)
{
	const ui::Colour colour = model->GetColourSelectorColour();
	colourPickerButton->Style().background.normal = colour;
	colourPickerButton->Style().background.hover = colour;
	NotifyToolListChanged(model); // the decoration icons show the colour
}

void GameView::NotifyColourPresetsChanged(GameModel* model)
{
	RetireAll(colourPresetButtons);
	const bool visible = model->GetColourSelectorVisibility();
	const std::vector<ui::Colour> presets = model->GetColourPresets();
	for (int i = 0; i < (int)presets.size(); i++)
	{
		auto* button = new ToolButton(ui::Point(5 + 31 * i, 385), ui::Point(30, 18), "", "Decoration Presets.");
		button->Style().background.normal = presets[i];
		button->SetActionCallback(new ColourPresetAction(this, i));
		colourPresetButtons.push_back(button);
		if (visible)
			AddComponent(button);
	}
	NotifyColourActivePresetChanged(model);
}

void GameView::NotifyColourActivePresetChanged(GameModel* model)
{
	const int active = model->GetActiveColourPreset();
	for (int i = 0; i < (int)colourPresetButtons.size(); i++)
		colourPresetButtons[i]->SetSelectionState(i == active ? 0 : -1);
}

void GameView::NotifyNotificationsChanged(GameModel* model)
{
	RetireAll(notificationButtons);
	int y = 361;
	for (Notification* notification : model->GetNotifications())
	{
		const int width = Graphics::TextWidth(notification->Message);
		auto* message = new ui::Button(ui::Point(582 - width, y), ui::Point(width + 8, 15), notification->Message);
		message->SetActionCallback(new NotificationButtonAction(notification));

		auto* close = new ui::Button(ui::Point(592, y), ui::Point(15, 15));
		close->Style().marginTop += 2;
		close->Style().marginLeft += 2;
		close->SetIcon(22);
		close->SetActionCallback(new CloseNotificationButtonAction(this, notification));

		for (ui::Button* button : { message, close })
		{
			ui::ComponentStyle& style = button->Style();
			style.text.normal = style.border.normal = NotificationColour;
			style.text.hover = style.border.hover = NotificationHover;
			notificationButtons.push_back(button);
			AddComponent(button);
		}
		y -= 17;
	}
}

// }====

// {==== [SECTION] commands ====

void GameView::SetActiveTool(int selection, Tool* tool)
{
	if (controller)
		controller->SetActiveTool(selection, tool);
}

void GameView::ExitPrompt()
{
	new ConfirmPrompt("You are about to quit", "Are you sure you want to exit the game?", new ExitConfirmation());
}

void GameView::record()
{
	if (recording)
	{
		recording = false;
		return;
	}
	// Shows itself and deletes itself once answered.
	new ConfirmPrompt("Recording",
	                  "You're about to start recording all drawn frames. This may use a load of hard disk space.",
	                  new RecordingConfirmation(this));
}

void GameView::SetDebugHUD(bool enabled)
{
	debugHUD = enabled;
	if (renderer)
		renderer->debugLines = enabled;
}

// }====

// {==== [SECTION] tool strip ====

void GameView::SetToolButtonOffset(int offset)
{
	const int shift = currentSaveOffset - offset;
	currentSaveOffset = offset;
	for (ToolButton* button : toolButtons)
	{
		ui::Point at = button->GetPosition();
		at.x += shift;
		button->SetPosition(at);
		button->SetVisible(at.x >= 1 && at.x + button->GetSize().x <= 610);
	}
}

// The strip line is the scroll bar: its width is the visible share of the strip, and the
// pointer's x across the field picks the part shown. The first tool sits at the right end, so
// x = 612 shows the start (offset 0) and x = 15 shifts the buttons right by nearly the overflow.
void GameView::ScrollToolStrip(int x, int y)
{
	const int count = (int)toolButtons.size();
	const int width = count ? toolButtons[0]->GetSize().x : 0;
	const int total = (width + 1) * count;
	const int bar = total > 0 ? std::min(611, (int)(595.0 / total * 595.0)) : 611;
	const int barY = scrollBar->GetPosition().y;
	if (total <= 597)
	{
		scrollBar->SetPosition(ui::Point(1, barY));
		scrollBar->SetSize(ui::Point(bar, scrollBar->GetSize().y));
		return;
	}

	const int px = std::clamp(x, 15, 612);
	scrollBar->SetPosition(ui::Point((int)(px * (1 / 612.0) * (612 - bar)), barY));
	SetToolButtonOffset((int)((total - 595) * (px - 612) / 612.0));

	// The buttons moved under a still pointer: tell them who is under it now.
	const ui::Point first = toolButtons[0]->GetPosition();
	const int height = toolButtons[0]->GetSize().y;
	if (y > first.y && y < first.y + height)
		for (ToolButton* button : toolButtons)
		{
			const ui::Point at = button->GetPosition();
			if (px > at.x && px < at.x + button->GetSize().x)
				button->OnMouseEnter(px - at.x, y - at.y);
			else
				button->OnMouseLeave(px - at.x, y - at.y);
		}
	scrollBar->SetSize(ui::Point(bar, scrollBar->GetSize().y));
}

// }====

// {==== [SECTION] split button ====

SplitButton::SplitButton(ui::Point position, ui::Point size, const std::string& text, const std::string& toolTip,
                         const std::string& rightToolTip, int split) :
	ui::Button(position, size, text, toolTip),
	splitPosition(split),
	rightToolTip(rightToolTip)
{
	FitText(); // the base constructor laid the text out without the shift
}

SplitButton::~SplitButton() = default;

void SplitButton::Draw(const ui::Point& screenPos)
{
	ui::Button::Draw(screenPos);
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!showSplit || !g)
		return;
	const int x = screenPos.x + splitPosition;
	g->DrawLine(x, screenPos.y + 1, x, screenPos.y + size.y - 2, 180, 180, 180, 255);
}

void SplitButton::OnMouseHover(int x, int y)
{
	SetToolTip(x, y);
}

void SplitButton::OnMouseEnter(int x, int y)
{
	hovered = true;
	if (enabled)
		SetToolTip(x, y);
}

void SplitButton::OnMousePressed(int x, int y, unsigned button)
{
	ui::Button::OnMousePressed(x, y, button);
	leftDown = x < splitPosition;
	rightDown = !leftDown;
}

void SplitButton::OnMouseReleased(int x, int y, unsigned button)
{
	if (pressed && enabled && splitAction)
	{
		if (leftDown)
			splitAction->ActionCallbackLeft(this);
		else if (rightDown)
			splitAction->ActionCallbackRight(this);
	}
	ui::Button::OnMouseReleased(x, y, button);
}

void SplitButton::FitText()
{
	ui::Button::FitText();
	textPosition.x += 3;
}

void SplitButton::SetToolTip(int x, int y)
{
	if (!parentWindow)
		return;
	if (x < splitPosition && showSplit)
	{
		if (!toolTip.empty())
			parentWindow->ShowToolTip(this, ui::Point(x, y), toolTip);
	}
	else if (!rightToolTip.empty())
		parentWindow->ShowToolTip(this, ui::Point(x, y), rightToolTip);
}

void SplitButton::SetSplitActionCallback(SplitButtonAction* newAction)
{
	if (newAction != splitAction.get())
		splitAction.reset(newAction);
}

// }====
