// ScopedRegistration.h: a listener's registration with a source that ends with its scope. The
// token calls the source's own removal call when it is destroyed or reset, so a listener that
// holds one as a member can never be told anything after it is gone. Movable, not copyable.
//
// The source must outlive the token. Sources call their listeners on one thread (the main one),
// and the token is destroyed there too.
#pragma once

template <typename Source, typename Listener, void (Source::*Remove)(Listener*)>
class ScopedRegistration
{
public:
	ScopedRegistration() = default;
	ScopedRegistration(Source& source, Listener* listener) : source(&source), listener(listener) {}
	~ScopedRegistration() { Reset(); }

	ScopedRegistration(ScopedRegistration&& other) noexcept : source(other.source), listener(other.listener)
	{
		other.source = nullptr;
		other.listener = nullptr;
	}
	ScopedRegistration& operator=(ScopedRegistration&& other) noexcept
	{
		if (this != &other)
		{
			Reset();
			source = other.source;
			listener = other.listener;
			other.source = nullptr;
			other.listener = nullptr;
		}
		return *this;
	}
	ScopedRegistration(const ScopedRegistration&) = delete;
	ScopedRegistration& operator=(const ScopedRegistration&) = delete;

	// Ends the registration now; an empty token does nothing.
	void Reset()
	{
		if (source)
			(source->*Remove)(listener);
		source = nullptr;
		listener = nullptr;
	}
	bool Active() const { return source != nullptr; }

private:
	Source* source = nullptr;
	Listener* listener = nullptr;
};
