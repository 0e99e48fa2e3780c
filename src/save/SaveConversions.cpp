/*
 * Translates wall codes and particles from older saves into their current forms. Neither function
 * keeps state: one returns the new code, the other edits the particle in place and leaves unlisted
 * types alone.
 */
#include "save/SaveConversions.h"
#include "simulation/FireworkHueTable.h"
#include "base/MathHelpers.h"
#include "simulation/Particle.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementNumbers.h"

int ConvertOldWallCode(int wall)
{
	switch (wall)
	{
	case 122: return WL_WALLELEC;
	case 123: return WL_EWALL;
	case 124: return WL_DETECT;
	case 125: return WL_STREAM;
	case 127:
	case 255: return WL_FAN;
	case 128: return WL_ALLOWLIQUID;
	case 129: return WL_DESTROYALL;
	case 130: return WL_ERASE;
	case 131: return WL_WALL;
	case 132: return WL_ALLOWAIR;
	case 133: return WL_ALLOWPOWDER;
	case 134: return WL_ALLOWALLELEC;
	case 135: return WL_EHOLE;
	case 140: return WL_ALLOWGAS;
	case 142: return WL_GRAV;
	case 145: return WL_ALLOWENERGY;
	default: return wall >= 0 && wall < UI_WALLCOUNT ? wall : WL_ERASE;
	}
}

void ConvertOldEmbers(Particle& part)
{
	switch (part.type)
	{
	case PT_BOMB:
		if (part.tmp != 0)
		{
			// A bomb with tmp 0 stays a bomb.
			part.type = PT_EMBR;
			part.ctype = 0;
			if (part.tmp == 1)
				part.tmp = 0;
		}
		break;
	case PT_DUST:
		if (part.life > 0)
		{
			part.type = PT_EMBR;
			// Packs three bytes before tmp is overwritten: ctype 0x10, tmp 0x20, tmp2 0x30 give
			// 0x302010.
			part.ctype = (int)((unsigned)part.ctype | (unsigned)part.tmp2 << 16 | (unsigned)part.tmp << 8);
			part.tmp = 1;
		}
		break;
	case PT_FIRW:
		if (part.tmp >= 2)
		{
			// Byte offset into the colour table, clamped twice as the old code did: at most 597.
			int offset = (int)ClampFloat(3 * ClampFloat((float)(part.tmp - 4), 0, 200), 0, 597);
			part.type = PT_EMBR;
			// tmp 54 gives offset 150, entry 50; tmp 300 gives 597, entry 199.
			part.ctype = (int)FireworkHueTable[offset / 3];
			part.tmp = 1;
		}
		break;
	}
}
