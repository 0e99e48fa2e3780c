// A game controller that writes down the save previews scripts ask for instead of opening them.
#pragma once
#include <vector>
#include "game/GameController.h"

class WatchedController : public GameController
{
public:
	using GameController::GameController;
	void OpenSavePreview(int saveId, int saveDate, bool instant) override
	{
		previews.push_back({ saveId, saveDate, instant ? 1 : 0 });
	}
	std::vector<std::vector<int>> previews;
};
