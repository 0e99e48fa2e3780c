/*
 * Applies tag edits through the client, stores the returned list in the save and tells the
 * registered views, which then read the tags back from the save.
 */
#include "screens/tags/TagsModel.h"

#include <memory>

#include "client/Client.h"
#include "save/SaveInfo.h"
#include "screens/tags/TagsView.h"

void TagsModel::AddObserver(TagsView* view)
{
	observers.push_back(view);
	view->NotifyTagsChanged(this);
}

void TagsModel::SetSave(SaveInfo* newSave)
{
	save = newSave;
	NotifyTagsChanged();
}

void TagsModel::NotifyTagsChanged()
{
	for (TagsView* view : observers)
		view->NotifyTagsChanged(this);
}

void TagsModel::AddTag(const std::string& tag)
{
	EditTag(&Client::AddTag, tag);
}

void TagsModel::RemoveTag(const std::string& tag)
{
	EditTag(&Client::RemoveTag, tag);
}

void TagsModel::EditTag(TagEdit edit, const std::string& tag)
{
	if (!save)
		return;
	// The client's two calls share one signature, so a member pointer picks between them. A null
	// reply throws before SetTags, leaving save and views as they were.
	Client& client = Client::Ref();
	std::unique_ptr<std::vector<std::string>> tags = (client.*edit)(save->GetID(), tag);
	if (!tags)
		throw TagsModelException{ client.GetLastError() };
	save->SetTags(*tags); // the service's list, whoever else changed it meanwhile
	NotifyTagsChanged();
}
