/*
 * Routes the codec's memory calls through three replaceable process-wide hooks. Replace them only
 * as a matching set and while no block is outstanding, since a block is released by whichever hook
 * is current.
 */
#include "bson/BsonAllocator.h"
#include <cstdlib>

namespace
{
	BsonAllocateFunc allocateHook = std::malloc;
	BsonResizeFunc resizeHook = std::realloc;
	BsonFreeFunc freeHook = std::free;
}

void BsonSetAllocator(BsonAllocateFunc allocate, BsonResizeFunc resize, BsonFreeFunc release)
{
	allocateHook = allocate ? allocate : std::malloc;
	resizeHook = resize ? resize : std::realloc;
	freeHook = release ? release : std::free;
}

void* BsonAllocate(size_t size)
{
	return allocateHook(size);
}

void* BsonResize(void* block, size_t size)
{
	return resizeHook(block, size);
}

void BsonFree(void* block)
{
	freeHook(block);
}
