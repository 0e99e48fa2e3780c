/*
 * Joins the tag editor's view and model around one save, passes the view's edits on to the model,
 * and closes the screen at most once.
 */
#include "screens/tags/TagsController.h"

#include "game/GameController.h"
#include "screens/ControllerScreen.h"
#include "screens/tags/TagsModel.h"
#include "screens/tags/TagsView.h"

TagsController::TagsController(ControllerCallback* callback, SaveInfo* save) :
	callback(callback), view(new TagsView()), model(new TagsModel())
{
	view->AttachController(this);
	model->AddObserver(view.get());
	model->SetSave(save);
}

TagsController::~TagsController()
{
	// The screen lets go of the view before it is deleted, and the model goes first because it
	// keeps a raw pointer to the view.
	screens::PopIfCurrent(view.get());
	model.reset();
	view.reset();
}

void TagsController::Exit()
{
	if (exited)
		return; // the callback hears of one closing only
	screens::ExitScreen(view.get(), callback.get(), exited);
}

void TagsController::AddTag(const std::string& tag)
{
	model->AddTag(tag);
}

void TagsController::RemoveTag(const std::string& tag)
{
	model->RemoveTag(tag);
}
