// The tags editor of the game's online save against the fake service: who sees the remove
// buttons, adding and removing through the service with its reply as the new list, and the
// refusals, which keep the typed tag and the list as they were.
#include <memory>
#include <string>
#include <vector>

#include "../OnlineScreenSupport.h"
#include "game/GameModel.h"
#include "save/SaveInfo.h"
#include "screens/tags/TagsView.h"
#include "ui/Button.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
	const int kSaveID = 555;

	class TagsScreenTest : public OnlineScreenTest
	{
	protected:
		void SetUp() override
		{
			OnlineScreenTest::SetUp();
			FakeService::Save save;
			save.id = kSaveID;
			save.name = "Tagged";
			save.user = "bob";
			save.tags = { "alpha", "bravo" };
			save.data = SmallSaveData();
			service.AddSave(save);
			SaveInfo info(kSaveID, 0, 0, 0, 0, "bob", "Tagged", "", true, { "alpha", "bravo" });
			model->SetSave(&info);
		}

		// Opens the editor through the game; its window, or null.
		TagsView* Open()
		{
			controller->OpenTags();
			return dynamic_cast<TagsView*>(wm().GetWindow());
		}

		// The texts of the tag labels, and how many remove buttons there are.
		static std::vector<std::string> Tags(TagsView* view, int& removeButtons)
		{
			std::vector<std::string> tags;
			removeButtons = 0;
			for (ui::Component* c : view->GetTagComponents())
				if (auto* button = dynamic_cast<ui::Button*>(c))
					removeButtons += button->Style().icon == 17;
				else if (auto* label = dynamic_cast<ui::Label*>(c))
					tags.push_back(label->GetText());
			return tags;
		}

		static void ExpectMessage(const std::string& title, const std::string& text)
		{
			EXPECT_NE(nullptr, dynamic_cast<ErrorMessage*>(wm().GetWindow()));
			EXPECT_EQ(title + "|" + text + "|", TopLabels());
			uitest::PressKey(ui::KeyReturn);
		}

		static void Enter(TagsView* view, const std::string& tag)
		{
			view->GetTagInput()->SetText(tag);
			view->SetFocus(view->GetTagInput());
			uitest::PressKey(ui::KeyReturn);
		}
	};
}

TEST_F(TagsScreenTest, OnlyTheAuthorAdministratorsAndModeratorsMayRemove)
{
	const struct
	{
		const char* name;
		const char* elevation;
		int removeButtons;
	} cases[] = { { "bob", "", 2 }, { "carl", "", 0 }, { "dana", "Mod", 2 }, { "erin", "Admin", 2 }, { nullptr, "", 0 } };
	int id = 10;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name ? c.name : "nobody");
		if (c.name)
			LogIn(c.name, id++, c.elevation);
		else
			Client::Ref().SetAuthUser(User(0, ""));
		TagsView* view = Open();
		ASSERT_NE(nullptr, view);
		int removeButtons = -1;
		EXPECT_EQ((std::vector<std::string>{ "alpha", "bravo" }), Tags(view, removeButtons));
		EXPECT_EQ(c.removeButtons, removeButtons);
		EXPECT_EQ(c.name != nullptr, view->GetAddButton()->enabled);
		uitest::PressKey(ui::KeyEscape);
		EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	}
}

TEST_F(TagsScreenTest, TheTitleKeepsToItsTwoLinesAboveTheTagList)
{
	TagsView* view = Open();
	ASSERT_NE(nullptr, view);
	ui::Label* title = view->GetTitleLabel();
	// Its grey colour code is no text to make room for: the title breaks only where it says.
	EXPECT_EQ(title->GetText(), title->GetWrappedText());
	int removeButtons = 0;
	ASSERT_EQ(2u, Tags(view, removeButtons).size());
	EXPECT_LE(title->GetPosition().y + 2 * 12, view->GetTagComponents().front()->GetPosition().y);
}

TEST_F(TagsScreenTest, AddAndRemoveGoToTheServiceAndShowItsReply)
{
	LogIn("bob", 42);
	TagsView* view = Open();
	ASSERT_NE(nullptr, view);

	const struct
	{
		const char* tag;
		const char* refusal; // the service's error, or null
		const char* title;   // of the message shown, or null
		const char* message;
		bool sent;
		std::vector<std::string> after;
	} cases[] = {
		{ "abc", nullptr, "Tag not long enough", "Must be at least 4 letters", false, { "alpha", "bravo" } },
		{ "test", "Tag refused", "Could not add tag", "Tag refused", true, { "alpha", "bravo" } },
		{ "test", nullptr, nullptr, nullptr, true, { "alpha", "bravo", "test" } },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::string(c.tag) + (c.refusal ? " refused" : ""));
		if (c.refusal)
			service.SetReply("/Browse/EditTag.json", 200, std::string("{\"Status\":0,\"Error\":\"") + c.refusal + "\"}");
		const size_t before = RequestsTo("/Browse/EditTag.json").size();
		Enter(view, c.tag);
		const std::vector<FakeService::Request> sent = RequestsTo("/Browse/EditTag.json");
		ASSERT_EQ(before + (c.sent ? 1 : 0), sent.size());
		if (c.sent)
		{
			EXPECT_EQ("add", sent.back().Query("Op"));
			EXPECT_EQ(c.tag, sent.back().Query("Tag"));
		}
		if (c.title)
		{
			ExpectMessage(c.title, c.message);
			EXPECT_EQ(c.tag, view->GetTagInput()->GetText()); // kept for another try
		}
		else
			EXPECT_EQ("", view->GetTagInput()->GetText());
		int removeButtons = 0;
		EXPECT_EQ(c.after, Tags(view, removeButtons));
		EXPECT_EQ(c.after, model->GetSave()->GetTags());
	}

	// A remove button's own click rebuilds the list it belongs to.
	ui::Button* remove = nullptr;
	for (ui::Component* c : view->GetTagComponents())
		if (auto* button = dynamic_cast<ui::Button*>(c))
			if (!remove)
				remove = button; // the first tag's
	ASSERT_NE(nullptr, remove);
	const ui::Point at = remove->GetScreenPos() + ui::Point(5, 5);
	wm().MouseMoved(at.x, at.y);
	Click(at.x, at.y);
	wm().Tick();
	EXPECT_EQ("delete", RequestsTo("/Browse/EditTag.json").back().Query("Op"));
	EXPECT_EQ("alpha", RequestsTo("/Browse/EditTag.json").back().Query("Tag"));
	int removeButtons = 0;
	EXPECT_EQ((std::vector<std::string>{ "bravo", "test" }), Tags(view, removeButtons));
	EXPECT_EQ(2, removeButtons);
}

TEST_F(TagsScreenTest, LoggedOutEnterStillAsksAndTheClientSaysWhyNot)
{
	TagsView* view = Open();
	ASSERT_NE(nullptr, view);
	EXPECT_FALSE(view->GetAddButton()->enabled);
	Enter(view, "test");
	ExpectMessage("Could not add tag", "Not authenticated");
	EXPECT_TRUE(RequestsTo("/Browse/EditTag.json").empty());
	EXPECT_EQ("test", view->GetTagInput()->GetText());
}

TEST_F(TagsScreenTest, WithoutAnOnlineSaveNoEditorOpens)
{
	model->SetSave(nullptr);
	controller->OpenTags();
	ExpectMessage("Error", "No save open");
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
}
