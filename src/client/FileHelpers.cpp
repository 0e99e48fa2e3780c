#include "client/FileHelpers.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#endif

namespace
{

struct DirectoryCloser
{
	void operator()(DIR* directory) const { closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

// Only the letters a to z change; other bytes (UTF-8 included) stay as they are.
std::string UpperCase(std::string text)
{
	for (char& c : text)
		if (c >= 'a' && c <= 'z')
			c = char(c - 'a' + 'A');
	return text;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
	return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct DescriptorCloser
{
	int descriptor;
	~DescriptorCloser()
	{
		if (descriptor >= 0)
			close(descriptor);
	}
};

template <typename Bytes>
RegularRead ReadRegular(const std::string& path, Bytes& bytes, int flags, size_t maxBytes)
{
	bytes.clear();
	DescriptorCloser file{OpenRegularFile(path, O_RDONLY | flags)};
	if (file.descriptor < 0)
		return RegularRead::NotRegular;
	struct stat status;
	if (fstat(file.descriptor, &status) != 0)
		return RegularRead::NotRegular;
	const size_t size = size_t(status.st_size);
	if (size > maxBytes)
		return RegularRead::TooLarge;
	bytes.resize(size);
	size_t done = 0;
	while (done < size)
	{
		ssize_t count = read(file.descriptor, &bytes[done], size - done);
		if (count < 0 && errno == EINTR)
			continue;
		if (count <= 0)
			break; // an error part-way gives what was read, as a file that shrank
		done += size_t(count);
	}
	bytes.resize(done);
	return RegularRead::Read;
}

} // namespace

int OpenRegularFile(const std::string& path, int flags)
{
	// Opening a FIFO for reading waits for a writer, and a device may do anything: the kind is
	// known only once it is open, so the open itself must not wait.
	int descriptor = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
	if (descriptor < 0)
		return -1;
	struct stat status;
	if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
	{
		close(descriptor);
		return -1;
	}
	return descriptor;
}

RegularRead ReadRegularFile(const std::string& path, std::vector<char>& bytes, int flags, size_t maxBytes)
{
	return ReadRegular(path, bytes, flags, maxBytes);
}

RegularRead ReadRegularFile(const std::string& path, std::string& bytes, int flags, size_t maxBytes)
{
	return ReadRegular(path, bytes, flags, maxBytes);
}

std::vector<char> ReadFile(const std::string& path)
{
	try
	{
		std::vector<char> bytes;
		ReadRegularFile(path, bytes);
		return bytes;
	}
	catch (const std::exception& e)
	{
		std::cerr << "Readfile: " << e.what() << std::endl;
		throw;
	}
}

bool WriteFile(const std::vector<char>& bytes, const std::string& path)
{
	try
	{
		FILE* file = fopen(path.c_str(), "wb");
		if (!file)
			return true;
		bool failed = !bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size();
		// A full disk may only show when the buffered rest is flushed at close.
		failed = fclose(file) != 0 || failed;
		return failed;
	}
	catch (const std::exception& e)
	{
		std::cerr << "WriteFile:" << e.what() << std::endl;
		return true;
	}
}

bool FileExists(const std::string& path)
{
	int descriptor = OpenRegularFile(path, O_RDONLY);
	if (descriptor < 0)
		return false;
	close(descriptor);
	return true;
}

int MakeDirectory(const std::string& path)
{
	return mkdir(path.c_str(), 0777);
}

bool RenameFileKeepingOthers(const std::string& from, const std::string& to)
{
#if defined(__linux__) && defined(SYS_renameat2)
	// rename(2) replaces the target; this form refuses instead.
	const unsigned noReplace = 1; // RENAME_NOREPLACE
	if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), noReplace) == 0)
		return true;
	if (errno != EINVAL && errno != ENOSYS)
		return false;
#endif
	// File systems without that form: a second link fails when the name is taken.
	if (link(from.c_str(), to.c_str()) != 0)
		return false;
	if (unlink(from.c_str()) != 0)
	{
		unlink(to.c_str());
		return false;
	}
	return true;
}

bool IsPlainFileName(const std::string& name)
{
	if (name.empty() || name == "." || name == "..")
		return false;
	return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::vector<std::string> DirectorySearch(const std::string& directory, const std::string& search,
                                         const std::string& extension)
{
	return DirectorySearchExtensions(directory, UpperCase(search), std::vector<std::string>{extension});
}

std::vector<std::string> DirectorySearchExtensions(const std::string& directory,
                                                   const std::string& search,
                                                   const std::vector<std::string>& extensions)
{
	std::string folder = directory;
	if (folder.empty() || folder.back() != '/')
		folder += '/';

	std::vector<std::string> names;
	{
		Directory listing(opendir(folder.c_str()));
		if (!listing)
			return std::vector<std::string>();
		while (dirent* entry = readdir(listing.get()))
		{
			std::string name = entry->d_name;
			// Also drops "." and "..": no useful name is this short once it has an extension.
			if (name.size() > 4)
				names.push_back(name);
		}
	}

	std::vector<std::string> results;
	for (const std::string& name : names)
	{
		// The search looks at the file name only, never at the folder it is in.
		std::string searched;
		if (extensions.empty())
		{
			searched = name;
		}
		else
		{
			bool passed = false;
			for (const std::string& extension : extensions)
			{
				if (EndsWith(name, extension))
				{
					searched = name.substr(0, name.size() - extension.size());
					passed = true;
					break;
				}
			}
			if (!passed)
				continue;
		}
		if (search.empty() || UpperCase(searched).find(search) != std::string::npos)
			results.push_back(folder + name);
	}
	return results;
}

std::string NumberToString(int value)
{
	return std::to_string(value);
}
