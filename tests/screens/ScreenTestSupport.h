// The screens' tests open their screens over the game controller's fixture.
#pragma once
#include "../game/GameControllerFixture.h"
