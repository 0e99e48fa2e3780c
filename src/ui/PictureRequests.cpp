/*
 * Holds the installed request maker and broker as unowned pointers, and starts requests on
 * whichever broker is current at the call.
 */
#include "ui/PictureRequests.h"

namespace
{
	ui::PictureRequests* installedRequests = nullptr;
	RequestBroker* installedBroker = nullptr;
}

void ui::SetPictureRequests(PictureRequests* requests, RequestBroker* broker)
{
	installedRequests = requests;
	installedBroker = broker;
}

ui::PictureRequests* ui::GetPictureRequests()
{
	return installedRequests;
}

void ui::StartPictureRequest(std::unique_ptr<RequestBroker::Request> request, RequestListener* listener,
                             RequestBroker::Registration& registration)
{
	if (!request)
		return;
	RequestBroker& broker = installedBroker ? *installedBroker : RequestBroker::Ref();
	// An active registration is kept, so several requests can share it; Listen comes before Start.
	if (!registration.Active())
		registration = broker.Listen(listener);
	broker.Start(std::move(request), listener, 0);
}
