// Singleton.h: a process-wide object made on first use and destroyed at program exit.
#pragma once

template <typename T>
class Singleton
{
public:
	static T& Ref()
	{
		static T instance;
		return instance;
	}

	virtual ~Singleton() = default;

protected:
	Singleton() = default;
	Singleton(const Singleton&) = delete;
	Singleton& operator=(const Singleton&) = delete;
};
