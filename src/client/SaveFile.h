// SaveFile.h: a local save or a stamp: where it came from, the name shown for it and the save
// itself, which it owns.
#pragma once

#include <memory>
#include <string>

class GameSave;

class SaveFile
{
public:
	// Both names start as fileName; no save.
	explicit SaveFile(const std::string& fileName);
	// Copies the names and makes a copy of the save, if there is one.
	SaveFile(const SaveFile& other);
	SaveFile& operator=(const SaveFile&) = delete;
	virtual ~SaveFile();

	// May be null; the SaveFile keeps it.
	GameSave* GetGameSave() const { return gameSave.get(); }
	// Takes over save (called on a SaveFile that holds none; one held before is deleted).
	void SetGameSave(GameSave* save);

	void SetFileName(const std::string& name) { fileName = name; }
	std::string GetDisplayName() const { return displayName; }
	void SetDisplayName(const std::string& name) { displayName = name; }

private:
	std::unique_ptr<GameSave> gameSave;
	std::string fileName;    // path of the file it came from or goes to; a stamp's id
	std::string displayName; // shown to the user
};
