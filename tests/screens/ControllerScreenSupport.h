// For the tests of the controller screens: a callback that counts the screen's reports that it
// closed.
#pragma once
#include "game/GameController.h"

class CountingCallback : public ControllerCallback
{
public:
	explicit CountingCallback(int& exits) : exits(exits) {}
	void ControllerExit() override { exits++; }

private:
	int& exits; // the test's counter, which outlives the screen
};
