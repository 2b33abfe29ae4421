#include "helppage.h"

#include "paths.h"
#include "scriptrecord.h"
#include "windowregistry.h"

QString Help_Page_Path()
{
    return Paths::file(QStringLiteral("Help1.Htm"));
}

void Show_Help_Page()
{
    Job().BrowserPage = Help_Page_Path();
    Windows().show(QStringLiteral("Browser"));
}
