// Opens a save of the service without a preview: a small "Loading save..." window that, on its
// first frame, fetches the save's description and data, then closes and reports. The browser
// uses it where no preview screen is given; a failure shows "Cannot open save" with the reason
// and opens nothing.
#pragma once

#include <memory>

#include "game/SecondaryScreens.h"

class ControllerCallback;
class SaveInfo;

namespace ui
{
	class Window;
}

class SaveFetchScreen : public PreviewScreen
{
public:
	// callback is owned and may be null. Pushes its window.
	SaveFetchScreen(int saveId, int saveDate, ControllerCallback* callback);
	~SaveFetchScreen() override;

	bool HasExited() const override { return exited; }
	bool GetDoOpen() const override { return save != nullptr; }
	const SaveInfo* GetSave() const override { return save.get(); }
	ui::Window* GetWindow() const { return window.get(); }

	// The fetch, then the report; the window's first tick runs it.
	void Fetch();

private:
	int saveId;
	int saveDate;
	std::unique_ptr<ControllerCallback> callback;
	std::unique_ptr<ui::Window> window;
	std::unique_ptr<SaveInfo> save; // complete with its data once fetched
	bool exited = false;
};
