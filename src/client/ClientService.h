// ClientService.h: what the service calls of Client share: their URLs, their authentication,
// and how a reply becomes a result or the reason of a failure (the texts of the last error).
//
// Every call that fails sets the error text it is given; none of these texts ever holds a
// session id, a session key or a password, whatever the server sends back.
#pragma once

#include "client/GuardedText.h"
#include "client/User.h"
#include "json/Elements.h"

#include <cstddef>
#include <string>
#include <vector>

// One part of a multipart form: name "field:file" sends a file part (field "field", file name
// "file"); bytes may hold anything, NUL included.
struct ServicePart
{
	std::string name;
	std::string bytes;
};

// A finished exchange: the HTTP status (or the client's own 600-605) and the body, if any came.
struct ServiceReply
{
	int status = 0;
	bool received = false; // a body arrived (it may be empty)
	std::string body;

	bool Ok() const { return status == 200 && received; }
};

// {==== URLs ====

// "http://" + host + pathAndQuery; numbers and escaped text are the caller's to put in.
std::string ServiceUrl(const std::string& host, const std::string& pathAndQuery);
// url + "&Key=" + the user's session key, for the calls that change a save.
std::string ServiceUrlWithKey(const std::string& url, const User& user);

// }==== URLs ====

// {==== Exchanges ====
//
// user: null (or a user with ID 0) sends no authentication; otherwise "X-Auth-User-Id" with the
// ID and "X-Auth-Session-Key" with the session id. They block until the reply or the stall limit.

ServiceReply ServiceGet(const std::string& url, const User* user);
ServiceReply ServicePost(const std::string& url, const std::vector<ServicePart>& parts, const User* user);

// }==== Exchanges ====

// {==== Replies ====

// A call that needs a login: false with "Not authenticated" when nobody is logged in.
bool ServiceRequireLogin(const User& user, std::string& error);
// The reply as one JSON object (or array): false with the status text when the status is not
// 200 or no body came, or with "Could not read response" when the body is not one.
bool ServiceReadObject(const ServiceReply& reply, json::Object& object, std::string& error);
bool ServiceReadArray(const ServiceReply& reply, json::Array& array, std::string& error);
// The body alone, for background parsers: false when it is not one well-formed object (array).
bool ServiceParseObject(const char* body, size_t length, json::Object& object);
bool ServiceParseArray(const char* body, size_t length, json::Array& array);

// Typed reads that never fail: a missing member or one of another kind reads as 0, "", false,
// an empty array or an empty object. Numbers drop their fraction and are clamped to int.
int ServiceNumber(const json::Object& object, const std::string& key);
// The exact number, for the comparisons that must not drop the fraction ("Status" of a login).
double ServiceExactNumber(const json::Object& object, const std::string& key);
std::string ServiceText(const json::Object& object, const std::string& key);
bool ServiceFlag(const json::Object& object, const std::string& key);
json::Array& ServiceList(json::Object& object, const std::string& key);
json::Object& ServiceMember(json::Object& object, const std::string& key);
// An element of an array read as an object or a text in the same way.
json::Object& ServiceElementObject(json::UnknownElement& element);
std::string ServiceElementText(json::UnknownElement& element);

// "Status" with its fraction dropped equal to 1; otherwise the reply's "Error" into error.
bool ServiceStatusOk(json::Object& reply, std::string& error);

// The same checks writing into the client's shared last error: they work on a copy, which is
// stored whole afterwards.
template <typename Check>
bool ServiceWithError(GuardedText& error, Check check)
{
	std::string text = error.Get();
	const bool ok = check(text);
	error = text;
	return ok;
}
inline bool ServiceRequireLogin(const User& user, GuardedText& error)
{
	return ServiceWithError(error, [&](std::string& text) { return ServiceRequireLogin(user, text); });
}
inline bool ServiceReadObject(const ServiceReply& reply, json::Object& object, GuardedText& error)
{
	return ServiceWithError(error, [&](std::string& text) { return ServiceReadObject(reply, object, text); });
}
inline bool ServiceReadArray(const ServiceReply& reply, json::Array& array, GuardedText& error)
{
	return ServiceWithError(error, [&](std::string& text) { return ServiceReadArray(reply, array, text); });
}
inline bool ServiceStatusOk(json::Object& reply, GuardedText& error)
{
	return ServiceWithError(error, [&](std::string& text) { return ServiceStatusOk(reply, text); });
}

// }==== Replies ====

// The login form's hash: md5hex(user + "-" + md5hex(password)).
std::string ServiceLoginHash(const std::string& user, const std::string& password);
