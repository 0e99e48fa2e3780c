// A busy indicator: a ring of 24 grey spokes fading from black to near white, turned a quarter
// radian every fourth tick.
#pragma once
#include "ui/Component.h"

namespace ui
{
	class Spinner : public Component
	{
	public:
		Spinner(Point position, Point size);

		void Tick(float dt) override;
		void Draw(const Point& screenPos) override;

		float GetAngle() const { return angle; }

	private:
		float angle;   // radians
		int tickCount; // ticks since the last turn
	};
}
