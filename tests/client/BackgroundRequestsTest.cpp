// The broker's own request kinds against a loopback peer: images (shared transfers, the cache,
// the placeholder), thumbnail renders, service calls and plain downloads, their failures, and
// listeners that go while their transfer runs.
#include "client/APIRequest.h"
#include "client/Client.h"
#include "client/HTTP.h"
#include "client/ImageRequest.h"
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "client/WebRequest.h"
#include "graphics/PixelBuffer.h"
#include "save/GameSave.h"
#include "simulation/elements/ElementNumbers.h"

#include "ClientTestSupport.h"
#include "FakeClock.h"
#include "HeldReplyServer.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <bzlib.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The length comes from the body's real size, so bodies may hold zero bytes and blank lines.
std::string Reply(int status, const std::string& body)
{
	return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
	       "\r\n\r\n" + body;
}

// A VTi image of one colour, or its header with any size and a damaged stream.
std::string Vti(int width, int height, unsigned int colour)
{
	// Colours are stored as three whole planes, red first: 0x336699 gives a run of 0x33, then one
	// of 0x66, then one of 0x99.
	std::string planes;
	for (int shift : {16, 8, 0})
		planes.append(size_t(width) * height, char((colour >> shift) & 0xFF));
	// bzip2 asks for one percent plus 600 bytes over the input size for data that does not shrink.
	std::vector<char> packed(planes.size() + planes.size() / 100 + 600);
	unsigned int packedSize = unsigned(packed.size());
	EXPECT_EQ(BZ2_bzBuffToBuffCompress(packed.data(), &packedSize, &planes[0], unsigned(planes.size()), 9, 0, 0),
	          BZ_OK);
	std::string image = "VTi";
	image += char(0);
	// Width and height follow as two bytes each, low byte first, at offsets 4 to 7. Tests that
	// fake a size overwrite exactly those, and the packed stream starts at offset 8.
	for (int side : {width, height})
	{
		image += char(side & 0xFF);
		image += char(side >> 8);
	}
	return image + std::string(packed.data(), packedSize);
}

// One response, unpacked so that a test can look at it after the result object is gone. The
// pointers stay null for kinds the response did not hold.
struct Delivered
{
	bool empty = true;
	std::unique_ptr<PixelBuffer> picture;
	std::unique_ptr<WebRequest::Bytes> bytes;
	std::unique_ptr<std::string> text;
};

// Keeps what the broker hands it, in order of delivery. The member order matters: registration
// comes last, so it is made once got exists and goes before got does, and no response can reach a
// half-destroyed collector.
struct Collector : public RequestListener
{
	explicit Collector(RequestBroker& broker) : registration(broker.Listen(this)) {}
	void OnResponseReady(RequestResult result, int) override
	{
		Delivered d;
		// Read before the takes, because each of them may move the content out of the result.
		d.empty = result.Empty();
		d.picture = result.Take<PixelBuffer>();
		d.bytes = result.Take<WebRequest::Bytes>();
		d.text = result.Take<std::string>();
		got.push_back(std::move(d));
	}
	std::vector<Delivered> got;
	RequestBroker::Registration registration;
};

// Stands in for a real reply parser. Null means the reply could not be read: "OK done" comes back
// whole, while "No..." and an empty body give null.
struct TextParser : public APIResultParser<std::string>
{
	std::unique_ptr<std::string> ProcessResponse(const char* body, int length) override
	{
		std::string text(body, size_t(length));
		if (text.compare(0, 2, "OK"))
			return nullptr;
		return std::make_unique<std::string>(text);
	}
};

// Requests the server read for path.
size_t RequestsFor(HeldReplyServer& server, const std::string& path)
{
	// The space before and the protocol after make the whole target count: "/thing" does not match
	// a request for "/thing2".
	size_t count = 0;
	for (const std::string& request : server.Requests())
		count += request.find(" " + path + " HTTP/1.1\r\n") != std::string::npos;
	return count;
}

// Pixels of picture other than colour.
int PixelsOtherThan(const PixelBuffer& picture, unsigned int colour)
{
	// Compares whole pixel values, so a picture with anything in the top byte would differ from a
	// plain 0xRRGGBB colour too.
	int count = 0;
	for (int i = 0; i < picture.width * picture.height; i++)
		count += picture.pixels[i] != colour;
	return count;
}

// Gives each test its own broker and a known stall limit. Tests may lower or raise the limit, so
// the destructor sets it back, but only after Shutdown, when no worker is left to run a transfer
// under the changed value.
class BackgroundRequests : public ::testing::Test
{
protected:
	BackgroundRequests()
	{
		HttpInit(nullptr);
		HttpSetStallLimit(15000);
	}
	~BackgroundRequests() override
	{
		broker.Shutdown();
		HttpSetStallLimit(15000);
	}

	// Flushes until listeners hold count results between them.
	bool FlushUntil(const std::vector<Collector*>& listeners, size_t count)
	{
		// Results are handed over inside FlushRequests, on the test's own thread, so the
		// collectors need no lock. The wait ends at count or more; a test that must rule out extra
		// results checks the sizes itself.
		return WaitFor([&] {
			broker.FlushRequests();
			size_t total = 0;
			for (Collector* listener : listeners)
				total += listener->got.size();
			return total >= count;
		});
	}

	// Starts an image request for /marker.vti and waits until the server holds it and transfers
	// others. The worker steps its requests in the order they came, so each one started before
	// has had its first step by then: an image request has joined a transfer of its URL or
	// started its own.
	bool HoldMarkerBehind(HeldReplyServer& server, Collector& marker, int transfers)
	{
		// Call it only after server.Hold(), or the marker may be answered before it is counted.
		// transfers means distinct transfers, not requests: two requests for one URL count once.
		// The marker takes one of the six connection places, so at most five others can be held
		// beside it.
		broker.RetrieveImage(server.Url("/marker.vti"), 1, 1, &marker);
		return WaitFor([&] { return server.Waiting() == transfers + 1; });
	}

	ScratchFolder folder;
	RequestBroker broker;
};

} // namespace

TEST_F(BackgroundRequests, RequestsForOneImageShareOneTransferAndEachGetsItsOwnSize)
{
	// The source is 64 x 48, so the sizes asked for below are a half, a fit by width and the
	// original.
	HeldReplyServer server([](const std::string&) { return Reply(200, Vti(64, 48, 0x336699)); });
	ASSERT_TRUE(server.Started());
	server.Hold();
	Collector wide(broker), square(broker), marker(broker);
	broker.RetrieveImage(server.Url("/7_small.vti"), 32, 24, &wide);
	broker.RetrieveImage(server.Url("/7_small.vti"), 16, 16, &square);
	ASSERT_TRUE(HoldMarkerBehind(server, marker, 1)) << "the image and the marker held";
	server.Release();
	ASSERT_TRUE(FlushUntil({&wide, &square, &marker}, 3));

	ASSERT_TRUE(wide.got[0].picture && square.got[0].picture);
	EXPECT_EQ(wide.got[0].picture->width, 32);
	EXPECT_EQ(wide.got[0].picture->height, 24);
	// Fitting 64 x 48 into 16 x 16 allows a factor of 1/4 by width and 1/3 by height. The smaller
	// one wins: 16 x 12.
	EXPECT_EQ(square.got[0].picture->width, 16);
	EXPECT_EQ(square.got[0].picture->height, 12) << "scaled to fit, keeping the proportions";
	// One flat colour must survive scaling unchanged, so a wrong plane order or a blended edge
	// would show here.
	EXPECT_EQ(PixelsOtherThan(*wide.got[0].picture, 0x336699), 0);
	EXPECT_EQ(RequestsFor(server, "/7_small.vti"), 1u);

	// Cached now: a third size comes without a transfer.
	Collector later(broker);
	broker.RetrieveImage(server.Url("/7_small.vti"), 64, 48, &later);
	ASSERT_TRUE(FlushUntil({&later}, 1));
	ASSERT_TRUE(later.got[0].picture);
	EXPECT_EQ(later.got[0].picture->width, 64);
	EXPECT_EQ(RequestsFor(server, "/7_small.vti"), 1u);
	// All four collectors are still alive at this point, so the zero cannot come from their
	// destructors.
	EXPECT_EQ(broker.RegistrationCount(), 0u) << "delivery uses the registrations up";
}

TEST_F(BackgroundRequests, SevenTransfersOpenAtMostSixConnections)
{
	HeldReplyServer server([](const std::string&) { return Reply(200, Vti(4, 4, 0xFFFFFF)); });
	ASSERT_TRUE(server.Started());
	server.Hold();
	// One collector takes all seven results; the URLs differ, so no two requests can share a
	// transfer.
	Collector listener(broker);
	for (int i = 0; i < 7; i++)
		broker.RetrieveImage(server.Url("/" + std::to_string(i) + ".vti"), 4, 4, &listener);
	ASSERT_TRUE(WaitFor([&] { return server.Waiting() == 6; })) << "six requests held";
	// Nothing shows the seventh staying back: a grace period in which it would connect.
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	EXPECT_EQ(server.Accepted(), 6) << "the seventh waits for a free place";
	EXPECT_EQ(server.Requests().size(), 6u);

	server.Release();
	ASSERT_TRUE(FlushUntil({&listener}, 7));
	EXPECT_EQ(server.Requests().size(), 7u);
	// Covers the time after the release as well: the seventh transfer must wait for a place to
	// come free, not merely start late.
	EXPECT_EQ(server.MostOpen(), 6);
	for (const Delivered& d : listener.got)
		EXPECT_TRUE(d.picture);
}

TEST_F(BackgroundRequests, ImagesThatDoNotDecodeGiveTheCrossAndStayCached)
{
	// Made from a valid image so that only the size is false. The stream unpacks to 12 bytes,
	// while 65535 x 65535 x 3 would be about 12.9 billion, so the decoder has to refuse it without
	// trusting the header.
	std::string huge = Vti(2, 2, 0);
	huge[4] = huge[5] = huge[6] = huge[7] = char(0xFF); // claims 65535 x 65535
	std::string cut = Vti(16, 16, 0x123456);
	// The header stays whole, so the size passes and the failure comes from unpacking: the lost
	// bytes are the end of the bzip2 stream.
	cut.resize(cut.size() - 10);
	struct Case
	{
		const char* name;
		std::string body;
	} cases[] = {{"not an image", "<html>hello</html>"}, {"claims 65535 x 65535", huge}, {"damaged stream", cut}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		HeldReplyServer server([&](const std::string&) { return Reply(200, c.body); });
		ASSERT_TRUE(server.Started());
		Collector first(broker), second(broker);
		testing::internal::CaptureStdout(); // the decoder's complaint
		broker.RetrieveImage(server.Url("/bad.vti"), 100, 100, &first);
		ASSERT_TRUE(FlushUntil({&first}, 1));
		// Asked only after the first answer has arrived, so this request cannot join the first
		// transfer. It is either served from the cache or shows up as a second request.
		broker.RetrieveImage(server.Url("/bad.vti"), 100, 100, &second);
		ASSERT_TRUE(FlushUntil({&second}, 1));
		testing::internal::GetCapturedStdout();

		for (Collector* listener : {&first, &second})
		{
			const PixelBuffer* picture = listener->got[0].picture.get();
			ASSERT_TRUE(picture);
			// The box asked for is 100 x 100, but the placeholder keeps its own 32 x 32.
			ASSERT_EQ(picture->width, 32);
			ASSERT_EQ(picture->height, 32);
			// Near-white strokes of the glyph inside its cell at (14, 14), black everywhere else.
			int white = 0, stray = 0;
			for (int y = 0; y < 32; y++)
				for (int x = 0; x < 32; x++)
				{
					unsigned int pixel = picture->pixels[y * 32 + x];
					bool inCell = x >= 14 && x < 20 && y >= 14 && y < 24;
					// Multiplying the low byte by 0x010101 repeats it in all three channels: 0xF5
					// gives 0xF5F5F5. A pixel therefore counts only if it is pure grey and at
					// least 0xF0 bright.
					white += (pixel & 0xFF) >= 0xF0 && pixel == (pixel & 0xFF) * 0x010101;
					stray += !inCell && pixel != 0;
				}
			// A loose lower bound, so that the exact shape of the glyph does not matter.
			EXPECT_GT(white, 3);
			EXPECT_EQ(stray, 0);
		}
		EXPECT_EQ(server.Requests().size(), 1u) << "the placeholder is cached for the URL";
	}
}

TEST_F(BackgroundRequests, ImageCacheKeepsTheNewestEntriesAndTheLastMatchCounts)
{
	// Runs to the limit inclusive, one picture more than fits, so exactly one entry, the oldest,
	// has to go.
	for (size_t i = 0; i <= RequestBroker::kImageCacheEntries; i++)
		broker.CacheImage("u" + std::to_string(i), std::make_unique<PixelBuffer>(1, 1));
	EXPECT_EQ(broker.CachedImageCount(), RequestBroker::kImageCacheEntries);
	EXPECT_EQ(broker.CachedImage("u0"), nullptr) << "the oldest went";
	EXPECT_NE(broker.CachedImage("u1"), nullptr);

	// Caching a URL again adds an entry and leaves the old one in place. The cache is over its
	// limit once more and drops u1, and the lookup must find the 2 x 2 picture, not the earlier 1
	// x 1 one.
	const PixelBuffer* newer = broker.CacheImage("u5", std::make_unique<PixelBuffer>(2, 2));
	EXPECT_EQ(broker.CachedImage("u5"), newer);
	EXPECT_EQ(broker.CachedImage("u1"), nullptr) << "the next oldest made room";
}

TEST_F(BackgroundRequests, FailedRequestsReachTheirListenersEmptyAfterALine)
{
	struct Case
	{
		const char* name;
		int status;
		std::string body;
		// A factory, because the URL is known only once the case's server runs and every listener
		// needs a request object of its own.
		std::function<std::unique_ptr<RequestBroker::Request>(const std::string& url)> make;
		int listeners;     // for one URL at once
		// "URL" in the text is replaced by the real address before comparing. In the unreadable
		// reply the escape character is printed as a question mark, so a reply cannot steer the
		// terminal.
		const char* line;  // on standard output, or empty
	} cases[] = {
		{"image, 404", 404, "<html>gone</html>",
		 [](const std::string& url) { return std::make_unique<ImageRequest>(url, 8, 8); }, 2, ""},
		{"download, 404", 404, "gone", [](const std::string& url) { return std::make_unique<WebRequest>(url); }, 1,
		 "WebRequest Request for URL failed with status 404\n"},
		{"service call, 500", 500, "{}",
		 [](const std::string& url) { return std::make_unique<APIRequest>(url, std::make_unique<TextParser>()); }, 1,
		 "APIRequest Request for URL failed with status 500\n"},
		{"service call, a reply it cannot read", 200, "No\x1b[31m",
		 [](const std::string& url) { return std::make_unique<APIRequest>(url, std::make_unique<TextParser>()); }, 1,
		 "APIRequest Request for URL could not be parsed: No?[31m\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		HeldReplyServer server([&](const std::string&) { return Reply(c.status, c.body); });
		ASSERT_TRUE(server.Started());
		server.Hold();
		const std::string url = server.Url("/thing");
		std::vector<std::unique_ptr<Collector>> listeners;
		std::vector<Collector*> seen;
		// Kept out of the seen list, so its result does not count towards the case's listeners.
		Collector marker(broker);
		testing::internal::CaptureStdout();
		for (int i = 0; i < c.listeners; i++)
		{
			listeners.push_back(std::make_unique<Collector>(broker));
			seen.push_back(listeners.back().get());
			broker.Start(c.make(url), listeners.back().get(), i);
		}
		// Held until the later listeners' requests have joined the first one's transfer.
		ASSERT_TRUE(HoldMarkerBehind(server, marker, 1)) << "the URL and the marker held";
		server.Release();
		// The marker gets the same unusable reply, which still makes one result for it, empty or
		// the placeholder. Its delivery therefore works as a signal in every case.
		ASSERT_TRUE(FlushUntil({&marker}, 1));
		ASSERT_TRUE(FlushUntil(seen, size_t(c.listeners)));
		std::string out = testing::internal::GetCapturedStdout();

		for (Collector* listener : seen)
		{
			// Exactly one result each: the wait above would also accept more.
			ASSERT_EQ(listener->got.size(), 1u);
			EXPECT_TRUE(listener->got[0].empty);
		}
		// The two image listeners share a single transfer, and its one failure must reach both.
		EXPECT_EQ(RequestsFor(server, "/thing"), 1u);
		if (*c.line)
		{
			std::string line = c.line;
			line.replace(line.find("URL"), 3, url);
			// Searched for, not compared whole, since the lines printed when requests start are in
			// the output as well.
			EXPECT_NE(out.find(line), std::string::npos) << out;
		}
	}
}

TEST_F(BackgroundRequests, AStalledTransferEndsInATimeOutAndAFailure)
{
	HttpSetStallLimit(150);
	HeldReplyServer server([](const std::string&) { return Reply(200, "OK"); });
	ASSERT_TRUE(server.Started());
	server.Hold(); // for longer than the stall limit
	Collector listener(broker);
	testing::internal::CaptureStdout();
	broker.Start(std::make_unique<WebRequest>(server.Url("/slow")), &listener, 0);
	ASSERT_TRUE(FlushUntil({&listener}, 1));
	std::string out = testing::internal::GetCapturedStdout();
	// Released only after the result has come, so the failure cannot be the server's doing. Its
	// reply would have carried status 200; 605 is made on the client's side.
	server.Release();
	EXPECT_TRUE(listener.got[0].empty);
	EXPECT_NE(out.find("failed with status 605"), std::string::npos) << out;
}

TEST_F(BackgroundRequests, AWorkerWaitingOnATransferSleeps)
{
	HeldReplyServer server([](const std::string&) { return Reply(200, Vti(4, 4, 0)); });
	ASSERT_TRUE(server.Started());
	server.Hold();
	Collector listener(broker);
	broker.RetrieveImage(server.Url("/wait.vti"), 4, 4, &listener);
	ASSERT_TRUE(WaitFor([&] { return server.Waiting() == 1; }));

	// clock() adds up processor time for the whole process, so this sleeping thread contributes
	// next to nothing. A worker that polled without pause would use close to 0.5 seconds, well
	// above the limit of 0.1.
	const std::clock_t before = std::clock();
	// Not a wait for an event: the window in which the worker must stay asleep.
	std::this_thread::sleep_for(std::chrono::milliseconds(500));
	const double busy = double(std::clock() - before) / CLOCKS_PER_SEC;
	EXPECT_LT(busy, 0.1) << "processor seconds used while the reply was held";
	server.Release();
	ASSERT_TRUE(FlushUntil({&listener}, 1));
}

TEST_F(BackgroundRequests, AListenerGoneWhileItsTransferRunsGetsNothing)
{
	// Moved only at the end, so the worker's idle end shows that every request has finished.
	FakeClock clock;
	HttpSetStallLimit(1 << 30); // moving the clock stalls no transfer
	struct StopWorker // the worker reads the clock: it goes first, even when a check fails
	{
		// Locals are destroyed in reverse order, so this stops the worker while the fake clock
		// still stands. The Shutdown in the fixture's destructor would come too late, after the
		// clock has gone.
		RequestBroker& broker;
		~StopWorker() { broker.Shutdown(); }
	} stopWorker{broker};
	HeldReplyServer server([](const std::string&) { return Reply(200, Vti(8, 8, 0x00FF00)); });
	ASSERT_TRUE(server.Started());
	server.Hold();
	// Held by pointer so that the test can destroy it in the middle of the transfers.
	auto gone = std::make_unique<Collector>(broker);
	Collector stays(broker);
	// The second joins the first one's transfer, so both finish in the same step.
	broker.RetrieveImage(server.Url("/shared.vti"), 8, 8, gone.get());
	broker.RetrieveImage(server.Url("/shared.vti"), 4, 4, &stays);
	broker.Start(std::make_unique<WebRequest>(server.Url("/other")), gone.get(), 1);
	// The download, held too, was started last: the second image request has joined by then.
	ASSERT_TRUE(WaitFor([&] { return server.Waiting() == 2; })) << "the image and the download held";
	// Two requests of this listener are still running, an image and a download. Both will finish
	// later, and neither may call the destroyed object.
	gone.reset();
	EXPECT_EQ(broker.RegistrationCount(), 1u) << "only the listener still here";
	server.Release();
	ASSERT_TRUE(FlushUntil({&stays}, 1));
	// The worker ends only once no request is left, so the download has finished by then.
	ASSERT_TRUE(WaitFor([&] {
		// Moved at every poll, since a single jump could fall before the worker has turned idle
		// and would then not bring its end.
		clock.AdvanceTicks(RequestBroker::kIdleMilliseconds);
		return !broker.IsRunning();
	})) << "the worker never ended";
	broker.FlushRequests(); // the download's result is freed here, never delivered
	// The flush after the worker's end must not have added anything for the listener that stayed.
	ASSERT_EQ(stays.got.size(), 1u);
	EXPECT_TRUE(stays.got[0].picture);
	EXPECT_EQ(broker.RegistrationCount(), 0u);
}

TEST_F(BackgroundRequests, ThumbnailAndAvatarUrlsAreBuiltFromTheStaticHost)
{
	HeldReplyServer server([](const std::string&) { return Reply(200, Vti(2, 2, 0)); });
	ASSERT_TRUE(server.Started());
	ClientConfig config;
	config.workingFolder = folder.path;
	config.staticHost = server.Url("").substr(7);
	Client::Reset(config);
	struct Case
	{
		// A date of 0 means the current version and leaves the date out of the name; any other
		// date stands between the id and "_small".
		std::function<void(Collector&)> start;
		const char* target;
	} cases[] = {
		{[&](Collector& l) { broker.RetrieveThumbnail(1234, 0, 2, 2, &l); }, "/1234_small.vti"},
		{[&](Collector& l) { broker.RetrieveThumbnail(1234, 5678, 2, 2, &l); }, "/1234_5678_small.vti"},
		{[&](Collector& l) { broker.RetrieveAvatar("a b/../x\r\nHost: y", 2, 2, &l); },
		 "/avatars/a%20b%2F%2E%2E%2Fx%0D%0AHost%3A%20y.vti"},
	};
	for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); i++)
	{
		SCOPED_TRACE(cases[i].target);
		Collector listener(broker);
		cases[i].start(listener);
		ASSERT_TRUE(FlushUntil({&listener}, 1));
		// The targets differ, so nothing comes from the cache and request i belongs to case i.
		std::string request = server.Requests().at(i);
		// Compares the complete request line. In the avatar case the slash, dots, colon and line
		// break of the name must all arrive escaped; a raw line break would end the request line
		// early and turn the rest into a header.
		EXPECT_EQ(request.substr(0, request.find("\r\n")), std::string("GET ") + cases[i].target + " HTTP/1.1");
	}
	Client::Reset(ClientConfig{folder.path});
}

TEST_F(BackgroundRequests, ThumbnailRenderGivesAScaledPictureOrAFailure)
{
	GameSave good(10, 5);
	Particle diamond = Particle();
	diamond.type = PT_DMND;
	diamond.x = diamond.y = 5;
	good.AddParticle(diamond);

	GameSave damaged(10, 5);
	damaged.keepsSourceBytes = true;
	// Bytes that are no save, set before the save is collapsed, so the failure appears when the
	// renderer has to read them back.
	damaged.sourceBytes = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e', 0, 0, 0};
	damaged.Collapse();

	Collector listener(broker);
	broker.RenderThumbnailDecorated(good, 20, 20, &listener);
	testing::internal::CaptureStdout(); // the reader's complaint
	broker.RenderThumbnail(damaged, false, false, 20, 20, &listener);
	ASSERT_TRUE(FlushUntil({&listener}, 2));
	testing::internal::GetCapturedStdout();

	// Relies on results coming in the order the renders were started: the good save first, the
	// damaged one second.
	const PixelBuffer* picture = listener.got[0].picture.get();
	ASSERT_TRUE(picture);
	// A save of 10 x 5 is twice as wide as high, so the 20 x 20 box is filled in width and only
	// half in height.
	EXPECT_EQ(picture->width, 20);
	EXPECT_EQ(picture->height, 10);
	EXPECT_GT(PixelsOtherThan(*picture, 0), 0) << "the diamond shows";
	EXPECT_TRUE(listener.got[1].empty);
	EXPECT_EQ(good.particleCount, 1) << "the caller's save stays as it was";
}

TEST_F(BackgroundRequests, DownloadHandsBackTheBodyByteForByte)
{
	// The length is given because a string built from the literal alone would stop at its zero
	// byte. The blank line inside checks that the body is not taken for a second header block.
	const std::string body("bytes\0with\xff nothing\r\n\r\nleft out", 30);
	HeldReplyServer server([&](const std::string&) { return Reply(200, body); });
	ASSERT_TRUE(server.Started());
	Collector listener(broker);
	testing::internal::CaptureStdout();
	broker.Start(std::make_unique<WebRequest>(server.Url("/5.qcs")), &listener, 3);
	ASSERT_TRUE(FlushUntil({&listener}, 1));
	std::string out = testing::internal::GetCapturedStdout();
	ASSERT_TRUE(listener.got[0].bytes);
	EXPECT_EQ(std::string(listener.got[0].bytes->begin(), listener.got[0].bytes->end()), body);
	// The whole output is compared: one line at the start and nothing more when the download
	// succeeds.
	EXPECT_EQ(out, "WebRequest New Request for " + server.Url("/5.qcs") + "\n");
}

TEST_F(BackgroundRequests, ServiceCallsCarryTheSessionButPrintNoSecret)
{
	HeldReplyServer server([](const std::string&) { return Reply(200, "OK done"); });
	ASSERT_TRUE(server.Started());
	ClientConfig config;
	config.workingFolder = folder.path;
	Client& client = Client::Reset(config);
	User user(42, "someone");
	// Both secrets contain "5ecret", so the one search at the end of the loop finds either of
	// them.
	user.SessionID = "sid5ecret77";
	user.SessionKey = "key5ecret88";

	struct Case
	{
		const char* name;
		bool loggedIn;
		bool post;
	} cases[] = {{"post, logged in", true, true}, {"post, logged out", false, true}, {"get, logged in", true, false}};
	for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); i++)
	{
		const Case& c = cases[i];
		SCOPED_TRACE(c.name);
		client.SetAuthUser(c.loggedIn ? user : User(0, ""));
		// The key is part of the URL in every case, logged in or not, so its masking is tested on
		// its own.
		const std::string url = server.Url("/Profile.json?ID=9&Key=" + user.SessionKey + "&Mode=x");
		std::unique_ptr<APIRequest> request;
		if (c.post)
			request = std::make_unique<APIRequest>(
				url, std::map<std::string, std::string>{{"Location", "here"}, {"Biography", "me"}},
				std::make_unique<TextParser>());
		else
			request = std::make_unique<APIRequest>(url, std::make_unique<TextParser>());
		Collector listener(broker);
		testing::internal::CaptureStdout();
		broker.Start(std::move(request), &listener, 0);
		ASSERT_TRUE(FlushUntil({&listener}, 1));
		std::string out = testing::internal::GetCapturedStdout();

		ASSERT_TRUE(listener.got[0].text);
		EXPECT_EQ(*listener.got[0].text, "OK done");
		const std::string sent = server.Requests().at(i);
		EXPECT_EQ(sent.find("POST ") == 0, c.post);
		// Having a session is not enough: the plain GET form goes out without the headers even
		// when the user is logged in.
		const bool authenticated = c.loggedIn && c.post;
		EXPECT_EQ(sent.find("X-Auth-User-Id: 42\r\n") != std::string::npos, authenticated) << sent;
		EXPECT_EQ(sent.find("X-Auth-Session-Key: sid5ecret77\r\n") != std::string::npos, authenticated) << sent;
		if (c.post)
		{
			// Both fields, in name order.
			size_t biography = sent.find("name=\"Biography\"\r\n\r\nme\r\n");
			size_t location = sent.find("name=\"Location\"\r\n\r\nhere\r\n");
			EXPECT_NE(biography, std::string::npos) << sent;
			EXPECT_LT(biography, location);
		}
		// Only the key's value becomes "..."; the parameters on both sides of it stay readable.
		EXPECT_EQ(out.find("New Request for " + server.Url("/Profile.json?ID=9&Key=...&Mode=x")) != std::string::npos,
		          true)
			<< out;
		EXPECT_EQ(out.find("APIRequest Authenticated") != std::string::npos, authenticated) << out;
		EXPECT_EQ(out.find("5ecret"), std::string::npos) << out;
	}
	Client::Reset(ClientConfig{folder.path});
}

TEST(BackgroundRequestsThroughTheClient, AThumbnailReachesItsListenerInTheClientsTick)
{
	ScratchFolder folder;
	HeldReplyServer server([](const std::string&) { return Reply(200, Vti(8, 6, 0xABCDEF)); });
	ASSERT_TRUE(server.Started());
	HttpInit(nullptr);
	ClientConfig config;
	config.workingFolder = folder.path;
	config.staticHost = server.Url("").substr(7);
	Client& client = Client::Reset(config);
	// The process-wide broker, not one owned by the test, because this is the one the client
	// serves.
	RequestBroker& broker = RequestBroker::Ref();
	{
		// The inner scope removes the listener before the broker shuts down.
		Collector listener(broker);
		broker.RetrieveThumbnail(77, 0, 8, 8, &listener);
		ASSERT_TRUE(WaitFor([&] {
			// No direct flush here: the picture can arrive only if Tick delivers the broker's
			// results.
			client.Tick();
			return !listener.got.empty();
		}));
		ASSERT_TRUE(listener.got[0].picture);
		EXPECT_EQ(listener.got[0].picture->width, 8);
		EXPECT_EQ(PixelsOtherThan(*listener.got[0].picture, 0xABCDEF), 0);
	}
	// Stops the worker before the client is replaced, so no request runs while that happens.
	broker.Shutdown();
	Client::Reset(ClientConfig{folder.path});
}
