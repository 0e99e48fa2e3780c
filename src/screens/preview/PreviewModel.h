// The save preview's state: one online save's description, its data parsed into a save, and
// one page of its comments, all fetched through the request broker and delivered on the main
// thread; also the favourite change of that save. Views registered with it hear every change.
//
// The description and the data arrive in either order; the save is complete (its GameSave
// attached) once both are there. A failed fetch is delivered too (an empty result): a failed
// description or data, or data that does not parse, becomes an error that the next Update
// raises; a failed comments page ends the loading of that page, so paging goes on.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "client/SaveComment.h"

class PreviewView;
class SaveInfo;

class PreviewModelException : public std::runtime_error
{
public:
	explicit PreviewModelException(const std::string& message) : std::runtime_error(message) {}
};

class PreviewModel : public RequestListener
{
public:
	static constexpr int kCommentsPerPage = 20;
	// Identifiers of the requests this model starts.
	enum RequestId
	{
		RequestData = 1,
		RequestDescription = 2,
		RequestComments = 3,
	};

	// broker: where the requests run (the program's unless a test gives its own).
	explicit PreviewModel(RequestBroker& broker = RequestBroker::Ref());
	~PreviewModel() override;
	PreviewModel(const PreviewModel&) = delete;
	PreviewModel& operator=(const PreviewModel&) = delete;

	// Registers the view and tells it the save, the comments, the page and the comment box.
	void AddObserver(PreviewView* view);

	// Forgets what is held and fetches the description and the data of the save (date 0: its
	// current version) and, unless opening, the current page of comments.
	void UpdateSave(int saveID, int saveDate);
	// Fetches another page of comments (1-based); nothing while a page is on its way.
	void UpdateComments(int pageNumber);
	// Through the client, at once; throws PreviewModelException when the service refuses.
	void SetFavourite(bool favourite);
	void SetCommentBoxEnabled(bool enabled);
	void SetDoOpen(bool value) { doOpen = value; }
	bool GetDoOpen() const { return doOpen; }

	SaveInfo* GetSave() const { return save.get(); } // still the model's
	const std::vector<SaveComment>* GetComments() const { return comments.get(); }
	int GetCommentsPageNum() const { return commentsPageNumber; }
	int GetCommentsPageCount() const;
	bool GetCommentsLoaded() const { return commentsLoaded; }
	// The last page asked for could not be fetched.
	bool GetCommentsFailed() const { return commentsFailed; }
	bool GetCommentBoxEnabled() const { return commentBoxEnabled; }

	// Once a frame: raises the error left by a delivery, once.
	void Update();

	void OnResponseReady(RequestResult result, int identifier) override;

private:
	void SaveArrived();
	void StartCommentsRequest();
	template <typename Call> void NotifyAll(Call call);

	RequestBroker& broker;
	bool doOpen = false;                      // opening: no comments are asked for
	std::vector<PreviewView*> observers;      // not owned
	std::unique_ptr<SaveInfo> save;           // the description, none until it came
	std::unique_ptr<std::vector<char>> saveData; // the save file as downloaded
	std::unique_ptr<std::vector<SaveComment>> comments; // the page on show
	int saveID = 0;
	int saveDate = 0;                         // 0: the current version
	bool commentBoxEnabled = false;           // a user is logged in
	bool commentsLoaded = false;              // false while a page is on its way
	bool commentsFailed = false;              // the last page could not be fetched
	int commentsTotal = 0;                    // from the description
	int commentsPageNumber = 1;
	std::string pendingError;                 // raised by the next Update
	RequestBroker::Registration registration; // last: detaches before the rest goes
};
