#include "ui/OpenLink.h"
#include <cstdio>
#include "base/PlatformHelpers.h"

namespace
{
	ui::LinkOpener opener = nullptr; // main thread only, like the interface that opens links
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
