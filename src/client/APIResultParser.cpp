/*
 * Default parsing that yields null for every body; cleanup does nothing.
 */
#include "client/APIResultParser.h"

void* APIResultParser::ProcessResponse(const char*, int)
{
	return nullptr;
}

void APIResultParser::Cleanup(void*) {}
