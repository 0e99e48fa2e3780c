/*
 * Keeps the code that copies or deletes the owned GameSave here, where its type is complete, as
 * unique_ptr needs for deletion.
 */
#include "client/SaveFile.h"

#include "client/GameSave.h"

SaveFile::SaveFile(const std::string& fileName) : fileName(fileName), displayName(fileName)
{
}

SaveFile::SaveFile(const SaveFile& other)
	: gameSave(other.gameSave ? new GameSave(*other.gameSave) : nullptr), fileName(other.fileName),
	  displayName(other.displayName)
{
}

SaveFile::~SaveFile() = default;

void SaveFile::SetGameSave(GameSave* save)
{
	gameSave.reset(save);
}
