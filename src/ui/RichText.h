// The markup of rich text labels: a text of plain characters and regions, a region being
//   "{" action ":" data "|" text "}"
// read one character at a time, with no escapes. The parser turns a source into the text as
// shown (markup removed) and the list of regions over it.
#pragma once
#include <exception>
#include <string>
#include <utility>
#include <vector>

// Malformed markup; what() is the message shown to the user.
class RichTextParseException : public std::exception
{
public:
	explicit RichTextParseException(std::string message) : message(std::move(message)) {}
	const char* what() const noexcept override { return message.c_str(); }

private:
	std::string message;
};

namespace ui
{
	struct RichTextRegion
	{
		int start;        // character indices into the display text
		int end;
		char action;      // 'a' opens the data as a web link
		std::string data;
	};

	struct RichText
	{
		std::string displayText;
		std::vector<RichTextRegion> regions; // in the order they close: inner before outer
	};

	// Throws RichTextParseException on malformed markup.
	RichText ParseRichText(const std::string& source);
}
