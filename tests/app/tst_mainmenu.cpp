/*
 * Tests the main window's menu bar: its entries in order, what screen readers are told of them,
 * their access keys, and what each command does to the shared job record, the window registry and
 * the files under a scratch home. Each test starts from init, which clears `currentJob()`, resets
 * the registry and registers the shell and help windows, installs a `ScriptedPrompter` and builds
 * and loads a fresh `MainForm`. The prompter records every dialog the program asks for and answers
 * them from queues the test fills beforehand. Some tests swap a window's factory for
 * `CountingWindow` to count how many times that window is built.
 */
#include "appwindows.h"
#include "helpwindows.h"
#include "jobarchive.h"
#include "mainwindow.h"
#include "menukeys.h"
#include "scanlistspanel.h"
#include "scriptedprompter.h"
#include "scriptform1.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAccessible>
#include <QAction>
#include <QDirIterator>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// One entry of the menu bar as the user meets it: where it sits, its name,
// its caption as shown, and whether it is offered at all.
struct Entry
{
    QString menu; // empty on the bar itself
    QString name;
    QString text;
    bool visible = true;
    // True for separator actions, whose text is empty; the bar's version entry is not one,
    // although it sits among separators.
    bool separator = false;
    // The defaulted comparison lets QCOMPARE match whole lists of entries field by field.
    bool operator==(const Entry &) const = default;
};

// QTest finds this overload for Entry and calls it to print both sides of a failed comparison; it
// frees the string it gets back, so the text must be a heap copy made with qstrdup.
char *toString(const Entry &e)
{
    return qstrdup(qPrintable(QStringLiteral("%1/%2 \"%3\" visible=%4 separator=%5")
                                  .arg(e.menu, e.name, e.text)
                                  .arg(e.visible)
                                  .arg(e.separator)));
}

// Walks only two levels: each action of the bar, then the actions of the menu it opens. Hidden
// actions and separators are kept and flagged rather than dropped, so the comparison also checks
// what is hidden.
QList<Entry> menuBarEntries(QMenuBar *bar)
{
    QList<Entry> out;
    for (QAction *top : bar->actions()) {
        out << Entry{QString(), top->objectName(), menukeys::shownCaption(top->text()), top->isVisible(),
                     top->isSeparator()};
        if (QMenu *menu = top->menu()) {
            for (QAction *a : menu->actions())
                out << Entry{menu->objectName(), a->objectName(), menukeys::shownCaption(a->text()), a->isVisible(),
                             a->isSeparator()};
        }
    }
    return out;
}

// Every file under a folder, as paths relative to it.
QStringList filesUnder(const QString &root)
{
    QStringList out;
    // Hidden files are included so that any stray file the program writes counts; the sort makes
    // two listings comparable whatever order the iterator returns.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A window that counts how often it is made.
class CountingWindow : public QWidget
{
public:
    // Shared by every instance and cleared in init; each construction appends one name, so a
    // window reused on a second request leaves a single entry.
    static inline QStringList made;
    explicit CountingWindow(const QString &name)
    {
        setObjectName(name);
        made << name;
    }
};

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

private:
    // The prompter installed in init: `calls` records each dialog asked for, `answers` and `files`
    // supply what the user would pick.
    std::shared_ptr<ScriptedPrompter> ui;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<MainForm> window;

    // Looks the action up by object name among the main window's children and warns with that name
    // when none is found, so a failing test says which action was missing.
    QAction *action(const char *name)
    {
        auto *found = window->findChild<QAction *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no action %s", name);
        return found;
    }

    void registerCountingWindow(const QString &name)
    {
        // The lambda captures `name` by value, so the factory still works after this call returns.
        windowRegistry().registerFactory(name, [name] { return new CountingWindow(name); });
    }

    // A job whose scans are as given ("None", a file written now, or a path
    // to nothing).
    void setScans(const QString &left, const QString &right)
    {
        // "file" writes a small scan file and returns its path, "gone" returns a path where
        // nothing is written, and any other value ("None", "none", "") is stored unchanged.
        auto scan = [this](const QString &kind) {
            if (kind == QLatin1String("file")) {
                home->write("Data/ClinicA/Lee_L.Wrl", "#VRML V2.0 utf8\n");
                return home->path("Data/ClinicA/Lee_L.Wrl");
            }
            if (kind == QLatin1String("gone"))
                return home->path("Data/ClinicA/Deleted_R.Wrl");
            return kind;
        };
        currentJob().LeftScanFile = scan(left);
        currentJob().RightScanFile = scan(right);
    }

private slots:
    void init()
    {
        // The job record is reset first so that flags and paths set by one test never reach the
        // next.
        currentJob() = ScriptRecord{};
        windowRegistry().reset();
        registerShellWindows();
        registerHelpWindows();
        CountingWindow::made.clear();
        ui = ScriptedPrompter::install();
        home = std::make_unique<TestHome>();
        // The home and its config are written before the main form is made and loaded.
        home->write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinicA\r\nClinicB\r\n");
        QDir().mkpath(home->path("Data/ClinicA"));
        window = std::make_unique<MainForm>();
        QCOMPARE(window->Form_Load(QString()), StartupOutcome::Ready);
        window->show();
    }

    void cleanup()
    {
        window.reset();
        windowRegistry().reset();
        home.reset();
    }

    void menuBarInItsOrder()
    {
        // Entries left at their defaults are visible and not separators. `mnuTest` is the only
        // hidden one, and `sep7` is an ordinary entry that carries the version text.
        const QList<Entry> expected{
            {"", "mnuFiles", "Files"},
            {"mnuFiles", "mnuNew", "New"},
            {"mnuFiles", "sep1", "", true, true},
            {"mnuFiles", "mnuExit", "Exit"},
            {"", "mnuScanner", "Scanner"},
            {"mnuScanner", "mnuScanner1", "General Scanner"},
            {"mnuScanner", "mnuScanner2", "MiniScanner (EVA)"},
            {"mnuScanner", "mnuScanner3", "MiniScanner (Rigid)"},
            {"mnuScanner", "mnuLSRscanner", "LSR Scanner"},
            {"mnuScanner", "mnuPellmar1", "Pellmar Scanner (EVA)"},
            {"mnuScanner", "mnuPellmar2", "Pellmar Scanner (Rigid)"},
            {"", "mnuTools", "Tools"},
            {"", "mnuUnzip", "UnZip"},
            {"", "mnuScript", "Prepare Script"},
            {"mnuScript", "mnuScript1", "EVA Script"},
            {"mnuScript", "mnuScript2", "Rigid Script"},
            {"", "mnuHelp", "Help"},
            {"mnuHelp", "mnuHelp1", "Help"},
            {"mnuHelp", "sep2", "", true, true},
            {"mnuHelp", "mnuAbout", "About"},
            {"", "mnuTest", "Test", false},
            {"", "sep3", "", true, true},
            {"", "sep4", "", true, true},
            {"", "sep5", "", true, true},
            {"", "sep6", "", true, true},
            {"", "sep7", "Version 2.08h"},
        };
        QCOMPARE(menuBarEntries(window->menuBar()), expected);
        QVERIFY(!action("sep7")->isEnabled()); // it only shows the version

        // Screen readers name each item of the bar and of its menus by its caption.
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window->menuBar());
        QVERIFY(bar);
        QStringList offered;
        // Children whose state is marked invisible are skipped, so the hidden Test entry must not
        // show up in the names a screen reader offers.
        for (int i = 0; i < bar->childCount(); ++i) {
            if (!bar->child(i)->state().invisible)
                offered << bar->child(i)->text(QAccessible::Name);
        }
        QVERIFY2(offered.mid(0, 6) == (QStringList{"Files", "Scanner", "Tools", "UnZip", "Prepare Script", "Help"}),
                 qPrintable(offered.join(" | ")));
        QCOMPARE(offered.last(), QString("Version 2.08h"));
        QVERIFY2(!offered.contains("Test"), qPrintable(offered.join(" | ")));
        auto *scanner = window->findChild<QMenu *>("mnuScanner");
        QAccessibleInterface *items = QAccessible::queryAccessibleInterface(scanner);
        // The Scanner menu holds six items, so child 4 is the fifth one, "Pellmar Scanner (EVA)".
        QVERIFY(items && items->childCount() == 6);
        QCOMPARE(items->child(4)->text(QAccessible::Name), QString("Pellmar Scanner (EVA)"));
        QCOMPARE(scanner->accessibleName(), QString("Scanner"));
    }

    void everyMenuHasItsOwnAccessKey()
    {
        // An empty fault list means no key clashes; the six reachable items are the six visible
        // entries of the bar, from Files to Help.
        QCOMPARE(menukeys::accessKeyFaults(window->menuBar()), QStringList{});
        QCOMPARE(menukeys::reachableItems(window->menuBar()).size(), 6);
    }

    void altAndTheUnderlinedLetterOpensTheMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("letter");
        QTest::newRow("Files") << "mnuFiles" << int(Qt::Key_F);
        QTest::newRow("Scanner") << "mnuScanner" << int(Qt::Key_S);
        QTest::newRow("Tools") << "mnuTools" << int(Qt::Key_T);
        QTest::newRow("UnZip") << "mnuUnzip" << int(Qt::Key_U);
        QTest::newRow("Prepare Script") << "mnuScript" << int(Qt::Key_P);
        QTest::newRow("Help") << "mnuHelp" << int(Qt::Key_H);
    }
    void altAndTheUnderlinedLetterOpensTheMenu()
    {
        QFETCH(QString, item);
        QFETCH(int, letter);
        QAction *top = action(qPrintable(item));
        QVERIFY(top);
        // Alt with a letter reaches the bar only while its window is active, so the test waits for
        // activation before sending the key.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Tools and UnZip have no menu, so for them the spy proves the key triggered the action
        // exactly once.
        QSignalSpy chosen(top, &QAction::triggered);
        QTest::keyClick(window->menuBar(), Qt::Key(letter), Qt::AltModifier);
        // A menu drops down; an item of the bar itself acts at once.
        if (QMenu *menu = top->menu())
            QTRY_VERIFY(menu->isVisible());
        else
            QCOMPARE(chosen.count(), 1);
    }

    void menuItemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("general") << "mnuScanner1"
                                 << "ScanForm"
                                 << "General Scanner";
        QTest::newRow("mini eva") << "mnuScanner2"
                                  << "ScanForm2"
                                  << "MiniScanner (EVA)";
        QTest::newRow("mini rigid") << "mnuScanner3"
                                    << "ScanForm3"
                                    << "MiniScanner (Rigid)";
        QTest::newRow("lsr") << "mnuLSRscanner"
                             << "ScanForm4"
                             << "LSR Scanner";
        QTest::newRow("pellmar eva") << "mnuPellmar1"
                                     << "ScanForm5"
                                     << "Pellmar Scanner (EVA)";
        QTest::newRow("pellmar rigid") << "mnuPellmar2"
                                       << "ScanForm6"
                                       << "Pellmar Scanner (Rigid)";
        QTest::newRow("tools") << "mnuTools"
                               << "VerifyForm"
                               << "Tools";
    }

    // Each item opens its window without blocking: made on first use, then
    // brought to the front.
    void menuItemsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QAction *menuItem = action(qPrintable(item));
        QVERIFY(menuItem && menuItem->isEnabled());
        // Menu texts carry '&' before their access letter, so it is removed before comparing with
        // the caption as shown.
        QCOMPARE(QString(menuItem->text()).remove(u'&'), caption);

        registerCountingWindow(window);
        // Triggered twice: the window must be made once and then only brought forward, which the
        // single entry in `made` proves. An empty `calls` shows that no dialog was asked for.
        menuItem->trigger();
        menuItem->trigger();
        QVERIFY(ui->calls.isEmpty());
        QCOMPARE(CountingWindow::made, QStringList{window});
        QVERIFY(windowRegistry().loaded(window)->isVisible());
        QVERIFY(!windowRegistry().loaded(window)->isModal());
    }

    void footScannersMayScanBothFeetAgain_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("clears");
        QTest::newRow("pellmar eva") << "mnuPellmar1"
                                     << "ScanForm5" << true;
        QTest::newRow("pellmar rigid") << "mnuPellmar2"
                                       << "ScanForm6" << true;
        QTest::newRow("general") << "mnuScanner1"
                                 << "ScanForm" << false;
        QTest::newRow("lsr") << "mnuLSRscanner"
                             << "ScanForm4" << false;
    }

    void footScannersMayScanBothFeetAgain()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, clears);
        // Without the window, and again while it is open.
        for (bool open : {false, true}) {
            if (open) {
                registerCountingWindow(window);
                action(qPrintable(item))->trigger();
                QVERIFY(windowRegistry().isLoaded(window));
            }
            // Both flags are set before each trigger; with `clears` true they must both read false
            // afterwards, otherwise they must stay true.
            currentJob().ScannedFlagL = currentJob().ScannedFlagR = true;
            action(qPrintable(item))->trigger();
            QCOMPARE(currentJob().ScannedFlagL, !clears);
            QCOMPARE(currentJob().ScannedFlagR, !clears);
        }
    }

    void scriptScreenQuestion_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("leftAfter");
        QTest::addColumn<QString>("rightAfter");
        // The answers are stored as ints in the data table and turned back into Prompter::Answer
        // when queued.
        const int yes = int(Prompter::Answer::Yes);
        const int no = int(Prompter::Answer::No);
        const int closed = int(Prompter::Answer::Cancel);
        QTest::newRow("eva no scans, yes") << "mnuScript1"
                                           << "None"
                                           << "None" << true << yes << true << "None"
                                           << "None";
        QTest::newRow("eva no scans, no") << "mnuScript1"
                                          << "None"
                                          << "None" << true << no << false << "None"
                                          << "None";
        // Lower-case "none" on the left and an empty right path still count as no scans: the
        // question is asked, Cancel opens nothing, and both paths end up as "None".
        QTest::newRow("eva no scans, closed") << "mnuScript1"
                                              << "none"
                                              << "" << true << closed << false << "None"
                                              << "None";
        // A path to a missing file raises no question and is reset to "None" before the window
        // opens.
        QTest::newRow("eva left gone") << "mnuScript1"
                                       << "gone"
                                       << "None" << false << 0 << true << "None"
                                       << "None";
        QTest::newRow("eva both gone") << "mnuScript1"
                                       << "gone"
                                       << "gone" << false << 0 << true << "None"
                                       << "None";
        QTest::newRow("eva left there") << "mnuScript1"
                                        << "file"
                                        << "None" << false << 0 << true << "file"
                                        << "None";
        QTest::newRow("rigid no scans, yes") << "mnuScript2"
                                             << "None"
                                             << "None" << true << yes << true << "None"
                                             << "None";
        QTest::newRow("rigid no scans, no") << "mnuScript2"
                                            << "None"
                                            << "None" << true << no << false << "None"
                                            << "None";
        QTest::newRow("rigid right gone") << "mnuScript2"
                                          << "None"
                                          << "gone" << false << 0 << true << "None"
                                          << "None";
    }

    void scriptScreenQuestion()
    {
        QFETCH(QString, item);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, asked);
        QFETCH(int, answer);
        QFETCH(bool, opens);
        QFETCH(QString, leftAfter);
        QFETCH(QString, rightAfter);
        const bool eva = item == QLatin1String("mnuScript1");
        const QString windowName = eva ? QStringLiteral("ScriptForm1") : QStringLiteral("ScriptForm2");
        if (eva)
            registerSoftWindows(); // the real soft window
        else
            registerCountingWindow(windowName);
        setScans(left, right);
        // Kept because the data column's "file" stands for this generated path, as checked further
        // down.
        const QString leftFile = currentJob().LeftScanFile;
        // Starts the flag at the opposite value so that the check after the trigger proves the
        // command set it.
        currentJob().EvaScriptFlag = !eva;
        if (asked)
            ui->answers.enqueue(Prompter::Answer(answer));

        action(qPrintable(item))->trigger();

        QCOMPARE(currentJob().EvaScriptFlag, eva); // set before the question, whatever the answer
        QList<ScriptedPrompter::Call> questions;
        // Only dialogs titled "Warning" count as the question; any other call the command makes is
        // ignored here.
        for (const auto &call : std::as_const(ui->calls))
            if (call.title == QLatin1String("Warning"))
                questions << call;
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(questions[0].text, QString("                No Scan File Data Was Found.\r\n\r\n"
                                                "Are You Sure You Want to Enter the Script Screen?"));
            QCOMPARE(questions[0].buttons, Prompter::Buttons::YesNo);
            QCOMPARE(questions[0].icon, Prompter::Icon::None);
        }
        QCOMPARE(currentJob().LeftScanFile, leftAfter == QLatin1String("file") ? leftFile : leftAfter);
        QCOMPARE(currentJob().RightScanFile, rightAfter);
        QCOMPARE(windowRegistry().isLoaded(windowName), opens);
        if (opens)
            QVERIFY(windowRegistry().loaded(windowName)->isVisible());
    }

    // The rigid window is part of the program: without it the command is a
    // fault of the program, reported as one.
    void rigidScriptWithoutItsWindowIsAnError()
    {
        // With a scan file on the left no question is asked, so the error is the only message
        // expected.
        setScans("file", "None");
        const QString error = QStringLiteral("A part of the program is missing: the window \"ScriptForm2\".");
        // The same error is also logged as critical; ignoreMessage keeps it out of the output and
        // fails the test if it is never logged.
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(error));
        action("mnuScript2")->trigger();
        QCOMPARE(ui->messages(), QStringList{"Error: " + error});
        QVERIFY(!currentJob().EvaScriptFlag);
    }

    void unzipImportsIntoTheDataFolder()
    {
        // The counting window lets the final check show that the import never built the scanner
        // window.
        registerCountingWindow("ScanForm");
        // The archive is built outside the data folder before anything is watched.
        for (const char *name : {"Lee_L.Wrl", "Lee_R.Wrl", "Lee_Ann.Csv"})
            home->write(QStringLiteral("Outgoing/") + name, QByteArray("content of ") + name);
        const QString archive = home->path("Outgoing/AB0042_Lee.Zip");
        writeJobArchive(
            archive,
            {home->path("Outgoing/Lee_L.Wrl"), home->path("Outgoing/Lee_R.Wrl"), home->path("Outgoing/Lee_Ann.Csv")},
            "AB0042");
        // Snapshot of every file under the home, the new archive included, taken before the import
        // so that only the files it adds remain in the difference.
        const QStringList before = filesUnder(home->root());
        const ScriptRecord jobBefore = currentJob();
        // DataFolder ends with a separator, unlike the panel's folder below.
        QCOMPARE(currentJob().DataFolder, home->path("Data/ClinicA/"));

        auto *lists = window->findChild<ScanListsPanel *>();
        QCOMPARE(lists->folder(), home->path("Data/ClinicA"));
        QCOMPARE(lists->leftList()->count(), 0);

        // The queued path answers the open-file dialog that UnZip asks for.
        ui->files.enqueue(archive);
        action("mnuUnzip")->trigger();

        // The scan lists show the new scans at once, and the user is told
        // what arrived where.
        for (const QListWidget *list : {lists->leftList(), lists->rightList()}) {
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QString("Lee_L.Wrl"));
            QCOMPARE(list->item(1)->text(), QString("Lee_R.Wrl"));
        }
        // Exactly two calls: the file request at index 0, then the information message listing the
        // three imported files in archive order.
        QCOMPARE(ui->calls.size(), 2);
        QCOMPARE(ui->calls[1].text, "3 Files were Imported into " + QDir::toNativeSeparators(home->path("Data/ClinicA"))
                                        + ":\r\n\r\nLee_L.Wrl\r\nLee_R.Wrl\r\nLee_Ann.Csv");
        QCOMPARE(ui->calls[1].title, QString("UnZip"));
        QCOMPARE(ui->calls[1].icon, Prompter::Icon::Information);
        const auto &request = ui->calls[0];
        QCOMPARE(request.kind, QString("open"));
        QCOMPARE(request.title, QString("Select a ZIP File"));
        QCOMPARE(request.file.folder, home->path("Data")); // the data root, whoever the user is
        QCOMPARE(request.file.filter, QString("ZIP File (*.Zip)|*.Zip|All Files (*.*)|*.*"));
        QCOMPARE(request.file.defaultExtension, QString("Zip"));

        // Each old path is removed once from the new listing, which leaves only the files the
        // import added, still sorted.
        QStringList added = filesUnder(home->root());
        for (const QString &old : before)
            added.removeOne(old);
        QCOMPARE(added, (QStringList{"Data/ClinicA/Lee_Ann.Csv", "Data/ClinicA/Lee_L.Wrl", "Data/ClinicA/Lee_R.Wrl"}));
        QCOMPARE(home->read("Data/ClinicA/Lee_R.Wrl"), QByteArray("content of Lee_R.Wrl"));
        QCOMPARE(window->statusText(), QString("Ready"));
        QVERIFY(!windowRegistry().isLoaded("ScanForm")); // no intake window is needed
        QCOMPARE(currentJob().CurrentFolder, jobBefore.CurrentFolder);
        QCOMPARE(currentJob().LeftScanFile, jobBefore.LeftScanFile);
    }

    void unzipCancelledChangesNothing()
    {
        ::Set_Status("Job Complete");
        const QStringList before = filesUnder(home->root());
        // The trigger must leave the status line, the files and the job exactly as they were.
        action("mnuUnzip")->trigger(); // the file queue is empty: the dialog is cancelled
        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(window->statusText(), QString("Job Complete"));
        QCOMPARE(filesUnder(home->root()), before);
    }

    // An archive that cannot be read is reported, not passed over in
    // silence, and the status line is left as the failed command found it.
    void unzipOfAFileThatIsNoArchiveIsReported()
    {
        ::Set_Status("Job Complete");
        home->write("Outgoing/notes.txt", "not a zip at all");
        const QString path = home->path("Outgoing/notes.txt");
        ui->files.enqueue(path);
        action("mnuUnzip")->trigger();
        const QStringList shown = ui->messages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("Error: "), qPrintable(shown[0]));
        QCOMPARE(ui->calls.last().title, QString("Error"));
        QCOMPARE(window->statusText(), QString("Job Complete"));
        // Nothing may be extracted into the data folder from a file that fails to read as an
        // archive.
        QCOMPARE(filesUnder(home->path("Data/ClinicA")), QStringList{});
    }

    void helpItemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        // An empty caption skips the title check for the browser window.
        QTest::newRow("help") << "mnuHelp1"
                              << "Browser"
                              << "";
        QTest::newRow("about") << "mnuAbout"
                               << "AboutForm"
                               << "About VELTRANE";
        QTest::newRow("sizes") << "Command10"
                               << "FootSize"
                               << "Foot Sizes";
    }

    void helpItemsOpenTheirWindows()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        // `this->window` is needed because the fetched QString `window` hides the member.
        // Command10 is a push button, so the button path runs first and also checks its accessible
        // name; any other control name is taken as an action.
        auto press = [&] {
            if (auto *button = this->window->findChild<QPushButton *>(control)) {
                QCOMPARE(button->accessibleName(), QString("Sizes"));
                button->click();
            } else {
                action(qPrintable(control))->trigger();
            }
        };
        press();
        QWidget *opened = windowRegistry().loaded(window);
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QVERIFY(!opened->isModal());
        if (!caption.isEmpty())
            QCOMPARE(opened->windowTitle(), caption);
        if (window == QLatin1String("Browser"))
            QCOMPARE(currentJob().BrowserPage, home->path("Help1.Htm"));
        // Asked again, the same window comes to the front.
        press();
        // A second press must return the same window object and ask for no dialog at all.
        QCOMPARE(windowRegistry().loaded(window), opened);
        QCOMPARE(ui->calls.size(), 0);
    }
};

// Provides main(), which creates the application object and runs every private slot above as a
// test.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
