#include "ui/Component.h"
#include "graphics/Graphics.h"
#include "ui/Panel.h"
#include "ui/Window.h"

ui::Component::Component(Point position, Point size) :
	parentWindow(nullptr),
	parentPanel(nullptr),
	laidOut(false),
	position(position),
	size(size),
	locked(false),
	visible(true)
{
}

ui::Component::~Component()
{
	// A window never keeps its focus on a component that is gone.
	if (parentWindow && parentWindow->HasFocus(this))
		parentWindow->SetFocus(nullptr);
}

namespace
{
	// Where a run of `length` pixels starts between `low` and `high`; both alignment enums
	// number start, centre and end alike, and any other value leaves it at 0.
	int AlignedStart(int align, int low, int high, int length)
	{
		switch (align)
		{
		case ui::AlignLeft:
			return low;
		case ui::AlignCentre:
			return low + (high - low - length) / 2;
		case ui::AlignRight:
			return high - length;
		}
		return 0;
	}
}

void ui::Component::PlaceText(const std::string& displayText)
{
	Graphics::TextSize(displayText, textSize.x, textSize.y);
	textPosition = Point(0, 0);

	// The font's measure counts one pixel of spacing after the last glyph and two rows below
	// the baseline that the eye does not see; an icon takes 13 pixels before the text.
	int h = textSize.y - 3;
	int w = textSize.x - 1;
	if (style.icon)
		w += 13;

	textPosition.y = AlignedStart(style.verticalAlign, style.marginTop, size.y - style.marginBottom, h);
	if (style.verticalAlign == AlignTop)
		textPosition.y += 2;
	textPosition.x = AlignedStart(style.horizontalAlign, style.marginLeft, size.x - style.marginRight, w);
	if (style.icon)
	{
		iconPosition = textPosition + Point(0, -1);
		textPosition.x += 15;
	}
}

void ui::Component::OnContextMenuItem(int) {}
void ui::Component::Tick(float) {}

void ui::Component::Draw(const Point&)
{
	laidOut = true;
}

void ui::Component::OnMouseHover(int, int) {}
void ui::Component::OnMouseMoved(int, int, int, int) {}
void ui::Component::OnMouseMovedInside(int, int, int, int) {}
void ui::Component::OnMouseEnter(int, int) {}
void ui::Component::OnMouseLeave(int, int) {}
void ui::Component::OnMouseDown(int, int, unsigned) {}
void ui::Component::OnMouseUp(int, int, unsigned) {}
void ui::Component::OnMousePressed(int, int, unsigned) {}
void ui::Component::OnMouseReleased(int, int, unsigned) {}
void ui::Component::OnMouseWheel(int, int, int) {}
void ui::Component::OnMouseWheelInside(int, int, int) {}
void ui::Component::OnKeyPress(int, uint16_t, bool, bool, bool) {}
void ui::Component::OnKeyRelease(int, uint16_t, bool, bool, bool) {}

ui::Point ui::Component::GetScreenPos() const
{
	if (parentPanel)
		return parentPanel->GetScreenPos() + parentPanel->viewOffset + position;
	if (parentWindow)
		return parentWindow->position + position;
	return position;
}

void ui::Component::SetParent(Panel* panel)
{
	if (panel == parentPanel)
		return;
	if (panel)
	{
		if (parentPanel)
			parentPanel->RemoveChild(this);
		else if (parentWindow)
			parentWindow->RemoveComponent(this);
		parentPanel = panel;
		panel->children.emplace_back(this);
		return;
	}
	// Back from the panel into the window: the window only takes a component without one.
	Window* window = parentWindow;
	parentPanel->RemoveChild(this);
	parentPanel = nullptr;
	parentWindow = nullptr;
	if (window)
		window->AddComponent(this);
}

void ui::Component::HearPointerCrossing(int x, int y, int dx, int dy)
{
	bool wasInside = Contains(x - dx, y - dy);
	if (Contains(x, y))
	{
		OnMouseMovedInside(x, y, dx, dy);
		if (!wasInside)
			OnMouseEnter(x, y);
	}
	else if (wasInside)
		OnMouseLeave(x, y);
}

bool ui::Component::HasFocus() const
{
	return parentWindow && parentWindow->HasFocus(this);
}

void ui::Component::SetContextMenu(std::shared_ptr<ContextMenu> menu)
{
	contextMenu = std::move(menu);
}
