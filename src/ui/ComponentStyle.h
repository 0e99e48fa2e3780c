// The look every component carries by value: text alignment, the colours of its four
// interaction states, margins, which border sides to draw, an icon and an optional texture.
#pragma once
#include <memory>
#include "ui/Colour.h"

class PixelBuffer;

namespace ui
{
	enum VerticalAlign
	{
		AlignTop = 0,
		AlignMiddle = 1,
		AlignBottom = 2,
	};

	enum HorizontalAlign
	{
		AlignLeft = 0,
		AlignCentre = 1,
		AlignRight = 2,
	};

	// One colour per interaction state. Active is the pressed or toggled-on state of buttons.
	struct StateColours
	{
		Colour hover;
		Colour normal;
		Colour active;
		Colour disabled;
	};

	// An owned picture that is copied with the style that holds it.
	class StyleTexture
	{
	public:
		StyleTexture();
		~StyleTexture();
		StyleTexture(const StyleTexture& other);
		StyleTexture& operator=(const StyleTexture& other);

		void Set(const PixelBuffer* source); // a copy of source, or none for null
		const PixelBuffer* Get() const { return picture.get(); }

	private:
		std::unique_ptr<PixelBuffer> picture;
	};

	class ComponentStyle
	{
	public:
		ComponentStyle();

		// Stores a copy of the picture (null clears it); the old one is freed.
		void SetTexture(const PixelBuffer* picture) { texture.Set(picture); }
		const PixelBuffer* GetTexture() const { return texture.Get(); }

		int verticalAlign;   // a VerticalAlign; any other value leaves the text's y at 0
		int horizontalAlign; // a HorizontalAlign; any other value leaves the text's x at 0
		StateColours background;
		StateColours text;
		StateColours border;
		int marginTop;
		int marginRight;
		int marginBottom;
		int marginLeft;
		int borderTop;       // 1: that side of the border is drawn
		int borderRight;
		int borderBottom;
		int borderLeft;
		int icon;            // a built-in icon number (Graphics::DrawIcon), 0 for none

	private:
		StyleTexture texture; // the game screen's tool buttons draw it
	};
}
