// FileTypeRegistration.h: makes the desktop open save files (".qcs"), stamp files (".stm") and
// "vtsave" links with this program, for the current user only (Client::RegisterFileTypes
// forwards here).
//
// Writes under the XDG data folder ($XDG_DATA_HOME, else ~/.local/share):
//   applications/vantorel.desktop          files:  "<program>" open <file> ddir "<cwd>"
//   applications/vantorel-vtsave.desktop   links:  "<program>" ddir "<cwd>" vtsave <link>
//   mime/packages/vantorel.xml             the save type with the globs *.qcs and *.stm
// and makes both entries the defaults, through xdg-mime where it is installed and otherwise in
// mimeapps.list of the XDG config folder ($XDG_CONFIG_HOME, else ~/.config). The MIME and
// desktop caches are refreshed when update-mime-database / update-desktop-database exist.
#pragma once

// True when every file was written and every default set; calling it again rewrites the same.
bool RegisterFileTypes();
