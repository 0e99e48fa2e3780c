// TransferRequest.h: the part of a background request that runs one HTTP transfer on the
// broker's worker, a GET or a multipart POST of text fields, polled once per Process. Its 200
// reply body becomes the result through ReadBody; anything else fails the request after a line
// on standard output. APIRequest and WebRequest are the two kinds.
#pragma once

#include "client/RequestBroker.h"

#include <map>
#include <string>

struct HttpConnection;

class TransferRequest : public RequestBroker::Request
{
public:
	~TransferRequest() override; // ends a transfer still running, without waiting for it

	RequestBroker::ProcessResult Process(RequestBroker& broker) override;
	Wait NextWait() const override;

	const std::string& Url() const { return url; }

protected:
	// post: a multipart POST of postFields (in map order), with the logged-in user's
	// authentication when there is one; else a GET of url.
	TransferRequest(const std::string& url, const std::map<std::string, std::string>& postFields, bool post);

	// The result made of a 200 reply's body; empty when the body cannot be used (the request
	// then fails after printing it).
	virtual RequestResult ReadBody(const char* body, int length) = 0;

private:
	void StartTransfer();

	bool post;
	std::string url;
	std::map<std::string, std::string> postFields;
	HttpConnection* connection = nullptr;
};

// The request's class name and url as the log lines show them: a "Key=" query value (the
// session key) is left out.
std::string RequestLogName(const RequestBroker::Request& request);
std::string RequestLogUrl(const std::string& url);
