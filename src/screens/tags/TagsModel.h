// The tags editor's state: the game's online save (not owned), whose tag list each change on
// the service replaces with the service's reply. Views registered with it hear every change.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Client;
class SaveInfo;
class TagsView;

// A change the service refused; reason is the client's last error text.
struct TagsModelException
{
	std::string reason;
};

class TagsModel
{
public:
	// Registers the view and tells it the tags at once.
	void AddObserver(TagsView* view);
	void SetSave(SaveInfo* newSave);
	SaveInfo* GetSave() const { return save; }
	// Through the client, at once; a refusal throws TagsModelException and changes nothing.
	void AddTag(const std::string& tag);
	void RemoveTag(const std::string& tag);

private:
	using TagEdit = std::unique_ptr<std::vector<std::string>> (Client::*)(int saveID, const std::string& tag);
	void EditTag(TagEdit edit, const std::string& tag);
	void NotifyTagsChanged();

	SaveInfo* save = nullptr;         // the game's; may be null
	std::vector<TagsView*> observers; // not owned
};
