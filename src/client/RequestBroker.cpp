#include "client/RequestBroker.h"

void RequestBroker::FlushRequests() {}

void RequestBroker::Shutdown() {}
