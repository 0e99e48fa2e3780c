/*
 * Sets the default look of a component and gives each style its own copy of its texture, so no two
 * styles share a picture.
 */
#include "ui/ComponentStyle.h"
#include "graphics/PixelBuffer.h"

ui::StyleTexture::StyleTexture() = default;
ui::StyleTexture::~StyleTexture() = default;

ui::StyleTexture::StyleTexture(const StyleTexture& other)
{
	Set(other.Get());
}

ui::StyleTexture& ui::StyleTexture::operator=(const StyleTexture& other)
{
	if (this != &other)
		Set(other.Get());
	return *this;
}

void ui::StyleTexture::Set(const PixelBuffer* source)
{
	// The new copy is made before the old picture is freed, so source may be the picture already
	// held.
	picture.reset(source ? new PixelBuffer(*source) : nullptr);
}

// Each colour set lists hover, normal, active, disabled.
ui::ComponentStyle::ComponentStyle() :
	verticalAlign(AlignMiddle),
	horizontalAlign(AlignCentre),
	background{ Colour(20, 20, 20), Colour(0, 0, 0), Colour(255, 255, 255), Colour(10, 10, 10) },
	text{ White, White, Colour(0, 0, 0), Colour(100, 100, 100) },
	border{ White, Colour(200, 200, 200), Colour(235, 235, 235), Colour(100, 100, 100) },
	marginTop(1),
	marginRight(4),
	marginBottom(1),
	marginLeft(4),
	borderTop(1),
	borderRight(1),
	borderBottom(1),
	borderLeft(1),
	icon(0)
{
}
