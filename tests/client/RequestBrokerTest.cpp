/*
 * Checks that the broker runs queued requests on its worker thread and delivers their results only
 * when FlushRequests is called, then checks the result and parser types on their own. A
 * HeldRequest keeps running until a test sets its finish flag; it then hands over a Tracked value,
 * which counts its own destruction, and a Receiver logs what it is given. Completion happens on
 * the worker, so tests wait for the completed count before they flush. Idle time comes from a fake
 * clock that the tests move by hand.
 */
#include "client/APIResultParser.h"
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "client/RequestResult.h"

#include "FakeClock.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// A result that counts its own destruction, so a test sees whether it was freed.
struct Tracked
{
	Tracked(int value, std::atomic<int>& freed) : value(value), freed(freed) {}
	~Tracked() { freed++; }
	int value;
	std::atomic<int>& freed;
};

// Runs until the test lets it finish, then completes with a Tracked result.
class HeldRequest : public RequestBroker::Request
{
public:
	HeldRequest(int value, std::atomic<int>& freed) : value(value), freed(freed) {}

	RequestBroker::ProcessResult Process(RequestBroker& broker) override
	{
		// Counts the worker's passes, so a test can tell a request that is active from one that
		// still waits in the queue.
		processed++;
		if (!finish)
			return RequestBroker::Running;
		if (fail)
		{
			completed++;
			return RequestBroker::Failed;
		}
		result = RequestResult(std::make_unique<Tracked>(value, freed));
		broker.RequestComplete(this);
		// Raised after RequestComplete, so a test that sees the new count can flush at once and
		// find the result handed over.
		completed++;
		return RequestBroker::Done;
	}

	std::atomic<bool> finish{false};
	std::atomic<bool> fail{false}; // when let finish
	std::atomic<int> processed{0};
	// Shared by the requests and not kept in each, because the broker owns them and a finished one
	// may be gone when a test looks.
	static std::atomic<int> completed;

private:
	int value;
	std::atomic<int>& freed;
};
std::atomic<int> HeldRequest::completed{0};

struct Delivery
{
	int value;
	int identifier;
};

struct Receiver : public RequestListener
{
	explicit Receiver(RequestBroker& broker, std::vector<Delivery>& log) : log(log), registration(broker.Listen(this))
	{
	}
	void OnResponseReady(RequestResult result, int identifier) override
	{
		// An empty result gives a null pointer and is logged as -1, which makes a failed request
		// visible in the log.
		std::unique_ptr<Tracked> tracked = result.Take<Tracked>();
		log.push_back({tracked ? tracked->value : -1, identifier});
		// The hook runs after the entry is logged, so a delivery is on record even when the hook
		// throws.
		if (onDelivery)
			onDelivery();
	}
	std::vector<Delivery>& log;
	std::function<void()> onDelivery;
	// Declared last, so the listener is registered after the members a delivery uses are ready,
	// and let go before they are destroyed.
	RequestBroker::Registration registration;
};

class RequestBrokerTest : public ::testing::Test
{
protected:
	// The count is static and would otherwise carry over from the test before.
	RequestBrokerTest() { HeldRequest::completed = 0; }

	// Queues a request that finishes at once; returns it for inspection (the broker owns it).
	HeldRequest* StartFinished(RequestListener* listener, int value, int identifier)
	{
		auto request = std::make_unique<HeldRequest>(value, freed);
		// Set before Start, because the worker may process the request as soon as it is queued.
		request->finish = true;
		HeldRequest* seen = request.get();
		broker.Start(std::move(request), listener, identifier);
		return seen;
	}

	FakeClock clock; // before the broker: its worker reads it
	std::atomic<int> freed{0};
	std::vector<Delivery> log;
	// Last, so it is destroyed first: results it still holds count into freed, which must be alive
	// then.
	RequestBroker broker;
};

} // namespace

TEST_F(RequestBrokerTest, ResultReachesItsListenerOnlyDuringTheFlush)
{
	Receiver receiver(broker, log);
	StartFinished(&receiver, 11, 7);
	ASSERT_TRUE(WaitFor([] { return HeldRequest::completed == 1; }));
	EXPECT_TRUE(log.empty()) << "delivered outside FlushRequests";

	broker.FlushRequests();
	ASSERT_EQ(log.size(), 1u);
	EXPECT_EQ(log[0].value, 11);
	EXPECT_EQ(log[0].identifier, 7);
	EXPECT_EQ(freed, 1); // the listener took it and let it go
}

TEST_F(RequestBrokerTest, ListenerDestroyedBeforeDeliveryReceivesNothing)
{
	struct Case
	{
		const char* name;
		int requests;
		bool detachByHand; // DetachRequestListener instead of the token
	} cases[] = {
		{"one request, token", 1, false},
		{"two requests, token", 2, false},
		{"two requests, detached by hand", 2, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		HeldRequest::completed = 0;
		freed = 0;
		log.clear();
		auto receiver = std::make_unique<Receiver>(broker, log);
		for (int i = 0; i < c.requests; i++)
			StartFinished(receiver.get(), i, 0);
		ASSERT_TRUE(WaitFor([&] { return HeldRequest::completed == c.requests; }));
		if (c.detachByHand)
		{
			// This case lets the token go after a detach by hand, so it covers that order as well.
			broker.DetachRequestListener(receiver.get());
			receiver->registration = RequestBroker::Registration();
		}
		receiver.reset();

		broker.FlushRequests();
		EXPECT_TRUE(log.empty());
		EXPECT_EQ(freed, c.requests) << "undelivered results are freed";
	}
}

TEST_F(RequestBrokerTest, ListenerDeletingAnotherDuringDeliveryNeitherDeadlocksNorReachesIt)
{
	Receiver killer(broker, log);
	auto victim = std::make_unique<Receiver>(broker, log);
	// The killer also queues a request from inside its delivery; it finishes when let.
	HeldRequest* later = nullptr;
	killer.onDelivery = [&] {
		// The victim dies while its own result is waiting in the same flush. A broker that held
		// its lock during the delivery, or kept a plain list of listeners to call, would hang or
		// reach a dead object here.
		victim.reset();
		// The killer is delivered to twice; without this test the second delivery would queue yet
		// another request.
		if (!later)
		{
			auto request = std::make_unique<HeldRequest>(3, freed);
			later = request.get();
			broker.Start(std::move(request), &killer, 2);
		}
	};
	// The order matters. Were the victim's request to complete first, it would be delivered before
	// the killer could act, and the log would hold two entries.
	StartFinished(&killer, 1, 0);
	ASSERT_TRUE(WaitFor([] { return HeldRequest::completed == 1; })); // finishes first
	StartFinished(victim.get(), 2, 1);
	ASSERT_TRUE(WaitFor([] { return HeldRequest::completed == 2; }));

	broker.FlushRequests();
	ASSERT_EQ(log.size(), 1u);
	EXPECT_EQ(log[0].value, 1);
	EXPECT_EQ(freed, 2); // the victim's result too

	ASSERT_NE(later, nullptr);
	later->finish = true;
	ASSERT_TRUE(WaitFor([] { return HeldRequest::completed == 3; }));
	broker.FlushRequests();
	ASSERT_EQ(log.size(), 2u);
	EXPECT_EQ(log[1].value, 3);
	EXPECT_EQ(log[1].identifier, 2);
}

TEST_F(RequestBrokerTest, SixRequestsRunAtOnceAndTheSeventhWaitsItsTurn)
{
	Receiver receiver(broker, log);
	std::vector<HeldRequest*> requests;
	for (int i = 0; i < 7; i++)
	{
		auto request = std::make_unique<HeldRequest>(i, freed);
		requests.push_back(request.get());
		broker.Start(std::move(request), &receiver, i);
	}
	// Twice each: the worker has looked at the incoming list again since all six were active.
	ASSERT_TRUE(WaitFor([&] {
		for (int i = 0; i < 6; i++)
			if (requests[i]->processed < 2)
				return false;
		return true;
	}));
	EXPECT_EQ(requests[6]->processed, 0);

	// One finished request frees one place, which is what lets the seventh start.
	requests[2]->finish = true;
	ASSERT_TRUE(WaitFor([&] { return requests[6]->processed > 0; }));
	broker.FlushRequests();
	ASSERT_EQ(log.size(), 1u);
	EXPECT_EQ(log[0].identifier, 2);

	// Shutdown frees the six still active; the broker keeps nothing of them.
	broker.Shutdown();
	EXPECT_FALSE(broker.IsRunning());
	// Still 1: only request 2 was let finish, and the others never made a Tracked value.
	EXPECT_EQ(freed, 1);
}

TEST_F(RequestBrokerTest, IdleWorkerEndsOnTheClockAndTheNextRequestStartsAnother)
{
	Receiver receiver(broker, log);
	EXPECT_FALSE(broker.IsRunning());
	StartFinished(&receiver, 1, 0);
	ASSERT_TRUE(WaitFor([] { return HeldRequest::completed == 1; }));
	EXPECT_TRUE(broker.IsRunning());

	// One tick short of the limit the worker must still be there; the next tick makes it due. It
	// ends on its own thread, so the test waits for that and does not check at once.
	clock.AdvanceTicks(RequestBroker::kIdleMilliseconds - 1);
	EXPECT_TRUE(broker.IsRunning());
	clock.AdvanceTicks(1);
	ASSERT_TRUE(WaitFor([&] { return !broker.IsRunning(); }));

	StartFinished(&receiver, 2, 0);
	// Checked without waiting, so Start itself has to bring the worker back before it returns.
	EXPECT_TRUE(broker.IsRunning());
	ASSERT_TRUE(WaitFor([] { return HeldRequest::completed == 2; }));
	broker.FlushRequests();
	ASSERT_EQ(log.size(), 2u);
	EXPECT_EQ(log[1].value, 2);
}

TEST_F(RequestBrokerTest, FailedRequestReachesItsListenerEmptyAndAThrowingListenerStopsNoOther)
{
	Receiver thrower(broker, log), next(broker, log);
	thrower.onDelivery = [] { throw std::runtime_error("listener fault"); };
	auto failing = std::make_unique<HeldRequest>(1, freed);
	failing->finish = true;
	failing->fail = true;
	broker.Start(std::move(failing), &thrower, 4);
	// Waiting between the two starts puts the throwing listener first in the flush, so the fault
	// comes before the other delivery.
	ASSERT_TRUE(WaitFor([] { return HeldRequest::completed == 1; }));
	StartFinished(&next, 2, 5);
	ASSERT_TRUE(WaitFor([] { return HeldRequest::completed == 2; }));

	// What the flush prints about the fault is caught and dropped, as its wording is not checked.
	testing::internal::CaptureStderr();
	broker.FlushRequests();
	testing::internal::GetCapturedStderr();
	ASSERT_EQ(log.size(), 2u);
	EXPECT_EQ(log[0].value, -1) << "a failure comes without a result";
	EXPECT_EQ(log[0].identifier, 4);
	EXPECT_EQ(log[1].value, 2);
	// Both receivers are still alive, yet the count has to be zero once their deliveries are done.
	EXPECT_EQ(broker.RegistrationCount(), 0u);
}

TEST(RequestListenerTest, IdsAreDistinctAndLeaveTheCRandomSequenceAlone)
{
	struct Quiet : public RequestListener
	{
		void OnResponseReady(RequestResult, int) override {}
	};
	// The same seed is set twice. If making a listener drew from rand(), the value read afterwards
	// would be a later one in the sequence and not the first.
	srand(99);
	const int expected = rand();
	srand(99);
	std::vector<std::unique_ptr<Quiet>> listeners(100);
	for (auto& listener : listeners)
		listener = std::make_unique<Quiet>();
	EXPECT_EQ(rand(), expected);
	std::vector<int> ids;
	for (auto& listener : listeners)
		ids.push_back(listener->ListenerID);
	// Sorting puts equal IDs side by side, where adjacent_find sees them.
	std::sort(ids.begin(), ids.end());
	EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

// {==== Results and parsers ====

TEST(RequestResult, GivesItsValueOnlyAsItsOwnTypeAndFreesIt)
{
	std::atomic<int> freed{0};
	{
		RequestResult result(std::make_unique<Tracked>(5, freed));
		EXPECT_TRUE(result.Holds<Tracked>());
		EXPECT_FALSE(result.Holds<int>());
		EXPECT_EQ(result.Take<int>(), nullptr);
		EXPECT_FALSE(result.Empty()) << "a wrong type leaves the value where it is";

		RequestResult moved = std::move(result);
		// The moved-from result is looked at on purpose: it must have given up the value, or both
		// would free it.
		EXPECT_TRUE(result.Empty());
		std::unique_ptr<Tracked> taken = moved.Take<Tracked>();
		ASSERT_NE(taken, nullptr);
		EXPECT_EQ(taken->value, 5);
		EXPECT_TRUE(moved.Empty());
		EXPECT_EQ(freed, 0);
	}
	EXPECT_EQ(freed, 1);

	{
		RequestResult untaken(std::make_unique<Tracked>(6, freed));
		// Assigning frees the value 6 and takes over 7, so freed goes from 1 to 2 here and to 3 at
		// the end of the scope.
		untaken = RequestResult(std::make_unique<Tracked>(7, freed)); // the first goes now
		EXPECT_EQ(freed, 2);
	}
	EXPECT_EQ(freed, 3);
	EXPECT_TRUE(RequestResult(std::unique_ptr<Tracked>()).Empty());
}

TEST(APIResultParser, ReplyBecomesATypedResultOrNothing)
{
	struct Count
	{
		int value;
	};
	struct CountParser : public APIResultParser<Count>
	{
		std::unique_ptr<Count> ProcessResponse(const char* body, int length) override
		{
			std::string text(body, size_t(length));
			// Empty text needs its own test: the search finds no wrong character in it, and stoi
			// would throw. In "4x" the search stops at the x.
			if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
				return nullptr;
			return std::make_unique<Count>(Count{std::stoi(text)});
		}
	};
	struct Case
	{
		const char* body;
		bool parsed;
		int value;
	} cases[] = {{"42", true, 42}, {"", false, 0}, {"4x", false, 0}};
	CountParser parser;
	APIReplyReader& reader = parser; // what an API request holds
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.body);
		RequestResult result = reader.ReadReply(c.body, int(std::string(c.body).size()));
		// A fatal check, so the Take below is not reached with an empty result.
		ASSERT_EQ(!result.Empty(), c.parsed);
		if (c.parsed)
		{
			EXPECT_EQ(result.Take<Count>()->value, c.value);
		}
	}
	EXPECT_TRUE(APIResultParser<Count>().ReadReply("1", 1).Empty()) << "the base parser makes nothing";
}

// }==== Results and parsers ====
