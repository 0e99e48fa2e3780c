// ServiceTestFixture.h: a client in a scratch folder talking to a fresh fake service, for the
// tests of the service calls. Each test gets its own service, folder and client; the HTTP layer
// is started for it and stopped after it.
#pragma once

#include "client/Client.h"
#include "client/HTTP.h"

#include "ClientTestSupport.h"
#include "FakeService.h"

#include <memory>
#include <string>

class ServiceTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		REQUIRE_FAKE_SERVICE(service);
		client = std::make_unique<Client>(service.Config(folder.path));
		HttpInit(nullptr);
	}

	void TearDown() override
	{
		HttpSetStallLimit(15000);
		HttpShutdown();
	}

	// Adds the user to the service, logs in and makes the user current; the user as filled by
	// the login (ID 0 when it failed, which fails the test).
	User LogIn(const std::string& name = "ann", const std::string& password = "secret pass", int id = 42)
	{
		service.AddUser(name, password, id);
		User user(0, "");
		EXPECT_EQ(0, client->Login(name, password, user)) << client->GetLastError();
		client->SetAuthUser(user);
		return user;
	}

	FakeService service;
	ScratchFolder folder;
	std::unique_ptr<Client> client;
};
