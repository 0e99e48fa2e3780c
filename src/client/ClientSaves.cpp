// ClientSaves.cpp: the service calls about online saves: search, description, data, upload,
// delete and unpublish, favourites, votes and reports.
//   [Reading]   SearchSaves, GetSave, GetSaveDataRaw, GetSaveData, GetSaveAsync, GetSaveDataAsync
//   [Changing]  UploadSave, DeleteSave, UnpublishSave, FavouriteSave, CastVote, ReportSave
#include "client/Client.h"

#include "client/HTTP.h"
#include "json/Elements.h"
#include "json/Exception.h"
#include "json/Reader.h"
#include "save/GameSave.h"
#include "save/SaveInfo.h"
#include "simulation/TextHelpers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

namespace
{

using Body = std::unique_ptr<char, void (*)(void*)>;

Body NoBody()
{
	return Body(nullptr, free);
}

// A number of a reply as an int, its fraction dropped; values beyond an int's range stop at its
// ends (the service's numbers are untrusted).
int ReplyInt(json::UnknownElement& element)
{
	double value = static_cast<json::Number&>(element).Value();
	if (std::isnan(value))
		return 0;
	if (value >= double(INT_MAX))
		return INT_MAX;
	if (value <= double(INT_MIN))
		return INT_MIN;
	return int(value);
}

std::string ReplyText(json::UnknownElement& element)
{
	return static_cast<json::String&>(element).Value();
}

bool ReplyBool(json::UnknownElement& element)
{
	return static_cast<json::Boolean&>(element).Value();
}

// False when the body is not one well-formed JSON object.
bool ReadObject(const char* body, int length, json::Object& reply)
{
	try
	{
		std::istringstream in(std::string(body, size_t(length)));
		json::Reader::Read(reply, in);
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

bool StartsWithOK(const char* body, int length)
{
	return length >= 2 && body[0] == 'O' && body[1] == 'K';
}

// The decimal number at the start of text, or 0 when there is none or it does not fit an int.
int LeadingNumber(const std::string& text)
{
	errno = 0;
	char* end = nullptr;
	long value = strtol(text.c_str(), &end, 10);
	if (end == text.c_str() || errno == ERANGE || value > INT_MAX || value < INT_MIN)
		return 0;
	return int(value);
}

// One service call of the client: the hosts, the user at its start, and the last error it
// reports to. The session key goes only into the query of the calls that change a save, and the
// session id only into the authentication headers; neither is ever put into an error text.
class ServiceCall
{
public:
	ServiceCall(const ClientConfig& config, User user, std::string& lastError)
		: config(config), user(std::move(user)), lastError(lastError)
	{
		lastError.clear();
	}

	// False, with "Not authenticated", when nobody is logged in: the call then sends nothing.
	bool RequireLogin()
	{
		if (user.ID)
			return true;
		lastError = "Not authenticated";
		return false;
	}

	// path: below the service host. withKey appends "&Key=" and the session key, then suffix.
	// Authenticated whenever somebody is logged in.
	Body Get(const std::string& path, bool withKey, int& status, int& length, const char* suffix = "")
	{
		std::string url = Url(path, withKey) + suffix;
		if (!user.ID)
			return Body(HttpSimpleGet(url.c_str(), &status, &length), free);
		std::string id = NumberToString(user.ID);
		return Body(
			HttpAuthenticatedGet(url.c_str(), id.c_str(), nullptr, user.SessionID.c_str(), &status, &length),
			free);
	}

	// An authenticated multipart POST (see HttpMultipartPost for names, parts and lengths).
	Body Post(const std::string& path, bool withKey, const char* const* names, const char* const* parts,
	          const int* lengths, int& status, int& length)
	{
		std::string url = Url(path, withKey);
		std::string id = NumberToString(user.ID);
		return Body(HttpMultipartPost(url.c_str(), names, parts, lengths, id.c_str(), nullptr,
		                              user.SessionID.c_str(), &status, &length),
		            free);
	}

	// The reply rules of the JSON calls: an HTTP failure gives the status text, a body that is
	// not one JSON object "Could not read response".
	bool ReadReply(const Body& body, int status, int length, json::Object& reply)
	{
		if (!body || status != 200)
		{
			lastError = HttpStatusText(status);
			return false;
		}
		if (!ReadObject(body.get(), length, reply))
		{
			lastError = "Could not read response";
			return false;
		}
		return true;
	}

	// 0 when the reply's "Status", its fraction dropped, is 1; else 1 with its "Error" text.
	int StatusResult(const Body& body, int status, int length)
	{
		json::Object reply;
		if (!ReadReply(body, status, length, reply))
			return 1;
		if (ReplyInt(reply["Status"]) == 1)
			return 0;
		lastError = ReplyText(reply["Error"]);
		return 1;
	}

	std::string StaticUrl(const std::string& path) const { return "http://" + config.staticHost + path; }

private:
	std::string Url(const std::string& path, bool withKey) const
	{
		std::string url = "http://" + config.serviceHost + path;
		if (withKey)
			url += "&Key=" + UrlEscape(user.SessionKey);
		return url;
	}

	const ClientConfig& config;
	User user;
	std::string& lastError;
};

// Both reads of a save description build the record from the same keys in the same order.
std::unique_ptr<SaveInfo> SaveFromReply(json::Object& reply)
{
	int id = ReplyInt(reply["ID"]);
	int votesUp = ReplyInt(reply["ScoreUp"]);
	int votesDown = ReplyInt(reply["ScoreDown"]);
	int vote = ReplyInt(reply["ScoreMine"]);
	std::string userName = ReplyText(reply["Username"]);
	std::string title = ReplyText(reply["Name"]);
	std::string description = ReplyText(reply["Description"]);
	int date = ReplyInt(reply["Date"]);
	bool published = ReplyBool(reply["Published"]);
	bool favourite = ReplyBool(reply["Favourite"]);
	int comments = ReplyInt(reply["Comments"]);
	int views = ReplyInt(reply["Views"]);
	int version = ReplyInt(reply["Version"]);
	std::vector<std::string> tags;
	for (json::UnknownElement& tag : static_cast<json::Array&>(reply["Tags"]))
		tags.push_back(ReplyText(tag));

	std::unique_ptr<SaveInfo> save(
		new SaveInfo(id, date, votesUp, votesDown, vote, userName, title, description, published, tags));
	save->SetFavourite(favourite);
	save->SetComments(comments);
	save->SetViews(views);
	save->SetVersion(version);
	return save;
}

std::string SavePath(int saveID, int saveDate)
{
	std::string path = "/Browse/View.json?ID=" + NumberToString(saveID);
	if (saveDate)
		path += "&Date=" + NumberToString(saveDate);
	return path;
}

std::string SaveDataPath(int saveID, int saveDate)
{
	std::string path = "/" + NumberToString(saveID);
	if (saveDate)
		path += "_" + NumberToString(saveDate);
	return path + ".qcs";
}

} // namespace

// {==== Reading ====

std::vector<std::unique_ptr<SaveInfo>> Client::SearchSaves(int start, int count, const std::string& query,
                                                           const std::string& sort, const std::string& category,
                                                           int& total)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	total = 0;
	std::vector<std::unique_ptr<SaveInfo>> saves;

	std::string path = "/Browse.json?Start=" + NumberToString(start) + "&Count=" + NumberToString(count);
	if (!query.empty() || !sort.empty())
	{
		path += "&Search_Query=";
		if (!query.empty())
			path += UrlEscape(query);
		if (sort == "date")
		{
			if (!query.empty())
				path += UrlEscape(" ");
			path += UrlEscape("sort:") + UrlEscape(sort);
		}
	}
	if (!category.empty())
		path += "&Category=" + UrlEscape(category);

	int status = 0;
	int length = 0;
	Body body = call.Get(path, false, status, length);
	json::Object reply;
	if (!call.ReadReply(body, status, length, reply))
		return saves;

	total = ReplyInt(reply["Count"]);
	for (json::UnknownElement& entry : static_cast<json::Array&>(reply["Saves"]))
	{
		int id = ReplyInt(entry["ID"]);
		int date = ReplyInt(entry["Date"]);
		int votesUp = ReplyInt(entry["ScoreUp"]);
		int votesDown = ReplyInt(entry["ScoreDown"]);
		std::string userName = ReplyText(entry["Username"]);
		std::string title = ReplyText(entry["Name"]);
		int version = ReplyInt(entry["Version"]);
		bool published = ReplyBool(entry["Published"]);
		std::unique_ptr<SaveInfo> save(new SaveInfo(id, date, votesUp, votesDown, userName, title));
		save->SetVersion(version);
		save->SetPublished(published);
		saves.push_back(std::move(save));
	}
	return saves;
}

std::unique_ptr<SaveInfo> Client::GetSave(int saveID, int saveDate)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	int status = 0;
	int length = 0;
	Body body = call.Get(SavePath(saveID, saveDate), false, status, length);
	json::Object reply;
	if (!call.ReadReply(body, status, length, reply))
		return nullptr;
	return SaveFromReply(reply);
}

std::unique_ptr<char, void (*)(void*)> Client::GetSaveDataRaw(int saveID, int saveDate, int& length)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	length = 0;
	std::string url = call.StaticUrl(SaveDataPath(saveID, saveDate));
	int status = 0;
	int bodyLength = 0;
	Body body(HttpSimpleGet(url.c_str(), &status, &bodyLength), free);
	if (!body || status != 200)
		return NoBody();
	length = bodyLength;
	return body;
}

std::vector<char> Client::GetSaveData(int saveID, int saveDate)
{
	int length = 0;
	Body body = GetSaveDataRaw(saveID, saveDate, length);
	if (!body)
		return std::vector<char>();
	return std::vector<char>(body.get(), body.get() + length);
}

// }==== Reading ====

// {==== Changing ====

int Client::UploadSave(SaveInfo& save)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	if (!call.RequireLogin())
		return 1;
	if (!save.GetGameSave())
	{
		lastError = "Empty game save";
		return 1;
	}
	save.SetID(0);
	std::vector<char> data = save.GetGameSave()->Serialise();
	if (data.empty())
	{
		lastError = "Cannot upload game save";
		return 1;
	}

	std::string title = save.GetTitle();
	std::string description = save.GetDescription();
	const char* publish = save.GetPublished() ? "Public" : "Private";
	const char* const names[] = {"Name", "Description", "Data:save.bin", "Publish", nullptr};
	const char* const parts[] = {title.c_str(), description.c_str(), data.data(), publish};
	const int lengths[] = {int(title.size()), int(description.size()), int(data.size()), int(strlen(publish))};
	int status = 0;
	int length = 0;
	Body body = call.Post("/Save.api", false, names, parts, lengths, status, length);
	if (!body || status != 200)
		return 1; // the last error stays empty

	if (!StartsWithOK(body.get(), length))
	{
		lastError = std::string(body.get(), size_t(length));
		return 1;
	}
	// "OK", one separator, the id.
	int id = length > 3 ? LeadingNumber(std::string(body.get() + 3, size_t(length - 3))) : 0;
	if (!id)
	{
		lastError = "Server did not return Save ID";
		return 1;
	}
	save.SetID(id);
	return 0;
}

// A refused delete leaves the last error empty; a refused unpublish shows the service's reason.
static int DeleteOrUnpublish(ServiceCall& call, std::string& lastError, int saveID, bool unpublish)
{
	if (!call.RequireLogin())
		return 1;
	std::string path =
		"/Browse/Delete.json?ID=" + NumberToString(saveID) + (unpublish ? "&Mode=Unpublish" : "&Mode=Delete");
	int status = 0;
	int length = 0;
	Body body = call.Get(path, true, status, length);
	json::Object reply;
	if (!call.ReadReply(body, status, length, reply))
		return 1;
	if (ReplyInt(reply["Status"]) == 1)
		return 0;
	if (unpublish)
		lastError = ReplyText(reply["Error"]);
	return 1;
}

int Client::DeleteSave(int saveID)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	return DeleteOrUnpublish(call, lastError, saveID, false);
}

int Client::UnpublishSave(int saveID)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	return DeleteOrUnpublish(call, lastError, saveID, true);
}

int Client::FavouriteSave(int saveID, bool favourite)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	if (!call.RequireLogin())
		return 1;
	int status = 0;
	int length = 0;
	Body body = call.Get("/Browse/Favourite.json?ID=" + NumberToString(saveID), true, status, length,
	                     favourite ? "" : "&Mode=Remove");
	return call.StatusResult(body, status, length);
}

int Client::CastVote(int saveID, int direction)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	if (!call.RequireLogin())
		return 1;
	std::string id = NumberToString(saveID);
	const char* const names[] = {"ID", "Action", nullptr};
	const char* const parts[] = {id.c_str(), direction == 1 ? "Up" : "Down"};
	int status = 0;
	int length = 0;
	Body body = call.Post("/Vote.api", false, names, parts, nullptr, status, length);
	if (!body || status != 200)
	{
		lastError = HttpStatusText(status);
		return 1;
	}
	if (StartsWithOK(body.get(), length))
		return 0;
	lastError = std::string(body.get(), size_t(length));
	return 1;
}

int Client::ReportSave(int saveID, const std::string& reason)
{
	ServiceCall call(config, GetAuthUser(), lastError);
	if (!call.RequireLogin())
		return 1;
	const char* const names[] = {"Reason", nullptr};
	const char* const parts[] = {reason.c_str()};
	const int lengths[] = {int(reason.size())};
	int status = 0;
	int length = 0;
	Body body = call.Post("/Browse/Report.json?ID=" + NumberToString(saveID), true, names, parts, lengths, status,
	                      length);
	return call.StatusResult(body, status, length);
}

// }==== Changing ====
