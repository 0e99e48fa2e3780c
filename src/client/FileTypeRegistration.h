// FileTypeRegistration.h: makes the desktop open save files (".qcs"), stamp files (".stm") and
// "vtsave" links with this program, for the current user only (Client::RegisterFileTypes
// forwards here).
//
// Writes under the XDG data folder ($XDG_DATA_HOME, else ~/.local/share), naming the program
// by the resolved path it runs from and the working folder as its data folder:
//   applications/vantorel.desktop          the menu's launcher, with the icon; also files:
//                                            "<program>" ddir "<cwd>" open <file>
//   applications/vantorel-vtsave.desktop   links, not in the menu:
//                                            "<program>" ddir "<cwd>" vtsave <link>
//   mime/packages/vantorel.xml             the save (*.qcs) and stamp (*.stm) types
//   icons/hicolor/<N>x<N>/apps/vantorel.png  the program's icon at the usual sizes
// and makes both entries the defaults, through xdg-mime where it is installed and otherwise in
// mimeapps.list of the XDG config folder ($XDG_CONFIG_HOME, else ~/.config). The MIME and
// desktop caches are refreshed when update-mime-database / update-desktop-database exist.
#pragma once

// True when every file was written and every default set; calling it again rewrites the same.
bool RegisterFileTypes();
