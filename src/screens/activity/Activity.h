// A secondary screen that can be shown, hidden and closed. The base does nothing.
#pragma once

class Activity
{
public:
	virtual void Exit() {}
	virtual void Show() {}
	virtual void Hide() {}
	virtual ~Activity() = default;
};
