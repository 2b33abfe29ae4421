// The demo working folder as tools/run.sh prepares it: every item of the
// Help menus and the foot views' "Script" shows something, and a file the
// clinic put there itself is never replaced.
#include "aboutform.h"
#include "browserwindow.h"
#include "footview.h"
#include "footviewinterface.h"
#include "helpwindows.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAction>
#include <QProcess>
#include <QTextBrowser>
#include <QtTest>

// Both tests run tools/demo-menus.sh for real against a fresh working folder, so the source
// directory must be given in SOLVANE_TEST_SOURCE_DIR.
class TestDemoMenuFiles : public QObject
{
    Q_OBJECT

    // Runs tools/demo-menus.sh on the working folder; what it printed.
    static QString prepare(const TestHome &home)
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The logo tool's setting is fixed when the test is built and handed to the script through
        // its environment.
        env.insert(QStringLiteral("SOLVANE_MAKE_DEMO_LOGO"), QStringLiteral(SOLVANE_MAKE_DEMO_LOGO));
        script.setProcessEnvironment(env);
        script.start(
            QStringLiteral("bash"),
            {qEnvironmentVariable("SOLVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-menus.sh"), home.root()});
        // A run that times out after 60 seconds or exits non-zero returns "failed: " with its
        // stderr; otherwise its stdout, which filesThereAreKept expects to be empty when nothing
        // was written.
        if (!script.waitForFinished(60000) || script.exitCode() != 0)
            return QStringLiteral("failed: ") + QString::fromLocal8Bit(script.readAllStandardError());
        return QString::fromLocal8Bit(script.readAllStandardOutput());
    }

private slots:
    void init()
    {
        windowRegistry().reset();
        registerHelpWindows();
        registerFootViews();
        // BrowserPage lives on the shared current job, so it is cleared to keep an earlier test's
        // page from carrying over.
        currentJob().BrowserPage.clear();
    }
    void cleanup()
    {
        windowRegistry().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void everyMenuShowsSomething()
    {
        TestHome home;
        // Records any prompt the program raises; the check after the Script action requires that
        // none did.
        const auto ui = ScriptedPrompter::install();
        const QString written = prepare(home);
        QVERIFY2(!written.startsWith(QStringLiteral("failed")), qPrintable(written));

        showHelpBrowser();
        auto *browser = qobject_cast<BrowserWindow *>(windowRegistry().loaded(QStringLiteral("Browser")));
        QVERIFY(browser);
        QCOMPARE(browser->windowTitle(), QStringLiteral("Solvane Help"));
        QVERIFY(!browser->findChild<QTextBrowser *>()->toPlainText().contains(QStringLiteral("cannot be found")));

        showAbout();
        auto *about = qobject_cast<AboutForm *>(windowRegistry().loaded(QStringLiteral("AboutForm")));
        QVERIFY(about && about->hasLogo());
        // The logo fills the upper half, above the window's text lines.
        const QImage shown = about->grab().toImage();
        // The point at half the width and a quarter of the height must differ from the window's
        // background colour.
        QVERIFY(shown.pixelColor(about->width() / 2, about->height() / 4) != about->palette().window().color());

        FootView &view = leftView();
        QAction *script = view.findChild<QAction *>(QStringLiteral("mnuScript"));
        QVERIFY(script);
        script->trigger();
        // On failure the message is the text of the first prompt shown.
        QVERIFY2(ui->calls.isEmpty(), ui->calls.isEmpty() ? "" : qPrintable(ui->calls.first().text));
        // Polled, because the line reaches the log only after the started script has run.
        QTRY_VERIFY(home.read(QStringLiteral("Companion.log")).contains("ViewScr started"));
    }

    void filesThereAreKept()
    {
        TestHome home;
        home.write(QStringLiteral("HELP1.HTM"), "<html><head><title>Our Clinic</title></head></html>");
        home.write(QStringLiteral("viewscr"), "#!/bin/sh\n");
        home.write(QStringLiteral("MasterLogo.Jpg"), "our own logo");
        QCOMPARE(prepare(home), QString());
        QCOMPARE(home.read(QStringLiteral("HELP1.HTM")),
                 QByteArray("<html><head><title>Our Clinic</title></head></html>"));
        QCOMPARE(home.read(QStringLiteral("viewscr")), QByteArray("#!/bin/sh\n"));
        QCOMPARE(home.read(QStringLiteral("MasterLogo.Jpg")), QByteArray("our own logo"));
        // Exactly the three files written above: the script added none beside them.
        QCOMPARE(QDir(home.root()).entryList(QDir::Files).size(), 3);

        // A second run adds nothing to a folder it prepared.
        TestHome fresh;
        // A first run on an empty folder prints something; the second prints nothing.
        QVERIFY(!prepare(fresh).isEmpty());
        QCOMPARE(prepare(fresh), QString());
    }
};

QTEST_MAIN(TestDemoMenuFiles)
#include "tst_demomenufiles.moc"
