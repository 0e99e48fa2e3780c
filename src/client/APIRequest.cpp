/*
 * Passes the body of a finished transfer to the parser the request owns; the base class gets the
 * URL, fields and POST flag.
 */
#include "client/APIRequest.h"

APIRequest::APIRequest(const std::string& url, std::unique_ptr<APIReplyReader> parser)
	: TransferRequest(url, {}, false), parser(std::move(parser))
{
}

APIRequest::APIRequest(const std::string& url, const std::map<std::string, std::string>& postFields,
                       std::unique_ptr<APIReplyReader> parser)
	: TransferRequest(url, postFields, true), parser(std::move(parser))
{
}

RequestResult APIRequest::ReadBody(const char* body, int length)
{
	// Without a parser the result is empty, as for an unusable body.
	return parser ? parser->ReadReply(body, length) : RequestResult();
}
