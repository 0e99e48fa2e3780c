// Opening web links from the interface. Links come from the service and from saves, so only
// "http://" and "https://" addresses are handed to the desktop (with an argument vector, never
// through a shell); anything else is refused.
#pragma once
#include <string>
#include "base/TextHelpers.h"

namespace ui
{
	using ::IsWebAddress;

	// Opens a web address in the desktop's browser. Anything else is refused with a line on
	// standard error, and false is returned.
	bool OpenLink(const std::string& url);

	using LinkOpener = void (*)(const std::string& url);
	// Replaces what OpenLink hands an accepted address to (tests install a recorder); null
	// restores the desktop's opener.
	void SetLinkOpener(LinkOpener opener);
}
