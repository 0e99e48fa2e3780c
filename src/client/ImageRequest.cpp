#include "client/ImageRequest.h"

#include "client/Client.h"
#include "client/HTTP.h"
#include "graphics/PixelBuffer.h"
#include "graphics/PlanarImage.h"
#include "base/TextHelpers.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

ImageRequest::ImageRequest(const std::string& url, int width, int height)
	: RequestBroker::Request(KindImage), width(width), height(height), url(url)
{
}

ImageRequest::~ImageRequest()
{
	HttpAbortRequest(connection);
}

std::unique_ptr<PixelBuffer> ImageRequest::Placeholder()
{
	auto picture = std::make_unique<PixelBuffer>(32, 32);
	picture->SetChar(14, 14, 'x', 255, 255, 255, 255);
	return picture;
}

std::string ImageRequest::ThumbnailUrl(int saveID, int saveDate)
{
	std::string url = "http://" + Client::Ref().Config().staticHost + "/" + std::to_string(saveID);
	if (saveDate)
		url += "_" + std::to_string(saveDate);
	return url + "_small.vti";
}

std::string ImageRequest::AvatarUrl(const std::string& userName)
{
	// The name comes from the server: escaped, it can only name a file of the avatar folder.
	return "http://" + Client::Ref().Config().staticHost + "/avatars/" + UrlEscape(userName) + ".vti";
}

namespace
{

// The decoded body, or the placeholder when it does not decode.
std::unique_ptr<PixelBuffer> DecodeBody(const char* body, int length)
{
	int width = 0, height = 0;
	unsigned int* pixels = DecodePlanarImage(body, length, width, height);
	if (!pixels)
		return ImageRequest::Placeholder();
	std::unique_ptr<unsigned int, void (*)(void*)> owned(pixels, free);
	return std::make_unique<PixelBuffer>(pixels, width, height);
}

std::unique_ptr<PixelBuffer> ScaledCopy(const PixelBuffer& picture, int width, int height)
{
	auto copy = std::make_unique<PixelBuffer>(picture);
	ScaleToFit(*copy, width, height);
	return copy;
}

} // namespace

void ScaleToFit(PixelBuffer& picture, int width, int height)
{
	// Resampling to the same size would only blur; pictures are never enlarged.
	if (picture.width <= width && picture.height <= height)
		return;
	picture.Resize(width, height, true, true);
}

RequestBroker::ProcessResult ImageRequest::Process(RequestBroker& broker)
{
	try
	{
		if (const PixelBuffer* cached = broker.CachedImage(url))
		{
			Deliver(broker, *cached);
			return RequestBroker::Done;
		}
		if (!connection)
		{
			RequestBroker::Request* parent = broker.FindActive(this, [this](const RequestBroker::Request& other) {
				return other.GetKind() == KindImage && static_cast<const ImageRequest&>(other).url == url;
			});
			if (parent)
			{
				// Those waiting on this one wait on the parent now: children have no children.
				ImageRequest& joined = static_cast<ImageRequest&>(*parent);
				for (std::unique_ptr<RequestBroker::Request>& child : TakeChildren())
					joined.Adopt(std::move(child));
				joined.Adopt(std::unique_ptr<RequestBroker::Request>(this));
				return RequestBroker::Adopted;
			}
			connection = HttpStartRequest(nullptr, url.c_str(), nullptr, 0, 0);
			return connection ? RequestBroker::Running : RequestBroker::Failed;
		}
		int status, length;
		Body body(nullptr, free);
		if (!FinishTransfer(connection, status, body, length))
			return RequestBroker::Running;
		if (status != 200 || !body)
			return RequestBroker::Failed;
		std::unique_ptr<PixelBuffer> picture = DecodeBody(body.get(), length);
		body.reset();
		Deliver(broker, *broker.CacheImage(url, std::move(picture)));
		return RequestBroker::Done;
	}
	catch (const std::bad_alloc&)
	{
		// The worker must go on; the listeners get a failure.
		result.Reset();
		return RequestBroker::Failed;
	}
}

void ImageRequest::Deliver(RequestBroker& broker, const PixelBuffer& picture)
{
	std::vector<std::unique_ptr<RequestBroker::Request>> waiting = TakeChildren();
	// Every copy first: when memory runs out, the children are still this request's.
	std::vector<RequestResult> copies;
	try
	{
		copies.emplace_back(ScaledCopy(picture, width, height));
		// Only image requests join one (Process), so every child is one.
		for (std::unique_ptr<RequestBroker::Request>& child : waiting)
		{
			const ImageRequest& image = static_cast<const ImageRequest&>(*child);
			copies.emplace_back(ScaledCopy(picture, image.width, image.height));
		}
	}
	catch (const std::bad_alloc&)
	{
		for (std::unique_ptr<RequestBroker::Request>& child : waiting)
			Adopt(std::move(child));
		throw;
	}
	result = std::move(copies[0]);
	broker.RequestComplete(this);
	for (size_t i = 0; i < waiting.size(); i++)
	{
		static_cast<ImageRequest&>(*waiting[i]).result = std::move(copies[i + 1]);
		broker.RequestComplete(waiting[i].release());
	}
}

RequestBroker::Request::Wait ImageRequest::NextWait() const
{
	return TransferWait(connection);
}
