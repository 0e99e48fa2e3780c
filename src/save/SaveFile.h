// SaveFile.h: a local save or a stamp: where it came from, the name shown for it, the save
// itself and an optional picture of it for the browsers. It owns the save and the picture;
// a copy owns copies of both, so each holder can delete its own.
#pragma once

#include <memory>
#include <string>

class GameSave;
class ThumbnailRecord;

class SaveFile
{
public:
	// Both names start as fileName; no save, no thumbnail.
	explicit SaveFile(const std::string& fileName);
	// Copies the names and makes copies of the save and the thumbnail, where there are any.
	SaveFile(const SaveFile& other);
	SaveFile& operator=(const SaveFile&) = delete;
	virtual ~SaveFile();

	// May be null; the SaveFile keeps it.
	GameSave* GetGameSave() const { return gameSave.get(); }
	// Takes over save. Meant for a SaveFile that holds none; one held before is deleted
	// (handing back the save it already holds changes nothing).
	void SetGameSave(GameSave* save);

	// May be null; the SaveFile keeps it.
	const ThumbnailRecord* GetThumbnail() const { return thumbnail.get(); }
	void SetThumbnail(std::unique_ptr<ThumbnailRecord> picture);

	std::string GetName() const { return fileName; }
	void SetFileName(const std::string& name) { fileName = name; }
	std::string GetDisplayName() const { return displayName; }
	void SetDisplayName(const std::string& name) { displayName = name; }

private:
	std::unique_ptr<ThumbnailRecord> thumbnail;
	std::unique_ptr<GameSave> gameSave;
	std::string fileName;    // path of the file it came from or goes to; a stamp's id
	std::string displayName; // shown to the user
};
