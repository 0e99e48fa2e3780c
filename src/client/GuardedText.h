// GuardedText.h: a text that several threads read and replace, such as the client's last
// error, which the save browser's search threads and the task workers write while the main
// thread reads it. Every read is a whole copy and every write a whole replacement, under the
// text's own lock, so no reader ever sees half of a text. Each thread also keeps the text it
// wrote last itself, so a worker can read the outcome of its own call, which a call of
// another thread may have replaced in the shared text meanwhile.
#pragma once

#include <mutex>
#include <string>

class GuardedText
{
public:
	GuardedText& operator=(const std::string& value)
	{
		std::lock_guard<std::mutex> hold(lock);
		text = value;
		ThisThread() = value;
		return *this;
	}
	void clear()
	{
		std::lock_guard<std::mutex> hold(lock);
		text.clear();
		ThisThread().clear();
	}
	std::string Get() const
	{
		std::lock_guard<std::mutex> hold(lock);
		return text;
	}

	// What the calling thread wrote last into a guarded text (any one: a thread talks to one
	// client at a time).
	static std::string& ThisThread()
	{
		thread_local std::string own;
		return own;
	}

private:
	mutable std::mutex lock;
	std::string text;
};
