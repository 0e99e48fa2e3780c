/*
 * Fetches a save in two calls, description then data, and reports through the owned callback. The
 * constructor only pushes the window; its first tick calls Fetch, so the creator can hold the
 * screen's pointer before the callback runs.
 */
#include "screens/search/SaveFetchScreen.h"

#include "client/Client.h"
#include "game/GameController.h"
#include "save/GameSave.h"
#include "save/SaveInfo.h"
#include "screens/ControllerScreen.h"
#include "ui/Dialog.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/WindowManager.h"

namespace
{
	class FetchWindow : public ui::Dialog
	{
	public:
		explicit FetchWindow(SaveFetchScreen& screen) :
			ui::Dialog(ui::Point(214, 200), ui::Point(200, 24)), screen(screen)
		{
			AddComponent(new ui::Label(ui::Point(0, 0), ui::Point(200, 24), "Loading save..."));
		}
		void OnTick(float) override
		{
			if (!fetched)
			{
				fetched = true;
				screen.Fetch();
			}
		}

	private:
		SaveFetchScreen& screen;
		bool fetched = false;
	};
}

SaveFetchScreen::SaveFetchScreen(int saveId, int saveDate, ControllerCallback* callback) :
	saveId(saveId), saveDate(saveDate), callback(callback), window(new FetchWindow(*this))
{
	ui::WindowManager::Ref().PushWindow(window.get());
}

SaveFetchScreen::~SaveFetchScreen()
{
	ui::WindowManager& manager = ui::WindowManager::Ref();
	// When another window is on top, popping would remove the wrong one, so the manager is told to
	// forget this one before it is freed.
	if (manager.GetWindow() == window.get())
		manager.PopWindow();
	else
		manager.Forget(window.get());
}

void SaveFetchScreen::Fetch()
{
	Client& client = Client::Ref();
	std::string error;
	std::unique_ptr<SaveInfo> info = client.GetSave(saveId, saveDate);
	if (!info)
		error = client.GetLastError();
	else
	{
		std::vector<char> data = client.GetSaveData(saveId, saveDate);
		if (data.empty())
			error = "Could not download the save";
		else
		{
			try
			{
				info->SetGameSave(new GameSave(data));
				// Set only after the data has been read, so GetDoOpen stays false on a failure.
				save = std::move(info);
			}
			catch (const std::exception&)
			{
				error = "Save file corrupt or from newer version";
			}
		}
	}
	// The result must be in place by now, as the callback may ask for it. The error box opens
	// afterwards, so it cannot cover the fetch window while that is being closed.
	screens::ExitScreen(window.get(), callback.get(), exited);
	if (!error.empty())
		new ErrorMessage("Cannot open save", error); // deletes itself
}
