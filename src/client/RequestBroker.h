// RequestBroker.h: background requests and their delivery to listeners on the main thread.
// No request type exists yet, so there is never anything to deliver or stop.
#pragma once

#include "simulation/Singleton.h"

class RequestBroker : public Singleton<RequestBroker>
{
public:
	// Hands finished requests to their listeners; the client's tick calls it on the main thread.
	void FlushRequests();
	// Stops the worker and disposes of the active requests; the client's shutdown calls it.
	void Shutdown();
};
