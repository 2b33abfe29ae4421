/*
 * Drives MainForm through Qt Test slots against a fresh TestHome folder: each test writes a
 * configuration and scan files, calls Form_Load, then checks widgets found by object name, the
 * shared record from currentJob() and the window registry. init() clears that record, resets the
 * registry, registers the shell windows again and installs a ScriptedPrompter, whose recorded
 * calls and messages the tests read in place of message boxes. cleanup() resets the registry so
 * loaded windows never reach the next test. The helpers in the anonymous namespace read combo and
 * list texts, the folder tree's chosen path and its subfolders, and every text painted on the
 * status label.
 */
#include "appwindows.h"
#include "enterkeys.h"
#include "footviewinterface.h"
#include "footviewport.h"
#include "instancelock.h"
#include "jobevents.h"
#include "mainwindow.h"
#include "samplefoot.h"
#include "scanlistspanel.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

namespace {

// A stand-in for the soft prescription window: counts the resets asked of it.
class FakeScriptForm : public QWidget, public NewJobFormResets
{
public:
    // Static, so a test can read them after the registry's factory has built the instance; init()
    // zeroes both before every test.
    static inline int created = 0;
    static inline int resets = 0;
    FakeScriptForm() { ++created; }
    // Counts every reset whatever road is passed, so a reset of a loaded window can be told apart
    // from a fresh creation.
    void resetForNewJob(NewJobRoad) override { ++resets; }
};

// Collects item texts in index order, so one QCOMPARE checks both contents and order; an empty
// combo gives an empty list.
QStringList texts(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Same as the combo overload, for list widgets; item(i) is only asked for indices below count().
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The folder the tree (`Dir1`) has chosen, as a path.
QString treeFolder(const QTreeView *tree)
{
    // qobject_cast gives null when the tree shows any other model, and then an empty string is
    // returned instead of a path.
    const auto *folders = qobject_cast<const QFileSystemModel *>(tree->model());
    return folders ? folders->filePath(tree->currentIndex()) : QString();
}

// The folder names the tree lists below its chosen folder; the tree reads
// folders in the background, so this waits for them a little.
QStringList treeSubfolders(QTreeView *tree)
{
    auto *folders = qobject_cast<QFileSystemModel *>(tree->model());
    const QModelIndex chosen = tree->currentIndex();
    if (!folders || !chosen.isValid())
        return {};
    // Asks the model to start listing the chosen folder, since until it is listed rowCount may
    // stay zero.
    folders->fetchMore(chosen);
    QStringList names;
    // Each poll clears and re-reads the rows, so names are never doubled; the wait ends once any
    // child shows, or after 5000 ms. A folder holding only Sub gives {"Sub"} once the background
    // read lands.
    const bool listed = QTest::qWaitFor(
        [&] {
            names.clear();
            for (int row = 0; row < folders->rowCount(chosen); ++row)
                names << folders->fileName(folders->index(row, 0, chosen));
            return !names.isEmpty();
        },
        5000);
    // A timeout and a folder with nothing listed both give an empty list.
    return listed ? names : QStringList{};
}

// Every text the status line painted, in order: the window paints each one
// at once, so a text replaced within one command is still seen.
class PaintedStatus : public QObject
{
public:
    explicit PaintedStatus(QLabel *panel)
        : m_panel(panel)
    {
        // The filter sits on the label itself, so each of its paint events passes through
        // eventFilter before the label draws.
        panel->installEventFilter(this);
    }
    // Public so tests read it directly; it never holds the same text twice in a row.
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A text is kept only when it differs from the last one kept: painting Ready, Ready, Busy,
        // Ready records Ready, Busy, Ready.
        if (watched == m_panel && event->type() == QEvent::Paint
            && (texts.isEmpty() || texts.last() != m_panel->text()))
            texts << m_panel->text();
        // Returning false lets the label paint normally.
        return false;
    }

private:
    // Only compared and read, never deleted here: the label belongs to the window.
    QLabel *m_panel;
};

} // namespace

// Each private slot is a test case; Qt Test runs init() before and cleanup() after every one, and
// each _data slot feeds rows to the slot of the same base name.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Installed again in init() before every test; tests read its recorded calls and messages
    // instead of seeing dialogs.
    std::shared_ptr<ScriptedPrompter> ui;

    template <typename T>
    static T *child(QObject *parent, const char *name)
    {
        // findChild searches all descendants by object name; a missing name warns and returns
        // null, so the log names the child before the caller's check fails.
        T *found = parent->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

private slots:
    void init()
    {
        // The record and registry are cleared first and the shell windows registered afterwards,
        // so every test starts from the same registrations.
        currentJob() = ScriptRecord{};
        windowRegistry().reset();
        registerShellWindows();
        ui = ScriptedPrompter::install();
        // The chained assignment zeroes both counters, which as statics would otherwise carry over
        // from earlier tests.
        FakeScriptForm::created = FakeScriptForm::resets = 0;
    }

    // Resetting here too keeps windows loaded in one test from reaching the next.
    void cleanup() { windowRegistry().reset(); }

    void startupShowsTheWorkspace()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinicA\r\nClinicB\r\n");
        // Only scan files reach the lists below: notes.txt and photo.Jpg are left out, while .Wrl,
        // .STL and .obj stay whatever their case.
        for (const char *name : {"Lee_Ann_L.Wrl", "b_R.STL", "c.obj", "notes.txt", "photo.Jpg"})
            home.write(QStringLiteral("Data/ClinicA/") + name, "x");
        QDir().mkpath(home.path("Data/ClinicA/Sub"));

        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        window.show();

        QCOMPARE(window.windowTitle(), QString("Solvane: Prepare and Submit Jobs"));
        QCOMPARE(window.statusText(), QString("Ready"));
        auto *combo1 = child<QComboBox>(&window, "Combo1");
        auto *combo2 = child<QComboBox>(&window, "Combo2");
        auto *combo3 = child<QComboBox>(&window, "Combo3");
        QVERIFY(combo1 && combo2 && combo3);
        // The chart skips 1: 0, then 2 to 17, seventeen entries, so index i above 0 shows i + 1;
        // index 8 is "9" and index 9 is "10".
        const QStringList sizes{"0",  "2",  "3",  "4",  "5",  "6",  "7",  "8", "9",
                                "10", "11", "12", "13", "14", "15", "16", "17"};
        QCOMPARE(texts(combo1), sizes);
        QCOMPARE(texts(combo2), sizes);
        QCOMPARE(combo1->currentText(), QString("0"));
        QCOMPARE(combo2->currentText(), QString("0"));
        // The users are the configuration's lines from the fourth on; the first, ClinicA, is
        // chosen at start.
        QCOMPARE(texts(combo3), (QStringList{"ClinicA", "ClinicB"}));
        QVERIFY(combo3->isVisible());
        QVERIFY(combo3->isEnabled());
        QCOMPARE(combo3->currentText(), QString("ClinicA"));
        QVERIFY(child<QAction>(&window, "mnuTools")->isEnabled());

        // The start folder is Data plus the chosen user with no trailing slash, while DataFolder
        // below keeps one.
        QCOMPARE(currentJob().CurrentFolder, home.path("Data/ClinicA"));
        QCOMPARE(child<ScanListsPanel>(&window, "ScanListsPanel")->folder(), home.path("Data/ClinicA"));
        // Sorted by name ignoring case: b, c, Lee; a case-sensitive order would put Lee first.
        // Both lists show every scan, whatever its _L or _R.
        QCOMPARE(texts(child<QListWidget>(&window, "File1")), (QStringList{"b_R.STL", "c.obj", "Lee_Ann_L.Wrl"}));
        QCOMPARE(texts(child<QListWidget>(&window, "File2")), (QStringList{"b_R.STL", "c.obj", "Lee_Ann_L.Wrl"}));
        auto *dir1 = child<QTreeView>(&window, "Dir1");
        QCOMPARE(treeFolder(dir1), home.path("Data/ClinicA"));
        // The tree lists folders only: ClinicA holds five files, yet only Sub is named.
        QCOMPARE(treeSubfolders(dir1), QStringList{"Sub"});
        QVERIFY(child<QComboBox>(&window, "Drive1"));
        QCOMPARE(child<QPushButton>(&window, "Command2")->accessibleName(), QString("Select Left Foot"));
        QCOMPARE(child<QPushButton>(&window, "Command4")->accessibleName(), QString("Select Right Foot"));

        // The lists write the job state, whoever changes them.
        combo1->setCurrentIndex(8);
        combo2->setCurrentIndex(9);
        // Index 1 is ClinicB, and choosing it moves the working folder at once.
        combo3->setCurrentIndex(1);
        QCOMPARE(currentJob().FootSizeL, QString("9"));
        QCOMPARE(currentJob().FootSizeR, QString("10"));
        QCOMPARE(currentJob().CurrentUser, QString("ClinicB"));
        // The user box is the clinic: its folder at once.
        QCOMPARE(currentJob().DataFolder, home.path("Data/ClinicB/"));
        QCOMPARE(currentJob().CurrentFolder, home.path("Data/ClinicB"));

        // A record read elsewhere puts its sizes into the lists, off-chart ones too.
        currentJob().FootSizeL = "9.5";
        currentJob().FootSizeR = "4";
        // The signal pushes the record's sizes into the combos: 9.5 is not on the chart yet shows
        // as the text, and 4 is chart index 3.
        emit JobEvents::instance().footSizesRead();
        QCOMPARE(combo1->currentText(), QString("9.5"));
        QCOMPARE(combo2->currentText(), QString("4"));
        QCOMPARE(currentJob().FootSizeL, QString("9.5"));
        // Other windows read the lists through the shell.
        QCOMPARE(window.sizeListText(Side::Left), QString("9.5"));
        QCOMPARE(window.sizeListText(Side::Right), QString("4"));
    }

    void userListAndToolsFollowTheConfiguration_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("userListShown");
        QTest::addColumn<bool>("enabled");
        // A null QByteArray means no file is written at all, which turns both the user list and
        // Tools off; one user or a one-line file hides the list but keeps both enabled; two users
        // show it.
        QTest::newRow("missing") << QByteArray() << false << false;
        QTest::newRow("one user") << QByteArray("AB\r\nS1\r\n0001\r\nBob\r\n") << false << true;
        QTest::newRow("short") << QByteArray("AB\r\n") << false << true;
        QTest::newRow("two users") << QByteArray("AB\r\nS1\r\n0001\r\nBob\r\nAnn\r\n") << true << true;
    }

    void userListAndToolsFollowTheConfiguration()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, userListShown);
        QFETCH(bool, enabled);
        TestHome home;
        QDir().mkpath(home.path("Data/Bob"));
        // isNull rather than isEmpty is what marks the missing-file row.
        if (!file.isNull())
            home.write("Solvane.Cfg", file);
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        window.show();
        auto *combo3 = child<QComboBox>(&window, "Combo3");
        QCOMPARE(combo3->isVisible(), userListShown);
        QCOMPARE(combo3->isEnabled(), enabled);
        QCOMPARE(child<QAction>(&window, "mnuTools")->isEnabled(), enabled);
    }

    void secondCopyEndsAtOnce()
    {
        TestHome home;
        // Holding the instance lock first makes this process look like a running copy to
        // Form_Load.
        InstanceLock running;
        QCOMPARE(running.acquire(), InstanceLock::State::Acquired);
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::AlreadyRunning);
        QCOMPARE(ui->messages(), QStringList{"The SOLVANE Application is Already Running"});
        // Form_Load otherwise writes a missing Solvane.Cfg, as the failure test below relies on,
        // so its absence shows the refusal came before any configuration was made.
        QVERIFY(!QFile::exists(home.path("Solvane.Cfg")));
    }

    void newJobResetsWorkspaceAndSoftWindow()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinicA\r\nClinicB\r\n");
        QDir().mkpath(home.path("Data/ClinicA"));
        home.write("Data/ClinicB/x_L.wrl", "x");
        // The factory lets the test count whether a new job builds the soft window or resets it.
        windowRegistry().registerFactory("ScriptForm1", [] { return new FakeScriptForm; });

        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        QCOMPARE(FakeScriptForm::created, 0); // start-up does not need the soft window
        auto *combo1 = child<QComboBox>(&window, "Combo1");
        combo1->setCurrentIndex(5);
        child<QComboBox>(&window, "Combo3")->setCurrentIndex(1);
        // The last job was kept in the first clinic's folder.
        home.write("Data/ClinicA/y_L.wrl", "y");
        // showFolder points the lists at ClinicA while the user box says ClinicB, so the previous
        // folder and the user's folder differ.
        window.showFolder(home.path("Data/ClinicA"));
        QCOMPARE(texts(child<QListWidget>(&window, "File1")), QStringList{"y_L.wrl"});
        ::Set_Status("Job Complete");

        // The new job number joins the configuration's first and third lines: AB and 0042 give
        // AB0042.
        child<QAction>(&window, "mnuNew")->trigger();

        // A soft window nobody opened is not created for the new job.
        QCOMPARE(FakeScriptForm::created, 0);
        QVERIFY(!windowRegistry().isLoaded("ScriptForm1"));
        QCOMPARE(currentJob().JobNumber, QString("AB0042"));
        QCOMPARE(currentJob().CurrentUser, QString("ClinicB")); // the user chosen, not line 4
        QCOMPARE(child<QComboBox>(&window, "Combo3")->currentText(), QString("ClinicB"));
        QCOMPARE(currentJob().CsvFile, home.path("Data/ClinicA/AB0042_Default.Csv")); // named in the previous folder
        QCOMPARE(currentJob().CurrentFolder, home.path("Data/ClinicB"));
        QCOMPARE(child<ScanListsPanel>(&window, "ScanListsPanel")->folder(), home.path("Data/ClinicB"));
        QCOMPARE(treeFolder(child<QTreeView>(&window, "Dir1")), home.path("Data/ClinicB"));
        QCOMPARE(texts(child<QListWidget>(&window, "File1")), QStringList{"x_L.wrl"});
        QCOMPARE(combo1->currentText(), QString("0"));
        QCOMPARE(currentJob().FootSizeL, QString("0"));
        QCOMPARE(window.statusText(), QString("Ready"));

        // A loaded soft window is reset, not created again, on the next new job.
        QVERIFY(windowRegistry().window("ScriptForm1"));
        window.New_Script();
        QCOMPARE(FakeScriptForm::created, 1);
        QCOMPARE(FakeScriptForm::resets, 1);
        QVERIFY(!windowRegistry().loaded("ScriptForm1")->isVisible());
    }

    void newJobFailureIsShownAndTheProgramGoesOn()
    {
        TestHome home;
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        // Form_Load wrote a configuration when none existed, so this remove must succeed.
        QVERIFY(QFile::remove(home.path("Solvane.Cfg")));
        QVERIFY(QDir().mkpath(home.path("Solvane.Cfg"))); // a folder where the file should be
        // Reading a folder as the configuration fails, and the action must show exactly one Error
        // prompt while the window stays up.
        child<QAction>(&window, "mnuNew")->trigger();
        QCOMPARE(ui->calls.size(), 1);
        QVERIFY(ui->calls.first().text.startsWith("Error: "));
        QCOMPARE(ui->calls.first().title, QString("Error"));
    }

    void unloadAllCreatesNothingAndKeepsItsOrder()
    {
        TestHome home;
        QStringList created, unloaded;
        for (const QString &name : WindowRegistry::unloadOrder()) {
            // Each form in the unload order gets a factory logging its creation, and its deletion
            // through destroyed, so unloading can be told from creating.
            windowRegistry().registerFactory(name, [name, &created, &unloaded] {
                created << name;
                auto *w = new QWidget;
                QObject::connect(w, &QObject::destroyed, [name, &unloaded] { unloaded << name; });
                return w;
            });
        }
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);

        // With nothing loaded, Unload_All must not build any window just to close it.
        window.Unload_All();
        QCOMPARE(created, QStringList{});

        // Loaded as ScriptForm1, Form2, AboutForm, yet unloaded as AboutForm, Form2, ScriptForm1,
        // so the order comes from the registry's list rather than from when each was loaded.
        windowRegistry().window("ScriptForm1");
        windowRegistry().window("Form2");
        windowRegistry().window("AboutForm");
        // Made before the action so the single programEnded is caught.
        QSignalSpy ended(&window, &MainForm::programEnded);
        window.show();
        child<QAction>(&window, "mnuExit")->trigger();
        QCOMPARE(unloaded, (QStringList{"AboutForm", "Form2", "ScriptForm1"}));
        QCOMPARE(created.size(), 3);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!window.isVisible());
    }

    void closingTheWindowShutsDown()
    {
        TestHome home;
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        window.show();
        // window() loads dlgNumInput so that closing has a window to unload.
        QVERIFY(windowRegistry().window("dlgNumInput"));
        QSignalSpy ended(&window, &MainForm::programEnded);
        window.close();
        QVERIFY(!windowRegistry().isLoaded("dlgNumInput"));
        QCOMPARE(ended.count(), 1);
        // The lock goes with the window, so the next start is not refused.
        InstanceLock next;
        QCOMPARE(next.acquire(), InstanceLock::State::Acquired);
    }

    // The intake windows' sizes select the first entry at or above them, as
    // a pick does; a size above every entry leaves the list as it was.
    void testSelectSizeAtLeast_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("shown"); // the list's text before
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("after");
        QTest::newRow("left 9") << Side::Left << "5" << 9.0 << true << "9";
        QTest::newRow("right 10") << Side::Right << "5" << 10.0 << true << "10";
        // 9.5 lies between 9 and 10, so 10 is chosen; -2 below gives the first entry, 0.
        QTest::newRow("between entries") << Side::Left << "5" << 9.5 << true << "10";
        QTest::newRow("below the first") << Side::Right << "5" << -2.0 << true << "0";
        // 18 is above 17, so nothing is chosen and the text stays 5; the record follows, so
        // FootSizeL stays 5 as well.
        QTest::newRow("above the list") << Side::Left << "5" << 18.0 << false << "5";
        // The index is already on 9 but the text shows 9.5; asking for 9 must still write 9 back.
        QTest::newRow("off-list text on that entry") << Side::Left << "9.5" << 9.0 << true << "9";
    }
    void testSelectSizeAtLeast()
    {
        QFETCH(Side, side);
        QFETCH(QString, shown);
        QFETCH(double, size);
        QFETCH(bool, selected);
        QFETCH(QString, after);
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinicA\r\n");
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        auto *list = child<QComboBox>(&window, side == Side::Left ? "Combo1" : "Combo2");
        // Index 8 is "9"; setSizeListTexts then overwrites the shown text, so rows can start from
        // an off-chart text such as 5 or 9.5.
        list->setCurrentIndex(8); // "9"
        window.setSizeListTexts(shown, shown);
        QCOMPARE(window.selectSizeAtLeast(side, size), selected);
        QCOMPARE(window.sizeListText(side), after);
        QCOMPARE(side == Side::Left ? currentJob().FootSizeL : currentJob().FootSizeR, after);
    }

    void pickingScans()
    {
        TestHome home;
        home.write("Data/Lee_Ann_L.Wrl", "x");
        home.write("Data/Lee_Ann_R.Wrl", "x");
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        window.show();

        // Nothing picked: the buttons do nothing and say nothing.
        QVERIFY(!window.Load_Left_Foot());
        child<QPushButton>(&window, "Command4")->click();
        QCOMPARE(ui->calls.size(), 0);
        QVERIFY(!windowRegistry().isLoaded("Form1"));
        QVERIFY(!windowRegistry().isLoaded("Form2"));

        auto *file2 = child<QListWidget>(&window, "File2");
        // Row 1 is Lee_Ann_R.Wrl in the sorted list; the pick alone sets the name, full path,
        // folder, caption and a creation-date status.
        file2->setCurrentRow(1);
        QCOMPARE(currentJob().RightScanFileName, QString("Lee_Ann_R.Wrl"));
        QCOMPARE(currentJob().RightSelectedScanFile, home.path("Data/Lee_Ann_R.Wrl"));
        QCOMPARE(currentJob().CurrentFolder, home.path("Data"));
        QCOMPARE(window.windowTitle(), "Scan File: " + QDir::toNativeSeparators(home.path("Data/Lee_Ann_R.Wrl")));
        QVERIFY(window.statusText().startsWith("File Creation Date: "));
        QCOMPARE(currentJob().LeftScanFileName, QString("None"));

        // A file that is no scan fails with the loaders' warning, and says so once.
        QVERIFY(!window.Load_Right_Foot());
        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls.first().title, QString("Warning"));
        QVERIFY(ui->calls.first().text.startsWith("Error: The Brennick Runtime was Not Found."));
        // Form_Load registers the window as the shell services that other windows call.
        QCOMPARE(shellServices(), static_cast<ShellServices *>(&window));
    }

    // Other windows name the scan they loaded in the caption, as a pick does.
    void scanFileCaptionFromOtherWindows()
    {
        TestHome home;
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        // A path in a folder that was never written is enough; only the caption is checked.
        shellServices()->showScanFileCaption(home.path("Data/Lee_Ann_R.wrl"));
        QCOMPARE(window.windowTitle(), "Scan File: " + QDir::toNativeSeparators(home.path("Data/Lee_Ann_R.wrl")));
    }

    // A scan picked in the left list and "Select Left Foot" show the foot in
    // the "Left Foot" window; the right view is left alone.
    void selectLeftFootLoadsThePickedScan()
    {
        TestHome home;
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0042\r\nClinicA\r\n");
        const QString folder = home.path("Data/ClinicA");
        // 600 goes to both writers and to makeFoot below, so the loaded triangle count can be
        // compared with a freshly made left foot.
        const QString scan = samples::writeVrmlScan(folder, "Sample_Anna_L", Side::Left, 600);
        samples::writeStlScan(folder, "Sample_Ben_R", Side::Right, 600);
        registerFootViews();
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        window.show();
        // Waiting for exposure makes the status label really paint, since the filter only sees
        // paint events.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Installed before the click, so a status text replaced by Ready within the same command
        // is still caught.
        PaintedStatus status(child<QLabel>(&window, "StatusBar1"));

        auto *file1 = child<QListWidget>(&window, "File1");
        QCOMPARE(texts(file1), (QStringList{"Sample_Anna_L.Wrl", "Sample_Ben_R.Stl"}));
        file1->setCurrentRow(0);
        QCOMPARE(currentJob().LeftScanFileName, QString("Sample_Anna_L.Wrl"));
        // A pick only fills the record; the foot window loads when Command2 is clicked.
        QVERIFY(!windowRegistry().isLoaded("Form1")); // a pick alone loads nothing
        child<QPushButton>(&window, "Command2")->click();

        QCOMPARE(ui->calls.size(), 0);
        auto *view = qobject_cast<FootView *>(windowRegistry().loaded("Form1"));
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QVERIFY(!view->viewport()->usesOpenGL()); // no OpenGL offscreen: the plain display stands in
        auto *display = qobject_cast<QLabel *>(view->viewport()->display());
        QVERIFY(display);
        QCOMPARE(display->text(), QString("3D display unavailable"));
        QCOMPARE(view->model().objects.size(), std::size_t(1));
        QCOMPARE(view->model().objects.front().triangles.size(),
                 samples::makeFoot(Side::Left, 600).objects.front().triangles.size());
        QCOMPARE(view->windowTitle(), "Left Foot: " + QDir::toNativeSeparators(scan));

        QCOMPARE(currentJob().LeftScanFile, scan);
        // The LCF and graphic files take the scan's base name in its folder; this VRML scan gets a
        // [VRML].Jpg graphic, while the STL scan below gets .Bmp.
        QCOMPARE(currentJob().LeftLcfFile, home.path("Data/ClinicA/Sample_Anna_L.Lcf"));
        QCOMPARE(currentJob().LeftGraphicFile, home.path("Data/ClinicA/Sample_Anna_L[VRML].Jpg"));
        QCOMPARE(currentJob().CurrentFoot, QString("Left"));
        QVERIFY(currentJob().BrennickFlag);
        // Loading writes a left undo file in the home folder.
        QVERIFY(QFile::exists(home.path("UndoL.Lcf")));
        QVERIFY2(status.texts.contains("Brennick: Left Foot  " + scan), qPrintable(status.texts.join(" | ")));
        QCOMPARE(window.statusText(), QString("Ready"));
        QVERIFY(!windowRegistry().isLoaded("Form2"));
        QCOMPARE(currentJob().RightScanFileName, QString("None"));

        // The right list's STL scan goes to the "Right Foot" window.
        child<QListWidget>(&window, "File2")->setCurrentRow(1);
        QVERIFY(window.Load_Right_Foot());
        auto *right = qobject_cast<FootView *>(windowRegistry().loaded("Form2"));
        QVERIFY(right && right->isVisible());
        QCOMPARE(right->windowTitle(),
                 "Right Foot: " + QDir::toNativeSeparators(home.path("Data/ClinicA/Sample_Ben_R.Stl")));
        QCOMPARE(currentJob().RightGraphicFile, home.path("Data/ClinicA/Sample_Ben_R.Bmp"));
        QVERIFY(status.texts.contains("Moravine: Right Foot  " + home.path("Data/ClinicA/Sample_Ben_R.Stl")));
        // Loading the right foot leaves the left view's caption as it was.
        QCOMPARE(view->windowTitle(), "Left Foot: " + QDir::toNativeSeparators(scan));
        QCOMPARE(ui->calls.size(), 0);
    }

    // The program's windows take Enter on a focused button as a press: the
    // main window's "Select Left Foot" loads the picked scan.
    void enterPressesTheFocusedButton_data() { enterkeys::addRows(); }
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TestHome home;
        samples::writeStlScan(home.path("Data"), "Lee_Ann_L", Side::Left, 200);
        registerFootViews();
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        child<QListWidget>(&window, "File1")->setCurrentRow(0);
        auto *select = child<QPushButton>(&window, "Command2");
        select->setFocus(Qt::TabFocusReason);
        // Focus arrives through the event loop, so QTRY_VERIFY polls until the button has it.
        QTRY_VERIFY(select->hasFocus());

        // The key goes to whatever holds focus, which the check above made the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(windowRegistry().isLoaded("Form1"));
        QCOMPARE(currentJob().LeftScanFile, home.path("Data/Lee_Ann_L.Stl"));
    }

    // After a job the working files go and the lists are read again; coming
    // back to the main window must not choose another client's scan for the
    // next job.
    void comingBackAfterAJobChoosesNoScan()
    {
        TestHome home;
        home.write("Data/Hale_Nora_L.Wrl", "x");
        home.write("Data/Lee_Ann_R.Wrl", "x");
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *file2 = child<QListWidget>(&window, "File2");
        file2->setCurrentRow(1);
        QCOMPARE(currentJob().RightScanFileName, QString("Lee_Ann_R.Wrl"));
        // Focus stays on File2 so activating the window again gives it back, and that must not
        // pick a row.
        file2->setFocus(Qt::MouseFocusReason);

        // The job is sent from another window, its files deleted, a new job begun.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Deleting the picked scan and reading the lists again copies what sending a job leaves
        // behind.
        QVERIFY(QFile::remove(home.path("Data/Lee_Ann_R.Wrl")));
        window.refreshFileLists();
        currentJob().RightScanFileName = "None";
        window.Set_Status("Job Complete");
        // Taken before reactivation, since coming back must not rewrite the caption.
        const QString caption = window.windowTitle();

        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(file2->hasFocus());
        QCOMPARE(window.statusText(), QString("Job Complete"));
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(currentJob().RightScanFileName, QString("None"));
        // With RightScanFileName reset to None, the right loader refuses quietly and loads no
        // window.
        QVERIFY(!window.Load_Right_Foot());
        QVERIFY(!windowRegistry().isLoaded("Form2"));
        QCOMPARE(ui->calls.size(), 0);
    }

    // New scans written while the program runs show after a refresh.
    void refreshShowsNewScans()
    {
        TestHome home;
        home.write("Data/a_L.Wrl", "x");
        MainForm window;
        QCOMPARE(window.Form_Load(QString()), StartupOutcome::Ready);
        auto *file1 = child<QListWidget>(&window, "File1");
        file1->setCurrentRow(0);
        home.write("Data/b_L.Stl", "x");
        // The lists do not follow the folder on their own; only refreshFileLists reads it again.
        QCOMPARE(texts(file1), QStringList{"a_L.Wrl"});
        window.refreshFileLists();
        QCOMPARE(texts(file1), (QStringList{"a_L.Wrl", "b_L.Stl"}));
        QCOMPARE(texts(child<QListWidget>(&window, "File2")), (QStringList{"a_L.Wrl", "b_L.Stl"}));
        // The refresh keeps the existing pick rather than clearing it.
        QCOMPARE(file1->currentItem()->text(), QString("a_L.Wrl")); // the pick stays
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot; the moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
