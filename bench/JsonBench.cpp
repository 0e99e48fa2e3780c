// The JSON reader over documents of 1, 10 and 64 MB (64 MB is the HTTP layer's body cap): a long
// array of small mixed values, and an object of many members holding small records, as service
// replies look. Reports MB/s and the peak of the heap while reading, per input byte (the input
// itself not counted). A program of its own, since it replaces the global operator new.
#include <benchmark/benchmark.h>

#include "json/Elements.h"
#include "json/MemoryStream.h"
#include "json/Reader.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include <malloc.h>

namespace
{

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void Count(long long delta)
{
	long long now = liveBytes.fetch_add(delta, std::memory_order_relaxed) + delta;
	long long peak = peakBytes.load(std::memory_order_relaxed);
	while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed))
	{
	}
}

// Appends items until text holds at least size bytes; the tail closes the document. The array
// holds many small values (the hardest case for memory per byte), the object small records.
std::string ArrayDocument(size_t size)
{
	std::string text = "[";
	char item[64];
	for (unsigned i = 0; text.size() < size; i++)
	{
		switch (i % 8)
		{
		case 0: snprintf(item, sizeof item, "%u,", i * 2654435761u % 1000000u); break;
		case 1: snprintf(item, sizeof item, "\"user%u\",", i % 9973u); break;
		case 2: snprintf(item, sizeof item, "%u.25,", i % 1000u); break;
		case 3: snprintf(item, sizeof item, "true,"); break;
		case 4: snprintf(item, sizeof item, "\"A short text %u\",", i); break;
		case 5: snprintf(item, sizeof item, "null,"); break;
		default: snprintf(item, sizeof item, "%u,", i % 100u); break;
		}
		text += item;
	}
	text.back() = ']';
	return text;
}

std::string ObjectDocument(size_t size)
{
	std::string text = "{";
	char item[192];
	for (unsigned i = 0; text.size() < size; i++)
	{
		snprintf(item, sizeof item,
		         "\"save%u\":{\"ID\":%u,\"Username\":\"user%u\",\"ScoreUp\":%u,\"Published\":true,"
		         "\"Tags\":[\"tag%u\",\"fire\"]},",
		         i, 100000u + i, i % 9973u, i % 500u, i % 97u);
		text += item;
	}
	text.back() = '}';
	return text;
}

template <typename Container>
void ReadDocument(benchmark::State& state, const std::string& text)
{
	long long peakPerRead = 0;
	for (auto _ : state)
	{
		long long before = liveBytes.load();
		peakBytes.store(before);
		{
			Container container;
			json::MemoryStream in(text.data(), text.size()); // only the reader's own memory counts
			json::Reader::Read(container, in);
			benchmark::DoNotOptimize(container.Size());
			peakPerRead = std::max(peakPerRead, peakBytes.load() - before);
		}
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
	state.counters["peak_per_byte"] = double(peakPerRead) / double(text.size());
}

void BM_JsonReadArray(benchmark::State& state)
{
	const std::string text = ArrayDocument(size_t(state.range(0)) << 20);
	ReadDocument<json::Array>(state, text);
}

void BM_JsonReadObject(benchmark::State& state)
{
	const std::string text = ObjectDocument(size_t(state.range(0)) << 20);
	ReadDocument<json::Object>(state, text);
}

} // namespace

BENCHMARK(BM_JsonReadArray)->Arg(1)->Arg(10)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_JsonReadObject)->Arg(1)->Arg(10)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every allocation of the program is counted by its usable size, as the allocator hands it out.
void* operator new(std::size_t size)
{
	void* p = std::malloc(size ? size : 1);
	if (!p)
		throw std::bad_alloc();
	Count((long long)malloc_usable_size(p));
	return p;
}

void* operator new[](std::size_t size)
{
	return operator new(size);
}

void operator delete(void* p) noexcept
{
	if (!p)
		return;
	Count(-(long long)malloc_usable_size(p));
	std::free(p);
}

void operator delete[](void* p) noexcept
{
	operator delete(p);
}

void operator delete(void* p, std::size_t) noexcept
{
	operator delete(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
	operator delete(p);
}

BENCHMARK_MAIN();
