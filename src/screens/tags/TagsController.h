// The tags editor of the online save open in the game: a controller screen that owns its model
// and view. Tags change on the service at once; closing tells the callback.
#pragma once

#include <memory>
#include <string>

#include "game/SecondaryScreens.h"

class ControllerCallback;
class SaveInfo;
class TagsModel;
class TagsView;

class TagsController : public ScreenController
{
public:
	// callback is owned and may be null; save is the game's (not owned). The view is not pushed here.
	TagsController(ControllerCallback* callback, SaveInfo* save);
	~TagsController() override;
	TagsController(const TagsController&) = delete;
	TagsController& operator=(const TagsController&) = delete;

	TagsView* GetView() const { return view.get(); }
	bool HasExited() const override { return exited; }
	// Off the screen when on top, the callback told, then marked done.
	void Exit();

	// A TagsModelException passes through.
	void AddTag(const std::string& tag);
	void RemoveTag(const std::string& tag);

private:
	std::unique_ptr<ControllerCallback> callback;
	std::unique_ptr<TagsView> view;
	std::unique_ptr<TagsModel> model;
	bool exited = false;
};
