// Only web addresses reach the desktop's opener.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ui/OpenLink.h"

namespace
{
	// Kept outside the test so that the plain function RecordOpen can reach it.
	std::vector<std::string> opened;

	void RecordOpen(const std::string& url)
	{
		opened.push_back(url);
	}
}

TEST(OpenLink, OnlyHttpAndHttpsAddressesAreOpened)
{
	struct Case
	{
		const char* url;
		bool opens;
	};
	const Case cases[] = {
		{ "http://example.org/", true },
		{ "https://example.org/a?b=c", true },
		{ "HTTPS://EXAMPLE.ORG", true },
		{ "http://", false },
		{ "https://", false },
		{ "", false },
		{ "ftp://example.org", false },
		{ "file:///etc/passwd", false },
		{ "javascript:alert(1)", false },
		{ "httpx://example.org", false },
		{ " http://example.org", false },
		{ "--help http://example.org", false },
		{ "/usr/bin/xterm", false },
	};
	// Installed before the first call, so that accepted addresses are only recorded and not passed
	// to the desktop.
	ui::SetLinkOpener(RecordOpen);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.url);
		opened.clear();
		EXPECT_EQ(ui::IsWebAddress(c.url), c.opens);
		EXPECT_EQ(ui::OpenLink(c.url), c.opens);
		EXPECT_EQ(opened, c.opens ? std::vector<std::string>{ c.url } : std::vector<std::string>{});
	}
	// The opener outlives the test, so it is reset.
	ui::SetLinkOpener(nullptr);
}
