// The save and avatar buttons' pictures come from the client's background requests: downloads
// of thumbnails and avatars, and renderings of saves, all run by the request broker.
#pragma once
#include "ui/PictureRequests.h"

class BrokerPictures : public ui::PictureRequests
{
public:
	std::unique_ptr<RequestBroker::Request> RetrieveThumbnail(int saveID, int version, int width, int height) override;
	std::unique_ptr<RequestBroker::Request> RenderThumbnail(const GameSave& save, bool decorations, bool fire,
	                                                        int width, int height) override;
	std::unique_ptr<RequestBroker::Request> RetrieveAvatar(const std::string& userName, int width, int height) override;
};
