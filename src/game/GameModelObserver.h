// What a view of the game model is told: one call per kind of change, each with the model to
// read the new state from. The model calls observers in registration order; registering one
// sends it the whole state at once (GameModel::AddObserver).
//
// Tool pointers read from the model are valid until the next NotifyMenuListChanged: the menus,
// and every tool with them, are rebuilt then, so an observer drops what it kept and reads again.
#pragma once
#include <string>

class GameModel;

class GameModelObserver
{
public:
	virtual ~GameModelObserver() = default;

	virtual void NotifyActiveToolsChanged(GameModel* model) = 0;
	virtual void NotifyBrushChanged(GameModel* model) = 0;
	virtual void NotifyColourActivePresetChanged(GameModel* model) = 0;
	virtual void NotifyColourPresetsChanged(GameModel* model) = 0;
	virtual void NotifyColourSelectorColourChanged(GameModel* model) = 0;
	virtual void NotifyColourSelectorVisibilityChanged(GameModel* model) = 0;
	virtual void NotifyInfoTipChanged(GameModel* model) = 0;
	virtual void NotifyLastToolChanged(GameModel* model) = 0;
	virtual void NotifyLogChanged(GameModel* model, const std::string& entry) = 0;
	virtual void NotifyMenuListChanged(GameModel* model) = 0;
	virtual void NotifyNotificationsChanged(GameModel* model) = 0;
	virtual void NotifyPausedChanged(GameModel* model) = 0;
	virtual void NotifyPlaceSaveChanged(GameModel* model) = 0;
	virtual void NotifyQuickOptionsChanged(GameModel* model) = 0;
	virtual void NotifyRendererChanged(GameModel* model) = 0;
	virtual void NotifySaveChanged(GameModel* model) = 0;
	virtual void NotifyToolListChanged(GameModel* model) = 0;
	virtual void NotifyUserChanged(GameModel* model) = 0;
	virtual void NotifyZoomChanged(GameModel* model) = 0;
};
