// ClientStamps.cpp: the stamp store of the Client.
//   [Ids]      the plain id form, paths
//   [Stamps]   AddStamp, GetStamp, GetStamps, DeleteStamp, MoveStampToFront, RescanStamps
//   [Index]    updateStamps, ReadStampIndex
//
// Every id that reaches a path has passed IsStampID: ids come from scripts, the stamp browser
// and the index file, and a path built from anything else could leave the "stamps" folder.
// Files of the folder are opened without following symbolic links, and only when they are
// regular files: a link planted there must not make a write of ours land elsewhere.
#include "client/Client.h"

#include "client/ClientClock.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// {==== Files ====

// Opens path itself, never what a link there points at; -1 unless it is a regular file.
int OpenRegular(const std::string& path, int flags)
{
	return OpenRegularFile(path, flags | O_NOFOLLOW);
}

// False when path cannot be opened as a regular file; bytes is then empty.
bool ReadStoreFile(const std::string& path, std::vector<char>& bytes)
{
	return ReadRegularFile(path, bytes, O_NOFOLLOW) == RegularRead::Read;
}

// Writes bytes through the descriptor and closes it; true when all of it reached the file. A
// full disk may only show when the buffered rest is flushed at close.
bool WriteAndClose(int descriptor, const std::vector<char>& bytes)
{
	FILE* file = fdopen(descriptor, "wb");
	if (!file)
	{
		close(descriptor);
		return false;
	}
	bool written = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	return fclose(file) == 0 && written;
}

// A new file that must not exist yet; removed again when it cannot be written whole. True on
// success.
bool CreateStoreFile(const std::string& path, const std::vector<char>& bytes)
{
	int descriptor = OpenRegular(path, O_WRONLY | O_CREAT | O_EXCL);
	if (descriptor < 0)
		return false;
	bool written = WriteAndClose(descriptor, bytes);
	if (!written)
		unlink(path.c_str());
	return written;
}

// Replaces the file's content. A symbolic link in its place is removed, not followed, and the
// file made afresh. True on success.
bool ReplaceStoreFile(const std::string& path, const std::vector<char>& bytes)
{
	int descriptor = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC);
	if (descriptor < 0)
	{
		struct stat status;
		if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) || unlink(path.c_str()) != 0)
			return false;
		descriptor = OpenRegular(path, O_WRONLY | O_CREAT | O_EXCL);
		if (descriptor < 0)
			return false;
	}
	return WriteAndClose(descriptor, bytes);
}

// }==== Files ====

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
	// A part-written stamp would be listed again by a rescan: it is removed again.
	if (!CreateStoreFile(StampPath(id), bytes))
		return std::string();

	stampIDs.insert(stampIDs.begin(), id);
	updateStamps();
	return id;
}

std::unique_ptr<SaveFile> Client::GetStamp(const std::string& id)
{
	if (!IsStampID(id))
		return nullptr;
	std::vector<char> bytes;
	if (!ReadStoreFile(StampPath(id), bytes))
		return nullptr;

	std::unique_ptr<SaveFile> file(new SaveFile(id));
	try
	{
		file->SetGameSave(new GameSave(bytes));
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
		if (!IsStampID(id))
			continue;
		// Only what GetStamp will open: a link, folder or FIFO of that name is not a stamp.
		int descriptor = OpenRegular(StampPath(id), O_RDONLY);
		if (descriptor < 0)
			continue;
		close(descriptor);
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
	ReplaceStoreFile(config.PathOf(kStampIndex), index);
}

// 10-byte entries up to a zero first byte or the end of the file; an entry ends early at a zero
// byte. Entries that are not plain ids (a last one cut short among them) are dropped.
void Client::ReadStampIndex()
{
	stampIDs.clear();
	std::vector<char> index;
	ReadStoreFile(config.PathOf(kStampIndex), index);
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
