// Where the save and avatar buttons get their pictures: a maker of background requests (the
// save's thumbnail download, a rendering of a save, a user's avatar) and the broker that runs
// them. Each request's result is a PixelBuffer of the size asked for; a failed one is never
// delivered. Until the client installs its request types here, the buttons ask for nothing and
// keep their placeholder frames.
#pragma once
#include <memory>
#include <string>
#include "client/RequestBroker.h"

class GameSave;

namespace ui
{
	class PictureRequests
	{
	public:
		virtual ~PictureRequests() = default;
		// The save's small thumbnail from the static host; a version other than 0 is appended
		// to the file name.
		virtual std::unique_ptr<RequestBroker::Request> RetrieveThumbnail(int saveID, int version, int width, int height) = 0;
		// A rendering of a copy of the save (the request must not keep the reference).
		virtual std::unique_ptr<RequestBroker::Request> RenderThumbnail(const GameSave& save, bool decorations, bool fire,
		                                                                int width, int height) = 0;
		virtual std::unique_ptr<RequestBroker::Request> RetrieveAvatar(const std::string& userName, int width, int height) = 0;
	};

	// Neither is owned; both must outlive every button. A null broker means RequestBroker::Ref().
	void SetPictureRequests(PictureRequests* requests, RequestBroker* broker = nullptr);
	PictureRequests* GetPictureRequests(); // null until one is installed

	// Starts a request for listener on the installed broker, registering listener through
	// registration first (its token detaches listener when it goes). A null request is ignored.
	void StartPictureRequest(std::unique_ptr<RequestBroker::Request> request, RequestListener* listener,
	                         RequestBroker::Registration& registration);
}
