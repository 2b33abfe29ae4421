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
    Job().BrowserPage = helpPagePath();
    Windows().show(QStringLiteral("Browser"));
}
