// Desktop and process helpers: opening a URL with the desktop and the program's own path.
#pragma once
#include <string>

// Opens a URL or file in the desktop's handler ("xdg-open") without waiting for it. The text is
// passed as one argument to the program, never through a shell.
void OpenWithShell(const std::string& target);
// True for a link whose scheme is "http://" or "https://" (any case) with something after it.
bool IsWebLink(const std::string& link);
// Opens a web page in the user's browser through OpenWithShell. Links from the service, saves
// and scripts pass through here: anything but an http(s) link is refused (false).
bool OpenWebPage(const std::string& link);
// Replaces the program OpenWithShell starts; tests point it at a stand-in.
void SetShellOpenProgram(const std::string& program);

// Path of the running program as a malloc'd NUL-terminated string (free() it), or null.
char* GetExecutablePath();
