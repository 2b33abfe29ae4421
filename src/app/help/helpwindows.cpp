#include "helpwindows.h"

#include "aboutform.h"
#include "browserwindow.h"
#include "paths.h"
#include "scriptrecord.h"
#include "statichelp.h"
#include "windowregistry.h"

namespace {

void open(const QString &name)
{
    bringToFront(Windows().window(name));
}

} // namespace

void registerHelpWindows()
{
    Windows().registerFactory(QStringLiteral("Browser"), [] { return new BrowserWindow; });
    Windows().registerFactory(QStringLiteral("AboutForm"), [] { return new AboutForm; });
    Windows().registerFactory(QStringLiteral("Help1"), [] { return createKeyboardHelp(); });
    Windows().registerFactory(QStringLiteral("FootSize"), [] { return createFootSizes(); });
}

void showHelpBrowser()
{
    showHelpPage();
}

void showBrowser()
{
    open(QStringLiteral("Browser"));
}
void showAbout()
{
    open(QStringLiteral("AboutForm"));
}
void showKeyboardHelp()
{
    open(QStringLiteral("Help1"));
}
void showFootSizes()
{
    open(QStringLiteral("FootSize"));
}
