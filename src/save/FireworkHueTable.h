// The 200 colours that fireworks of old saves become when they are read as embers.
#pragma once

constexpr int FIREWORK_HUES = 200;

extern const unsigned int FireworkHueTable[FIREWORK_HUES];
