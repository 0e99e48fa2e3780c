// SaveComment.h: one comment on an online save.
#pragma once

#include <string>

class SaveComment
{
public:
	SaveComment(int authorID, const std::string& authorName, const std::string& authorNameFormatted,
	            const std::string& comment)
		: AuthorID(authorID), AuthorName(authorName), AuthorNameFormatted(authorNameFormatted), Comment(comment) {}

	int AuthorID;
	std::string AuthorName;
	std::string AuthorNameFormatted; // the name as the service wants it shown
	std::string Comment;
};
