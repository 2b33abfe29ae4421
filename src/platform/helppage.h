#pragma once

#include <QString>

// The program's help page, "Help1.Htm" in the working folder.
QString helpPagePath();

// Opens the help browser ("Browser") on the help page: the Help menus and
// the Help buttons of message boxes.
void showHelpPage();
