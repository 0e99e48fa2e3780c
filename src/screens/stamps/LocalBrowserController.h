// The stamp browser: a controller screen that owns its model and view. Whoever opens it pushes
// the view, reads GetSave and GetMoveToFront once the callback hears that it closed, and
// deletes it once HasExited.
#pragma once

#include <memory>
#include <string>

#include "game/SecondaryScreens.h"

class ControllerCallback;
class LocalBrowserModel;
class LocalBrowserView;
class SaveFile;

class LocalBrowserController : public StampBrowserScreen
{
public:
	// callback is owned and may be null. Shows the first page at once.
	explicit LocalBrowserController(ControllerCallback* callback);
	~LocalBrowserController() override;
	LocalBrowserController(const LocalBrowserController&) = delete;
	LocalBrowserController& operator=(const LocalBrowserController&) = delete;

	LocalBrowserView* GetView() const { return view.get(); }
	LocalBrowserModel* GetModel() const { return model.get(); }

	// The stamp picked to paste (the model's copy), or null.
	const SaveFile* GetSave() const override;
	bool GetMoveToFront() const override;
	void SetMoveToFront(bool value);

	// A stamp was clicked: a copy of it becomes the choice, and the next Update closes.
	void OpenSave(SaveFile* stamp);
	void Selected(const std::string& name, bool selected);
	void NextPage();
	void PrevPage();
	// Asks first; confirmed, deletes the selected stamps in a task window.
	void RemoveSelected();
	void RescanStamps();

	// Once a frame, from the view.
	void Update();
	void Exit();
	bool HasExited() const override { return exited; }

private:
	friend class RemoveStampsTask;
	void RemoveSelectedConfirmed();
	void StampsRemoved();

	std::unique_ptr<ControllerCallback> callback;
	std::unique_ptr<LocalBrowserView> view;
	std::unique_ptr<LocalBrowserModel> model;
	bool exited = false;
};
