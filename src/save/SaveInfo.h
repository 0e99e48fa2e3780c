// SaveInfo.h: what the online service tells about one save (id, date, votes, counters,
// author, title, description, tags, the user's own vote) and, once its data has been fetched
// and parsed, the save itself, which it owns. A copy owns a copy of the save.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameSave;

class SaveInfo
{
public:
	// A save whose details were fetched: not a favourite, counters and version 0, no save.
	SaveInfo(int id, int date, int votesUp, int votesDown, int vote, const std::string& userName,
	         const std::string& title, const std::string& description, bool published,
	         const std::vector<std::string>& tags);
	// A search result: no description or tags, vote 0, not published, counters 0, no save.
	SaveInfo(int id, int date, int votesUp, int votesDown, const std::string& userName, const std::string& title);
	// Copies every field, and the save when there is one.
	SaveInfo(const SaveInfo& other);
	SaveInfo& operator=(const SaveInfo&) = delete;
	~SaveInfo();

	int GetID() const { return id; }
	void SetID(int newID) { id = newID; }
	int GetDate() const { return date; }
	int GetVotesUp() const { return votesUp; }
	void SetVotesUp(int count) { votesUp = count; }
	int GetVotesDown() const { return votesDown; }

	bool GetFavourite() const { return favourite; }
	void SetFavourite(bool isFavourite) { favourite = isFavourite; }
	int GetComments() const { return comments; }
	void SetComments(int count) { comments = count; }
	int GetViews() const { return views; }
	void SetViews(int count) { views = count; }
	int GetVersion() const { return version; }
	void SetVersion(int newVersion) { version = newVersion; }

	std::string GetUserName() const { return userName; }
	void SetUserName(const std::string& name) { userName = name; }
	std::string GetTitle() const { return title; }
	void SetTitle(const std::string& newTitle) { title = newTitle; }
	std::string GetDescription() const { return description; }
	void SetDescription(const std::string& text) { description = text; }
	std::vector<std::string> GetTags() const { return tags; }
	void SetTags(const std::vector<std::string>& newTags) { tags = newTags; }

	int GetVote() const { return vote; }
	void SetVote(int newVote) { vote = newVote; }
	bool GetPublished() const { return published; }
	void SetPublished(bool isPublished) { published = isPublished; }

	// May be null; the SaveInfo keeps it.
	GameSave* GetGameSave() const { return gameSave.get(); }
	// Deletes the save held so far and takes over save (handing back the same one changes
	// nothing).
	void SetGameSave(GameSave* save);

private:
	int id;
	int date;        // time stamp as the service gives it
	int votesUp;
	int votesDown;
	bool favourite;  // the current user marked it
	int comments;    // number of comments
	int views;
	int version;     // the save's version number on the service
	std::unique_ptr<GameSave> gameSave;
	std::string userName; // the author
	std::string title;
	std::string description;
	std::vector<std::string> tags;
	int vote;        // the current user's own vote, as the service reports it
	bool published;
};
