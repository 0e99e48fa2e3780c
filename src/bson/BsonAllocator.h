// The allocation hooks behind every buffer of the BSON codec. They default to the C library's
// malloc, realloc and free; tests replace them to provoke memory failures.
#pragma once
#include <cstddef>

typedef void* (*BsonAllocateFunc)(size_t size);
typedef void* (*BsonResizeFunc)(void* block, size_t size);
typedef void (*BsonFreeFunc)(void* block);

// Null arguments restore the C library's functions.
void BsonSetAllocator(BsonAllocateFunc allocate, BsonResizeFunc resize, BsonFreeFunc release);

void* BsonAllocate(size_t size);
void* BsonResize(void* block, size_t size);
void BsonFree(void* block);
