/*
 * Runs one HTTP transfer as a broker request, stepped by repeated Process calls on the worker. The
 * first call starts a plain request or a multipart post; later ones poll it until it ends, then
 * ReadBody turns the body of a status 200 reply into the result. A null connection means no
 * transfer is under way, and both Process and NextWait go by that.
 */
#include "client/TransferRequest.h"

#include "client/Client.h"
#include "client/HTTP.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>

namespace
{

// Longest part of a rejected reply that is printed: enough to see what came instead.
constexpr int kLoggedBodyBytes = 512;

// Server text for one log line: cut short, control bytes shown as '?'.
std::string PrintableBody(const char* body, int length)
{
	std::string text(body, size_t(length < kLoggedBodyBytes ? length : kLoggedBodyBytes));
	for (char& c : text)
		if (static_cast<unsigned char>(c) < 32 || c == 127)
			c = '?';
	return text;
}

} // namespace

std::string RequestLogName(const RequestBroker::Request& request)
{
	const char* mangled = typeid(request).name();
	int status = 0;
	char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
	// Copied before the buffer is freed; when demangling fails the mangled name serves instead.
	std::string name = status == 0 && demangled ? demangled : mangled;
	free(demangled);
	return name;
}

std::string RequestLogUrl(const std::string& url)
{
	std::string shown = url;
	for (size_t at = shown.find("Key="); at != std::string::npos; at = shown.find("Key=", at + 1))
	{
		// Only a parameter named exactly Key is masked: in "?PublicKey=x" the match follows a 'c'
		// and is skipped.
		if (at > 0 && shown[at - 1] != '?' && shown[at - 1] != '&')
			continue;
		size_t end = shown.find('&', at);
		// For "?Key=abc&ID=5", at is 1 and end is 8, so 8 - 1 - 4 = 3 characters are replaced,
		// giving "?Key=...&ID=5". Without a following '&' the rest of the string goes.
		shown.replace(at + 4, end == std::string::npos ? std::string::npos : end - at - 4, "...");
	}
	return shown;
}

TransferRequest::TransferRequest(const std::string& url, const std::map<std::string, std::string>& postFields,
                                 bool post)
	: RequestBroker::Request(KindWeb), post(post), url(url), postFields(postFields)
{
}

TransferRequest::~TransferRequest()
{
	// Shutdown can drop a request in mid-transfer, which is ended here. FinishTransfer nulls
	// connection, so a finished transfer is not aborted as well.
	HttpAbortRequest(connection);
}

void TransferRequest::StartTransfer()
{
	const std::string name = RequestLogName(*this);
	printf("%s New Request for %s\n", name.c_str(), RequestLogUrl(url).c_str());
	if (!post)
	{
		connection = HttpStartRequest(nullptr, url.c_str(), nullptr, 0, 0);
		return;
	}

	std::vector<const char*> names, values;
	std::vector<int> lengths;
	for (const auto& field : postFields)
	{
		// These pointers reach into postFields, which must stay unchanged until the post has been
		// started.
		names.push_back(field.first.c_str());
		values.push_back(field.second.data());
		lengths.push_back(int(field.second.size()));
	}
	// Only names gets this closing null, so it is one entry longer than values and lengths.
	names.push_back(nullptr);
	User user = Client::Ref().GetAuthUser();
	if (user.ID)
	{
		printf("%s Authenticated \n", name.c_str());
		const std::string id = std::to_string(user.ID);
		connection = HttpStartMultipartPost(url.c_str(), names.data(), values.data(), lengths.data(), id.c_str(),
		                                    nullptr, user.SessionID.c_str());
	}
	else
	{
		connection = HttpStartMultipartPost(url.c_str(), names.data(), values.data(), lengths.data(), nullptr,
		                                    nullptr, nullptr);
	}
}

RequestBroker::ProcessResult TransferRequest::Process(RequestBroker& broker)
{
	if (!connection)
	{
		StartTransfer();
		if (!connection)
		{
			printf("%s Request for %s could not be started\n", RequestLogName(*this).c_str(),
			       RequestLogUrl(url).c_str());
			return RequestBroker::Failed;
		}
		return RequestBroker::Running;
	}
	int status, length;
	Body body(nullptr, free);
	// Once this returns true, connection is null, so each path below has to end in Done or Failed;
	// another Process call would start the transfer again.
	if (!FinishTransfer(connection, status, body, length))
		return RequestBroker::Running;
	if (status != 200 || !body)
	{
		printf("%s Request for %s failed with status %d\n", RequestLogName(*this).c_str(),
		       RequestLogUrl(url).c_str(), status);
		return RequestBroker::Failed;
	}
	try
	{
		result = ReadBody(body.get(), length);
	}
	catch (const std::exception&)
	{
		result.Reset(); // out of memory or a parser's fault: a reply that cannot be used
	}
	// An empty result from ReadBody and an exception both end up here, while body still holds the
	// text to print.
	if (result.Empty())
	{
		printf("%s Request for %s could not be parsed: %s\n", RequestLogName(*this).c_str(),
		       RequestLogUrl(url).c_str(), PrintableBody(body.get(), length).c_str());
		return RequestBroker::Failed;
	}
	broker.RequestComplete(this);
	return RequestBroker::Done;
}

RequestBroker::Request::Wait TransferRequest::NextWait() const
{
	return TransferWait(connection);
}
