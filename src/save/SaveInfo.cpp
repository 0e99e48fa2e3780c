/*
 * Fills in the record of an online save and manages the GameSave attached to it. Both plain
 * constructors start without one; SetGameSave attaches it later.
 */
#include "save/SaveInfo.h"

#include "save/GameSave.h"

SaveInfo::SaveInfo(int id, int date, int votesUp, int votesDown, int vote, const std::string& userName,
                   const std::string& title, const std::string& description, bool published,
                   const std::vector<std::string>& tags)
	: id(id), date(date), votesUp(votesUp), votesDown(votesDown), favourite(false), comments(0), views(0),
	  version(0), userName(userName), title(title), description(description), tags(tags), vote(vote),
	  published(published)
{
}

SaveInfo::SaveInfo(int id, int date, int votesUp, int votesDown, const std::string& userName,
                   const std::string& title)
	: id(id), date(date), votesUp(votesUp), votesDown(votesDown), favourite(false), comments(0), views(0),
	  version(0), userName(userName), title(title), vote(0), published(false)
{
}

// Each field is listed by hand because unique_ptr cannot be copied. A new field must be added here
// too, or copies silently lose its value.
SaveInfo::SaveInfo(const SaveInfo& other)
	: id(other.id), date(other.date), votesUp(other.votesUp), votesDown(other.votesDown),
	  favourite(other.favourite), comments(other.comments), views(other.views), version(other.version),
	  gameSave(other.gameSave ? new GameSave(*other.gameSave) : nullptr), userName(other.userName),
	  title(other.title), description(other.description), tags(other.tags), vote(other.vote),
	  published(other.published)
{
}

// Defaulted here because deleting gameSave needs the complete GameSave type.
SaveInfo::~SaveInfo() = default;

void SaveInfo::SetGameSave(GameSave* save)
{
	// Without this check, resetting to the same pointer would leave gameSave dangling.
	if (save != gameSave.get())
		gameSave.reset(save);
}
