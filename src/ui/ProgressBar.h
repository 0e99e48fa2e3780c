// A percentage with a status text, or, at progress -1, an endless block sliding along the bar
// for an amount of work nobody can measure.
#pragma once
#include <string>
#include "ui/Component.h"

namespace ui
{
	class ProgressBar : public Component
	{
	public:
		// A progress above 100 is stored as 100.
		ProgressBar(Point position, Point size, int progress, const std::string& status);

		void Tick(float dt) override;
		void Draw(const Point& screenPos) override;

		virtual void SetProgress(int value); // 0..100, or -1 for unknown; above 100 becomes 100
		virtual int GetProgress();
		virtual void SetStatus(const std::string& text);
		virtual std::string GetStatus();

	private:
		int progress;
		float animation; // where the endless block is, 0..100 per cent of the bar
		std::string status;
	};
}
