// WebRequest.h: a background GET whose result is the reply body itself, as a WebRequest::Bytes
// (save data from the static host, for one).
#pragma once

#include "client/TransferRequest.h"

#include <string>
#include <vector>

class WebRequest : public TransferRequest
{
public:
	using Bytes = std::vector<char>;

	explicit WebRequest(const std::string& url);

protected:
	RequestResult ReadBody(const char* body, int length) override;
};
