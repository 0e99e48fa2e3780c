// FifoSupport.h: FIFOs for the tests of file readers, which must refuse them without waiting
// for a writer that never comes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline bool MakeFifo(const std::string& path)
{
	return mkfifo(path.c_str(), 0600) == 0;
}

// Runs read on a thread and fails when it is still busy after a few seconds. A read stuck
// opening the FIFO is then set free by opening the other end, so a regression fails the test
// instead of hanging the suite.
inline void ExpectNoWaitOn(const std::string& fifo, const std::function<void()>& read)
{
	std::packaged_task<void()> task(read);
	std::future<void> done = task.get_future();
	std::thread reader(std::move(task));
	if (done.wait_for(std::chrono::seconds(3)) != std::future_status::ready)
	{
		ADD_FAILURE() << "waited on the FIFO " << fifo;
		while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
		{
			int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
			if (writer >= 0)
				close(writer);
		}
	}
	reader.join();
	done.get(); // what read threw
}
