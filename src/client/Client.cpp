// Client.cpp
//   [Instance]   Ref, Reset, construction
//   [Lifecycle]  Initialise (stamp index, start-up request), Tick (its reply), Shutdown
//   [Observers]  listeners, the logged-in user, notifications
#include "client/Client.h"

#include "client/ClientListener.h"
#include "client/HTTP.h"
#include "client/RequestBroker.h"
#include "client/UpdateCleanup.h"
#include "json/MemoryStream.h"
#include "json/Reader.h"
#include "base/TextHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{

std::unique_ptr<Client>& Instance()
{
	static std::unique_ptr<Client> instance;
	return instance;
}

// host[:port] from the preference at path, or fallback when it is empty. The text goes into
// every request line and Host header: anything but a host name, an address and a port is
// refused rather than sent.
std::string HostSetting(const Preferences& prefs, const char* path, const std::string& fallback)
{
	std::string host = prefs.GetString(path, "");
	if (host.empty())
		return fallback;
	auto allowed = [](char c) {
		return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
		       c == '_' || c == ':' || c == '[' || c == ']';
	};
	if (std::all_of(host.begin(), host.end(), allowed))
		return host;
	std::fprintf(stderr, "Error: the preference \"%s\" is not a host[:port]; using %s\n", path, fallback.c_str());
	return fallback;
}

} // namespace

// {==== Instance ====

Client& Client::Ref()
{
	std::unique_ptr<Client>& instance = Instance();
	if (!instance)
		instance.reset(new Client(ClientConfig()));
	return *instance;
}

Client& Client::Reset(const ClientConfig& config)
{
	std::unique_ptr<Client>& instance = Instance();
	instance.reset();
	instance.reset(new Client(config));
	return *instance;
}

Client::Client(const ClientConfig& config)
	: config(config), authUser(0, ""), prefs(config.PathOf(Preferences::kFileName))
{
	authUser = prefs.Read();
	// A compatible service elsewhere: the preferences may name its hosts.
	this->config.serviceHost = HostSetting(prefs, kServiceHostPref, config.serviceHost);
	this->config.staticHost = HostSetting(prefs, kStaticHostPref, config.staticHost);
}

// Writes nothing and tells no one. A start-up request still pending is left to the end of the
// process: ending it here would wait for the server.
Client::~Client() = default;

// }==== Instance ====

// {==== Lifecycle ====

void Client::Initialise(const std::string& proxy)
{
	if (GetPrefBool("version.update", false))
	{
		SetPrefBool("version.update", false);
		UpdateCleanup(); // a leftover that will not go away is harmless
	}

	HttpInit(proxy.empty() ? nullptr : proxy.c_str());

	ReadStampIndex();

	std::string url = "http://" + config.serviceHost + "/Startup.json";
	startupRequest = HttpStartRequest(nullptr, url.c_str(), nullptr, 0, 0);
	User user = GetAuthUser();
	if (startupRequest && user.ID)
		HttpAddAuthHeaders(startupRequest, NumberToString(user.ID).c_str(), nullptr, user.SessionID.c_str());
}

int Client::Tick()
{
	RequestBroker::Ref().FlushRequests();
	if (!startupRequest || !HttpPollRequest(startupRequest))
		return 0;

	int status = 0;
	int length = 0;
	std::unique_ptr<char, decltype(&free)> body(HttpFinishRequest(startupRequest, &status, &length), free);
	startupRequest = nullptr; // never sent again, whatever came back
	if (status != 200 || !body || length < 0)
		return 0;

	// The reply is parsed whole before any of it is applied: a body that breaks off changes
	// nothing, even when its readable beginning logs the user out. A reply too large for the
	// memory left is dropped like any other unreadable one.
	json::Object reply;
	try
	{
		json::MemoryStream in(body.get(), size_t(length));
		json::Reader::Read(reply, in);
	}
	catch (const json::Exception&)
	{
		return 0;
	}
	catch (const std::bad_alloc&)
	{
		return 0;
	}
	ApplyStartupReply(reply);
	return 0;
}

// Mutable access throughout: missing members, or members of another kind, read as false, empty
// lists and empty text.
void Client::ApplyStartupReply(json::Object& reply)
{
	if (!static_cast<json::Boolean&>(reply["Session"]).Value())
		SetAuthUser(User(0, ""));

	for (json::UnknownElement& notification : static_cast<json::Array&>(reply["Notifications"]))
	{
		std::string link = static_cast<json::String&>(notification["Link"]).Value();
		std::string text = static_cast<json::String&>(notification["Text"]).Value();
		AddServerNotification(std::make_pair(text, link));
	}

	messageOfTheDay = static_cast<json::String&>(reply["MessageOfTheDay"]).Value();
	notifyMessageOfTheDay();
}

void Client::Shutdown()
{
	RequestBroker::Ref().Shutdown();
	ClearThumbnailRequests();
	HttpShutdown();
	// Last, so that nothing the steps above might still change is lost.
	WritePrefs();
}

void Client::WritePrefs()
{
	prefs.Write(GetAuthUser());
}

void Client::ClearThumbnailRequests()
{
	for (ThumbnailSlot& slot : thumbnailSlots)
	{
		if (!slot.request)
			continue;
		HttpCloseRequest(slot.request);
		slot.request = nullptr;
		slot.started = 0;
		slot.completed = 0;
	}
}

// }==== Lifecycle ====

// {==== Observers ====

void Client::AddListener(ClientListener* listener)
{
	listeners.push_back(listener);
}

void Client::RemoveListener(ClientListener* listener)
{
	auto it = std::find(listeners.begin(), listeners.end(), listener);
	if (it != listeners.end())
		listeners.erase(it);
}

User Client::GetAuthUser()
{
	std::lock_guard<std::mutex> lock(authUserLock);
	return authUser;
}

void Client::SetAuthUser(const User& user)
{
	{
		std::lock_guard<std::mutex> lock(authUserLock);
		authUser = user;
	}
	notifyAuthUserChanged();
}

void Client::AddServerNotification(std::pair<std::string, std::string> notification)
{
	// Only web pages may reach the browser.
	if (!IsWebAddress(notification.second))
		notification.second.clear();
	serverNotifications.push_back(notification);
	notifyNewNotification(notification);
}

// Over a copy of the list, skipping listeners removed meanwhile: a listener may add or remove
// listeners (itself among them) while it is told; the others are still told, and one that has
// been removed (and may be gone) is never called.
template <typename Call>
void Client::NotifyListeners(Call call)
{
	std::vector<ClientListener*> registered = listeners;
	for (ClientListener* listener : registered)
		if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
			call(listener);
}

void Client::notifyAuthUserChanged()
{
	NotifyListeners([this](ClientListener* listener) { listener->NotifyAuthUserChanged(this); });
}

void Client::notifyMessageOfTheDay()
{
	NotifyListeners([this](ClientListener* listener) { listener->NotifyMessageOfTheDay(this); });
}

void Client::notifyNewNotification(const std::pair<std::string, std::string>& notification)
{
	NotifyListeners(
		[this, &notification](ClientListener* listener) { listener->NotifyNewNotification(this, notification); });
}

// }==== Observers ====
