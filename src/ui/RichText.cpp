#include "ui/RichText.h"

namespace
{
	constexpr size_t kMaxOpenRegions = 256;

	enum class State
	{
		Normal,
		Action, // the character after "{"
		Colon,  // the ":" after the action
		Data,   // up to the "|"
	};
}

// One data buffer serves every region: a region takes whatever data was read most recently
// before its "}", so an outer region closing after an inner one gets the inner one's data.
// A plain character extends only the innermost open region.
ui::RichText ui::ParseRichText(const std::string& source)
{
	RichText out;
	std::vector<RichTextRegion> open;
	std::string data;
	State state = State::Normal;
	for (char c : source)
	{
		switch (state)
		{
		case State::Normal:
			if (c == '{')
			{
				if (open.size() >= kMaxOpenRegions)
					throw RichTextParseException("Too many nested regions");
				int at = (int)out.displayText.size();
				open.push_back(RichTextRegion{ at, at, 0, std::string() });
				state = State::Action;
			}
			else if (c == '}')
			{
				if (open.empty())
					throw RichTextParseException("Unexpected '}'");
				open.back().data = data;
				out.regions.push_back(open.back());
				open.pop_back();
			}
			else
			{
				out.displayText += c;
				if (!open.empty())
					open.back().end = (int)out.displayText.size();
			}
			break;
		case State::Action:
			open.back().action = c;
			state = State::Colon;
			break;
		case State::Colon:
			if (c != ':')
				throw RichTextParseException("Expected ':'");
			data.clear();
			state = State::Data;
			break;
		case State::Data:
			if (c == '|')
				state = State::Normal;
			else
				data += c;
			break;
		}
	}
	if (!open.empty())
		throw RichTextParseException("Unclosed region");
	return out;
}
