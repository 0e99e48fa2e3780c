/*
 * Makes a liquid that stores water in tmp, from 0 to 100, and clings to what is around it. For
 * each neighbour within 2 pixels, update first exchanges water and then applies a pull, so the
 * pull uses the level just changed. Graphics shows the same level as a colour.
 */
#include <algorithm>
#include <climits>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_GEL::Element_GEL()
{
	Identifier = "DEFAULT_PT_GEL";
	Name = "GEL";
	Colour = 0xFF9900;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 35;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Gel. A liquid with variable viscosity and heat conductivity.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_GEL::update;
	Graphics = &Element_GEL::graphics;
}

namespace
{
	constexpr int GEL_FULL = 100;
}

int Element_GEL::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	self.tmp = std::clamp(self.tmp, 0, GEL_FULL);
	// Runs from 500 when dry to 1500 when full, and is fixed before the scan changes tmp.
	const long long f = self.tmp * 10 + 500;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		const int t = TYP(r);
		Particle& other = parts[ID(r)];
		Element_SPNG::soak(sim, r, x + rx, y + ry, f, GEL_FULL, self.tmp);
		// Water levels out with sponges and other gel, a unit at a time (written without
		// +1 so that a sponge's life from a save cannot overflow).
		if (t == PT_SPNG)
		{
			// Gel at 40 beside a sponge at 45 goes 41/44, 42/43, 43/42 and then rests, since
			// neither test passes.
			if (self.tmp < GEL_FULL && self.tmp <= other.life)
			{
				other.life--;
				self.tmp++;
			}
			else if (other.life < self.tmp - 1)
			{
				other.life++;
				self.tmp--;
			}
		}
		else if (t == PT_GEL && other.tmp < self.tmp - 1)
		{
			other.tmp++;
			self.tmp--;
		}

		// Dry gel pulls itself towards its neighbours; gel full of water is runny.
		const float dx = self.x - other.x;
		const float dy = self.y - other.y;
		const float d2 = dx * dx + dy * dy;
		const Element& kind = sim->elements[t];
		const bool inner = rx > -2 && rx < 2 && ry > -2 && ry < 2;
		// The distance limit also keeps the divisor below well away from zero. Falling kinds other
		// than gel are pulled only when adjacent.
		if (d2 > 1.5f && (t == PT_GEL || !kind.Falldown || inner))
		{
			// k is negative, hence a pull, and fades with distance: d2 = 4 gives about -0.17. The
			// division of tmp is in integers, so the last factor is 1 up to 99 and 0 at 100.
			float k = ((d2 - 0.5f) / (2.0f * d2 - 0.5f) - 0.5f) * 5.0f * (float)(1 - self.tmp / GEL_FULL);
			if (kind.State == ST_LIQUID)
				k *= 0.1f;
			self.vx += k * dx;
			self.vy += k * dy;
			// Only powders and goo are pulled back in return.
			if ((kind.Properties & TYPE_PART) || t == PT_GOO)
			{
				other.vx -= k * dx;
				other.vy -= k * dy;
			}
		}
	});
	return 0;
}

// Runs from 255, 186, 0 when dry to 70, 71, 173 at 100.
int Element_GEL::graphics(GRAPHICS_FUNC_ARGS)
{
	// Wide: tmp is only clamped by the update, and saves can set anything.
	const long long held = cpart->tmp;
	*colr = (int)std::clamp(255 - held * 223 / 120, (long long)INT_MIN, (long long)INT_MAX);
	*colg = (int)std::clamp(186 - held * 138 / 120, (long long)INT_MIN, (long long)INT_MAX);
	*colb = (int)std::clamp(held * 208 / 120, (long long)INT_MIN, (long long)INT_MAX);
	*pixel_mode |= PMODE_BLUR;
	return 0;
}
