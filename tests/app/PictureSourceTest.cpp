/*
 * Checks, by a dynamic_cast on the returned object, that PictureSource answers a download with an
 * ImageRequest for the right address and a rendering with a ThumbRenderRequest.
 */
#include "app/PictureSource.h"

#include "client/Client.h"
#include "client/ImageRequest.h"
#include "client/ThumbRenderRequest.h"
#include "save/GameSave.h"

#include <gtest/gtest.h>

// The buttons name a save or a user; the requests they get fetch from the static host.
TEST(PictureSource, DownloadsNameTheStaticHostsFiles)
{
	ClientConfig config;
	config.workingFolder = testing::TempDir();
	config.staticHost = "pictures.test:8080";
	Client::Reset(config);
	PictureSource pictures;

	struct Case
	{
		std::unique_ptr<RequestBroker::Request> request;
		const char* url;
	};
	// A second argument of 0 adds nothing to the file name, while 4 gives 123_4. In the user name
	// the space, the slash and both dots are escaped, so the name stays a single path segment.
	Case cases[] = {
		{ pictures.RetrieveThumbnail(123, 0, 106, 78), "http://pictures.test:8080/123_small.vti" },
		{ pictures.RetrieveThumbnail(123, 4, 106, 78), "http://pictures.test:8080/123_4_small.vti" },
		{ pictures.RetrieveAvatar("a b/..", 40, 40), "http://pictures.test:8080/avatars/a%20b%2F%2E%2E.vti" },
	};
	for (const Case& c : cases)
	{
		auto* image = dynamic_cast<ImageRequest*>(c.request.get());
		ASSERT_NE(nullptr, image);
		EXPECT_EQ(c.url, image->Url());
	}
	Client::Reset(ClientConfig{ "/nonexistent-vantorel-folder" });
}

TEST(PictureSource, RenderingsAreOfTheSave)
{
	PictureSource pictures;
	GameSave save(4, 4);
	std::unique_ptr<RequestBroker::Request> request = pictures.RenderThumbnail(save, true, false, 60, 40);
	EXPECT_NE(nullptr, dynamic_cast<ThumbRenderRequest*>(request.get()));
}
