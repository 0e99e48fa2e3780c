// The records that carry a save with what the interface shows about it: each holder owns its
// own save and picture.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/ThumbnailRecord.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Pixel k holds k times 0x010203, so the values all differ and a picture copied in part or out
	// of order would show. Without pixels the sizes are still set and the pixel pointer stays
	// null.
	std::unique_ptr<ThumbnailRecord> Picture(int width, int height, bool withPixels)
	{
		std::unique_ptr<ThumbnailRecord> picture(new ThumbnailRecord());
		picture->extra[0] = 11;
		picture->extra[1] = -12;
		picture->width = width;
		picture->height = height;
		if (withPixels)
		{
			picture->pixels.reset(new unsigned int[width * height]);
			for (int k = 0; k < width * height; k++)
				picture->pixels[k] = 0x010203u * (unsigned)k;
		}
		return picture;
	}

	// Hands back a bare pointer that the caller must give an owner; the tests pass it straight to
	// SetGameSave or keep it only to compare addresses. The single particle and single sign are
	// the counts checked once a source is gone.
	GameSave* SmallSave()
	{
		GameSave* save = new GameSave(2, 1);
		Particle p = Particle();
		p.type = PT_DUST;
		p.x = 3;
		p.y = 2;
		p.temp = 295.15f;
		save->AddParticle(p);
		save->signs.push_back(Sign("sign", 1, 1, 0));
		return save;
	}
}

TEST(SaveFileTest, StartsWithBothNamesAndNothingElse)
{
	SaveFile file("Saves/bridge.qcs");
	EXPECT_EQ(file.GetName(), "Saves/bridge.qcs");
	EXPECT_EQ(file.GetDisplayName(), "Saves/bridge.qcs");
	EXPECT_EQ(file.GetGameSave(), nullptr);
	EXPECT_EQ(file.GetThumbnail(), nullptr);
	// Until it is set, the display name repeats the file name. From here on the two are
	// independent: changing the file name afterwards leaves "bridge" as it is.
	file.SetDisplayName("bridge");
	file.SetFileName("Saves/bridge2.qcs");
	EXPECT_EQ(file.GetDisplayName(), "bridge");
	EXPECT_EQ(file.GetName(), "Saves/bridge2.qcs");
}

TEST(SaveFileTest, CopyOwnsCopiesOfWhatTheSourceHolds)
{
	// The pixels flag has meaning only together with thumbnail, and the one row that sets it sets
	// both.
	struct Case { const char* name; bool save, thumbnail, pixels; };
	const Case cases[] = {
		{ "nothing held", false, false, false },
		{ "save only", true, false, false },
		{ "thumbnail without pixels", false, true, false },
		{ "save and thumbnail", true, true, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<SaveFile> source(new SaveFile("stamp0001"));
		source->SetDisplayName("shown");
		if (c.save)
			source->SetGameSave(SmallSave());
		if (c.thumbnail)
			source->SetThumbnail(Picture(3, 2, c.pixels));

		// The copy is made while the source is still alive, so the two sets of addresses can be
		// compared before the source goes.
		std::unique_ptr<SaveFile> copy(new SaveFile(*source));
		EXPECT_EQ(copy->GetName(), "stamp0001");
		EXPECT_EQ(copy->GetDisplayName(), "shown");
		// These two stop the test on a mismatch, because the blocks below dereference the pointers
		// whenever the case says they are there.
		ASSERT_EQ(copy->GetGameSave() != nullptr, c.save);
		ASSERT_EQ(copy->GetThumbnail() != nullptr, c.thumbnail);
		if (c.save)
		{
			EXPECT_NE(copy->GetGameSave(), source->GetGameSave());
			// Two separate saves could still share one particle array, so the array's address is
			// compared as well as the save's.
			EXPECT_NE(copy->GetGameSave()->particleSlots.get(), source->GetGameSave()->particleSlots.get());
		}
		if (c.thumbnail)
		{
			const ThumbnailRecord* picture = copy->GetThumbnail();
			EXPECT_NE(picture, source->GetThumbnail());
			EXPECT_EQ(picture->extra[0], 11);
			EXPECT_EQ(picture->extra[1], -12);
			EXPECT_EQ(picture->width, 3);
			EXPECT_EQ(picture->height, 2);
			// A picture with a size but no pixels has to copy as just that: 3 by 2 with a null
			// pointer.
			EXPECT_EQ(picture->pixels != nullptr, c.pixels);
			if (c.pixels)
			{
				EXPECT_NE(picture->pixels.get(), source->GetThumbnail()->pixels.get());
			}
		}

		// The copy outlives its source and still holds everything.
		source.reset();
		if (c.save)
		{
			EXPECT_EQ(copy->GetGameSave()->particleCount, 1);
			EXPECT_EQ(copy->GetGameSave()->particleSlots[0].type, PT_DUST);
			EXPECT_EQ(copy->GetGameSave()->signs.size(), 1u);
			// Encoding reads through the copy's own data, which would fail here if part of it had
			// belonged to the deleted source.
			EXPECT_FALSE(copy->GetGameSave()->Serialise().empty());
		}
		if (c.pixels)
		{
			// Six is the 3 by 2 picture; pixel 5, for example, is 0x050A0F.
			for (int k = 0; k < 6; k++)
				EXPECT_EQ(copy->GetThumbnail()->pixels[k], 0x010203u * (unsigned)k);
		}
	}
}

TEST(SaveFileTest, HandingBackTheHeldSaveKeepsIt)
{
	SaveFile file("a");
	GameSave* save = SmallSave();
	file.SetGameSave(save);
	// The setter has to notice that it already holds this pointer. If it deleted the held save
	// first, it would keep a dangling pointer and the read of particleCount below would touch
	// freed memory.
	file.SetGameSave(save);
	ASSERT_EQ(file.GetGameSave(), save);
	EXPECT_EQ(save->particleCount, 1);
}

TEST(SaveInfoTest, ConstructorsFillWhatTheServiceGave)
{
	// The short form takes no vote, description, published flag or tags, so those have to start
	// out neutral.
	SaveInfo entry(42, 1300000000, 5, 2, "author", "title");
	EXPECT_EQ(entry.GetID(), 42);
	EXPECT_EQ(entry.GetDate(), 1300000000);
	EXPECT_EQ(entry.GetVotesUp(), 5);
	EXPECT_EQ(entry.GetVotesDown(), 2);
	EXPECT_EQ(entry.GetUserName(), "author");
	EXPECT_EQ(entry.GetTitle(), "title");
	EXPECT_EQ(entry.GetDescription(), "");
	EXPECT_TRUE(entry.GetTags().empty());
	EXPECT_EQ(entry.GetVote(), 0);
	EXPECT_FALSE(entry.GetPublished());
	EXPECT_FALSE(entry.GetFavourite());
	EXPECT_EQ(entry.GetComments() + entry.GetViews() + entry.GetVersion(), 0);
	EXPECT_EQ(entry.GetGameSave(), nullptr);

	// Here the user's own vote follows the two totals: one vote up, none down, own vote -1.
	SaveInfo full(7, 9, 1, 0, -1, "someone", "name", "about it", true, { "red", "big" });
	EXPECT_EQ(full.GetVote(), -1);
	EXPECT_EQ(full.GetDescription(), "about it");
	EXPECT_TRUE(full.GetPublished());
	EXPECT_EQ(full.GetTags(), (std::vector<std::string>{ "red", "big" }));
	EXPECT_FALSE(full.GetFavourite());
	EXPECT_EQ(full.GetComments() + full.GetViews() + full.GetVersion(), 0);
	EXPECT_EQ(full.GetGameSave(), nullptr);
}

TEST(SaveInfoTest, CopyKeepsEveryFieldAndOwnsItsSave)
{
	// The numbers here and in the setters below are all different, so a copy that mixed up two
	// numeric fields would be caught.
	std::unique_ptr<SaveInfo> source(new SaveInfo(7, 9, 3, 4, 1, "someone", "name", "about", true, { "t1" }));
	source->SetFavourite(true);
	source->SetComments(12);
	source->SetViews(340);
	source->SetVersion(2);
	source->SetGameSave(SmallSave());

	SaveInfo copy(*source);
	// Only the address is used once the source is gone. The copy's save was made while this one
	// was still alive, so the two addresses cannot match by reuse of memory.
	GameSave* held = source->GetGameSave();
	source.reset();
	EXPECT_EQ(copy.GetID(), 7);
	EXPECT_EQ(copy.GetDate(), 9);
	EXPECT_EQ(copy.GetVotesUp(), 3);
	EXPECT_EQ(copy.GetVotesDown(), 4);
	EXPECT_EQ(copy.GetVote(), 1);
	EXPECT_TRUE(copy.GetFavourite());
	EXPECT_EQ(copy.GetComments(), 12);
	EXPECT_EQ(copy.GetViews(), 340);
	EXPECT_EQ(copy.GetVersion(), 2);
	EXPECT_TRUE(copy.GetPublished());
	EXPECT_EQ(copy.GetTags(), std::vector<std::string>{ "t1" });
	EXPECT_EQ(copy.GetUserName(), "someone");
	EXPECT_EQ(copy.GetDescription(), "about");
	ASSERT_NE(copy.GetGameSave(), nullptr);
	EXPECT_NE(copy.GetGameSave(), held);
	EXPECT_EQ(copy.GetGameSave()->particleSlots[0].type, PT_DUST);

	// Replacing the save deletes the old one; handing back the held one keeps it.
	GameSave* next = SmallSave();
	copy.SetGameSave(next);
	copy.SetGameSave(next);
	ASSERT_EQ(copy.GetGameSave(), next);
	EXPECT_EQ(next->particleCount, 1);
	// The new list replaces the copied "t1" instead of adding to it, hence two tags and not three.
	copy.SetTags({ "a", "b" });
	EXPECT_EQ(copy.GetTags().size(), 2u);
}
