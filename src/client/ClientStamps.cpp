// ClientStamps.cpp: the stamp store of the Client.
//   [Ids]      the plain id form, paths
//   [Stamps]   AddStamp, GetStamp, GetStamps, DeleteStamp, MoveStampToFront, RescanStamps
//   [Index]    updateStamps, ReadStampIndex
//
// Every id that reaches a path has passed IsStampID: ids come from scripts, the stamp browser
// and the index file, and a path built from anything else could leave the "stamps" folder.
#include "client/Client.h"

#include "client/ClientClock.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include <dirent.h>
#include <sys/stat.h>

namespace
{

const char kStampFolder[] = "stamps";
const char kStampIndex[] = "stamps/stamps.def";
const char kStampExtension[] = ".stm";
constexpr size_t kStampIDLength = 10;
constexpr int kLastStampName = 0xff; // the counter has two hex digits in the id

struct DirectoryCloser
{
	void operator()(DIR* directory) const { closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

// {==== Ids ====

// Ten lowercase hex digits, as AddStamp makes them: no separator, dot or other byte that could
// turn the id into a different path.
bool IsStampID(const std::string& id)
{
	if (id.size() != kStampIDLength)
		return false;
	for (char c : id)
		if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
			return false;
	return true;
}

std::string MakeStampID(uint32_t time, int counter)
{
	char id[kStampIDLength + 1];
	snprintf(id, sizeof id, "%08x%02x", unsigned(time), unsigned(counter));
	return id;
}

} // namespace

std::string Client::StampPath(const std::string& id) const
{
	return config.PathOf(std::string(kStampFolder) + "/" + id + kStampExtension);
}

// Taken by a listed stamp or by anything of that name in the folder, even one this program
// cannot read: writing the stamp would replace it.
bool Client::StampIDTaken(const std::string& id) const
{
	struct stat status;
	return lstat(StampPath(id).c_str(), &status) == 0 ||
	       std::find(stampIDs.begin(), stampIDs.end(), id) != stampIDs.end();
}

// }==== Ids ====

// {==== Stamps ====

std::string Client::AddStamp(GameSave& save)
{
	uint32_t now = ClientClock::Get().WallSeconds();
	if (now == lastStampTime)
	{
		lastStampName++;
	}
	else
	{
		lastStampTime = now;
		lastStampName = 0;
	}
	std::string id;
	for (;; lastStampName++)
	{
		if (lastStampName > kLastStampName)
			return std::string(); // the id would no longer fit its 10 characters
		id = MakeStampID(lastStampTime, lastStampName);
		if (!StampIDTaken(id))
			break;
	}

	::MakeDirectory(config.PathOf(kStampFolder)); // usually there already
	std::vector<char> bytes = save.Serialise();
	if (bytes.empty())
		return std::string();
	const std::string path = StampPath(id);
	if (::WriteFile(bytes, path))
	{
		// A part-written stamp would be listed again by a rescan. The id was free, so the
		// file is ours.
		std::remove(path.c_str());
		return std::string();
	}

	stampIDs.insert(stampIDs.begin(), id);
	updateStamps();
	return id;
}

std::unique_ptr<SaveFile> Client::GetStamp(const std::string& id)
{
	if (!IsStampID(id))
		return nullptr;
	const std::string path = StampPath(id);
	if (!::FileExists(path))
		return nullptr;

	std::unique_ptr<SaveFile> file(new SaveFile(id));
	try
	{
		file->SetGameSave(new GameSave(::ReadFile(path)));
	}
	catch (const ParseException& e)
	{
		std::cerr << "Client: Invalid stamp file, " << id << " " << e.what() << std::endl;
	}
	return file;
}

std::vector<std::string> Client::GetStamps(int start, int count) const
{
	if (start < 0 || count <= 0 || size_t(start) >= stampIDs.size())
		return std::vector<std::string>();
	size_t end = std::min(stampIDs.size(), size_t(start) + size_t(count));
	return std::vector<std::string>(stampIDs.begin() + start, stampIDs.begin() + end);
}

void Client::DeleteStamp(const std::string& id)
{
	auto it = std::find(stampIDs.begin(), stampIDs.end(), id);
	if (it != stampIDs.end())
	{
		std::remove(StampPath(*it).c_str()); // a file already gone leaves the entry to remove
		stampIDs.erase(it);
	}
	updateStamps();
}

void Client::MoveStampToFront(const std::string& id)
{
	if (!IsStampID(id))
		return;
	auto it = std::find(stampIDs.begin(), stampIDs.end(), id);
	if (it != stampIDs.end())
		stampIDs.erase(it);
	stampIDs.insert(stampIDs.begin(), id);
	updateStamps();
}

void Client::RescanStamps()
{
	Directory listing(opendir(config.PathOf(kStampFolder).c_str()));
	if (!listing)
		return;

	stampIDs.clear();
	while (dirent* entry = readdir(listing.get()))
	{
		// "." and ".." fail the length test.
		std::string name = entry->d_name;
		if (name.size() != kStampIDLength + 4 || name.find(kStampExtension) == std::string::npos)
			continue;
		std::string id = name.substr(0, kStampIDLength);
		if (IsStampID(id))
			stampIDs.push_back(id);
	}
	listing.reset();
	updateStamps();
}

// }==== Stamps ====

// {==== Index ====

// Every listed id is exactly 10 bytes (IsStampID), so the entries need no padding.
void Client::updateStamps()
{
	::MakeDirectory(config.PathOf(kStampFolder));
	std::vector<char> index;
	index.reserve(stampIDs.size() * kStampIDLength + 1);
	for (const std::string& id : stampIDs)
		index.insert(index.end(), id.begin(), id.end());
	index.push_back('\0');
	::WriteFile(index, config.PathOf(kStampIndex));
}

// 10-byte entries up to a zero first byte or the end of the file; an entry ends early at a zero
// byte. Entries that are not plain ids (a last one cut short among them) are dropped.
void Client::ReadStampIndex()
{
	stampIDs.clear();
	const std::vector<char> index = ::ReadFile(config.PathOf(kStampIndex));
	for (size_t at = 0; at < index.size() && index[at] != '\0'; at += kStampIDLength)
	{
		auto first = index.begin() + at;
		auto last = index.begin() + std::min(index.size(), at + kStampIDLength);
		std::string id(first, std::find(first, last, '\0'));
		if (IsStampID(id))
			stampIDs.push_back(id);
	}
}

// }==== Index ====
