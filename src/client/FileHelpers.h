// FileHelpers.h: small file-system helpers behind the Client's local file operations
// (Client::ReadFile and friends forward here), and the decimal number formatter.
// Ordinary failures never throw: they answer with an empty result or a flag.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What ReadRegularFile found.
enum class RegularRead
{
	Read,       // the whole file is in bytes
	NotRegular, // it cannot be opened, or it is a folder, FIFO, device or socket
	TooLarge,   // it holds more than the most asked for; nothing was read
};

// Opens path as open(2) does with flags (O_RDONLY, O_WRONLY | O_CREAT, ... and O_NOFOLLOW where
// a link must not be followed), but never blocks: a FIFO or device is refused before anything is
// read from it. The descriptor, or -1 unless path is a regular file.
int OpenRegularFile(const std::string& path, int flags);
// Reads a regular file whole (what it held when opened; a file that shrinks meanwhile gives what
// was there). bytes is empty unless the result is Read. Running out of memory throws.
RegularRead ReadRegularFile(const std::string& path, std::vector<char>& bytes, int flags = 0,
                            size_t maxBytes = size_t(-1));
RegularRead ReadRegularFile(const std::string& path, std::string& bytes, int flags = 0,
                            size_t maxBytes = size_t(-1));

// The file's bytes; empty when it cannot be opened or is not a regular file.
std::vector<char> ReadFile(const std::string& path);
// True on failure (cannot open, short write, or error on close), false on success.
bool WriteFile(const std::vector<char>& bytes, const std::string& path);
// True when path names a file that can be opened for reading; folders count as not existing.
bool FileExists(const std::string& path);
// mkdir with mode 0777 (less the umask): 0 when made, -1 otherwise (for example when it exists).
int MakeDirectory(const std::string& path);
// Moves a file to a new name, never replacing anything already there; true on success.
bool RenameFileKeepingOthers(const std::string& from, const std::string& to);
// True for a name typed by the user that stays inside its folder: not empty, no separator of
// either kind, no NUL, and neither "." nor "..".
bool IsPlainFileName(const std::string& name);

// Paths ("directory/" + name) of the directory's entries with names longer than 4 characters
// that end in extension (case-sensitive) and whose name without it contains search, compared in
// upper case. An empty search matches every name.
std::vector<std::string> DirectorySearch(const std::string& directory, const std::string& search,
                                         const std::string& extension);
// As DirectorySearch with a search text already in upper case and a list of extensions tried in
// order (an empty list passes every name, and the whole name is searched).
std::vector<std::string> DirectorySearchExtensions(const std::string& directory,
                                                   const std::string& search,
                                                   const std::vector<std::string>& extensions);

// Decimal text of value as a standard stream writes an int ("-42", "0").
std::string NumberToString(int value);
