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

struct FileCloser
{
	void operator()(FILE* file) const { fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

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

// A folder opens for reading on Linux and then reports nonsense sizes, so check the kind.
bool IsRegularFile(FILE* file)
{
	struct stat info;
	return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::vector<char> ReadFile(const std::string& path)
{
	try
	{
		File file(fopen(path.c_str(), "rb"));
		if (!file || !IsRegularFile(file.get()))
			return std::vector<char>();
		if (fseek(file.get(), 0, SEEK_END) != 0)
			return std::vector<char>();
		long size = ftell(file.get());
		if (size <= 0 || fseek(file.get(), 0, SEEK_SET) != 0)
			return std::vector<char>();
		std::vector<char> bytes(static_cast<size_t>(size));
		// A file that shrank meanwhile gives what was there.
		bytes.resize(fread(bytes.data(), 1, bytes.size(), file.get()));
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
	try
	{
		File file(fopen(path.c_str(), "rb"));
		return file && IsRegularFile(file.get());
	}
	catch (const std::exception&)
	{
		return false;
	}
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
