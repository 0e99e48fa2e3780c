/*
 * Fetches a save in two halves, its data and its description, and joins them whichever comes
 * first. UpdateSave clears the old state and starts the broker requests, OnResponseReady sorts the
 * answers by identifier, and SaveArrived runs after each half but acts only when both are held.
 * Errors found during a delivery wait in pendingError until Update throws them to its caller.
 */
#include "screens/preview/PreviewModel.h"

#include <cmath>

#include "client/APIRequest.h"
#include "client/Client.h"
#include "client/WebRequest.h"
#include "save/GameSave.h"
#include "save/ParseException.h"
#include "save/SaveInfo.h"
#include "screens/preview/PreviewView.h"

namespace
{
	const char* const kCorrupt = "Save file corrupt or from newer version";
	const char* const kNotFetched = "Could not download the save";
}

PreviewModel::PreviewModel(RequestBroker& broker) : broker(broker), registration(broker.Listen(this)) {}

PreviewModel::~PreviewModel() = default; // the registration goes first and detaches

template <typename Call> void PreviewModel::NotifyAll(Call call)
{
	for (PreviewView* view : observers)
		call(view);
}

void PreviewModel::AddObserver(PreviewView* view)
{
	observers.push_back(view);
	view->NotifySaveChanged(this);
	view->NotifyCommentsChanged(this);
	view->NotifyCommentsPageChanged(this);
	view->NotifyCommentBoxEnabledChanged(this);
}

int PreviewModel::GetCommentsPageCount() const
{
	// The factor is one over kCommentsPerPage, so the two must change together. 41 comments give
	// 2.05, rounded up to 3 pages; none give 0, raised to 1.
	const int pages = int(std::ceil(float(commentsTotal) * 0.05f));
	return pages > 1 ? pages : 1;
}

void PreviewModel::UpdateSave(int id, int date)
{
	saveID = id;
	saveDate = date;
	save.reset();
	saveData.reset();
	comments.reset();
	NotifyAll([this](PreviewView* v) {
		v->NotifySaveChanged(this);
		v->NotifyCommentsChanged(this);
	});
	Client& client = Client::Ref();
	broker.Start(client.GetSaveDataAsync(saveID, saveDate), this, RequestData);
	broker.Start(client.GetSaveAsync(saveID, saveDate), this, RequestDescription);
	if (!doOpen)
		StartCommentsRequest();
}

void PreviewModel::StartCommentsRequest()
{
	commentsLoaded = false;
	commentsFailed = false;
	broker.Start(Client::Ref().GetCommentsAsync(saveID, (commentsPageNumber - 1) * kCommentsPerPage, kCommentsPerPage),
	             this, RequestComments);
}

void PreviewModel::UpdateComments(int pageNumber)
{
	if (!commentsLoaded)
		return;
	comments.reset();
	commentsPageNumber = pageNumber;
	if (!doOpen)
		StartCommentsRequest();
	// If a request was started, commentsFailed is already cleared, so the view drops its retry
	// button here.
	NotifyAll([this](PreviewView* v) {
		v->NotifyCommentsChanged(this);
		v->NotifyCommentsPageChanged(this);
	});
}

void PreviewModel::SetFavourite(bool favourite)
{
	if (!save)
		return;
	// A true result means failure, and throwing here leaves the held flag and the views as they
	// were.
	if (Client::Ref().FavouriteSave(saveID, favourite))
		throw PreviewModelException(favourite ? "Error, could not fav. the save, are you logged in?"
		                                      : "Error, could not unfav. the save, are you logged in?");
	save->SetFavourite(favourite);
	NotifyAll([this](PreviewView* v) { v->NotifySaveChanged(this); });
}

void PreviewModel::SetCommentBoxEnabled(bool enabled)
{
	if (enabled == commentBoxEnabled)
		return;
	commentBoxEnabled = enabled;
	NotifyAll([this](PreviewView* v) { v->NotifyCommentBoxEnabledChanged(this); });
}

void PreviewModel::Update()
{
	if (pendingError.empty())
		return;
	std::string message;
	// The swap empties the field before the throw, so the next frame does not raise the same error
	// again.
	message.swap(pendingError);
	throw PreviewModelException(message);
}

void PreviewModel::OnResponseReady(RequestResult result, int identifier)
{
	switch (identifier)
	{
	case RequestData:
	case RequestDescription:
		if (result.Empty())
		{
			// Without both the save can never be complete: the preview says so instead of waiting.
			pendingError = kNotFetched;
			return;
		}
		if (identifier == RequestData)
			saveData = result.Take<WebRequest::Bytes>();
		else
			save = result.Take<SaveInfo>();
		SaveArrived();
		return;
	case RequestComments:
		comments = result.Take<std::vector<SaveComment>>();
		// Set for a failed page too, since UpdateComments does nothing until it is true.
		commentsLoaded = true;
		commentsFailed = !comments;
		NotifyAll([this](PreviewView* v) { v->NotifyCommentsChanged(this); });
		return;
	default:
		return;
	}
}

// Runs inside the broker's delivery, so a parse failure is kept for Update to raise.
void PreviewModel::SaveArrived()
{
	if (!save || !saveData)
		return;
	commentsTotal = save->GetComments();
	try
	{
		// If the data does not parse, the constructor throws before SetGameSave is reached and the
		// description stays without a game.
		save->SetGameSave(new GameSave(*saveData));
	}
	catch (const ParseException&)
	{
		pendingError = kCorrupt;
		return;
	}
	NotifyAll([this](PreviewView* v) {
		v->NotifySaveChanged(this);
		v->NotifyCommentsPageChanged(this);
	});
	// Comments that came before the description were drawn without knowing the save's author;
	// drawing them again lets the view colour the author's name.
	if (commentsLoaded)
		NotifyAll([this](PreviewView* v) { v->NotifyCommentsChanged(this); });
}
