/*
 * Registers the four help windows by name with the window registry and opens them by name.
 * bringToFront raises the window the registry returns for that name.
 */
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
    bringToFront(windowRegistry().window(name));
}

} // namespace

void registerHelpWindows()
{
    windowRegistry().registerFactory(QStringLiteral("Browser"), [] { return new BrowserWindow; });
    windowRegistry().registerFactory(QStringLiteral("AboutForm"), [] { return new AboutForm; });
    // Help1 and FootSize come from the statichelp builders; each returns a new top-level widget.
    windowRegistry().registerFactory(QStringLiteral("Help1"), [] { return createKeyboardHelp(); });
    windowRegistry().registerFactory(QStringLiteral("FootSize"), [] { return createFootSizes(); });
}

// Only delegates; setting the page and opening the browser both happen in showHelpPage.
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
