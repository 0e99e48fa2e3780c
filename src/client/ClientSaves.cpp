// ClientSaves.cpp: the service calls about online saves: search, description, data, upload,
// delete and unpublish, favourites, votes and reports.
//   [Reading]   SearchSaves, GetSave, GetSaveDataRaw, GetSaveData, GetSaveAsync, GetSaveDataAsync
//   [Changing]  UploadSave, DeleteSave, UnpublishSave, FavouriteSave, CastVote, ReportSave
#include "client/Client.h"

#include "client/APIRequest.h"
#include "client/APIResultParser.h"
#include "client/ClientService.h"
#include "client/HTTP.h"
#include "client/WebRequest.h"
#include "json/Elements.h"
#include "save/GameSave.h"
#include "save/SaveInfo.h"
#include "base/TextHelpers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{

// The upload and vote calls answer in plain text: a success begins with "OK", and their callers
// show other text as the reason. A body shorter than two characters compares unequal.
bool StartsWithOK(const std::string& body)
{
	return body.compare(0, 2, "OK") == 0;
}

// The decimal number at the start of text, or 0 when there is none or it does not fit an int.
int LeadingNumber(const std::string& text)
{
	// strtol reports overflow through errno but does not reset it on success, so a stale ERANGE
	// would turn a good number into 0.
	errno = 0;
	char* end = nullptr;
	long value = strtol(text.c_str(), &end, 10);
	// The int bounds matter where long is wider: 3000000000 fits a 64-bit long but gives 0 here
	// instead of a wrapped id. Trailing text is ignored, so "12abc" gives 12.
	if (end == text.c_str() || errno == ERANGE || value > INT_MAX || value < INT_MIN)
		return 0;
	return int(value);
}

// Both reads of a save description build the record from the same keys in the same order.
std::unique_ptr<SaveInfo> SaveFromReply(json::Object& reply)
{
	// These reads cannot fail, so a reply of "{}" still yields a record, with ID 0 and empty
	// texts.
	int id = ServiceNumber(reply, "ID");
	int votesUp = ServiceNumber(reply, "ScoreUp");
	int votesDown = ServiceNumber(reply, "ScoreDown");
	int vote = ServiceNumber(reply, "ScoreMine");
	std::string userName = ServiceText(reply, "Username");
	std::string title = ServiceText(reply, "Name");
	std::string description = ServiceText(reply, "Description");
	int date = ServiceNumber(reply, "Date");
	bool published = ServiceFlag(reply, "Published");
	bool favourite = ServiceFlag(reply, "Favourite");
	int comments = ServiceNumber(reply, "Comments");
	int views = ServiceNumber(reply, "Views");
	int version = ServiceNumber(reply, "Version");
	std::vector<std::string> tags;
	// A tag that is not text is kept as an empty string, not skipped.
	for (json::UnknownElement& tag : ServiceList(reply, "Tags"))
		tags.push_back(ServiceElementText(tag));

	std::unique_ptr<SaveInfo> save(
		new SaveInfo(id, date, votesUp, votesDown, vote, userName, title, description, published, tags));
	save->SetFavourite(favourite);
	save->SetComments(comments);
	save->SetViews(views);
	save->SetVersion(version);
	return save;
}

// The description of GetSaveAsync; a reply that is not one JSON object yields nothing.
class SaveInfoParser : public APIResultParser<SaveInfo>
{
public:
	// Null tells the requester that the body was unreadable; lastError is not touched from here.
	std::unique_ptr<SaveInfo> ProcessResponse(const char* body, int length) override
	{
		json::Object reply;
		// The sign is tested before the cast, because a negative length would become a huge
		// size_t.
		if (length < 0 || !ServiceParseObject(body, size_t(length), reply))
			return nullptr;
		return SaveFromReply(reply);
	}
};

// GetSave and GetSaveAsync share this path. ID 12 with date 34 ends in "?ID=12&Date=34"; a date of
// 0 leaves the parameter out.
std::string SavePath(int saveID, int saveDate)
{
	std::string path = "/Browse/View.json?ID=" + NumberToString(saveID);
	if (saveDate)
		path += "&Date=" + NumberToString(saveDate);
	return path;
}

// ID 12 gives "/12.qcs" with date 0 and "/12_34.qcs" with date 34.
std::string SaveDataPath(int saveID, int saveDate)
{
	std::string path = "/" + NumberToString(saveID);
	if (saveDate)
		path += "_" + NumberToString(saveDate);
	return path + ".qcs";
}

// Authentication for the calls that send it only when somebody is logged in.
const User* IfLoggedIn(const User& user)
{
	// The result points at the caller's object, so callers keep their User in a local variable
	// until the exchange is over.
	return user.ID ? &user : nullptr;
}

} // namespace

// {==== Reading ====

std::vector<std::unique_ptr<SaveInfo>> Client::SearchSaves(int start, int count, const std::string& query,
                                                           const std::string& sort, const std::string& category,
                                                           int& total)
{
	lastError.clear();
	// Set before anything can fail: a failed search returns an empty list with total 0, and only
	// lastError tells it from a search without hits.
	total = 0;
	std::vector<std::unique_ptr<SaveInfo>> saves;

	std::string path = "/Browse.json?Start=" + NumberToString(start) + "&Count=" + NumberToString(count);
	if (!query.empty() || !sort.empty())
	{
		path += "&Search_Query=";
		if (!query.empty())
			path += UrlEscape(query);
		// The order travels as a word of the query, not as its own parameter: query "abc" sorted
		// by date asks for "abc sort:date", and an empty query for "sort:date" alone. Other sort
		// values add no word.
		if (sort == "date")
		{
			if (!query.empty())
				path += UrlEscape(" ");
			path += UrlEscape("sort:") + UrlEscape(sort);
		}
	}
	if (!category.empty())
		path += "&Category=" + UrlEscape(category);

	User user = GetAuthUser();
	json::Object reply;
	if (!ServiceReadObject(ServiceGet(ServiceUrl(config.serviceHost, path), IfLoggedIn(user)), reply, lastError))
		return saves;

	// The total is the service's own count, read independently of how many entries this page
	// holds.
	total = ServiceNumber(reply, "Count");
	for (json::UnknownElement& element : ServiceList(reply, "Saves"))
	{
		// An entry that is not an object reads as an empty one and adds a save with ID 0.
		json::Object& entry = ServiceElementObject(element);
		int id = ServiceNumber(entry, "ID");
		int date = ServiceNumber(entry, "Date");
		int votesUp = ServiceNumber(entry, "ScoreUp");
		int votesDown = ServiceNumber(entry, "ScoreDown");
		std::string userName = ServiceText(entry, "Username");
		std::string title = ServiceText(entry, "Name");
		int version = ServiceNumber(entry, "Version");
		bool published = ServiceFlag(entry, "Published");
		std::unique_ptr<SaveInfo> save(new SaveInfo(id, date, votesUp, votesDown, userName, title));
		save->SetVersion(version);
		save->SetPublished(published);
		saves.push_back(std::move(save));
	}
	return saves;
}

std::unique_ptr<SaveInfo> Client::GetSave(int saveID, int saveDate)
{
	lastError.clear();
	User user = GetAuthUser();
	json::Object reply;
	ServiceReply answer = ServiceGet(ServiceUrl(config.serviceHost, SavePath(saveID, saveDate)), IfLoggedIn(user));
	if (!ServiceReadObject(answer, reply, lastError))
		return nullptr;
	return SaveFromReply(reply);
}

// The HTTP layer hands over a buffer that must be released with free, hence the deleter in the
// type. A failure gives null and length 0, and lastError stays empty.
std::unique_ptr<char, void (*)(void*)> Client::GetSaveDataRaw(int saveID, int saveDate, int& length)
{
	lastError.clear();
	length = 0;
	std::string url = ServiceUrl(config.staticHost, SaveDataPath(saveID, saveDate));
	int status = 0;
	int bodyLength = 0;
	std::unique_ptr<char, void (*)(void*)> body(HttpSimpleGet(url.c_str(), &status, &bodyLength), free);
	// The body of another status, such as an error page, is freed here so that it cannot pass for
	// save data.
	if (!body || status != 200)
		return std::unique_ptr<char, void (*)(void*)>(nullptr, free);
	length = bodyLength;
	return body;
}

// Copies the buffer into a vector. A failed download and an empty file look the same here;
// GetSaveDataRaw tells them apart by its null result.
std::vector<char> Client::GetSaveData(int saveID, int saveDate)
{
	int length = 0;
	std::unique_ptr<char, void (*)(void*)> body = GetSaveDataRaw(saveID, saveDate, length);
	if (!body)
		return std::vector<char>();
	return std::vector<char>(body.get(), body.get() + length);
}

// Builds the request for the same address as GetSave, with SaveInfoParser turning the body into
// the record.
std::unique_ptr<APIRequest> Client::GetSaveAsync(int saveID, int saveDate)
{
	return std::make_unique<APIRequest>(ServiceUrl(config.serviceHost, SavePath(saveID, saveDate)),
	                                    std::make_unique<SaveInfoParser>());
}

std::unique_ptr<WebRequest> Client::GetSaveDataAsync(int saveID, int saveDate)
{
	return std::make_unique<WebRequest>(ServiceUrl(config.staticHost, SaveDataPath(saveID, saveDate)));
}

// }==== Reading ====

// {==== Changing ====

int Client::UploadSave(SaveInfo& save)
{
	lastError.clear();
	User user = GetAuthUser();
	if (!ServiceRequireLogin(user, lastError))
		return 1;
	if (!save.GetGameSave())
	{
		lastError = "Empty game save";
		return 1;
	}
	// From here on a failed upload leaves the save with ID 0; the two refusals above leave its old
	// ID alone.
	save.SetID(0);
	std::vector<char> data = save.GetGameSave()->Serialise();
	if (data.empty())
	{
		lastError = "Cannot upload game save";
		return 1;
	}

	// The colon in "Data:save.bin" makes this a file part. The string is built from a range
	// because the data may contain zero bytes.
	std::vector<ServicePart> parts = {{"Name", save.GetTitle()},
	                                  {"Description", save.GetDescription()},
	                                  {"Data:save.bin", std::string(data.begin(), data.end())},
	                                  {"Publish", save.GetPublished() ? "Public" : "Private"}};
	ServiceReply reply = ServicePost(ServiceUrl(config.serviceHost, "/Save.api"), parts, &user);
	if (!reply.Ok())
		return 1; // the last error stays empty

	if (!StartsWithOK(reply.body))
	{
		lastError = reply.body;
		return 1;
	}
	// "OK", one separator, the id.
	int id = reply.body.size() > 3 ? LeadingNumber(reply.body.substr(3)) : 0;
	// "OK 1234" gives 1234. A bare "OK" or text without a number gives 0, which counts as a
	// failure although the service accepted the upload.
	if (!id)
	{
		lastError = "Server did not return Save ID";
		return 1;
	}
	save.SetID(id);
	return 0;
}

int Client::DeleteSave(int saveID)
{
	return DeleteOrUnpublish(saveID, false);
}

int Client::UnpublishSave(int saveID)
{
	return DeleteOrUnpublish(saveID, true);
}

// A refused delete leaves the last error empty; a refused unpublish shows the service's reason.
int Client::DeleteOrUnpublish(int saveID, bool unpublish)
{
	lastError.clear();
	User user = GetAuthUser();
	if (!ServiceRequireLogin(user, lastError))
		return 1;
	std::string path =
		"/Browse/Delete.json?ID=" + NumberToString(saveID) + (unpublish ? "&Mode=Unpublish" : "&Mode=Delete");
	json::Object reply;
	if (!ServiceReadObject(ServiceGet(ServiceUrlWithKey(ServiceUrl(config.serviceHost, path), user), &user), reply,
	                       lastError))
		return 1;
	// The reason goes to a local first, since only unpublish passes it on. Login and exchange
	// failures have already set lastError in both modes.
	std::string reason;
	if (ServiceStatusOk(reply, reason))
		return 0;
	if (unpublish)
		lastError = reason;
	return 1;
}

int Client::FavouriteSave(int saveID, bool favourite)
{
	lastError.clear();
	User user = GetAuthUser();
	if (!ServiceRequireLogin(user, lastError))
		return 1;
	std::string url =
		ServiceUrlWithKey(ServiceUrl(config.serviceHost, "/Browse/Favourite.json?ID=" + NumberToString(saveID)), user);
	// Adding is the request without a mode. The URL already has a query, so the parameter can
	// simply be appended.
	if (!favourite)
		url += "&Mode=Remove";
	json::Object reply;
	if (!ServiceReadObject(ServiceGet(url, &user), reply, lastError))
		return 1;
	return ServiceStatusOk(reply, lastError) ? 0 : 1;
}

int Client::CastVote(int saveID, int direction)
{
	lastError.clear();
	User user = GetAuthUser();
	if (!ServiceRequireLogin(user, lastError))
		return 1;
	// Only 1 votes up; any other direction, 0 included, is sent as "Down".
	std::vector<ServicePart> parts = {{"ID", NumberToString(saveID)}, {"Action", direction == 1 ? "Up" : "Down"}};
	ServiceReply reply = ServicePost(ServiceUrl(config.serviceHost, "/Vote.api"), parts, &user);
	if (!reply.Ok())
	{
		// Here a failed exchange is reported by its status text, whereas UploadSave leaves
		// lastError empty.
		lastError = HttpStatusText(reply.status);
		return 1;
	}
	if (StartsWithOK(reply.body))
		return 0;
	lastError = reply.body;
	return 1;
}

int Client::ReportSave(int saveID, const std::string& reason)
{
	lastError.clear();
	User user = GetAuthUser();
	if (!ServiceRequireLogin(user, lastError))
		return 1;
	std::string url =
		ServiceUrlWithKey(ServiceUrl(config.serviceHost, "/Browse/Report.json?ID=" + NumberToString(saveID)), user);
	json::Object reply;
	// The reason travels as a form part in the body, so it needs no URL escaping; the ID and key
	// stay in the query.
	if (!ServiceReadObject(ServicePost(url, {{"Reason", reason}}, &user), reply, lastError))
		return 1;
	return ServiceStatusOk(reply, lastError) ? 0 : 1;
}

// }==== Changing ====
