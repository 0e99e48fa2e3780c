/*
 * Turns picture wishes into request objects the caller owns: thumbnails and avatars are fetched by
 * URL, while a save in memory is rendered.
 */
#include "app/PictureSource.h"

#include "client/ImageRequest.h"
#include "client/ThumbRenderRequest.h"
#include "save/GameSave.h"

std::unique_ptr<RequestBroker::Request> PictureSource::RetrieveThumbnail(int saveID, int version, int width, int height)
{
	return std::make_unique<ImageRequest>(ImageRequest::ThumbnailUrl(saveID, version), width, height);
}

std::unique_ptr<RequestBroker::Request> PictureSource::RenderThumbnail(const GameSave& save, bool decorations, bool fire,
                                                                       int width, int height)
{
	// The request gets its own GameSave built from the caller's, so it keeps no reference to save.
	return std::make_unique<ThumbRenderRequest>(std::make_unique<GameSave>(save), decorations, fire, width, height);
}

std::unique_ptr<RequestBroker::Request> PictureSource::RetrieveAvatar(const std::string& userName, int width, int height)
{
	return std::make_unique<ImageRequest>(ImageRequest::AvatarUrl(userName), width, height);
}
