// The 200 colours of firework bursts, also what fireworks of old saves become when read as embers.
#pragma once

constexpr int FIREWORK_HUES = 200;

extern const unsigned int FireworkHueTable[FIREWORK_HUES];
