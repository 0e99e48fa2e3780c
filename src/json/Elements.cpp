/*
 * Finds out what kind of JSON value an element holds by double dispatch: the holder's Accept calls
 * the Visit overload for the type it stores, and a cast visitor that overrides just one overload
 * records whether that was the type wanted. Conversions, lookup by name and equality all rest on
 * this step. On a mismatch ConvertTo swaps in a new holder, while CastTo throws. Copying, moving
 * and destroying go through CopyOf and Release, which tell the shared null holder from owned ones
 * by address. Object and Array keep elements in standard containers, so copying or destroying one
 * recurses through its subtree.
 */
#include "json/Elements.h"

#include "json/Exception.h"

#include <type_traits>

namespace json
{

// The holder of one value. Its kind is known only to its own Accept, which is how every typed
// access and every comparison finds it out.
class UnknownElement::Imp
{
public:
	// Release deletes through an Imp pointer, so the destructor must be virtual for the stored
	// value to be destroyed.
	virtual ~Imp() = default;
	virtual Imp* Clone() const = 0;
	virtual bool Compare(const UnknownElement& other) const = 0;
	virtual void Accept(Visitor& visitor) = 0;
	virtual void Accept(ConstVisitor& visitor) const = 0;
};

// Visitors that record a pointer to the value only when it is of kind T.
class UnknownElement::CastVisitor : public Visitor
{
public:
	void Visit(Null&) override {}
	void Visit(Boolean&) override {}
	void Visit(String&) override {}
	void Visit(Number&) override {}
	void Visit(Object&) override {}
	void Visit(Array&) override {}
};

template <typename T>
class UnknownElement::CastVisitor_T : public CastVisitor
{
public:
	using CastVisitor::Visit;
	// The pointer leads into the visited holder and dangles once that holder is released.
	void Visit(T& value) override { found = &value; }
	T* found = nullptr;
};

class UnknownElement::ConstCastVisitor : public ConstVisitor
{
public:
	void Visit(const Null&) override {}
	void Visit(const Boolean&) override {}
	void Visit(const String&) override {}
	void Visit(const Number&) override {}
	void Visit(const Object&) override {}
	void Visit(const Array&) override {}
};

template <typename T>
class UnknownElement::ConstCastVisitor_T : public ConstCastVisitor
{
public:
	using ConstCastVisitor::Visit;
	void Visit(const T& value) override { found = &value; }
	const T* found = nullptr;
};

template <typename T>
class UnknownElement::Imp_T : public Imp
{
public:
	explicit Imp_T(const T& value) : value(value) {}
	explicit Imp_T(T&& value) : value(std::move(value)) {}

	// Copying an Object or Array value copies its elements, which clone their own holders in turn.
	// The caller owns the result.
	Imp* Clone() const override { return new Imp_T<T>(value); }

	bool Compare(const UnknownElement& other) const override
	{
		// Asks the other element for this holder's kind. Number 1 against String "1" leaves found
		// null, so the result is false without comparing values.
		ConstCastVisitor_T<T> cast;
		other.Accept(cast);
		return cast.found && *cast.found == value;
	}

	void Accept(Visitor& visitor) override { visitor.Visit(value); }
	void Accept(ConstVisitor& visitor) const override { visitor.Visit(value); }

private:
	T value;
};

UnknownElement::Imp* UnknownElement::NullHolder()
{
	// Callers of the mutable Null conversion get a reference into this shared holder, which works
	// because Null has no state to change.
	static Imp* const holder = new Imp_T<Null>(Null());
	return holder;
}

UnknownElement::Imp* UnknownElement::CopyOf(const Imp* holder)
{
	return holder == NullHolder() ? NullHolder() : holder->Clone();
}

void UnknownElement::Release(Imp* holder)
{
	if (holder != NullHolder())
		delete holder;
}

UnknownElement::UnknownElement() : imp(NullHolder()) {}
UnknownElement::UnknownElement(const UnknownElement& other) : imp(CopyOf(other.imp)) {}
UnknownElement::UnknownElement(double number) : imp(new Imp_T<Number>(number)) {}
UnknownElement::UnknownElement(bool boolean) : imp(new Imp_T<Boolean>(boolean)) {}
UnknownElement::UnknownElement(const std::string& text) : imp(new Imp_T<String>(text)) {}
// The text is moved into a String and that into the holder, so its characters are not copied.
UnknownElement::UnknownElement(std::string&& text) : imp(new Imp_T<String>(String(std::move(text)))) {}
// The pointer must not be null, and the text ends at the first zero byte.
UnknownElement::UnknownElement(const char* text) : imp(new Imp_T<String>(std::string(text))) {}
UnknownElement::UnknownElement(const Object& object) : imp(new Imp_T<Object>(object)) {}
UnknownElement::UnknownElement(const Array& array) : imp(new Imp_T<Array>(array)) {}
UnknownElement::UnknownElement(const Null&) : imp(NullHolder()) {}

// Being noexcept lets a growing vector in Array move its elements instead of cloning their
// subtrees.
UnknownElement::UnknownElement(UnknownElement&& other) noexcept : imp(other.imp)
{
	other.imp = NullHolder();
}

UnknownElement::~UnknownElement()
{
	Release(imp);
}

UnknownElement& UnknownElement::operator=(const UnknownElement& other)
{
	if (this != &other)
	{
		// If cloning throws, imp is still untouched and the element keeps its old value.
		Imp* copy = CopyOf(other.imp);
		Release(imp);
		imp = copy;
	}
	return *this;
}

// The source may live inside this element's own subtree: take its holder and leave it a null
// before the old content (and with it possibly the source) is deleted.
UnknownElement& UnknownElement::operator=(UnknownElement&& other) noexcept
{
	// Moving an element onto itself also works: imp becomes the null holder, Release ignores that,
	// and the taken holder is put back.
	Imp* taken = other.imp;
	other.imp = NullHolder();
	Release(imp);
	imp = taken;
	return *this;
}

template <typename T>
T& UnknownElement::ConvertTo()
{
	CastVisitor_T<T> cast;
	imp->Accept(cast);
	if (!cast.found)
	{
		// Built before the release, so a failed allocation leaves the old value in place.
		Imp* fresh = std::is_same<T, Null>::value ? NullHolder() : new Imp_T<T>(T());
		Release(imp);
		imp = fresh;
		// The second visit reaches the fresh holder, whose kind is T, so found is set before it is
		// dereferenced.
		imp->Accept(cast);
	}
	return *cast.found;
}

template <typename T>
const T& UnknownElement::CastTo() const
{
	ConstCastVisitor_T<T> cast;
	imp->Accept(cast);
	if (!cast.found)
		throw Exception("Bad cast");
	return *cast.found;
}

UnknownElement::operator Null&() { return ConvertTo<Null>(); }
UnknownElement::operator Boolean&() { return ConvertTo<Boolean>(); }
UnknownElement::operator String&() { return ConvertTo<String>(); }
UnknownElement::operator Number&() { return ConvertTo<Number>(); }
UnknownElement::operator Object&() { return ConvertTo<Object>(); }
UnknownElement::operator Array&() { return ConvertTo<Array>(); }

UnknownElement::operator const Null&() const { return CastTo<Null>(); }
UnknownElement::operator const Boolean&() const { return CastTo<Boolean>(); }
UnknownElement::operator const String&() const { return CastTo<String>(); }
UnknownElement::operator const Number&() const { return CastTo<Number>(); }
UnknownElement::operator const Object&() const { return CastTo<Object>(); }
UnknownElement::operator const Array&() const { return CastTo<Array>(); }

UnknownElement& UnknownElement::operator[](const std::string& name)
{
	// Lookups chain from a null: asking for "a" and then "b" makes the element an object with a
	// null member a, then turns a into an object with a null member b.
	return ConvertTo<Object>()[name];
}

const UnknownElement& UnknownElement::operator[](const std::string& name) const
{
	return CastTo<Object>()[name];
}

void UnknownElement::Accept(Visitor& visitor)
{
	imp->Accept(visitor);
}

void UnknownElement::Accept(ConstVisitor& visitor) const
{
	// Constness stops at the pointer imp, so it is the visitor's type that selects the read-only
	// Accept.
	imp->Accept(visitor);
}

bool UnknownElement::operator==(const UnknownElement& other) const
{
	return imp->Compare(other);
}

Object::Member::Member(const std::string& name, const UnknownElement& element) : name(name), element(element) {}

Object::iterator Object::Find(const std::string& name)
{
	for (iterator it = members.begin(); it != members.end(); ++it)
		if (it->name == name)
			return it;
	return members.end();
}

Object::const_iterator Object::Find(const std::string& name) const
{
	for (const_iterator it = members.begin(); it != members.end(); ++it)
		if (it->name == name)
			return it;
	return members.end();
}

Object::iterator Object::Insert(Member member)
{
	return Insert(std::move(member), members.end());
}

Object::iterator Object::Insert(Member member, iterator where)
{
	// Checked before the list is touched. The iterator where must belong to this object.
	if (Find(member.name) != members.end())
		throw Exception("Object member already exists: " + member.name);
	return members.insert(where, std::move(member));
}

UnknownElement& Object::operator[](const std::string& name)
{
	iterator it = Find(name);
	// List nodes stay put, so the returned reference survives later additions of other members.
	if (it == members.end())
		it = members.insert(members.end(), Member(name));
	return it->element;
}

const UnknownElement& Object::operator[](const std::string& name) const
{
	const_iterator it = Find(name);
	if (it == members.end())
		throw Exception("Object member not found: " + name);
	return it->element;
}

Array::iterator Array::Insert(UnknownElement element)
{
	return elements.insert(elements.end(), std::move(element));
}

// Taking the element by value allows passing one of this array's own: the copy exists before the
// vector shifts or reallocates. Use the returned iterator afterwards, since where may no longer be
// valid.
Array::iterator Array::Insert(UnknownElement element, iterator where)
{
	return elements.insert(where, std::move(element));
}

UnknownElement& Array::operator[](size_t index)
{
	// With 2 elements, index 5 resizes to 6 and leaves 2 to 5 null; an index equal to the size
	// appends one null, which is how the parser adds elements.
	if (index >= elements.size())
		elements.resize(index + 1);
	return elements[index];
}

} // namespace json
