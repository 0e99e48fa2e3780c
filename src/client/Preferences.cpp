// Preferences.cpp
//   [File]     reading the file whole, and the temporary-file-and-rename writer
//   [Helpers]  paths, hexadecimal text, the "User" block fields
//   [Read]     Preferences::Read / Write
//   [Access]   typed getters and setters
#include "client/Preferences.h"

#include "client/FileHelpers.h"

#include "json/Reader.h"
#include "json/Writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <locale>
#include <new>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// {==== File ====

// Far beyond any settings this program writes; a larger file is not read into memory at all.
constexpr size_t kMaxFileBytes = size_t(16) << 20;

// Makes a finished rename survive a crash too.
void SyncFolderOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
	int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
	if (descriptor >= 0)
	{
		fsync(descriptor);
		close(descriptor);
	}
}

// A file that cannot be read (too large, or memory ran out on the way) is moved aside whole, as
// a damaged one is copied aside.
void SetAside(const std::string& path)
{
	if (rename(path.c_str(), (path + ".bad").c_str()) == 0)
		SyncFolderOf(path);
}

// The temporary files ReplacementFile makes: target + "." + the six letters or digits mkstemp
// puts in place of its X's, for the file and for its ".bad" copy.
bool IsTemporaryOf(const std::string& name, const std::string& target)
{
	for (const std::string& stem : {target + ".", target + ".bad."})
	{
		if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0)
			continue;
		auto isLetterOrDigit = [](char c) {
			return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
		};
		if (std::all_of(name.begin() + long(stem.size()), name.end(), isLetterOrDigit))
			return true;
	}
	return false;
}

// A write cut short by a crash leaves its temporary file, holding the session key, beside the
// target. No write of ours runs when this is called, so every such file that is ours is stale.
void RemoveStaleTemporaries(const std::string& target)
{
	size_t slash = target.rfind('/');
	std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
	std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
	DIR* listing = opendir(folder.c_str());
	if (!listing)
		return;
	while (dirent* entry = readdir(listing))
	{
		if (!IsTemporaryOf(entry->d_name, name))
			continue;
		struct stat status;
		if (fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
		    status.st_uid == geteuid())
			unlinkat(dirfd(listing), entry->d_name, 0);
	}
	closedir(listing);
}

// A file made beside its target, readable by the owner only, that replaces the target in one
// rename once all of it is on disk. Until then the target is untouched; an uncommitted file is
// removed again.
class ReplacementFile
{
public:
	explicit ReplacementFile(const std::string& target) : target(target), name(target + ".XXXXXX")
	{
		descriptor = mkstemp(&name[0]);
		if (descriptor < 0)
		{
			error = errno;
			return;
		}
		created = true;
		if (fchmod(descriptor, S_IRUSR | S_IWUSR) != 0)
			Fail();
	}

	~ReplacementFile() { Discard(); }

	ReplacementFile(const ReplacementFile&) = delete;
	ReplacementFile& operator=(const ReplacementFile&) = delete;

	bool IsOpen() const { return descriptor >= 0; }

	bool Commit(const std::string& bytes)
	{
		if (descriptor < 0)
			return false;
		size_t written = 0;
		while (written < bytes.size())
		{
			ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
			if (count < 0 && errno == EINTR)
				continue;
			if (count < 0)
				return Fail();
			if (count == 0)
			{
				errno = ENOSPC;
				return Fail();
			}
			written += size_t(count);
		}
		if (fsync(descriptor) != 0)
			return Fail();
		int closed = close(descriptor);
		descriptor = -1;
		if (closed != 0 || rename(name.c_str(), target.c_str()) != 0)
			return Fail();
		created = false;
		SyncFolderOf(target);
		return true;
	}

	// What stopped the file being made or committed (an errno value); 0 while nothing did.
	int Error() const { return error; }

private:
	// Keeps errno as the reason and removes the temporary file; false, for the caller to return.
	bool Fail()
	{
		error = errno;
		Discard();
		return false;
	}

	void Discard()
	{
		if (descriptor >= 0)
			close(descriptor);
		descriptor = -1;
		if (created)
			unlink(name.c_str());
		created = false;
	}

	std::string target;
	std::string name;    // the temporary file's path
	int descriptor = -1;
	bool created = false; // the temporary file exists and is ours to remove
	int error = 0;
};

// Nothing else would tell the user that the settings of this run are lost.
void ReportWriteFailure(const std::string& path, int error)
{
	// Not std::cerr: a stream that failed once (a full disk under standard error) stays silent.
	std::fprintf(stderr, "Error: Could not write the preferences to \"%s\": %s\n", path.c_str(), std::strerror(error));
}

// }==== File ====

// {==== Helpers ====

std::vector<std::string> SplitPath(const std::string& path)
{
	std::vector<std::string> parts;
	size_t start = 0;
	while (start <= path.size())
	{
		size_t dot = path.find('.', start);
		if (dot == std::string::npos)
			dot = path.size();
		if (dot > start)
			parts.push_back(path.substr(start, dot - start));
		start = dot + 1;
	}
	return parts;
}

// Containers nested in value: 0 for a number, string, boolean or null.
int NestingOf(const json::UnknownElement& value)
{
	class Depth : public json::ConstVisitor
	{
	public:
		void Visit(const json::Null&) override {}
		void Visit(const json::Boolean&) override {}
		void Visit(const json::String&) override {}
		void Visit(const json::Number&) override {}
		void Visit(const json::Object& object) override
		{
			int inner = 0;
			for (const json::Object::Member& member : object)
				inner = std::max(inner, NestingOf(member.element));
			depth = 1 + inner;
		}
		void Visit(const json::Array& array) override
		{
			int inner = 0;
			for (const json::UnknownElement& element : array)
				inner = std::max(inner, NestingOf(element));
			depth = 1 + inner;
		}
		int depth = 0;
	} visitor;
	value.Accept(visitor);
	return visitor.depth;
}

std::string HexText(uint32_t value)
{
	char text[9];
	snprintf(text, sizeof(text), "%x", value);
	return text;
}

// A formatted stream read in hexadecimal base: leading blanks, a sign and "0x" are accepted and
// reading stops at the first byte that is no digit. False when no number of T's range is there.
template <typename T>
bool ReadHex(const std::string& text, T& value)
{
	std::istringstream in(text);
	in.imbue(std::locale::classic());
	T read;
	if (!(in >> std::hex >> read))
		return false;
	value = read;
	return true;
}

// Truncated toward zero; a value no int can hold (or NaN) is nobody rather than undefined.
int TruncateToInt(double value)
{
	if (!(value > -2147483649.0 && value < 2147483648.0))
		return 0;
	return int(value);
}

int ElevationFromText(const std::string& text)
{
	if (text == "Admin")
		return User::ElevationAdmin;
	if (text == "Mod")
		return User::ElevationModerator;
	return User::ElevationNone;
}

const char* ElevationText(int elevation)
{
	switch (elevation)
	{
	case User::ElevationAdmin: return "Admin";
	case User::ElevationModerator: return "Mod";
	default: return "None";
	}
}

// A reader message may end in the text of the offending token, and in this file that text can
// be the session id or key. When that token is a string, the message names its place instead.
std::string DescribeReadError(const json::Exception& error, const std::string& bytes)
{
	const auto* parse = dynamic_cast<const json::Reader::ParseException*>(&error);
	if (!parse || parse->begin.offset >= bytes.size() || bytes[parse->begin.offset] != '"')
		return error.what();
	static const char* const tokenMessages[] = {
		"Unexpected token: ",
		"Expected End of token stream; found ",
		"Duplicate object member token: ",
	};
	const std::string message = error.what();
	for (const char* start : tokenMessages)
		if (message.compare(0, strlen(start), start) == 0)
			return start + std::string("a string at line ") + std::to_string(parse->begin.line + 1) + ", column " +
			       std::to_string(parse->begin.column + 1);
	return message;
}

// }==== Helpers ====

} // namespace

Preferences::Preferences(const std::string& filePath) : filePath(filePath) {}

// {==== Read ====

User Preferences::Read()
{
	RemoveStaleTemporaries(filePath);
	User user(0, "");
	std::string bytes;
	bool held = false; // bytes holds the whole file
	try
	{
		// A folder, FIFO or device reads as no file, without waiting on it.
		const RegularRead read = ReadRegularFile(filePath, bytes, 0, kMaxFileBytes);
		if (read == RegularRead::TooLarge)
		{
			SetAside(filePath);
			std::cerr << "Error: Could not read data from prefs: larger than " << (kMaxFileBytes >> 20) << " MiB"
			          << std::endl;
			return user;
		}
		if (read != RegularRead::Read || bytes.empty())
			return user;
		held = true;
		std::istringstream in(bytes);
		json::Reader::Read(tree, in);

		// Mutable access: a missing block or field is created, and reads as 0 or empty text.
		json::UnknownElement& block = tree["User"];
		user.ID = TruncateToInt(static_cast<json::Number&>(block["ID"]).Value());
		user.SessionID = static_cast<json::String&>(block["SessionID"]).Value();
		user.SessionKey = static_cast<json::String&>(block["SessionKey"]).Value();
		user.Username = static_cast<json::String&>(block["Username"]).Value();
		user.Elevation = ElevationFromText(static_cast<json::String&>(block["Elevation"]).Value());
	}
	catch (const json::Exception& error)
	{
		user = User(0, "");
		damaged = true;
		damagedBytes = std::move(bytes);
		std::cerr << "Error: Could not read data from prefs: " << DescribeReadError(error, damagedBytes) << std::endl;
	}
	catch (const std::bad_alloc& error)
	{
		// Damaged too, but what was parsed may be what filled the memory: nothing of it stays.
		tree = json::Object();
		user = User(0, "");
		if (held)
		{
			damaged = true;
			damagedBytes = std::move(bytes);
		}
		else
		{
			SetAside(filePath);
		}
		std::cerr << "Error: Could not read data from prefs: " << error.what() << std::endl;
	}
	return user;
}

bool Preferences::KeepDamagedCopy()
{
	ReplacementFile copy(filePath + ".bad");
	if (!copy.Commit(damagedBytes))
	{
		ReportWriteFailure(filePath + ".bad", copy.Error());
		return false;
	}
	damaged = false;
	damagedBytes = std::string();
	return true;
}

void Preferences::RefreshUserBlock(const User& user)
{
	if (user.ID == 0)
	{
		tree["User"] = json::UnknownElement(json::Null());
		return;
	}
	// Other members of the block stay; new ones are appended in this order.
	json::UnknownElement& block = tree["User"];
	block["ID"] = json::UnknownElement(double(user.ID));
	block["SessionID"] = json::UnknownElement(user.SessionID);
	block["SessionKey"] = json::UnknownElement(user.SessionKey);
	block["Username"] = json::UnknownElement(user.Username);
	block["Elevation"] = json::UnknownElement(ElevationText(user.Elevation));
}

bool Preferences::Write(const User& user)
{
	// The damaged file is the only copy of whatever it held beyond the readable part: it is not
	// replaced before it has been kept.
	if (damaged && !KeepDamagedCopy())
		return false;
	ReplacementFile file(filePath);
	if (!file.IsOpen())
	{
		ReportWriteFailure(filePath, file.Error());
		return false;
	}
	RefreshUserBlock(user);
	std::ostringstream text;
	json::Writer::Write(tree, text);
	if (!file.Commit(text.str()))
	{
		ReportWriteFailure(filePath, file.Error());
		return false;
	}
	return true;
}

// }==== Read ====

// {==== Access ====

json::UnknownElement Preferences::Get(const std::string& path) const
{
	std::vector<std::string> parts = SplitPath(path);
	if (parts.empty())
		return json::UnknownElement(tree);
	const json::UnknownElement* element = &tree[parts[0]];
	for (size_t i = 1; i < parts.size(); i++)
		element = &(*element)[parts[i]];
	return *element;
}

bool Preferences::GetBool(const std::string& path, bool defaultValue) const
{
	try
	{
		json::UnknownElement value = Get(path);
		return static_cast<json::Boolean&>(value).Value();
	}
	catch (const json::Exception&)
	{
		return defaultValue;
	}
}

std::string Preferences::GetString(const std::string& path, const std::string& defaultValue) const
{
	try
	{
		json::UnknownElement value = Get(path);
		return static_cast<json::String&>(value).Value();
	}
	catch (const json::Exception&)
	{
		return defaultValue;
	}
}

int Preferences::GetInteger(const std::string& path, int defaultValue) const
{
	long long value;
	if (!ReadHex(GetString(path, HexText(uint32_t(defaultValue))), value))
		return defaultValue;
	if (value >= INT32_MIN && value <= INT32_MAX)
		return int(value);
	// The 32 bits of a negative value, as SetInteger writes it ("ffffff9c" for -100).
	if (value > INT32_MAX && value <= UINT32_MAX)
		return int(int32_t(uint32_t(value)));
	return defaultValue;
}

unsigned int Preferences::GetUInteger(const std::string& path, unsigned int defaultValue) const
{
	unsigned int value = defaultValue;
	ReadHex(GetString(path, HexText(defaultValue)), value);
	return value;
}

std::vector<std::string> Preferences::GetStringArray(const std::string& path) const
{
	std::vector<std::string> result;
	try
	{
		json::UnknownElement value = Get(path);
		for (json::UnknownElement& element : static_cast<json::Array&>(value))
			result.push_back(static_cast<json::String&>(element).Value());
	}
	catch (const json::Exception&)
	{
	}
	return result;
}

std::vector<unsigned int> Preferences::GetUIntegerArray(const std::string& path) const
{
	std::vector<unsigned int> result;
	try
	{
		json::UnknownElement value = Get(path);
		for (json::UnknownElement& element : static_cast<json::Array&>(value))
		{
			unsigned int number = 0;
			ReadHex(static_cast<json::String&>(element).Value(), number);
			result.push_back(number);
		}
	}
	catch (const json::Exception&)
	{
	}
	return result;
}

void Preferences::Set(const std::string& path, const json::UnknownElement& value)
{
	std::vector<std::string> parts = SplitPath(path);
	if (parts.empty())
		return;
	// The root and the object of every part but the last, then the value's own containers.
	if (parts.size() + size_t(NestingOf(value)) > size_t(kMaxNesting))
		return;
	json::UnknownElement* element = &tree[parts[0]];
	for (size_t i = 1; i < parts.size(); i++)
		element = &(*element)[parts[i]];
	*element = value;
}

void Preferences::SetString(const std::string& path, const std::string& value)
{
	Set(path, json::UnknownElement(value));
}

void Preferences::SetBool(const std::string& path, bool value)
{
	Set(path, json::UnknownElement(value));
}

void Preferences::SetInteger(const std::string& path, int value)
{
	Set(path, json::UnknownElement(HexText(uint32_t(value))));
}

void Preferences::SetUInteger(const std::string& path, unsigned int value)
{
	Set(path, json::UnknownElement(HexText(value)));
}

void Preferences::SetStringArray(const std::string& path, const std::vector<std::string>& value)
{
	json::Array array;
	for (const std::string& text : value)
		array.Insert(json::UnknownElement(text));
	Set(path, json::UnknownElement(array));
}

void Preferences::SetUIntegerArray(const std::string& path, const std::vector<unsigned int>& value)
{
	json::Array array;
	for (unsigned int number : value)
		array.Insert(json::UnknownElement(HexText(number)));
	Set(path, json::UnknownElement(array));
}

// }==== Access ====
