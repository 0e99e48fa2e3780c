// ImageRequest.h: a background download of a VTi image (thumbnails, avatars), decoded into a
// PixelBuffer scaled to fit the size asked for. Requests for one URL share one transfer: a later
// one joins the running one as its child, and each gets its own scaled copy. Decoded pictures
// stay in the broker's image cache, so a URL seen before is served without a transfer. A body
// that does not decode gives (and caches) a 32 x 32 black picture with a white 'x'.
#pragma once

#include "client/RequestBroker.h"

#include <memory>
#include <string>

class PixelBuffer;
struct HttpConnection;

class ImageRequest : public RequestBroker::Request
{
public:
	ImageRequest(const std::string& url, int width, int height);
	~ImageRequest() override; // ends a transfer still running, without waiting for it

	RequestBroker::ProcessResult Process(RequestBroker& broker) override;
	Wait NextWait() const override;

	const std::string& Url() const { return url; }

	// The picture of a body that does not decode.
	static std::unique_ptr<PixelBuffer> Placeholder();

	// Where the client's static host keeps a save's small thumbnail (a date other than 0 names
	// that version) and a user's avatar.
	static std::string ThumbnailUrl(int saveID, int saveDate);
	static std::string AvatarUrl(const std::string& userName);

private:
	// Gives this request and its children their scaled copies of picture and completes them.
	void Deliver(RequestBroker& broker, const PixelBuffer& picture);

	int width;
	int height;
	std::string url;
	HttpConnection* connection = nullptr;
};

// Shrinks picture to fit inside width x height, keeping its proportions (resampled); a picture
// that fits already stays as it is.
void ScaleToFit(PixelBuffer& picture, int width, int height);
