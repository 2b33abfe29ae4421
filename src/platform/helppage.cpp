/*
 * Points the current job's browser page at the help file, then shows the registered Browser
 * window.
 */
#include "helppage.h"

#include "paths.h"
#include "scriptrecord.h"
#include "windowregistry.h"

QString helpPagePath()
{
    return Paths::file(QStringLiteral("Help1.Htm"));
}

void showHelpPage()
{
    currentJob().BrowserPage = helpPagePath();
    windowRegistry().show(QStringLiteral("Browser"));
}
