// The game screen: layout, notifications, tips and the tick.
#include "game/GameView.h"
#include "game/GameController.h"
#include "graphics/PixelBuffer.h"
#include "graphics/renderer/Renderer.h"

GameView::GameView() :
	ui::Window(ui::Point(0, 0), ui::Point(Width, Height))
{
}

GameView::~GameView()
{
}

void GameView::ShowToolTip(ui::Component* sender, ui::Point position, const std::string& text)
{
}

void GameView::OnTick(float dt)
{
}

void GameView::NotifyActiveToolsChanged(GameModel* model)
{
}

void GameView::NotifyBrushChanged(GameModel* model)
{
}

void GameView::NotifyColourActivePresetChanged(GameModel* model)
{
}

void GameView::NotifyColourPresetsChanged(GameModel* model)
{
}

void GameView::NotifyColourSelectorColourChanged(GameModel* model)
{
}

void GameView::NotifyColourSelectorVisibilityChanged(GameModel* model)
{
}

void GameView::NotifyInfoTipChanged(GameModel* model)
{
}

void GameView::NotifyLastToolChanged(GameModel* model)
{
}

void GameView::NotifyLogChanged(GameModel* model, const std::string& entry)
{
}

void GameView::NotifyMenuListChanged(GameModel* model)
{
}

void GameView::NotifyNotificationsChanged(GameModel* model)
{
}

void GameView::NotifyPausedChanged(GameModel* model)
{
}

void GameView::NotifyPlaceSaveChanged(GameModel* model)
{
}

void GameView::NotifyQuickOptionsChanged(GameModel* model)
{
}

void GameView::NotifyRendererChanged(GameModel* model)
{
}

void GameView::NotifySaveChanged(GameModel* model)
{
}

void GameView::NotifyToolListChanged(GameModel* model)
{
}

void GameView::NotifyUserChanged(GameModel* model)
{
}

void GameView::NotifyZoomChanged(GameModel* model)
{
}

void GameView::SetActiveTool(int selection, Tool* tool)
{
	if (controller)
		controller->SetActiveTool(selection, tool);
}

void GameView::ExitPrompt()
{
}

void GameView::record()
{
}

void GameView::BeginStampSelection()
{
	selectMode = SelectStamp;
	selectPoint1 = ui::Point(-1, -1);
	buttonTip = StampTip;
	buttonTipShow = 120;
}

void GameView::SetDebugHUD(bool enabled)
{
	debugHUD = enabled;
	if (renderer)
		renderer->debugLines = enabled;
}

void GameView::SetToolButtonOffset(int offset)
{
}

void GameView::UpdateToolButtonsSelection()
{
}

void GameView::ScrollToolStrip(int x, int y)
{
}

SplitButton::SplitButton(ui::Point position, ui::Point size, const std::string& text, const std::string& toolTip,
                         const std::string& rightToolTip, int split) :
	ui::Button(position, size, text, toolTip),
	splitPosition(split),
	rightToolTip(rightToolTip)
{
}

SplitButton::~SplitButton()
{
}

void SplitButton::Draw(const ui::Point& screenPos)
{
}

void SplitButton::OnMouseHover(int x, int y)
{
}

void SplitButton::OnMouseEnter(int x, int y)
{
}

void SplitButton::OnMousePressed(int x, int y, unsigned button)
{
}

void SplitButton::OnMouseReleased(int x, int y, unsigned button)
{
}

void SplitButton::FitText()
{
}

void SplitButton::SetToolTip(int x, int y)
{
}

void SplitButton::SetSplitActionCallback(SplitButtonAction* newAction)
{
}
