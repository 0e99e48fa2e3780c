// RequestListener.h: the receiver of background request results. The request broker calls it on
// the main thread, from RequestBroker::FlushRequests. A listener detaches itself before it goes
// (RequestBroker::DetachRequestListener, or a RequestBroker::Registration member that does it).
#pragma once

#include "client/RequestResult.h"

#include <atomic>

class RequestListener
{
public:
	// Registrations match on the id as well as the address, so a new listener that happens to
	// get the address of one destroyed without detaching does not receive its results. The ids
	// come from a counter: no two listeners share one, and no random sequence is drawn from.
	RequestListener() : ListenerID(NextID()) {}
	virtual ~RequestListener() = default;

	// The listener owns the result now (it frees itself unless taken); an empty result means the
	// request failed. identifier: as given to RequestBroker::Start. Must not throw.
	virtual void OnResponseReady(RequestResult result, int identifier) = 0;

	int ListenerID;

private:
	static int NextID()
	{
		static std::atomic<int> last{0};
		return ++last;
	}
};
