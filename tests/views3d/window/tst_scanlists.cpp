// The main window's scan choice: folder, location and scan lists.
#include "footfixtures.h"
#include "footviewinterface.h"
#include "scanlistspanel.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

// Tests of ScanListsPanel that check its effects on the shared job record, the status line and the
// parent's caption. init builds a fresh FootViewSetup for each test and cleanup drops it, so the
// status sink installed once in initTestCase always writes into the setup of the test that is
// running.
class TestScanLists : public QObject
{
    Q_OBJECT
private:
    // The status sink dereferences this pointer, so statuses may only be set between init and
    // cleanup.
    std::unique_ptr<fixtures::FootViewSetup> m_setup;

    // Gathers the item texts in row order, so one comparison checks both which files are listed
    // and how they are sorted.
    static QStringList texts(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

private slots:
    // Runs once before all tests. Every text passed to the status line is appended to the current
    // setup's list, which tests read with last(), contains() or a full comparison.
    void initTestCase()
    {
        setWaitSkipped(true);
        setStatusSink([this](const QString &text) { m_setup->statuses << text; });
    }
    void init() { m_setup = std::make_unique<fixtures::FootViewSetup>(); }
    void cleanup() { m_setup.reset(); }

    // Six files are written, but only the three whose own extension is a scan kind are listed,
    // whatever the letter case. The text file, the JPEG picture and the ".wrl.bak" copy are
    // skipped. The directory "Sub.Wrl" is also left out although its name ends in ".Wrl". Both
    // lists show all three scans: "c_R.obj" appears on the left too.
    void listsShowScansOfTheFolderInAnyCase()
    {
        const QString folder = m_setup->home.path(QStringLiteral("Data/Clinic"));
        for (const char *name : {"b_L.STL", "a_L.Wrl", "c_R.obj", "notes.txt", "a_L[VRML].Jpg", "x.wrl.bak"})
            fixtures::writeBytes(folder + u'/' + QLatin1String(name), "x");
        QDir().mkpath(folder + QStringLiteral("/Sub.Wrl"));
        ScanListsPanel panel;
        panel.setFolder(folder);
        // The lists are sorted by name, so "a_L.Wrl" comes before "b_L.STL" even though it was
        // written second.
        const QStringList expected = {QStringLiteral("a_L.Wrl"), QStringLiteral("b_L.STL"), QStringLiteral("c_R.obj")};
        QCOMPARE(texts(panel.leftList()), expected);
        QCOMPARE(texts(panel.rightList()), expected);
        // The left list is the widget named "File1". The test also checks that the "Dir1" and
        // "Drive1" pickers exist.
        QCOMPARE(panel.findChild<QListWidget *>(QStringLiteral("File1")), panel.leftList());
        QVERIFY(panel.findChild<QWidget *>(QStringLiteral("Dir1")));
        QVERIFY(panel.findChild<QWidget *>(QStringLiteral("Drive1")));
        // Browsing changes no job folder.
        QVERIFY(currentJob().CurrentFolder.isEmpty());

        // A scan added after setFolder shows only after refresh(): the right list goes from 3
        // entries to 4.
        fixtures::writeBytes(folder + QStringLiteral("/d_R.Wrl"), "x");
        panel.refresh();
        QCOMPARE(panel.rightList()->count(), 4);
    }

    // The lists follow their folder: scans written or deleted by any program
    // show without a click, and the pick stays on its file.
    void listsFollowTheirFolder()
    {
        // This test never calls refresh(), so QTRY_COMPARE keeps polling until the panel has
        // noticed that a file was added and another removed.
        const QString folder = m_setup->home.path(QStringLiteral("Data/Clinic"));
        for (const char *name : {"b_L.Wrl", "c_L.Wrl"})
            fixtures::writeBytes(folder + u'/' + QLatin1String(name), "x");
        ScanListsPanel panel;
        panel.setFolder(folder);
        // The rows start as "b_L.Wrl" and "c_L.Wrl", so row 1 picks "c_L.Wrl". After the changes
        // it is still row 1, and the check below confirms that the pick stayed on that file.
        panel.leftList()->setCurrentRow(1);

        fixtures::writeBytes(folder + QStringLiteral("/a_L.Stl"), "x");
        QVERIFY(QFile::remove(folder + QStringLiteral("/b_L.Wrl")));

        const QStringList expected = {QStringLiteral("a_L.Stl"), QStringLiteral("c_L.Wrl")};
        QTRY_COMPARE(texts(panel.leftList()), expected);
        QCOMPARE(texts(panel.rightList()), expected);
        QCOMPARE(panel.leftList()->currentItem()->text(), QStringLiteral("c_L.Wrl"));
    }

    // Picking a row records the folder, the full path and the file name for that side. It leaves
    // the other side at "None", shows the file's creation date, and sets the caption of the
    // top-level window. It does not load the foot.
    void pickingAScanSetsNamesStatusAndCaption()
    {
        const QString folder = m_setup->home.path(QStringLiteral("Data/Clinic"));
        fixtures::writeBytes(folder + QStringLiteral("/Doe_Jo_R.Wrl"), "x");
        // The panel is a child of this widget, so the caption check reads the window title of the
        // parent, not the panel's.
        QWidget main;
        auto *panel = new ScanListsPanel(&main);
        panel->setFolder(folder);
        panel->rightList()->setCurrentRow(0);

        const QString path = folder + QStringLiteral("/Doe_Jo_R.Wrl");
        QCOMPARE(currentJob().CurrentFolder, folder);
        QCOMPARE(currentJob().RightSelectedScanFile, path);
        QCOMPARE(currentJob().RightScanFileName, QStringLiteral("Doe_Jo_R.Wrl"));
        QCOMPARE(currentJob().LeftScanFileName, QStringLiteral("None"));
        // The status must be exactly the date in two-digit day and month, a four-digit year and a
        // 24-hour time, with nothing after it.
        QVERIFY(QRegularExpression(QStringLiteral("^File Creation Date: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(m_setup->statuses.last())
                    .hasMatch());
        QCOMPARE(main.windowTitle(), QStringLiteral("Scan File: ") + QDir::toNativeSeparators(path));
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Form2")));
    }

    // Activating an item loads the foot at once. A plain pick on the other list waits until the
    // "Select" button (Command4) is clicked. No prompt may appear during either load.
    void activatingAndSelectLoadTheFoot()
    {
        const QString folder = m_setup->home.path(QStringLiteral("Data/Clinic"));
        fixtures::writeStl(folder + QStringLiteral("/Doe_Jo_L.Stl"));
        fixtures::writeStl(folder + QStringLiteral("/Doe_Jo_R.Stl"), Side::Right);
        ScanListsPanel panel;
        panel.setFolder(folder);

        emit panel.leftList()->itemActivated(panel.leftList()->item(0));
        QVERIFY(m_setup->statuses.contains(QStringLiteral("Loading Scan Data")));
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("Form1")));
        QCOMPARE(currentJob().LeftScanFile, folder + QStringLiteral("/Doe_Jo_L.Stl"));

        // Both lists hold both scans sorted by name, so row 1 is "Doe_Jo_R.Stl".
        panel.rightList()->setCurrentRow(1);
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Form2")));
        panel.findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("Form2")));
        QCOMPARE(currentJob().RightScanFile, folder + QStringLiteral("/Doe_Jo_R.Stl"));
        QCOMPARE(panel.findChild<QPushButton *>(QStringLiteral("Command2"))->accessibleName(),
                 QStringLiteral("Select Left Foot"));
        QVERIFY(m_setup->ui->calls.isEmpty());
    }

    // A new job forgets the scan names while the lists still show the last
    // pick: clicking that scan again must pick it, or "Select" does nothing.
    void clickingTheShownPickAfterANewJobPicksItAgain()
    {
        // The row is already current when it is clicked again, so no current-row change happens.
        // The job name can only come back if the panel also reacts to the click itself.
        const QString folder = m_setup->home.path(QStringLiteral("Data/Clinic"));
        fixtures::writeStl(folder + QStringLiteral("/Doe_Jo_R.Stl"), Side::Right);
        ScanListsPanel panel;
        panel.setFolder(folder);
        // The panel is shown and exposed so that visualItemRect returns real geometry for the
        // mouse click.
        panel.resize(900, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QListWidget *list = panel.rightList();
        list->setCurrentRow(0);
        QCOMPARE(currentJob().RightScanFileName, QStringLiteral("Doe_Jo_R.Stl"));

        currentJob().RightScanFileName = QStringLiteral("None");
        // Statuses are cleared so that the check after the click sees only what the click
        // produced.
        m_setup->statuses.clear();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(currentJob().RightScanFileName, QStringLiteral("Doe_Jo_R.Stl"));
        QVERIFY(!m_setup->statuses.isEmpty()
                && m_setup->statuses.last().startsWith(QStringLiteral("File Creation Date: ")));

        panel.findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("Form2")));
        QCOMPARE(currentJob().RightScanFile, folder + QStringLiteral("/Doe_Jo_R.Stl"));
    }

    // A list with no chosen scan gets the keyboard focus by Tab or by its
    // window coming back to the front (as the main window does after every
    // job command), fresh or refilled after its chosen scan was deleted: the
    // list chooses nothing, so the status line, the caption and the job keep
    // what they had, and "Select" loads nothing.
    void focusChoosesNoScan_data()
    {
        // Four rows: every combination of how the focus arrives (Tab or window activation) and
        // whether the earlier pick was deleted first.
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<bool>("afterPickDeleted");
        QTest::newRow("Tab") << true << false;
        QTest::newRow("window activation") << false << false;
        QTest::newRow("Tab after the pick went") << true << true;
        QTest::newRow("activation after the pick went") << false << true;
    }
    void focusChoosesNoScan()
    {
        QFETCH(bool, byTab);
        QFETCH(bool, afterPickDeleted);
        const QString folder = m_setup->home.path(QStringLiteral("Data/Clinic"));
        // Each list shows all three files sorted by name, so row 2 of the right list is
        // "Zed_Al_R.Stl".
        fixtures::writeStl(folder + QStringLiteral("/Hale_Nora_L.Stl"));
        fixtures::writeStl(folder + QStringLiteral("/Hale_Nora_R.Stl"), Side::Right);
        fixtures::writeStl(folder + QStringLiteral("/Zed_Al_R.Stl"), Side::Right);
        QWidget main;
        main.setWindowTitle(QStringLiteral("Solvane"));
        auto *panel = new ScanListsPanel(&main);
        auto *layout = new QVBoxLayout(&main);
        layout->addWidget(panel);
        panel->setFolder(folder);
        main.resize(900, 300);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QListWidget *left = panel->leftList();
        QListWidget *right = panel->rightList();
        // Picks the last scan, forgets its name as a finished job does, then deletes the file and
        // refills the list so that the list no longer holds its pick.
        if (afterPickDeleted) {
            right->setCurrentRow(2);
            QCOMPARE(currentJob().RightScanFileName, QStringLiteral("Zed_Al_R.Stl"));
            // The job is sent and its working files deleted.
            currentJob().RightScanFileName = QStringLiteral("None");
            QVERIFY(QFile::remove(folder + QStringLiteral("/Zed_Al_R.Stl")));
            panel->refresh();
        }
        // "Job Complete" is set and then the list is cleared, so any status recorded later can
        // only come from the focus change.
        const QString title = main.windowTitle();
        Set_Status(QStringLiteral("Job Complete"));
        m_setup->statuses.clear();

        // A second window to activate, so that the main window can come back to the front and give
        // its focus widget the focus again.
        QWidget elsewhere;
        elsewhere.resize(200, 100);
        for (QListWidget *list : {left, right}) {
            if (byTab) {
                // Tab from "Dir1" must land on the left list, and Tab from "File1" (the left list)
                // on the right list. QTRY_VERIFY waits for that tab order to deliver the focus.
                panel->findChild<QWidget *>(list == left ? QStringLiteral("Dir1") : QStringLiteral("File1"))
                    ->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(&main, Qt::Key_Tab);
                QTRY_VERIFY(list->hasFocus());
            } else {
                // The focus is placed first, while the main window is active, so that reactivating
                // the window returns the focus to this list.
                list->setFocus(Qt::OtherFocusReason);
                elsewhere.show();
                elsewhere.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
                main.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&main));
                QTRY_VERIFY(list->hasFocus());
            }
            QVERIFY(list->selectedItems().isEmpty());
        }
        QCOMPARE(currentJob().LeftScanFileName, QStringLiteral("None"));
        QCOMPARE(currentJob().RightScanFileName, QStringLiteral("None"));
        QCOMPARE(m_setup->statuses, QStringList{});
        QCOMPARE(main.windowTitle(), title);

        // With no scan chosen, neither "Select" button may load a view.
        panel->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        panel->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Form1")));
        QVERIFY(!windowRegistry().isLoaded(QStringLiteral("Form2")));

        // A key the user presses in the list is a choice.
        QTest::keyClick(right, Qt::Key_Down);
        // Once the focused list receives a Down key, exactly one row is selected and its text
        // becomes the job's right scan name.
        QCOMPARE(right->selectedItems().size(), 1);
        QCOMPARE(currentJob().RightScanFileName, right->selectedItems().first()->text());
    }
};

QTEST_MAIN(TestScanLists)
#include "tst_scanlists.moc"
