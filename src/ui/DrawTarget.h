// Points the raster at another WINDOWW x WINDOWH picture for the life of the object, so the
// raster's primitives draw into that picture; the raster's own buffer comes back when the
// object ends, also when a drawing call throws. The one place in the toolkit that redirects
// the raster.
#pragma once

class Graphics;

namespace ui
{
	class DrawTarget
	{
	public:
		DrawTarget(Graphics& raster, unsigned int* picture);
		~DrawTarget();
		DrawTarget(const DrawTarget&) = delete;
		DrawTarget& operator=(const DrawTarget&) = delete;

	private:
		Graphics& raster;
		unsigned int* previous; // the buffer to give back
	};
}
