// RequestResult.h: the value a background request hands to its listener. It owns one object of
// any type, or nothing, frees it when it is dropped, and gives it out only as the type it was
// made from, so no listener casts a pointer. Move-only; no allocation beyond the object itself.
#pragma once

#include <memory>
#include <utility>

class RequestResult
{
public:
	RequestResult() = default;
	// A null value makes an empty result.
	template <typename T>
	explicit RequestResult(std::unique_ptr<T> value) : value(value.release(), &Delete<T>)
	{
		if (this->value)
			type = &TypeTag<T>::id;
	}

	bool Empty() const { return value == nullptr; }
	template <typename T> bool Holds() const { return value && type == &TypeTag<T>::id; }
	// The object as a T, which the caller then owns; null when the result is empty or holds
	// another type (it keeps that one and frees it in the end).
	template <typename T> std::unique_ptr<T> Take()
	{
		if (!Holds<T>())
			return nullptr;
		type = nullptr;
		return std::unique_ptr<T>(static_cast<T*>(value.release()));
	}
	// Frees the object now.
	void Reset()
	{
		value.reset();
		type = nullptr;
	}

private:
	// One address per type tells the types apart without run-time type information.
	template <typename T> struct TypeTag
	{
		static constexpr char id = 0;
	};
	template <typename T> static void Delete(void* object) { delete static_cast<T*>(object); }

	std::unique_ptr<void, void (*)(void*)> value{nullptr, nullptr};
	const void* type = nullptr;
};
