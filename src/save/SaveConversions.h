// Conversions both save readers apply to what earlier versions wrote.
#pragma once

struct Particle;

// Wall bytes 122-145 and 255 of earlier versions as current wall types; anything else above 15
// becomes 0 (no wall). Values 0-15 pass unchanged.
int ConvertOldWallCode(int wall);

// The ember fix-ups for saves older than version 81, by the particle's current type: bombs,
// dust with life and fireworks with a fuse become embers keeping their colour.
void ConvertOldEmbers(Particle& part);
