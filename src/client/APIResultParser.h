// APIResultParser.h: turns the body of a background service reply into a result object. Each
// asynchronous service call brings its own parser; the base one produces nothing.
#pragma once

class APIResultParser
{
public:
	// A new result for the listener, or null when the body cannot be used (the request then
	// fails and nothing is delivered).
	virtual void* ProcessResponse(const char* body, int length);
	// Deletes a result that was never delivered (its listener went away).
	virtual void Cleanup(void* result);
	virtual ~APIResultParser() = default;
};
