/*
 * Collects the options in one left-to-right pass over the arguments, and separately reduces a save
 * link to its number.
 */
#include "app/CommandLine.h"
#include <cstring>
#include "base/TextHelpers.h"

CommandLineOptions ParseCommandLine(int argc, const char* const* argv)
{
	CommandLineOptions options = {
		{ "scale", "" }, { "proxy", "" }, { "kiosk", "false" }, { "open", "" }, { "ddir", "" }, { "vtsave", "" },
	};
	for (int i = 1; i < argc; i++)
	{
		const char* argument = argv[i];
		// The branches below take the value with ++i, so it is never read as an option itself:
		// "open kiosk" leaves "kiosk" at "false".
		bool hasNext = i + 1 < argc;
		if (!std::strncmp(argument, "scale:", 6))
			options["scale"] = argument + 6;
		else if (!std::strncmp(argument, "proxy:", 6))
			options["proxy"] = argument + 6;
		else if (!std::strncmp(argument, "kiosk", 5))
			options["kiosk"] = "true";
		else if (!std::strcmp(argument, "open") && hasNext)
			options["open"] = argv[++i];
		else if (!std::strcmp(argument, "ddir") && hasNext)
			options["ddir"] = argv[++i];
		else if (!std::strcmp(argument, "vtsave") && hasNext)
		{
			options["vtsave"] = argv[i + 1];
			break; // a save link ends the command line
		}
	}
	return options;
}

int SaveLinkId(const std::string& link)
{
	static const std::string scheme = "vtsave:";
	if (link.compare(0, scheme.size(), scheme) != 0)
		return -1;
	std::string id = link.substr(scheme.size());
	// Without a '#', find gives npos and the whole rest stays; "vtsave:12#x" leaves "12".
	id = id.substr(0, id.find('#'));
	int number = StringToNumber(id);
	// Negative numbers also become 0, which keeps -1 for a missing prefix alone.
	return number > 0 ? number : 0;
}
