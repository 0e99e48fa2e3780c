// SaveRenderer.h: pictures of saves as they would look when loaded, for thumbnails and the
// save preview. One process-wide instance with a raster, a world and a renderer of its own
// (tens of megabytes, made on first use and kept until exit).
//
// The request broker's worker and the main thread both render with it, so each render holds
// the instance's own lock. The private world has no script hooks: scripted elements draw with
// their built-in rule here, and no script ever runs off the main thread.
#pragma once

#include <memory>
#include <mutex>
#include "base/Singleton.h"

class GameSave;
class Graphics;
class PixelBuffer;
class Renderer;
class Simulation;

class SaveRenderer : public Singleton<SaveRenderer>
{
public:
	// A new picture of 4 x cellsWide by 4 x cellsHigh pixels that the caller owns, or null
	// when the save cannot be loaded. Without decorations only opaque black decorations show;
	// with fire, 15 frames of flames build up first (the world itself does not advance).
	// The save is left collapsed or expanded as it came.
	PixelBuffer* Render(GameSave* save, bool decorations, bool fire);

	~SaveRenderer() override;

private:
	friend class Singleton<SaveRenderer>;
	SaveRenderer();

	std::unique_ptr<Graphics> g;
	std::unique_ptr<Simulation> sim;
	std::unique_ptr<Renderer> ren; // draws sim into g; declared last, so destroyed first
	std::mutex renderLock;         // one render at a time
};
