/*
 * Holds a save and its picture through unique_ptr, so copying has to duplicate both objects
 * explicitly.
 */
#include "save/SaveFile.h"

#include "save/GameSave.h"
#include "save/ThumbnailRecord.h"

#include <utility>

SaveFile::SaveFile(const std::string& fileName) : fileName(fileName), displayName(fileName)
{
}

SaveFile::SaveFile(const SaveFile& other)
	: thumbnail(other.thumbnail ? new ThumbnailRecord(*other.thumbnail) : nullptr),
	  gameSave(other.gameSave ? new GameSave(*other.gameSave) : nullptr), fileName(other.fileName),
	  displayName(other.displayName)
{
}

// Defined here, where both owned types are complete, as unique_ptr's deleter requires.
SaveFile::~SaveFile() = default;

void SaveFile::SetGameSave(GameSave* save)
{
	// Resetting to the pointer already held would delete the save.
	if (save != gameSave.get())
		gameSave.reset(save);
}

void SaveFile::SetThumbnail(std::unique_ptr<ThumbnailRecord> picture)
{
	thumbnail = std::move(picture);
}
