// APIRequest.h: a background call of the web service whose JSON (or text) reply becomes a result
// object through the call's own parser (APIResultParser.h).
#pragma once

#include "client/APIResultParser.h"
#include "client/TransferRequest.h"

#include <map>
#include <memory>
#include <string>

class APIRequest : public TransferRequest
{
public:
	// A GET of url.
	APIRequest(const std::string& url, std::unique_ptr<APIReplyReader> parser);
	// A multipart POST of postFields to url, authenticated when a user is logged in.
	APIRequest(const std::string& url, const std::map<std::string, std::string>& postFields,
	           std::unique_ptr<APIReplyReader> parser);

protected:
	RequestResult ReadBody(const char* body, int length) override;

private:
	std::unique_ptr<APIReplyReader> parser; // owned
};
