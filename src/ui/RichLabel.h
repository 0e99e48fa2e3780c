// A text in which regions are marked up with an action and data (ui/RichText.h); a press
// inside a region whose action is 'a' opens its data as a web link. Malformed markup never
// fails the caller: the label then shows the parse error, in red, instead of the text.
#pragma once
#include <string>
#include <vector>
#include "ui/Component.h"
#include "ui/RichText.h"

namespace ui
{
	class RichLabel : public Component
	{
	public:
		// The text is parsed at once.
		RichLabel(Point position, Point size, const std::string& text);

		void Draw(const Point& screenPos) override;
		void OnMousePressed(int x, int y, unsigned button) override;

		virtual void SetText(const std::string& newText); // stores the source and parses it
		virtual std::string GetDisplayText();
		virtual std::string GetText();                    // the source

		const std::vector<RichTextRegion>& GetRegions() const { return regions; }

	private:
		void Parse();

		std::string text;        // the marked-up source
		std::string displayText; // markup removed, or the parse error
		std::vector<RichTextRegion> regions;
	};
}
