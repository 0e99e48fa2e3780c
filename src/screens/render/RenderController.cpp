/*
 * Wires the render options view to its model and forwards the view's requests to that model, which
 * reports back to the view as its observer.
 */
#include "screens/render/RenderController.h"
#include "screens/ControllerScreen.h"
#include "screens/render/RenderModel.h"
#include "screens/render/RenderView.h"

RenderController::RenderController(Renderer* renderer, ControllerCallback* callback) :
	view(std::make_unique<RenderView>()),
	model(std::make_unique<RenderModel>()),
	callback(callback),
	exited(false)
{
	view->AttachController(this);
	// The view is registered before the renderer is set, so SetRenderer's news reaches it and the
	// boxes start from the renderer's modes.
	model->AddObserver(view.get());
	model->SetRenderer(renderer);
}

RenderController::~RenderController()
{
	// The window leaves the screen while the view still exists; the members are destroyed
	// afterwards.
	screens::PopIfCurrent(view.get());
}

void RenderController::Exit()
{
	screens::ExitScreen(view.get(), callback.get(), exited);
}

void RenderController::LoadRenderPreset(int preset) { model->LoadRenderPreset(preset); }
void RenderController::SetRenderMode(unsigned mode) { model->SetRenderMode(mode); }
void RenderController::UnsetRenderMode(unsigned mode) { model->UnsetRenderMode(mode); }
void RenderController::SetDisplayMode(unsigned mode) { model->SetDisplayMode(mode); }
void RenderController::UnsetDisplayMode(unsigned mode) { model->UnsetDisplayMode(mode); }
void RenderController::SetColourMode(unsigned mode) { model->SetColourMode(mode); }
