// How the window activities (screens that show and delete themselves) report a result. The
// activity takes the callback in its constructor, owns it and deletes it in its destructor; a
// null callback means nobody is told. They live in the game layer because the game controller
// implements them, while the screens above implement the activities.
#pragma once
#include "ui/Colour.h"

class SaveFile;
class SaveInfo;

class ColourPickedCallback
{
public:
	virtual ~ColourPickedCallback() = default;
	virtual void ColourPicked(ui::Colour colour) { (void)colour; }
};

class FileSelectedCallback
{
public:
	virtual ~FileSelectedCallback() = default;
	// file is new and belongs to the receiver.
	virtual void FileSelected(SaveFile* file) { (void)file; }
};

class FileSavedCallback
{
public:
	virtual ~FileSavedCallback() = default;
	// file stays the dialog's; copy what is kept.
	virtual void FileSaved(SaveFile* file) { (void)file; }
};

class SaveUploadedCallback
{
public:
	virtual ~SaveUploadedCallback() = default;
	virtual void SaveUploaded(const SaveInfo& save) { (void)save; }
};
