// ClientScripts.cpp: scripts that scripts install from the service.
#include "client/Client.h"

#include "client/ClientService.h"
#include "client/HTTP.h"
#include "base/TextHelpers.h"

bool Client::GetScript(const std::string& author, const std::string& name, std::string& script)
{
	lastError.clear();
	script.clear();
	User user = GetAuthUser();
	// No login is required: with user ID 0, ServiceGet sends the request without authentication.
	ServiceReply reply = ServiceGet(ServiceUrl(config.serviceHost, "/GetScript.api?Author=" + UrlEscape(author) +
	                                                                   "&Filename=" + UrlEscape(name)),
	                                &user);
	// Tested before the status, so a 404 with an empty body reports missing data, while one with a
	// body reports its status text.
	if (!reply.received || reply.body.empty())
	{
		lastError = "Server did not return data.";
		return false;
	}
	if (reply.status != 200)
	{
		lastError = HttpStatusText(reply.status);
		return false;
	}
	script = reply.body;
	return true;
}
