/*
 * Tests the window that moves a job's files from its clinic folder under Data to another clinic's
 * folder, or to Data itself when there is a single user. Before each test, init gives it an empty
 * ScriptRecord, a scripted prompter that records every message and answers from a queue, and a
 * fake shell that records folder openings, a freshly registered relocation window and a moved-job
 * hook that does nothing; cleanup takes all of these down again. Each test writes a job with
 * jobIn, opens the window through the registry, clicks buttons by object name, then checks the
 * messages, the closing, the files and the current user.
 */
#include "fakeshell.h"
#include "jobrelocator.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "testhome.h"
#include "verifyform.h"
#include "windowregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Answer = Prompter::Answer;

namespace {

// Item texts in list order; an empty combo gives an empty list.
QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The boxes show paths with native separators, so expected paths pass through here before being
// compared.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

class TestVerifyForm : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;
    // Replaced by a fresh instance in init and handed to setShell by address, so its calls list
    // holds only the current test's folder openings.
    FakeShell shell;

    // The warning names a control that the window does not have, so a failing lookup is easy to
    // trace.
    template <typename T>
    static T *child(QWidget *form, const char *name)
    {
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    static VerifyForm *open() { return windowRegistry().get<VerifyForm>("VerifyForm"); }

    // The window unloads itself with its close; its deletion comes with the
    // next turn of the event loop.
    static bool unloaded()
    {
        // Runs any pending deferred deletions, so a close that called deleteLater shows up in the
        // registry within the same test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !windowRegistry().isLoaded("VerifyForm");
    }

    // The job AB1 of Ann Lee in Data/<clinic>: a model file and nothing else.
    static void jobIn(const TestHome &home, const QString &clinic, const QString &modelName)
    {
        const QString folder = home.path("Data/" + clinic);
        // The 64-byte model is the only file in the job's folder; both scans are set to "None"
        // below, so nothing else belongs to the job.
        home.write("Data/" + clinic + "/" + modelName, QByteArray(64, 'm'));
        currentJob().JobNumber = "AB1";
        currentJob().ClientFirstName = "Ann";
        currentJob().ClientSurname = "Lee";
        currentJob().CurrentFolder = folder;
        currentJob().LeftLcfFile = folder + "/" + modelName;
        currentJob().LeftScanFile = "None";
        currentJob().RightScanFile = "None";
    }

private slots:
    void init()
    {
        // A fresh record, so no field from an earlier test leaks into the next one.
        currentJob() = ScriptRecord();
        ui = ScriptedPrompter::install();
        shell = FakeShell();
        setShell(&shell);
        windowRegistry().reset();
        registerRelocationWindow();
        // A do-nothing hook keeps a finished move from reaching past the window.
        setMovedJobHook([] {});
    }
    void cleanup()
    {
        windowRegistry().reset();
        // An empty hook clears what init set, before the shell and prompter are removed.
        setMovedJobHook({});
        setShell(nullptr);
        setPrompter(nullptr);
    }

    // Opening shows the job's folder, lists the clinics up to the first
    // empty name and takes the first as target and current user; a single
    // user sees no list and a target of the data folder itself.
    void openingListsTheClinics_data()
    {
        QTest::addColumn<QString>("users");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("target"); // under Data
        // With two users, Text2 and RelocationFolder name the first clinic, for example
        // Data/Clinic1.
        QTest::newRow("two users") << "Clinic1,Clinic2"
                                   << "Clinic1" << QStringList{"Clinic1", "Clinic2"} << "/Clinic1";
        // With one user there is no list and an empty target, so Text2 expects the Data folder
        // itself.
        QTest::newRow("one user") << "Clinic1"
                                  << "Clinic1" << QStringList{} << QString();
        // "A,,B": the list stops at the empty name, so B is never listed and the target is /A.
        QTest::newRow("empty name ends the list") << "A,,B"
                                                  << "A" << QStringList{"A"} << "/A";
    }
    void openingListsTheClinics()
    {
        QFETCH(QString, users);
        QFETCH(QString, current);
        QFETCH(QStringList, listed);
        QFETCH(QString, target);
        TestHome home;
        currentJob().UserList = users;
        currentJob().CurrentUser = current;
        currentJob().CurrentFolder = home.path("Data/Clinic1");

        VerifyForm *form = open();
        QVERIFY(form);

        QCOMPARE(form->windowTitle(), QString("Move Directory Location"));
        auto *combo1 = child<QComboBox>(form, "Combo1");
        auto *text1 = child<QLineEdit>(form, "Text1");
        auto *text2 = child<QLineEdit>(form, "Text2");
        QCOMPARE(items(combo1), listed);
        // The combo is hidden exactly when nothing is listed.
        QCOMPARE(combo1->isHidden(), listed.isEmpty());
        QCOMPARE(text1->text(), native(home.path("Data/Clinic1")));
        QCOMPARE(text2->text(), native(home.path("Data") + target));
        // value(0) gives an empty string for the one-user row, matching a form with no clinic
        // chosen.
        QCOMPARE(form->requiredClinic(), listed.value(0));
        QCOMPARE(currentJob().CurrentUser, current); // the user until a job moves
        if (!listed.isEmpty())
            QCOMPARE(currentJob().RelocationFolder, home.path("Data") + target);
        QVERIFY(ui->calls.isEmpty());

        // Every control names its caption.
        const QList<QPair<QString, QString>> captions{
            {"Text1", "Current Directory"},
            {"Text2", "Clinic Directory"},
            {"Combo1", "Required Clinic (Move to this Location)"},
            {"Command3", "Relocate the Directory"},
            {"Command1", "Quit"},
            {"Command2", "Accept"},
        };
        for (const auto &[name, caption] : captions)
            QCOMPARE(child<QWidget>(form, qPrintable(name))->accessibleName(), caption);
    }

    // Picking a clinic makes it the target; the user stays the main
    // window's until the job has moved.
    void pickingAClinicFollows()
    {
        TestHome home;
        currentJob().UserList = "Clinic1,Clinic2";
        currentJob().CurrentUser = "Clinic1";
        VerifyForm *form = open();
        auto *combo1 = child<QComboBox>(form, "Combo1");

        // Index 1 is Clinic2, the second name in UserList.
        combo1->setCurrentIndex(1);

        QCOMPARE(form->requiredClinic(), QString("Clinic2"));
        QCOMPARE(currentJob().CurrentUser, QString("Clinic1"));
        QCOMPARE(child<QLineEdit>(form, "Text2")->text(), native(home.path("Data/Clinic2")));
    }

    // A single user's job goes to the data folder itself.
    void singleUserMovesIntoTheDataFolder()
    {
        TestHome home;
        currentJob().UserList = "Clinic1";
        currentJob().CurrentUser = "Clinic1";
        jobIn(home, "Clinic1", "AB1_Ann_Lee_L.Lcf");
        // The single queued Yes answers whatever the move asks first.
        ui->answers << Answer::Yes;
        VerifyForm *form = open();

        child<QPushButton>(form, "Command3")->click();

        QVERIFY(QFile::exists(home.path("Data/AB1_Ann_Lee_L.Lcf")));
        QCOMPARE(currentJob().CurrentFolder, home.path("Data"));
        // The move opens the Data folder exactly once in the shell.
        QCOMPARE(shell.calls, QStringList{"showFolder " + home.path("Data")});
        QVERIFY(unloaded());
    }

    // The window closes when the job has moved and after the match warning;
    // it stays for another try after "Invalid File Selection", the refusal
    // of the job's own folder and an error.
    void closesOnlyWhenDone_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("clinic");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("said"); // the messages, "|" between them
        // In the moved row, the No queued in the test declines deleting the originals, then the
        // move reports that no AB1_Ann_Lee.Csv was among the moved files.
        QTest::newRow("moved") << "AB1_Ann_Lee_L.Lcf"
                               << "Clinic2" << true
                               << "Do You Want to Delete the Original Files?|No Script File of this Job was Among "
                                  "the Files Moved (AB1_Ann_Lee.Csv)\r\nNo Script File was Renamed or Updated";
        // "Smith.Lcf" does not match the job's names, yet the window still closes after the
        // warning.
        QTest::newRow("no match string") << "Smith.Lcf"
                                         << "Clinic2" << true
                                         << "No String to Match Files was Found\r\nFiles Cannot be Copied";
        // No model file: the test sets CurrentFolder directly, without writing a job.
        QTest::newRow("no model file") << QString() << "Clinic2" << false << "Invalid File Selection";
        QTest::newRow("own folder") << "AB1_Ann_Lee_L.Lcf"
                                    << "Clinic1" << false << "The Job is Already in {Clinic1}\r\nNothing was Moved";
        // Clinic3 is a listed user, but only Clinic2 is created on disk, so its folder is absent.
        QTest::newRow("missing folder") << "AB1_Ann_Lee_L.Lcf"
                                        << "Clinic3" << false << "Error: The clinic folder {Clinic3} does not exist";
    }
    void closesOnlyWhenDone()
    {
        QFETCH(QString, model);
        QFETCH(QString, clinic);
        QFETCH(bool, closes);
        QFETCH(QString, said);
        TestHome home;
        QDir().mkpath(home.path("Data/Clinic2"));
        currentJob().UserList = "Clinic1,Clinic2,Clinic3";
        currentJob().CurrentUser = "Clinic1";
        if (!model.isEmpty())
            jobIn(home, "Clinic1", model);
        else
            currentJob().CurrentFolder = home.path("Data/Clinic1");
        // One No answer, for the only row that asks a question.
        ui->answers << Answer::No;
        VerifyForm *form = open();
        auto *combo1 = child<QComboBox>(form, "Combo1");
        // findText gives each row's clinic index, with Clinic1 at 0 as the job's own folder.
        combo1->setCurrentIndex(combo1->findText(clinic));

        child<QPushButton>(form, "Command3")->click();

        QCOMPARE(unloaded(), closes);
        // Placeholders such as "{Clinic3}" become the native path of Data/Clinic3 before the
        // messages are compared.
        said.replace("{" + clinic + "}", native(home.path("Data/" + clinic)));
        QCOMPARE(ui->messages(), said.split('|'));
        // Only a job that moved takes its clinic as the user.
        const bool moved = QByteArray(QTest::currentDataTag()) == "moved";
        QCOMPARE(currentJob().CurrentUser, moved ? clinic : QString("Clinic1"));
    }

    // "Quit" closes; "Accept" does nothing at all.
    void quitAndAccept()
    {
        TestHome home;
        currentJob().UserList = "Clinic1,Clinic2";
        currentJob().CurrentUser = "Clinic1";
        VerifyForm *form = open();
        form->show();
        // A snapshot taken before Accept, to show that the click changes nothing.
        const ScriptRecord before = currentJob();

        child<QPushButton>(form, "Command2")->click();
        QVERIFY(!unloaded());
        QVERIFY(form->isVisible());
        QVERIFY(ui->calls.isEmpty());
        QCOMPARE(currentJob().CurrentUser, before.CurrentUser);
        QCOMPARE(currentJob().RelocationFolder, before.RelocationFolder);

        // Quit closes the window with no message and no shell call.
        child<QPushButton>(form, "Command1")->click();
        QVERIFY(unloaded());
        QVERIFY(ui->calls.isEmpty());
        QVERIFY(shell.calls.isEmpty());
    }
};

QTEST_MAIN(TestVerifyForm)
#include "tst_verifyform.moc"
