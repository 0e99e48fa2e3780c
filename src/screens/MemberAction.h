// A button action that calls one member function of the screen that owns the button.
#pragma once
#include "ui/ButtonAction.h"

namespace screens
{
	template <typename Owner> class MemberAction : public ui::ButtonAction
	{
	public:
		MemberAction(Owner* owner, void (Owner::*call)()) : owner(owner), call(call) {}
		void ActionCallback(ui::Button*) override { (owner->*call)(); }

	private:
		Owner* owner; // owns the button, so outlives this action
		void (Owner::*call)();
	};

	template <typename Owner> ui::ButtonAction* Calls(Owner* owner, void (Owner::*call)())
	{
		return new MemberAction<Owner>(owner, call);
	}
}
