// APIResultParser.h: turns the body of a background service reply into a result. Each
// asynchronous service call brings its own parser for its own result type; the broker's API
// request holds it through APIReplyReader, which wraps the result for the listener.
#pragma once

#include "client/RequestResult.h"

#include <memory>

// What an API request keeps of its parser: the result without its type.
class APIReplyReader
{
public:
	virtual ~APIReplyReader() = default;
	// An empty result when the body cannot be used (the request then fails).
	virtual RequestResult ReadReply(const char* body, int length) = 0;
};

template <typename Result>
class APIResultParser : public APIReplyReader
{
public:
	// A new result for the listener, or null when the body cannot be used. The base makes none.
	virtual std::unique_ptr<Result> ProcessResponse(const char* body, int length)
	{
		(void)body;
		(void)length;
		return nullptr;
	}

	RequestResult ReadReply(const char* body, int length) final
	{
		return RequestResult(ProcessResponse(body, length));
	}
};
