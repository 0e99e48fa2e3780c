/*
 * Passes mode changes to the renderer and then tells the views, which read the resulting modes
 * back through the getters. As no mode is stored here, change and news must run in that order, or
 * the views would show the old state.
 */
#include "screens/render/RenderModel.h"
#include "renderer/Renderer.h"
#include "screens/render/RenderView.h"

void RenderModel::AddObserver(RenderView* view)
{
	observers.push_back(view);
	// A view may join before there is a renderer; the mode getters then give 0.
	view->NotifyRendererChanged(this);
	view->NotifyRenderChanged(this);
	view->NotifyDisplayChanged(this);
	view->NotifyColourChanged(this);
}

void RenderModel::SetRenderer(Renderer* newRenderer)
{
	// Stored before the news goes out, since the views ask for it while being told.
	renderer = newRenderer;
	for (RenderView* view : observers)
		view->NotifyRendererChanged(this);
	NotifyRender();
	NotifyDisplay();
	NotifyColour();
}

unsigned RenderModel::GetRenderMode() const
{
	return renderer ? renderer->renderMode : 0;
}

unsigned RenderModel::GetDisplayMode() const
{
	return renderer ? renderer->displayMode : 0;
}

unsigned RenderModel::GetColourMode() const
{
	return renderer ? renderer->GetColourMode() : 0;
}

void RenderModel::SetRenderMode(unsigned mode)
{
	if (renderer)
		renderer->AddRenderMode(mode);
	NotifyRender();
}

void RenderModel::UnsetRenderMode(unsigned mode)
{
	if (renderer)
		renderer->RemoveRenderMode(mode);
	NotifyRender();
}

void RenderModel::SetDisplayMode(unsigned mode)
{
	if (renderer)
		renderer->AddDisplayMode(mode);
	NotifyDisplay();
}

void RenderModel::UnsetDisplayMode(unsigned mode)
{
	if (renderer)
		renderer->RemoveDisplayMode(mode);
	NotifyDisplay();
}

void RenderModel::SetColourMode(unsigned mode)
{
	if (renderer)
		renderer->SetColourMode(mode);
	NotifyColour();
}

void RenderModel::LoadRenderPreset(int preset)
{
	// A number past the end of the renderer's list is ignored: with ten entries, 0 to 9 load and
	// 10 does nothing.
	if (!renderer || preset < 0 || preset >= (int)renderer->renderModePresets.size())
		return;
	const RenderPreset chosen = renderer->renderModePresets[preset];
	renderer->SetRenderModes(chosen.RenderModes);
	renderer->SetDisplayModes(chosen.DisplayModes);
	renderer->SetColourMode(chosen.ColourMode);
	// The news waits until all three parts are set, so no view is told of a half-loaded preset.
	NotifyRender();
	NotifyDisplay();
	NotifyColour();
}

void RenderModel::NotifyRender()
{
	for (RenderView* view : observers)
		view->NotifyRenderChanged(this);
}

void RenderModel::NotifyDisplay()
{
	for (RenderView* view : observers)
		view->NotifyDisplayChanged(this);
}

void RenderModel::NotifyColour()
{
	for (RenderView* view : observers)
		view->NotifyColourChanged(this);
}
