// The render options screen's model: the game's renderer, passed straight through. It keeps no
// modes of its own; after every change the observers read them back from the renderer.
#pragma once
#include <vector>

class Renderer;
class RenderView;

class RenderModel
{
public:
	virtual ~RenderModel() = default;

	// Appends the view and sends it the renderer, render, display and colour news.
	void AddObserver(RenderView* view);
	// Not owned; the same four news go to every observer, kind by kind.
	void SetRenderer(Renderer* renderer);
	Renderer* GetRenderer() const { return renderer; }

	// The renderer's combined words; 0 without a renderer.
	unsigned GetRenderMode() const;
	unsigned GetDisplayMode() const;
	unsigned GetColourMode() const;

	// Each changes the renderer's list (when there is a renderer) and tells the observers.
	void SetRenderMode(unsigned mode);
	void UnsetRenderMode(unsigned mode);
	void SetDisplayMode(unsigned mode);
	void UnsetDisplayMode(unsigned mode);
	void SetColourMode(unsigned mode);
	// Render modes, display modes, then colour mode from the renderer's preset 0-10.
	void LoadRenderPreset(int preset);

private:
	void NotifyRender();
	void NotifyDisplay();
	void NotifyColour();

	std::vector<RenderView*> observers; // not owned
	Renderer* renderer = nullptr;       // not owned
};
