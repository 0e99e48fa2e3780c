// Desktop and process helpers: opening a URL with the desktop and the program's own path.
#pragma once
#include <string>

// Opens a URL or file in the desktop's handler ("xdg-open") without waiting for it. The text is
// passed as one argument to the program, never through a shell.
void OpenWithShell(const std::string& target);
// Replaces the program OpenWithShell starts; tests point it at a stand-in.
void SetShellOpenProgram(const std::string& program);

// Path of the running program as a malloc'd NUL-terminated string (free() it), or null.
char* GetExecutablePath();
