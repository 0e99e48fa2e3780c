#include "ui/OpenLink.h"
#include <cctype>
#include <cstdio>
#include "simulation/PlatformHelpers.h"

namespace
{
	ui::LinkOpener opener = nullptr; // main thread only, like the interface that opens links

	bool StartsWithNoCase(const std::string& text, const char* prefix)
	{
		size_t i = 0;
		for (; prefix[i]; i++)
			if (i >= text.size() || std::tolower((unsigned char)text[i]) != prefix[i])
				return false;
		return true;
	}
}

bool ui::IsWebAddress(const std::string& url)
{
	if (StartsWithNoCase(url, "http://"))
		return url.size() > 7;
	if (StartsWithNoCase(url, "https://"))
		return url.size() > 8;
	return false;
}

bool ui::OpenLink(const std::string& url)
{
	if (!IsWebAddress(url))
	{
		std::fprintf(stderr, "Not opening a link that is not a web address: %s\n", url.c_str());
		return false;
	}
	if (opener)
		opener(url);
	else
		OpenWithShell(url);
	return true;
}

void ui::SetLinkOpener(LinkOpener newOpener)
{
	opener = newOpener;
}
