// The render options screen: owns its model and view and passes every mode change and preset
// straight to the renderer through the model. Nothing is undone on closing.
#pragma once
#include <memory>
#include "game/SecondaryScreens.h"

class Renderer;
class RenderModel;
class RenderView;

class RenderController : public ScreenController
{
public:
	// renderer is not owned; callback may be null and is owned. The view is not pushed here.
	RenderController(Renderer* renderer, ControllerCallback* callback);
	// Off the screen when on top, then the callback, the model and the view go.
	~RenderController() override;
	RenderController(const RenderController&) = delete;
	RenderController& operator=(const RenderController&) = delete;

	RenderView* GetView() const { return view.get(); }
	bool HasExited() const override { return exited; }
	// Off the screen when on top, the callback told, then marked done.
	void Exit();

	void LoadRenderPreset(int preset);
	void SetRenderMode(unsigned mode);
	void UnsetRenderMode(unsigned mode);
	void SetDisplayMode(unsigned mode);
	void UnsetDisplayMode(unsigned mode);
	void SetColourMode(unsigned mode);

private:
	std::unique_ptr<RenderView> view;
	std::unique_ptr<RenderModel> model;
	std::unique_ptr<ControllerCallback> callback; // may be null
	bool exited;
};
