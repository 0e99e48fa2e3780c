// ClientService.cpp: the conventions every service call of Client keeps (URLs, authentication,
// reply reading, last-error texts), and the login.
#include "client/ClientService.h"

#include "client/Client.h"
#include "client/HTTP.h"
#include "client/MD5.h"
#include "json/Reader.h"
#include "base/TextHelpers.h"
#include "client/FileHelpers.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <sstream>

namespace
{

ServiceReply Finish(HttpConnection* connection)
{
	ServiceReply reply;
	if (!connection)
	{
		reply.status = 600;
		return reply;
	}
	int length = 0;
	std::unique_ptr<char, decltype(&free)> body(HttpFinishRequest(connection, &reply.status, &length), free);
	if (body)
	{
		reply.received = true;
		reply.body.assign(body.get(), size_t(length > 0 ? length : 0));
	}
	return reply;
}

bool Authenticates(const User* user)
{
	return user && user->ID != 0;
}

// Reads one JSON container from the bytes; a reader that runs out of memory on a hostile body
// fails the read like any other damage.
template <typename Container>
bool Parse(const char* body, size_t length, Container& container)
{
	if (!body)
		return false;
	try
	{
		std::istringstream in(std::string(body, length));
		json::Reader::Read(container, in);
		return true;
	}
	catch (const json::Exception&)
	{
		return false;
	}
	catch (const std::bad_alloc&)
	{
		return false;
	}
}

template <typename Container>
bool ReadReply(const ServiceReply& reply, Container& container, std::string& error)
{
	if (!reply.Ok())
	{
		error = HttpStatusText(reply.status);
		return false;
	}
	if (!Parse(reply.body.data(), reply.body.size(), container))
	{
		error = "Could not read response";
		return false;
	}
	return true;
}

std::string Md5Hex(const std::string& text)
{
	char hex[33];
	Md5HexDigest(hex, text.c_str(), text.size()); // an empty text is taken as "" either way
	return hex;
}

} // namespace

// {==== URLs ====

std::string ServiceUrl(const std::string& host, const std::string& pathAndQuery)
{
	return "http://" + host + pathAndQuery;
}

std::string ServiceUrlWithKey(const std::string& url, const User& user)
{
	// The key comes from the service; escaped, no reply can add to the query or the path.
	return url + "&Key=" + UrlEscape(user.SessionKey);
}

// }==== URLs ====

// {==== Exchanges ====

ServiceReply ServiceGet(const std::string& url, const User* user)
{
	HttpConnection* connection = HttpStartRequest(nullptr, url.c_str(), nullptr, 0, 0);
	if (connection && Authenticates(user))
		HttpAddAuthHeaders(connection, NumberToString(user->ID).c_str(), nullptr, user->SessionID.c_str());
	return Finish(connection);
}

ServiceReply ServicePost(const std::string& url, const std::vector<ServicePart>& parts, const User* user)
{
	std::vector<const char*> names, bytes;
	std::vector<int> lengths;
	for (const ServicePart& part : parts)
	{
		if (part.bytes.size() > size_t(INT_MAX))
			return ServiceReply{600, false, std::string()};
		names.push_back(part.name.c_str());
		bytes.push_back(part.bytes.data());
		lengths.push_back(int(part.bytes.size()));
	}
	names.push_back(nullptr);
	std::string id = Authenticates(user) ? NumberToString(user->ID) : std::string();
	HttpConnection* connection =
		HttpStartMultipartPost(url.c_str(), names.data(), bytes.data(), lengths.data(),
		                       Authenticates(user) ? id.c_str() : nullptr, nullptr,
		                       Authenticates(user) ? user->SessionID.c_str() : nullptr);
	return Finish(connection);
}

// }==== Exchanges ====

// {==== Replies ====

bool ServiceRequireLogin(const User& user, std::string& error)
{
	if (user.ID)
		return true;
	error = "Not authenticated";
	return false;
}

bool ServiceReadObject(const ServiceReply& reply, json::Object& object, std::string& error)
{
	return ReadReply(reply, object, error);
}

bool ServiceReadArray(const ServiceReply& reply, json::Array& array, std::string& error)
{
	return ReadReply(reply, array, error);
}

bool ServiceParseObject(const char* body, size_t length, json::Object& object)
{
	return Parse(body, length, object);
}

bool ServiceParseArray(const char* body, size_t length, json::Array& array)
{
	return Parse(body, length, array);
}

namespace
{

// The member as a value of kind T, or null when it is missing or of another kind. Reading leaves
// the reply as it was, so one key may be read as two kinds.
template <typename T>
const T* Member(const json::Object& object, const std::string& key)
{
	json::Object::const_iterator member = object.Find(key);
	if (member == object.end())
		return nullptr;
	try
	{
		return &static_cast<const T&>(member->element);
	}
	catch (const json::Exception&)
	{
		return nullptr;
	}
}

} // namespace

double ServiceExactNumber(const json::Object& object, const std::string& key)
{
	const json::Number* number = Member<json::Number>(object, key);
	return number ? number->Value() : 0.0;
}

int ServiceNumber(const json::Object& object, const std::string& key)
{
	double value = std::trunc(ServiceExactNumber(object, key));
	if (std::isnan(value))
		return 0;
	if (value >= double(INT_MAX))
		return INT_MAX;
	if (value <= double(INT_MIN))
		return INT_MIN;
	return int(value);
}

std::string ServiceText(const json::Object& object, const std::string& key)
{
	const json::String* text = Member<json::String>(object, key);
	return text ? text->Value() : std::string();
}

bool ServiceFlag(const json::Object& object, const std::string& key)
{
	const json::Boolean* flag = Member<json::Boolean>(object, key);
	return flag && flag->Value();
}

json::Array& ServiceList(json::Object& object, const std::string& key)
{
	return object[key];
}

json::Object& ServiceMember(json::Object& object, const std::string& key)
{
	return object[key];
}

json::Object& ServiceElementObject(json::UnknownElement& element)
{
	return element;
}

std::string ServiceElementText(json::UnknownElement& element)
{
	try
	{
		return static_cast<const json::String&>(static_cast<const json::UnknownElement&>(element)).Value();
	}
	catch (const json::Exception&)
	{
		return std::string();
	}
}

bool ServiceStatusOk(json::Object& reply, std::string& error)
{
	if (ServiceNumber(reply, "Status") == 1)
		return true;
	error = ServiceText(reply, "Error");
	return false;
}

// }==== Replies ====

std::string ServiceLoginHash(const std::string& user, const std::string& password)
{
	return Md5Hex(user + "-" + Md5Hex(password));
}

// {==== Login ====

int Client::Login(const std::string& username, const std::string& password, User& user)
{
	lastError.clear();
	user.ID = 0;
	user.Username.clear();
	user.SessionID.clear();
	user.SessionKey.clear();

	// The hash stands in for the password on the wire; it is still worth as much as the
	// password to anyone who reads it, so it goes nowhere but this one form.
	std::vector<ServicePart> parts = {{"Username", username}, {"Hash", ServiceLoginHash(username, password)}};
	ServiceReply reply = ServicePost(ServiceUrl(config.serviceHost, "/Login.json"), parts, nullptr);
	json::Object object;
	if (!ServiceReadObject(reply, object, lastError))
		return 1;
	if (ServiceExactNumber(object, "Status") != 1)
	{
		lastError = ServiceText(object, "Error");
		return 1;
	}

	int id = ServiceNumber(object, "UserID");
	std::string sessionID = ServiceText(object, "SessionID");
	std::string sessionKey = ServiceText(object, "SessionKey");
	std::string elevation = ServiceText(object, "Elevation");
	for (json::UnknownElement& element : ServiceList(object, "Notifications"))
	{
		json::Object& notification = ServiceElementObject(element);
		std::string link = ServiceText(notification, "Link");
		std::string text = ServiceText(notification, "Text");
		AddServerNotification(std::make_pair(text, link));
	}

	user.Username = username;
	user.ID = id;
	user.SessionID = sessionID;
	user.SessionKey = sessionKey;
	user.Elevation = elevation == "Admin" ? User::ElevationAdmin
	                 : elevation == "Mod"  ? User::ElevationModerator
	                                       : User::ElevationNone;
	return 0;
}

// }==== Login ====
