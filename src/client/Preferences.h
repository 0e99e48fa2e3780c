// Preferences.h: the settings tree kept in "vantorel.pref" (the Client owns one and forwards its
// GetPref/SetPref operations here). Settings are addressed by dotted paths such as
// "Renderer.DisplayModes"; empty parts are dropped, so "a..b." names the same setting as "a.b".
//
// Reads never fail and never change the tree: a missing setting gives the caller's default, one
// of another kind reads as false, empty text, the default (integers) or empty lists. Setters
// create what is missing, replacing any non-object on the way by an object. Integers are stored
// as lowercase hexadecimal text of their 32 bits (255 is "ff", -100 is "ffffff9c").
//
// The file holds the stored user's session id and key. It is written with mode 0600 through a
// temporary file in the same folder that is renamed over it once complete and on disk, so a
// crash or a full disk leaves the old file or the new one, never part of one; temporaries a
// crash left behind are removed by the next Read. Neither value is ever printed.
#pragma once

#include "client/User.h"
#include "json/Elements.h"
#include "json/Exception.h"
#include "json/Reader.h"

#include <string>
#include <vector>

class Preferences
{
public:
	static constexpr const char* kFileName = "vantorel.pref";
	// The deepest tree that is stored: what the reader takes back at the next start.
	static constexpr int kMaxNesting = json::Reader::kMaxDepth;

	// filePath: where Read and Write find the file. Nothing is read yet.
	explicit Preferences(const std::string& filePath);

	// Removes the temporary files an interrupted Write left, then reads the file into the tree
	// and returns the stored user. A missing or empty file leaves
	// the tree empty; one that does not parse keeps what was read before the error, logs one line
	// on standard error and gives the nobody-user. Such a file is copied to filePath + ".bad"
	// before the first Write replaces it; one too large to read is moved there at once, and
	// the tree stays empty. A folder, FIFO or device in its place reads as no file.
	User Read();
	// Mirrors user into the "User" block (null when nobody is logged in) and writes the tree.
	// False when nothing could be written: the file on disk is then unchanged, and one line on
	// standard error names the file and the reason.
	bool Write(const User& user);

	// A copy of the setting; throws json::Exception when a part is missing or a value on the way
	// is not an object. A path without parts gives the whole tree.
	json::UnknownElement Get(const std::string& path) const;
	bool GetBool(const std::string& path, bool defaultValue) const;
	std::string GetString(const std::string& path, const std::string& defaultValue) const;
	int GetInteger(const std::string& path, int defaultValue) const;
	unsigned int GetUInteger(const std::string& path, unsigned int defaultValue) const;
	std::vector<std::string> GetStringArray(const std::string& path) const;
	std::vector<unsigned int> GetUIntegerArray(const std::string& path) const;

	// Stores a copy of value at the path. A path without parts names nothing and is ignored, and
	// so is a setting that would nest containers deeper than kMaxNesting (the root object counts,
	// and one object per part but the last): the file would not read back.
	void Set(const std::string& path, const json::UnknownElement& value);
	void SetString(const std::string& path, const std::string& value);
	void SetBool(const std::string& path, bool value);
	void SetInteger(const std::string& path, int value);
	void SetUInteger(const std::string& path, unsigned int value);
	void SetStringArray(const std::string& path, const std::vector<std::string>& value);
	void SetUIntegerArray(const std::string& path, const std::vector<unsigned int>& value);

private:
	bool KeepDamagedCopy();
	void RefreshUserBlock(const User& user);

	std::string filePath;
	json::Object tree;
	bool damaged = false;     // the file on disk did not parse and has not been replaced yet
	std::string damagedBytes; // its bytes as read, for the ".bad" copy
};
