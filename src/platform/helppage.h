#pragma once

#include <QString>

// The program's help page, "Help1.Htm" in the working folder.
QString Help_Page_Path();

// Opens the help browser ("Browser") on the help page: the Help menus and
// the Help buttons of message boxes.
void Show_Help_Page();
