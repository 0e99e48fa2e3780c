/*
 * Fetches a picture once and turns mouse presses into an action or a menu. Tick starts the
 * request, OnResponseReady stores the result, and Draw shows nothing until then.
 */
#include "ui/AvatarButton.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "ui/ContextMenu.h"
#include "ui/Input.h"
#include "ui/PictureRequests.h"
#include "ui/WindowManager.h"

void ui::AvatarButtonAction::ActionCallback(AvatarButton*) {}
ui::AvatarButtonAction::~AvatarButtonAction() = default;

ui::AvatarButton::AvatarButton(Point position, Point size, const std::string& userName) :
	Component(position, size),
	userName(userName),
	requested(false),
	hovered(false),
	pressed(false)
{
}

ui::AvatarButton::~AvatarButton()
{
	registration.Reset();
}

void ui::AvatarButton::Tick(float)
{
	if (avatar || requested || userName.empty())
		return;
	// Set before asking, so a missing service or failed request is not tried again on every tick.
	requested = true;
	if (PictureRequests* requests = GetPictureRequests())
		StartPictureRequest(requests->RetrieveAvatar(userName, size.x, size.y), this, registration);
}

void ui::AvatarButton::OnResponseReady(RequestResult result, int)
{
	// Without a picture in the result, avatar stays empty.
	if (std::unique_ptr<PixelBuffer> picture = result.Take<PixelBuffer>())
		avatar = std::move(picture);
}

void ui::AvatarButton::Draw(const Point& screenPos)
{
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (g && avatar)
		g->DrawImage(avatar.get(), screenPos.x, screenPos.y, 255);
}

void ui::AvatarButton::OnMouseEnter(int, int)
{
	hovered = true;
}

void ui::AvatarButton::OnMouseLeave(int, int)
{
	hovered = false;
}

void ui::AvatarButton::OnMousePressed(int x, int y, unsigned button)
{
	if (button == ButtonRight)
	{
		// The pointer position is relative to the button, so the screen position is added.
		if (contextMenu)
			contextMenu->Show(GetScreenPos() + Point(x, y));
		return;
	}
	pressed = true;
}

void ui::AvatarButton::OnMouseReleased(int, int, unsigned button)
{
	if (button == ButtonLeft && pressed)
	{
		// Cleared before the action, so the button's state is not touched after the callback
		// returns.
		pressed = false;
		DoAction();
	}
}

void ui::AvatarButton::DoAction()
{
	if (action)
		action->ActionCallback(this);
}

void ui::AvatarButton::SetActionCallback(AvatarButtonAction* newAction)
{
	// The button owns the action; passing null just removes the old one.
	action.reset(newAction);
}
