/*
 * Tests the help windows that the window registry opens: the About form with its labels, text-less
 * link areas and optional logo file, the two read-only help texts, the foot size table checked
 * against the built-in length chart, and the help browser with its address box, history and
 * missing pages. Every test starts from a reset registry with the help windows registered and the
 * job's browser page cleared; cleanup resets the registry again and flushes posted deletions. A
 * UrlCatcher installed for http and https stands in for the desktop browser, so links that leave
 * the program are recorded in its list instead of launched.
 */
#include "aboutform.h"
#include "browserwindow.h"
#include "enterkeys.h"
#include "helpwindows.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextTable>
#include <QtTest>

// Stands in for the desktop's web browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // URLs in the order they were handed over; tests compare whole lists, so order and count both
    // matter.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestHelpWindows : public QObject
{
    Q_OBJECT

    UrlCatcher desktop;

    // Runs posted deletions now, so a window whose deletion was posted on close is gone before
    // isLoaded is asked.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static QTextBrowser *page(QWidget *browser)
    {
        return browser->findChild<QTextBrowser *>(QStringLiteral("brwWebBrowser"));
    }

    static void writePages(const TestHome &home)
    {
        // Page one links first to a web address and then to Page2.htm relative to itself; its
        // title is what the browser's caption is compared with.
        home.write(QStringLiteral("help1.htm"), // the installation's own spelling may differ in case
                   "<html><head><title>Solvane Help</title></head><body><p>Welcome to the help.</p>"
                   "<p><a href=\"https://www.veltrane.example/manual\">Online manual</a></p>"
                   "<p><a href=\"Page2.htm\">Second page</a></p></body></html>");
        home.write(QStringLiteral("Page2.htm"),
                   "<html><head><title>Second Page</title></head><body><p>More help.</p></body></html>");
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run; desktop is a member, so it lives as long as the handlers.
        // Its open slot is found by name and called with the URL.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &desktop, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &desktop, "open");
    }

    void init()
    {
        windowRegistry().reset();
        registerHelpWindows();
        desktop.opened.clear();
        // The page is stored on the shared current job, so it is cleared to keep one test's page
        // out of the next.
        currentJob().BrowserPage.clear();
    }

    void cleanup()
    {
        windowRegistry().reset();
        flushDeletes();
    }

    void aboutShowsItsTextsAndOpensLinksOutside()
    {
        TestHome home; // no logo: not an error
        showAbout();
        auto *about = qobject_cast<AboutForm *>(windowRegistry().loaded(QStringLiteral("AboutForm")));
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About VELTRANE"));
        QVERIFY(!about->hasLogo());
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("SOLVANE                3D Foot Mesh Viewer"));
        QVERIFY(!about->findChild<QLabel *>(QStringLiteral("Label2"))->text().isEmpty());
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("Version 2.08h              March 2019"));
        QVERIFY(about->findChild<QLabel *>(QStringLiteral("Label1"))->font().bold());

        // The three link areas are text-less buttons, so their accessible name is all a screen
        // reader has; clicked in this order they must open the support, downloads and shop pages
        // in the same order.
        for (const char *name : {"Label4", "Label5", "Label6"}) {
            auto *area = about->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(area);
            QVERIFY(area->text().isEmpty());
            QVERIFY(!area->accessibleName().isEmpty());
            area->click();
        }
        QCOMPARE(desktop.opened,
                 (QList<QUrl>{AboutForm::supportPage(), AboutForm::downloadsPage(), AboutForm::shopPage()}));

        // Command1 closes the form; the deletion has to be flushed before the registry stops
        // listing it.
        about->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        flushDeletes();
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("AboutForm")));

        // A logo written only now, named in capitals, is found by the next showAbout, after the
        // earlier form was deleted.
        QImage logo(64, 32, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(home.path(QStringLiteral("MASTERLOGO.JPG")), "jpeg"));
        showAbout();
        QVERIFY(qobject_cast<AboutForm *>(windowRegistry().loaded(QStringLiteral("AboutForm")))->hasLogo());
    }

    // name is the registry key of the window, caption its title, and each phrase must appear
    // somewhere in its plain text.
    void staticHelpTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("phrases");
        QTest::newRow("keyboard") << QStringLiteral("Help1") << QStringLiteral("Keyboard Help")
                                  << QStringList{QStringLiteral("KEYBOARD  HELP"),
                                                 QStringLiteral("left mouse button"),
                                                 QStringLiteral("right mouse button"),
                                                 QStringLiteral("press s, then 2"),
                                                 QStringLiteral("press l (lowercase L)"),
                                                 QStringLiteral("orange"),
                                                 QStringLiteral("press e"),
                                                 QStringLiteral("press m, then a"),
                                                 QStringLiteral("press v, then g")};
        QTest::newRow("foot sizes") << QStringLiteral("FootSize") << QStringLiteral("Foot Sizes")
                                    << QStringList{QStringLiteral("Template Sizes"),
                                                   QStringLiteral("Women's Athletic")};
    }

    void staticHelpTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, phrases);
        // Only two rows exist, so any name other than Help1 shows the foot sizes.
        name == QLatin1String("Help1") ? showKeyboardHelp() : showFootSizes();
        QWidget *window = windowRegistry().loaded(name);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), caption);
        auto *text = window->findChild<QTextEdit *>(QStringLiteral("RichTextBox1"));
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->palette().color(QPalette::Base), QColor(255, 244, 221));
        const QString plain = text->toPlainText();
        for (const QString &phrase : phrases)
            QVERIFY2(plain.contains(phrase), qPrintable(phrase));

        // Even without a button, closing must remove the window once deletions are flushed.
        window->close(); // by the title bar
        flushDeletes();
        QVERIFY(!windowRegistry().isLoaded(name));
    }

    void footSizeTableMatchesTheChart()
    {
        showFootSizes();
        auto *text =
            windowRegistry().loaded(QStringLiteral("FootSize"))->findChild<QTextEdit *>(QStringLiteral("RichTextBox1"));
        QTextTable *table = nullptr;
        // The first child frame that is a table is taken; a frame of another kind is passed over.
        for (QTextFrame *frame : text->document()->rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable *>(frame)))
                break;
        QVERIFY(table);
        // 15 rows: the header and 14 sizes from 4 to 17, so row r holds size r + 3 (row 10 is size
        // 13).
        QCOMPARE(table->rows(), 15);
        QCOMPARE(table->columns(), 4);
        // Reads each of a row's four cells by selecting from its first to its last cursor
        // position; an empty cell gives an empty string.
        auto row = [&](int r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << cursor.selectedText();
            }
            return cells;
        };
        QCOMPARE(row(0), (QStringList{QStringLiteral("Size"), QStringLiteral("Men's"), QStringLiteral("Women's Dress"),
                                      QStringLiteral("Women's Athletic")}));
        QCOMPARE(row(1), (QStringList{QStringLiteral("4"), QStringLiteral("234"), QStringLiteral("211"),
                                      QStringLiteral("215")}));
        // Cells with no value in the chart are empty: row 10 lacks the women's athletic length,
        // row 14 both women's lengths.
        QCOMPARE(row(10), (QStringList{QStringLiteral("13"), QStringLiteral("301"), QStringLiteral("288"), QString()}));
        QCOMPARE(row(14), (QStringList{QStringLiteral("17"), QStringLiteral("333"), QString(), QString()}));

        // The men's column is the built-in chart.
        ScriptRecord job;
        job.Gender = QStringLiteral("Male");
        Set_Default_Sizes(job);
        // Set_Default_Sizes fills the male chart first; then each size row's men's value, read as
        // a number, must equal Get_Template_Length for that size, e.g. row 1: size 4 must give
        // 234.
        for (int r = 1; r <= 14; ++r)
            QCOMPARE(row(r)[1].toDouble(), Get_Template_Length(job, row(r)[0].toDouble()));
    }

    void helpBrowserShowsTheHelpPage()
    {
        TestHome home;
        writePages(home);
        showHelpBrowser();
        // showHelpBrowser stores the help page's path in the job before the window opens.
        QCOMPARE(currentJob().BrowserPage, helpPagePath());
        auto *browser = qobject_cast<BrowserWindow *>(windowRegistry().loaded(QStringLiteral("Browser")));
        QVERIFY(browser);
        QCOMPARE(browser->windowTitle(), QStringLiteral("Solvane Help"));
        QVERIFY(page(browser)->toPlainText().contains(QStringLiteral("Welcome to the help.")));
        auto *address = browser->findChild<QComboBox *>(QStringLiteral("cboAddress"));
        QCOMPARE(address->currentText(), helpPagePath());
        QCOMPARE(address->count(), 1);

        // Enter in the address box goes to what is typed there, relative to the page.
        address->lineEdit()->setText(QStringLiteral("Page2.htm"));
        // Return in the edit resolves Page2.htm against the shown page's folder.
        QTest::keyClick(address->lineEdit(), Qt::Key_Return);
        QCOMPARE(browser->windowTitle(), QStringLiteral("Second Page"));
        QCOMPARE(address->count(), 1); // navigation adds no entries
        browser->findChild<QAction *>(QStringLiteral("Back"))->trigger();
        QCOMPARE(browser->windowTitle(), QStringLiteral("Solvane Help"));
        // After Back, Forward must be enabled, since one step forward exists.
        QVERIFY(browser->findChild<QAction *>(QStringLiteral("Forward"))->isEnabled());

        // A web address goes to the desktop's browser; the page stays.
        address->lineEdit()->setText(QStringLiteral("https://www.veltrane.example/faq"));
        QTest::keyClick(address->lineEdit(), Qt::Key_Return);
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.veltrane.example/faq"))});
        QCOMPARE(browser->windowTitle(), QStringLiteral("Solvane Help"));

        // Asking again while it is open keeps the window and its page.
        currentJob().BrowserPage = home.path(QStringLiteral("Page2.htm"));
        showBrowser();
        QCOMPARE(windowRegistry().loaded(QStringLiteral("Browser")), browser);
        QCOMPARE(browser->windowTitle(), QStringLiteral("Solvane Help"));
    }

    // Keys reach the address box as the desktop delivers them: to the
    // focused widget, which is the box itself, not its inner line edit.
    void enterInTheAddressBoxGoesToTheTypedAddress_data() { enterkeys::addRows(); }
    // key and modifiers come from enterkeys::addRows. Ctrl+A first selects the box's current text,
    // the help page path, so the typed name replaces it; the count check shows that pressing the
    // key added no entry.
    void enterInTheAddressBoxGoesToTheTypedAddress()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TestHome home;
        writePages(home);
        showHelpBrowser();
        QWidget *browser = windowRegistry().loaded(QStringLiteral("Browser"));
        QVERIFY(QTest::qWaitForWindowActive(browser));
        auto *address = browser->findChild<QComboBox *>(QStringLiteral("cboAddress"));
        address->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(address->hasFocus());
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, QStringLiteral("Page2.htm"));
        QCOMPARE(address->currentText(), QStringLiteral("Page2.htm"));
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(browser->windowTitle(), QStringLiteral("Second Page"));
        QVERIFY(page(browser)->toPlainText().contains(QStringLiteral("More help.")));
        QCOMPARE(address->count(), 1);
    }

    void webLinkInAPageOpensOutside()
    {
        TestHome home;
        writePages(home);
        showHelpBrowser();
        QWidget *browser = windowRegistry().loaded(QStringLiteral("Browser"));
        QTextBrowser *view = page(browser);
        view->setFocus();
        // Return on a focused link activates it; a web link must reach the catcher and leave the
        // page and title as they were.
        QTest::keyClick(view, Qt::Key_Tab); // to the first link
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.veltrane.example/manual"))});
        QCOMPARE(browser->windowTitle(), QStringLiteral("Solvane Help"));
    }

    void missingOrEmptyPageIsNoError()
    {
        TestHome home;
        // With no page, the window still opens, shows a not-found text and takes a title ending in
        // the page's file name.
        showHelpBrowser(); // no help page installed
        auto *browser = qobject_cast<BrowserWindow *>(windowRegistry().loaded(QStringLiteral("Browser")));
        QVERIFY(browser);
        QVERIFY(page(browser)->toPlainText().contains(QStringLiteral("cannot be found")));
        QVERIFY(browser->windowTitle().endsWith(QStringLiteral("Help1.Htm")));

        // Once the page exists, asking for it again shows it.
        writePages(home);
        // navigate loads the same path again and now finds the file written just before.
        browser->navigate(helpPagePath());
        QCOMPARE(browser->windowTitle(), QStringLiteral("Solvane Help"));

        browser->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        flushDeletes();
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Browser")));

        // With no stored page, the address box shows default.htm and the page stays empty.
        currentJob().BrowserPage.clear();
        showBrowser();
        browser = qobject_cast<BrowserWindow *>(windowRegistry().loaded(QStringLiteral("Browser")));
        QCOMPARE(browser->findChild<QComboBox *>(QStringLiteral("cboAddress"))->currentText(),
                 QStringLiteral("default.htm"));
        QVERIFY(page(browser)->toPlainText().isEmpty());
    }

    void recordPathsOpenUnderTheWorkingFolder()
    {
        TestHome home;
        writePages(home);
        // A stored record path in Windows form still opens Page2.htm from the working folder, as
        // the title shows.
        currentJob().BrowserPage = QStringLiteral("C:\\3DEriruvu\\Page2.htm");
        showBrowser();
        QCOMPARE(windowRegistry().loaded(QStringLiteral("Browser"))->windowTitle(), QStringLiteral("Second Page"));
    }
};

QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
