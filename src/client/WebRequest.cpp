/*
 * Turns a GET's reply into a byte vector copied by length, so zero bytes survive.
 */
#include "client/WebRequest.h"

#include <memory>

WebRequest::WebRequest(const std::string& url) : TransferRequest(url, {}, false)
{
}

RequestResult WebRequest::ReadBody(const char* body, int length)
{
	return RequestResult(std::make_unique<Bytes>(body, body + length));
}
