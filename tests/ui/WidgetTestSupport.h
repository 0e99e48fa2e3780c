// The fixture of the widget tests: the toolkit fixture with a plain window on the stack that
// holds the widgets under test (closed and deleted by the toolkit fixture afterwards).
#pragma once
#include "UiTestSupport.h"

namespace uitest
{
	class WidgetTest : public UiTest
	{
	protected:
		explicit WidgetTest(ui::Point position = ui::Point(0, 0), ui::Point size = ui::Point(400, 300)) :
			hostPosition(position), hostSize(size) {}

		void SetUp() override
		{
			UiTest::SetUp();
			host = new ui::Window(hostPosition, hostSize);
			wm().PushWindow(host);
		}

		ui::Point hostPosition;
		ui::Point hostSize;
		ui::Window* host = nullptr;
	};
}
