/*
 * Renders the save within a single Process call on the worker, so this request never returns
 * Running. Running out of memory leaves no picture and ends as Failed.
 */
#include "client/ThumbRenderRequest.h"

#include "client/ImageRequest.h"
#include "graphics/PixelBuffer.h"
#include "save/GameSave.h"
#include "save/SaveRenderer.h"

#include <new>

ThumbRenderRequest::ThumbRenderRequest(std::unique_ptr<GameSave> save, bool decorations, bool fire, int width,
                                       int height)
	: RequestBroker::Request(KindThumbnailRender), width(width), height(height), decorations(decorations),
	  fire(fire), save(std::move(save))
{
}

ThumbRenderRequest::~ThumbRenderRequest() = default;

RequestBroker::ProcessResult ThumbRenderRequest::Process(RequestBroker& broker)
{
	std::unique_ptr<PixelBuffer> picture;
	try
	{
		picture.reset(SaveRenderer::Ref().Render(save.get(), decorations, fire));
	}
	catch (const std::bad_alloc&)
	{
	}
	// Dropped on success and failure alike, so a finished request waiting for delivery holds only
	// its picture.
	save.reset();
	if (!picture)
		return RequestBroker::Failed;
	ScaleToFit(*picture, width, height);
	result = RequestResult(std::move(picture));
	// result must be set by now: once queued, the main thread may deliver and free this request.
	broker.RequestComplete(this);
	return RequestBroker::Done;
}
