// A user's avatar, fetched in the background the first time the button ticks and drawn at the
// button's corner once it arrives. Clicking it runs its action; the right button opens its
// context menu, when it has one. A button that is destroyed never hears of its request again.
#pragma once
#include <memory>
#include <string>
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "ui/Component.h"

class PixelBuffer;

namespace ui
{
	class AvatarButton;

	class AvatarButtonAction
	{
	public:
		virtual void ActionCallback(AvatarButton* sender);
		virtual ~AvatarButtonAction();
	};

	class AvatarButton : public Component, public RequestListener
	{
	public:
		AvatarButton(Point position, Point size, const std::string& userName);
		~AvatarButton() override; // detaches from the broker first

		void Tick(float dt) override;
		void Draw(const Point& screenPos) override;
		void OnMouseEnter(int x, int y) override;
		void OnMouseLeave(int x, int y) override;
		void OnMousePressed(int x, int y, unsigned button) override;
		void OnMouseReleased(int x, int y, unsigned button) override;
		void OnResponseReady(RequestResult result, int identifier) override;

		virtual void DoAction(); // with an action: ActionCallback

		// Hands the action over; the previous one is deleted.
		void SetActionCallback(AvatarButtonAction* newAction);
		const std::string& GetUserName() const { return userName; }
		const PixelBuffer* GetAvatar() const { return avatar.get(); }
		bool IsHovered() const { return hovered; }

	private:
		std::unique_ptr<PixelBuffer> avatar; // none until delivered
		std::string userName;
		bool requested;
		bool hovered;
		bool pressed;
		std::unique_ptr<AvatarButtonAction> action;
		RequestBroker::Registration registration; // ends first in the destructor
	};
}
