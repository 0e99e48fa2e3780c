// ClientSocial.cpp: the service calls around a save and its people.
//   [Comments]  AddComment, GetCommentsAsync
//   [Tags]      GetTags, AddTag, RemoveTag
//   [Profiles]  GetUserInfoAsync, SaveUserInfoAsync
#include "client/Client.h"

#include "client/APIRequest.h"
#include "client/APIResultParser.h"
#include "client/ClientService.h"
#include "client/SaveComment.h"
#include "client/UserInfo.h"
#include "base/TextHelpers.h"

#include <cstring>
#include <map>

namespace
{

// The background parsers read the body as text, up to its first zero byte (the HTTP layer puts
// one after every body, so this never runs past it).
size_t TextLength(const char* body, int length)
{
	return body && length > 0 ? strnlen(body, size_t(length)) : 0;
}

// A JSON array of comments; anything else gives no result.
class CommentsParser : public APIResultParser<std::vector<SaveComment>>
{
public:
	std::unique_ptr<std::vector<SaveComment>> ProcessResponse(const char* body, int length) override
	{
		json::Array reply;
		if (!ServiceParseArray(body, TextLength(body, length), reply))
			return nullptr;
		auto comments = std::make_unique<std::vector<SaveComment>>();
		comments->reserve(reply.Size());
		for (json::UnknownElement& element : reply)
		{
			json::Object& comment = ServiceElementObject(element);
			int authorID = ServiceNumber(comment, "UserID");
			std::string name = ServiceText(comment, "Username");
			std::string formattedName = ServiceText(comment, "FormattedUsername");
			std::string text = ServiceText(comment, "Text");
			comments->emplace_back(authorID, name, formattedName, text);
		}
		return comments;
	}
};

// A JSON object whose "User" member is the profile; a missing one reads as an empty profile.
class UserInfoParser : public APIResultParser<UserInfo>
{
public:
	std::unique_ptr<UserInfo> ProcessResponse(const char* body, int length) override
	{
		json::Object reply;
		if (!ServiceParseObject(body, TextLength(body, length), reply))
			return nullptr;
		json::Object& user = ServiceMember(reply, "User");
		int id = ServiceNumber(user, "ID");
		std::string username = ServiceText(user, "Username");
		std::string biography = ServiceText(user, "Biography");
		std::string location = ServiceText(user, "Location");
		int age = ServiceNumber(user, "Age");
		return std::make_unique<UserInfo>(id, age, username, biography, location);
	}
};

// 1 when the reply's "Status" is exactly 1; a refusal or an unreadable reply gives no result.
class StatusParser : public APIResultParser<int>
{
public:
	std::unique_ptr<int> ProcessResponse(const char* body, int length) override
	{
		json::Object reply;
		if (!ServiceParseObject(body, TextLength(body, length), reply) || ServiceExactNumber(reply, "Status") != 1)
			return nullptr;
		return std::make_unique<int>(1);
	}
};

} // namespace

// {==== Comments ====

int Client::AddComment(int saveID, const std::string& comment)
{
	lastError.clear();
	User user = GetAuthUser();
	if (!ServiceRequireLogin(user, lastError))
		return 1;

	std::string url = ServiceUrl(config.serviceHost, "/Browse/Comments.json?ID=" + NumberToString(saveID));
	ServiceReply reply = ServicePost(url, {{"Comment", comment}}, &user);
	json::Object object;
	if (!ServiceReadObject(reply, object, lastError))
		return 1;
	return ServiceStatusOk(object, lastError) ? 0 : 1;
}

std::unique_ptr<APIRequest> Client::GetCommentsAsync(int saveID, int start, int count)
{
	std::string url = ServiceUrl(config.serviceHost, "/Browse/Comments.json?ID=" + NumberToString(saveID) +
	                                                     "&Start=" + NumberToString(start) +
	                                                     "&Count=" + NumberToString(count));
	return std::make_unique<APIRequest>(url, std::make_unique<CommentsParser>());
}

// }==== Comments ====

// {==== Tags ====

std::vector<std::pair<std::string, int>> Client::GetTags(int start, int count, const std::string& query, int& total)
{
	total = 0;
	std::vector<std::pair<std::string, int>> tags;
	lastError.clear();

	std::string path = "/Browse/Tags.json?Start=" + NumberToString(start) + "&Count=" + NumberToString(count);
	if (!query.empty())
		path += "&Search_Query=" + UrlEscape(query);
	ServiceReply reply = ServiceGet(ServiceUrl(config.serviceHost, path), nullptr);
	json::Object object;
	if (!ServiceReadObject(reply, object, lastError))
		return tags;

	total = ServiceNumber(object, "TagTotal");
	json::Array& list = ServiceList(object, "Tags");
	tags.reserve(list.Size());
	for (json::UnknownElement& element : list)
	{
		json::Object& tag = ServiceElementObject(element);
		int saves = ServiceNumber(tag, "Count");
		tags.emplace_back(ServiceText(tag, "Tag"), saves);
	}
	return tags;
}

std::unique_ptr<std::vector<std::string>> Client::AddTag(int saveID, const std::string& tag)
{
	return EditTag("add", saveID, tag);
}

std::unique_ptr<std::vector<std::string>> Client::RemoveTag(int saveID, const std::string& tag)
{
	return EditTag("delete", saveID, tag);
}

// Any "Status" but 0 is a success here, unlike the other calls that need exactly 1.
std::unique_ptr<std::vector<std::string>> Client::EditTag(const char* operation, int saveID, const std::string& tag)
{
	lastError.clear();
	User user = GetAuthUser();
	if (!ServiceRequireLogin(user, lastError))
		return nullptr;

	std::string url = ServiceUrl(config.serviceHost, std::string("/Browse/EditTag.json?Op=") + operation +
	                                                     "&ID=" + NumberToString(saveID) +
	                                                     "&Tag=" + UrlEscape(tag));
	ServiceReply reply = ServiceGet(ServiceUrlWithKey(url, user), &user);
	json::Object object;
	if (!ServiceReadObject(reply, object, lastError))
		return nullptr;
	if (ServiceNumber(object, "Status") == 0)
	{
		lastError = ServiceText(object, "Error");
		return nullptr;
	}

	json::Array& list = ServiceList(object, "Tags");
	auto tags = std::make_unique<std::vector<std::string>>();
	tags->reserve(list.Size());
	for (json::UnknownElement& element : list)
		tags->push_back(ServiceElementText(element));
	return tags;
}

// }==== Tags ====

// {==== Profiles ====

std::unique_ptr<APIRequest> Client::GetUserInfoAsync(const std::string& username)
{
	std::string url = ServiceUrl(config.serviceHost, "/User.json?Name=" + UrlEscape(username));
	return std::make_unique<APIRequest>(url, std::make_unique<UserInfoParser>());
}

std::unique_ptr<APIRequest> Client::SaveUserInfoAsync(const UserInfo& info)
{
	// The form sends its fields in the order of their names.
	std::map<std::string, std::string> fields = {{"Biography", info.Biography}, {"Location", info.Location}};
	return std::make_unique<APIRequest>(ServiceUrl(config.serviceHost, "/Profile.json"), fields,
	                                    std::make_unique<StatusParser>());
}

// }==== Profiles ====
