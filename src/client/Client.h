// Client.h: the one process-wide object through which the system reaches the web service and
// the local store: the logged-in user, the preferences, the message of the day and the server
// notifications, the stamp list, and the observers told of their changes.
//
// Threads: the service calls also run on background tasks (search, upload) and the request
// broker's worker. The logged-in user is copied and replaced under a lock, so a worker always
// sees a whole one, and each thread reads its own failure reason (GetOwnLastError). The
// preferences, stamps, listeners and notifications belong to the main thread.
//
// Lifetime: Ref() makes the client on first use (reading "vantorel.pref"), Initialise() starts
// the HTTP layer, reads the stamp index and sends the start-up request, Tick() applies its reply
// once it has arrived, Shutdown() stops the background work and writes the preferences.
#pragma once

#include "client/ClientConfig.h"
#include "client/FileHelpers.h"
#include "client/FileTypeRegistration.h"
#include "client/GuardedText.h"
#include "client/Preferences.h"
#include "client/ScopedRegistration.h"
#include "client/User.h"
#include "client/UpdateInfo.h"
#include "json/Elements.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class APIRequest;
class ClientListener;
class GameSave;
class SaveFile;
class SaveInfo;
class WebRequest;
struct HttpConnection;
class APIRequest;
class UserInfo;

class Client
{
public:
	// The process-wide client; the first call makes it with the default configuration.
	static Client& Ref();
	// Replaces the process-wide client by a fresh one made with config (tests point it at a folder
	// and a server of their own; the program never calls it). The old one is destroyed first.
	static Client& Reset(const ClientConfig& config);

	// Reads the preferences of config's working folder and takes the stored user from them;
	// "ServiceHost" and "StaticHost" there, when set, replace config's hosts.
	explicit Client(const ClientConfig& config);
	~Client();
	Client(const Client&) = delete;
	Client& operator=(const Client&) = delete;

	const ClientConfig& Config() const { return config; }

	// {==== Lifecycle ====

	// proxy: "host:port" for the HTTP layer, or empty for none.
	void Initialise(const std::string& proxy);
	// Delivers finished background requests; applies the start-up reply once it has arrived.
	int Tick();
	// True from Initialise until a Tick has taken the start-up reply (or its failure).
	bool StartupReplyPending() const { return startupRequest != nullptr; }
	// Stops the request broker, ends the HTTP layer, then writes the preferences.
	void Shutdown();

	// }==== Lifecycle ====

	// {==== Observers and state ====

	// No check for duplicates; RemoveListener removes the first registration only.
	void AddListener(ClientListener* listener);
	void RemoveListener(ClientListener* listener);
	// Removes its listener when it goes.
	using Registration = ScopedRegistration<Client, ClientListener, &Client::RemoveListener>;
	// AddListener now, RemoveListener when the token goes: hold it as a member of the listener,
	// and the client never calls a listener that is gone.
	Registration Listen(ClientListener* listener)
	{
		AddListener(listener);
		return Registration(*this, listener);
	}

	User GetAuthUser();
	// Replaces the logged-in user and tells every listener, whether or not anything changed.
	void SetAuthUser(const User& user);

	// The calling thread may be any: the text is copied under its lock.
	std::string GetLastError() const { return lastError.Get(); }
	// The last error of the calling thread's own calls: what a worker reads after its call.
	std::string GetOwnLastError() const { return GuardedText::ThisThread(); }
	std::string GetMessageOfTheDay() const { return messageOfTheDay; }
	UpdateInfo GetUpdateInfo() const { return updateInfo; }

	// notification: (text, link). A link that is not http(s) is dropped (the text stays): links
	// come from the service and are opened in the user's browser.
	void AddServerNotification(std::pair<std::string, std::string> notification);

	// Ends and forgets the requests of the legacy thumbnail slots.
	void ClearThumbnailRequests();

	// }==== Observers and state ====

	// {==== Preferences (see Preferences.h) ====

	json::UnknownElement GetPref(const std::string& path) const { return prefs.Get(path); }
	bool GetPrefBool(const std::string& path, bool defaultValue) const { return prefs.GetBool(path, defaultValue); }
	std::string GetPrefString(const std::string& path, const std::string& defaultValue) const
	{
		return prefs.GetString(path, defaultValue);
	}
	int GetPrefInteger(const std::string& path, int defaultValue) const { return prefs.GetInteger(path, defaultValue); }
	unsigned int GetPrefUInteger(const std::string& path, unsigned int defaultValue) const
	{
		return prefs.GetUInteger(path, defaultValue);
	}
	std::vector<std::string> GetPrefStringArray(const std::string& path) const { return prefs.GetStringArray(path); }
	std::vector<unsigned int> GetPrefUIntegerArray(const std::string& path) const
	{
		return prefs.GetUIntegerArray(path);
	}

	void SetPref(const std::string& path, const json::UnknownElement& value) { prefs.Set(path, value); }
	void SetPrefString(const std::string& path, const std::string& value) { prefs.SetString(path, value); }
	void SetPrefBool(const std::string& path, bool value) { prefs.SetBool(path, value); }
	void SetPrefInteger(const std::string& path, int value) { prefs.SetInteger(path, value); }
	void SetPrefUInteger(const std::string& path, unsigned int value) { prefs.SetUInteger(path, value); }
	void SetPrefStringArray(const std::string& path, const std::vector<std::string>& value)
	{
		prefs.SetStringArray(path, value);
	}
	void SetPrefUIntegerArray(const std::string& path, const std::vector<unsigned int>& value)
	{
		prefs.SetUIntegerArray(path, value);
	}

	// Writes "vantorel.pref" now, with the logged-in user. Failures are not reported.
	void WritePrefs();

	// }==== Preferences ====

	// {==== Local files (see FileHelpers.h, FileTypeRegistration.h) ====

	static std::vector<char> ReadFile(const std::string& path) { return ::ReadFile(path); }
	static bool WriteFile(const std::vector<char>& bytes, const std::string& path) { return ::WriteFile(bytes, path); }
	static bool FileExists(const std::string& path) { return ::FileExists(path); }
	static int MakeDirectory(const std::string& path) { return ::MakeDirectory(path); }
	// Never replaces a file already at to.
	static bool RenameFile(const std::string& from, const std::string& to) { return ::RenameFileKeepingOthers(from, to); }
	static std::vector<std::string> DirectorySearch(const std::string& directory, const std::string& search,
	                                                const std::string& extension)
	{
		return ::DirectorySearch(directory, search, extension);
	}
	static std::vector<std::string> DirectorySearchExtensions(const std::string& directory, const std::string& search,
	                                                          const std::vector<std::string>& extensions)
	{
		return ::DirectorySearchExtensions(directory, search, extensions);
	}
	// Opens save files, stamps and save links with this program; true on success.
	static bool RegisterFileTypes() { return ::RegisterFileTypes(); }

	// }==== Local files ====

	// {==== Service login (see ClientService.cpp) ====

	// Logs in with the name and password and fills user (ID, Username, SessionID, SessionKey,
	// Elevation); 0 on success, 1 with the reason in the last error. The user is not made
	// current: the caller hands it to SetAuthUser.
	int Login(const std::string& username, const std::string& password, User& user);

	// }==== Service login ====

	// {==== Comments, tags and profiles on the service (see ClientSocial.cpp) ====
	//
	// The synchronous calls block until the reply, empty the last error first and leave the
	// reason of a failure in it. The Async ones only build a request for RequestBroker::Start
	// (nothing is sent before) and never touch the last error; a reply they cannot use fails
	// the request, which reaches the listener with an empty result.

	// Adds comment to the save; 0 on success, 1 on failure (nobody logged in included).
	int AddComment(int saveID, const std::string& comment);
	// The service's tags as (tag, number of saves) from position start, only those matching
	// query when it is not empty; total becomes the number of matches. Never fails outright:
	// empty with total 0 on failure, the reason in the last error.
	std::vector<std::pair<std::string, int>> GetTags(int start, int count, const std::string& query, int& total);
	// Adds the tag to, or removes it from, the save; the save's tags as the service now has
	// them, or null on failure.
	std::unique_ptr<std::vector<std::string>> AddTag(int saveID, const std::string& tag);
	std::unique_ptr<std::vector<std::string>> RemoveTag(int saveID, const std::string& tag);

	// Result: a std::vector<SaveComment>, in the service's order.
	std::unique_ptr<APIRequest> GetCommentsAsync(int saveID, int start, int count);
	// Result: a UserInfo (ID 0 and empty texts when the service knows no such user).
	std::unique_ptr<APIRequest> GetUserInfoAsync(const std::string& username);
	// Sends the profile's biography and location, as the logged-in user when there is one.
	// Result: an int of 1 when the service took it; a refusal fails the request.
	std::unique_ptr<APIRequest> SaveUserInfoAsync(const UserInfo& info);

private:
	std::unique_ptr<std::vector<std::string>> EditTag(const char* operation, int saveID, const std::string& tag);

public:
	// }==== Comments, tags and profiles on the service ====

	// {==== Scripts on the service (see ClientScripts.cpp) ====

	// The text of the script name by author, fetched as the logged-in user (blocking). False
	// with the reason in the last error: "Server did not return data." when no body (or an
	// empty one) came, else the status text of a status other than 200.
	bool GetScript(const std::string& author, const std::string& name, std::string& script);

	// }==== Scripts on the service ====

	// {==== Stamps (see ClientStamps.cpp) ====
	//
	// Stamps are files "stamps/<id>.stm" of the working folder; "stamps/stamps.def" keeps their
	// order, newest or most recently used first, and is rewritten after every change. An id is
	// 10 lowercase hex digits (the second of its making, then a same-second counter); any other
	// text given as an id is refused, so no call reaches outside the folder.

	// Stores save (the caller keeps it; it must be expanded) as a new stamp listed first. The
	// new id, or empty when the file could not be written (nothing is listed then).
	std::string AddStamp(GameSave& save);
	// The stamp as a new SaveFile named by its id; null for a refused id or a file that cannot
	// be read. A damaged file gives a SaveFile without a save (and a line on standard error).
	std::unique_ptr<SaveFile> GetStamp(const std::string& id);
	// At most count ids from position start of the list; empty past its end.
	std::vector<std::string> GetStamps(int start, int count) const;
	int GetStampsCount() const { return int(stampIDs.size()); }
	// Deletes the first entry equal to id and its file.
	void DeleteStamp(const std::string& id);
	// Makes id the first entry, adding it when it is not listed.
	void MoveStampToFront(const std::string& id);
	// Lists the stamp files of the folder instead, in listing order; no change when the folder
	// cannot be listed.
	void RescanStamps();
	// Rewrites the index from the list. Failures are not reported.
	void updateStamps();

	// }==== Stamps ====

	// {==== Saves on the service (see ClientSaves.cpp) ====
	//
	// Synchronous calls block until the reply; each empties the last error first and leaves
	// the reason of a failure in it (some failures leave it empty, as noted). Int results are 0
	// for success and 1 for failure.

	// Saves matching query (free text), sort ("date" sorts by date; other words add nothing) and
	// category, from position start; total becomes the number of matches. Empty on failure.
	std::vector<std::unique_ptr<SaveInfo>> SearchSaves(int start, int count, const std::string& query,
	                                                   const std::string& sort, const std::string& category,
	                                                   int& total);
	// The description of a save; date 0 for its current version. Null on failure.
	std::unique_ptr<SaveInfo> GetSave(int saveID, int saveDate);
	// The encoded save from the static host (malloc'd, one zero byte after length), or null with
	// length 0; a failed download leaves the last error empty.
	std::unique_ptr<char, void (*)(void*)> GetSaveDataRaw(int saveID, int saveDate, int& length);
	// The same bytes as an array; empty on failure.
	std::vector<char> GetSaveData(int saveID, int saveDate);
	// Publishes save's title, description, published flag and save; on success its id is the
	// new save id, on a failure once it holds a save its id is 0.
	int UploadSave(SaveInfo& save);
	// A refused delete leaves the last error empty; a refused unpublish gives the service's text.
	int DeleteSave(int saveID);
	int UnpublishSave(int saveID);
	// favourite: true adds the save to the user's favourites, false removes it.
	int FavouriteSave(int saveID, bool favourite);
	// direction: 1 votes up, anything else down.
	int CastVote(int saveID, int direction);
	int ReportSave(int saveID, const std::string& reason);

	// Requests for the broker (nothing is sent before RequestBroker::Start): the description of
	// GetSave as a SaveInfo, and the bytes of GetSaveDataRaw. Neither touches the last error.
	std::unique_ptr<APIRequest> GetSaveAsync(int saveID, int saveDate);
	std::unique_ptr<WebRequest> GetSaveDataAsync(int saveID, int saveDate);

private:
	int DeleteOrUnpublish(int saveID, bool unpublish);

public:
	// }==== Saves on the service ====

private:
	struct ThumbnailSlot
	{
		HttpConnection* request = nullptr;
		time_t started = 0;
		time_t completed = 0;
		std::string identifier;
	};
	static constexpr int kThumbnailSlots = 5;

	void ApplyStartupReply(json::Object& reply);
	void ReadStampIndex();
	std::string StampPath(const std::string& id) const;
	bool StampIDTaken(const std::string& id) const;
	template <typename Call> void NotifyListeners(Call call);
	void notifyAuthUserChanged();
	void notifyMessageOfTheDay();
	void notifyNewNotification(const std::pair<std::string, std::string>& notification);

	ClientConfig config;
	std::string messageOfTheDay;
	std::vector<std::pair<std::string, std::string>> serverNotifications; // (text, link), in arrival order
	HttpConnection* startupRequest = nullptr; // pending until Tick has taken its reply
	bool updateAvailable = false;
	UpdateInfo updateInfo;
	GuardedText lastError; // reason of the last failed service operation, empty after a success
	std::vector<std::string> stampIDs; // newest or most recently used first
	uint32_t lastStampTime = 0;        // seconds since 1970 (low 32 bits) of the last new stamp
	int lastStampName = 0;             // same-second counter of that stamp
	std::mutex authUserLock; // the broker's worker reads the user while the main thread may set it
	User authUser;
	ThumbnailSlot thumbnailSlots[kThumbnailSlots];
	Preferences prefs;
	std::vector<ClientListener*> listeners; // not owned, in registration order
};
