/*
 * Draws a ring of short lines around the component's centre, with a counter in Tick advancing the
 * angle that Draw adds to each line.
 */
#include "ui/Spinner.h"
#include <cmath>
#include "graphics/Graphics.h"
#include "ui/WindowManager.h"

namespace
{
	constexpr int kSpokes = 24;
	// Turning by exactly one spacing puts each spoke where its neighbour was, so the shades seem
	// to travel.
	constexpr float kSpokeStep = 0.25f; // radians between spokes, and per turn
	constexpr int kTicksPerTurn = 4;
}

ui::Spinner::Spinner(Point position, Point size) :
	Component(position, size),
	angle(0),
	tickCount(0)
{
}

void ui::Spinner::Tick(float)
{
	if (++tickCount == kTicksPerTurn)
	{
		tickCount = 0;
		angle += kSpokeStep;
	}
}

void ui::Spinner::Draw(const Point& screenPos)
{
	laidOut = true;
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const int inner = size.x / 2, outer = inner + 3;
	const float cx = (float)(screenPos.x + inner), cy = (float)(screenPos.y + size.y / 2);
	for (int i = 0; i < kSpokes; i++)
	{
		float e = i * kSpokeStep;
		// The last spoke, at 5.75, gets grey 244.
		int grey = (int)(e / 6 * 255);
		float a = e + angle;
		float s = std::sin(a), c = std::cos(a);
		g->DrawLine((int)(cx + inner * s), (int)(cy + inner * c), (int)(cx + outer * s), (int)(cy + outer * c),
			grey, grey, grey, 255);
	}
}
