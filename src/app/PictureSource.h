// The pictures the save and avatar buttons and the save dialogs show, made by the client's
// request types on its broker. The shell installs one for the whole run.
#pragma once
#include "ui/PictureRequests.h"

class PictureSource : public ui::PictureRequests
{
public:
	std::unique_ptr<RequestBroker::Request> RetrieveThumbnail(int saveID, int version, int width, int height) override;
	std::unique_ptr<RequestBroker::Request> RenderThumbnail(const GameSave& save, bool decorations, bool fire,
	                                                        int width, int height) override;
	std::unique_ptr<RequestBroker::Request> RetrieveAvatar(const std::string& userName, int width, int height) override;
};
