// The program's command line as a table of options, and the save links it may carry.
#pragma once
#include <map>
#include <string>

// Option name -> value, always holding "scale", "proxy", "kiosk", "open", "ddir" and "vtsave".
using CommandLineOptions = std::map<std::string, std::string>;

// Reads argv[1..argc-1]; the first rule that matches an argument wins:
//   "scale:V", "proxy:V"      the value after the colon (may be empty)
//   "kiosk..."                any word whose first five letters are "kiosk": "kiosk" = "true"
//   "open F", "ddir D"        the next argument (ignored as the last argument)
//   "vtsave L"                the next argument; nothing after it is read
// Anything else is ignored. Pure: reads only the arguments.
CommandLineOptions ParseCommandLine(int argc, const char* const* argv);

// The save id of a link "vtsave:ID[#anything]": 0 when the link has that form but no usable id
// (empty, not a number, 0), -1 when it does not begin with "vtsave:" at all.
int SaveLinkId(const std::string& link);
