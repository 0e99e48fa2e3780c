// The updater driven through the window manager against a scripted HTTP server, replacing a
// "program" in a scratch folder: the download's window, the failures and their prompt, and a
// successful update that starts the new program and ends this one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../../client/ClientTestSupport.h"
#include "../../client/TestHttpServer.h"
#include "../../game/GameModelSupport.h"
#include "../../ui/ModalLoopSupport.h"
#include "../../ui/UiTestSupport.h"
#include "UpdatePackageSupport.h"
#include "client/Client.h"
#include "client/UpdateCleanup.h"
#include "screens/update/UpdateActivity.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Input.h"
#include "ui/OpenLink.h"
#include "ui/TaskWindow.h"

using namespace updatetest;

namespace
{
	// RecordLink is a free function and has no fixture to write to, so the list is static. It
	// outlives each test, which is why it is cleared before use.
	std::vector<std::string>& OpenedLinks()
	{
		static std::vector<std::string> links;
		return links;
	}

	void RecordLink(const std::string& url)
	{
		OpenedLinks().push_back(url);
	}

	// A whole HTTP response whose Content-Length is taken from the body, so an empty body is
	// announced as 0 and is a complete reply, not a broken one.
	std::string Reply(const std::string& status, const std::string& body)
	{
		return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
		       "\r\nConnection: close\r\n\r\n" + body;
	}

	class UpdateActivityTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			// The host must be in the config before the client is made from it; the download
			// page's address in the failure test is built on this name.
			client.config.serviceHost = "service.test";
			Client::Reset(client.config);
			OpenedLinks().clear();
			ui::SetLinkOpener(RecordLink);
			WriteBytes(program, "old program");
		}

		void TearDown() override
		{
			ui::SetLinkOpener(nullptr);
			uitest::UiTest::TearDown();
		}

		// Frames until done() holds, a few seconds of real time at the most.
		template <typename Done>
		bool RunUntil(Done done)
		{
			// The condition is tested before each frame, so one that already holds costs no frame,
			// and once more after the last. The sleep gives the download's thread and the server
			// time to get on.
			for (int i = 0; i < 3000; i++)
			{
				if (done())
					return true;
				wm().Tick();
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			return done();
		}

		static bool PromptShown() { return dynamic_cast<ConfirmPrompt*>(wm().GetWindow()) != nullptr; }

		// "version.update" as the next start of the program reads it from the file.
		bool UpdatePendingOnDisk() { return Client::Reset(client.config).GetPrefBool("version.update", false); }

		ScratchClient client;
		HttpLayerForTest http{ 3000 };
		// Must stay above program and marker: members are initialised in order of declaration, and
		// both paths are made from this folder.
		ScratchFolder programs;
		const std::string program = programs.File("vantorel");
		const std::string marker = programs.File("marker");
	};
}

TEST_F(UpdateActivityTest, FailuresAskThenEndTheProgramWithTheOldOneIntact)
{
	const std::string corrupted = "Downloaded update is corrupted\n";
	// Each row gets one stage further than the last: the status, an empty body, the length, the
	// magic, the decompression, the start. 15 bytes are too few, while 16 pass the length check
	// and fail on the magic. The -7 is bzip2's code for data that ends too soon. The last row
	// unpacks well and fails when the result is run.
	struct Case
	{
		const char* name;
		std::string reply;
		std::string error;
		int answer; // key that answers the prompt
		bool pageOpened;
	} cases[] = {
		{ "not found", Reply("404 Not Found", "gone"), "Could not download update", ui::KeyEscape, false },
		{ "empty body", Reply("200 OK", ""), "Server did not return any data", ui::KeyEscape, false },
		{ "15 bytes", Reply("200 OK", std::string(15, 'B')), corrupted + "Unsufficient data, got 15 bytes",
		  ui::KeyReturn, true },
		{ "wrong magic", Reply("200 OK", std::string(16, 'x')), corrupted + "Invalid update format", ui::KeyEscape,
		  false },
		{ "bzip2 stream cut short", Reply("200 OK", Package(1000, Compressed(Noise(1000)).substr(0, 300))),
		  corrupted + "Unable to decompress update: -7", ui::KeyEscape, false },
		{ "the new program cannot start", Reply("200 OK", Package("no program at all")),
		  "Update failed - try downloading a new version.", ui::KeyReturn, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		TestHttpServer server({ TestHttpServer::Reply(c.reply) });
		REQUIRE_SERVER(server);
		OpenedLinks().clear();
		// The case before ended the program, so the window manager is set running again; otherwise
		// the check that nothing ends before the answer would fail.
		wm().Start(WINDOWW, WINDOWH);

		// Constructing it is enough to start the download and show the task window. The test keeps
		// no pointer to it and does not delete it.
		new UpdateActivity(server.Url("/Update.pkg"), program);
		ASSERT_TRUE(RunUntil(PromptShown));
		EXPECT_EQ(uitest::TopWindowText(),
		          "Autoupdate failed|Please visit the website to download a newer version.\nError: " + c.error + "|");
		EXPECT_NE(server.Request(0).find("GET /Update.pkg HTTP/1.1"), std::string::npos);
		EXPECT_TRUE(wm().IsRunning()) << "nothing ends before the answer";

		uitest::PressKey(c.answer);
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), nullptr) << "prompt and task window closed";
		EXPECT_FALSE(wm().IsRunning());
		// Both keys end the program; Return also opens the download page, Escape opens nothing.
		EXPECT_EQ(OpenedLinks(), c.pageOpened ? std::vector<std::string>{ "http://service.test/Download.html" }
		                                      : std::vector<std::string>{});
		EXPECT_EQ(ReadBytes(program), "old program");
		// The old program must be the folder's one entry: no leftover and no half-written file,
		// even after the new program was put in place and failed to start.
		EXPECT_EQ(programs.Entries(), std::vector<std::string>{ "vantorel" });
		EXPECT_FALSE(UpdatePendingOnDisk());
	}
}

TEST_F(UpdateActivityTest, SuccessStartsTheNewProgramAndEndsThisOne)
{
	// A shell script stands in as the new program; the file it writes proves that it was really
	// run.
	const std::string script = "#!/bin/sh\necho started > '" + marker + "'\n";
	TestHttpServer server({ TestHttpServer::Reply(Reply("200 OK", Package(script))) });
	REQUIRE_SERVER(server);

	new UpdateActivity(server.Url("/Update.pkg"), program);
	// Success shows no prompt, so the window manager stopping is the sign to wait for.
	ASSERT_TRUE(RunUntil([] { return !wm().IsRunning(); }));
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), nullptr) << "no prompt, and the task window closed";
	EXPECT_TRUE(OpenedLinks().empty());

	// The script runs as a process of its own and may write its file after this program has
	// stopped, hence a second wait.
	EXPECT_TRUE(RunUntil([this] { return !ReadBytes(marker).empty(); })) << "the new program did not run";
	EXPECT_EQ(ReadBytes(program), script);
	EXPECT_EQ(ModeOf(program), 0755);
	EXPECT_EQ(ReadBytes(UpdateLeftoverPath(program)), "old program");
	// Written before the new program started: its start removes the leftover.
	EXPECT_TRUE(UpdatePendingOnDisk());
}

TEST_F(UpdateActivityTest, TheWindowShowsTheDownloadAsItComes)
{
	struct Case
	{
		const char* name;
		std::string head; // sent before the server holds the rest back
		std::string rest;
		const char* progress;
	} cases[] = {
		{ "a known length", "HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + std::string(50, 'x'),
		  std::string(150, 'x'), "25%" },
		{ "no length (chunked)", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n32\r\n" + std::string(50, 'x') + "\r\n",
		  "0\r\n\r\n", "Please wait..." },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The server holds after the first part until it is released. Without that the download
		// could finish before a frame showed the partial progress.
		TestHttpServer server({ { TestHttpServer::Read(), TestHttpServer::Send(c.head), TestHttpServer::Hold(),
		                          TestHttpServer::Send(c.rest) } });
		REQUIRE_SERVER(server);
		wm().Start(WINDOWW, WINDOWH);

		auto* activity = new UpdateActivity(server.Url("/Update.pkg"), program);
		TaskWindow* window = activity->GetWindow();
		ASSERT_EQ(wm().GetWindow(), window);
		EXPECT_TRUE(RunUntil([&] { return window->GetProgressText() == c.progress; })) << window->GetProgressText();
		EXPECT_EQ(uitest::TopWindowText(), "Downloading update...|Downloading update|");

		// The rest is no package: the failure prompt ends it.
		server.Release();
		// Both bodies are nothing but x and longer than 16 bytes, so they fail as an invalid
		// format, and the old program must be untouched.
		ASSERT_TRUE(RunUntil(PromptShown));
		uitest::PressKey(ui::KeyEscape);
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), nullptr);
		EXPECT_EQ(ReadBytes(program), "old program");
	}
}
