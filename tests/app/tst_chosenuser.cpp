#include "mainwindow.h"
#include "modalanswer.h"
#include "programparts.h"
#include "scanlistspanel.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"
#include "zipfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// A working folder with two clinics, ClinicA first in "Solvane.Cfg", and the
// program joined on it with its main window loaded.
struct TwoClinics
{
    TestHome home;
    std::shared_ptr<ScriptedPrompter> ui = ScriptedPrompter::install();
    std::unique_ptr<MainForm> window;

    static QByteArray config(const char *counter)
    {
        return QByteArray("AB\r\nS1\r\n") + counter + "\r\nClinicA\r\nClinicB\r\n";
    }

    bool start(bool withClinicA = true)
    {
        setWaitSkipped(true);
        home.write("Solvane.Cfg", config("0042"));
        for (const char *folder : {"Data/ClinicA", "Data/ClinicB", "Archive", "Jobs"})
            if (withClinicA || QLatin1String(folder) != QLatin1String("Data/ClinicA"))
                QDir().mkpath(home.path(QString::fromLatin1(folder)));
        currentJob() = ScriptRecord{};
        windowRegistry().reset();
        joinProgramParts();
        window = std::make_unique<MainForm>();
        return window->Form_Load(QString()) == StartupOutcome::Ready;
    }

    ~TwoClinics()
    {
        window.reset();
        windowRegistry().reset();
        setPrompter(nullptr);
    }

    QComboBox *userBox() const { return window->findChild<QComboBox *>("Combo3"); }
    QString listsFolder() const { return window->findChild<ScanListsPanel *>()->folder(); }

    // "Prepare Script > EVA Script" on a job without scans, answered Yes.
    QWidget *openEvaScript() const
    {
        ui->answers << Prompter::Answer::Yes;
        window->findChild<QAction *>("mnuScript1")->trigger();
        return windowRegistry().loaded("ScriptForm1");
    }

    // A whole job on the open soft window, in the folder the lists show:
    // scans, models, photos, sizes and names, so "Save Job Locally" runs
    // through without asking (cast mode asks for no measurement).
    static void fillJob(QWidget *form, const QString &firstName, const QString &surname)
    {
        ScriptRecord &job = currentJob();
        job.CastModeFlag = true;
        const QString base = job.CurrentFolder + u'/' + surname + u'_' + firstName;
        auto put = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            return path;
        };
        job.LeftScanFile = put(base + "_L.Wrl", "left scan");
        job.RightScanFile = put(base + "_R.Wrl", "right scan");
        job.LeftLcfFile = put(base + "_L.Lcf", QByteArray(150, 'L'));
        job.RightLcfFile = put(base + "_R.Lcf", QByteArray(150, 'R'));
        job.LeftGraphicFile = put(base + "_L.Jpg", "left photo");
        job.RightGraphicFile = put(base + "_R.Jpg", "right photo");
        form->findChild<QLineEdit *>("Text38")->setText(firstName);
        form->findChild<QLineEdit *>("Text49")->setText(surname);
        for (const char *size : {"Combo1_0", "Combo1_1"})
            form->findChild<QComboBox *>(size)->setEditText("7");
    }
};

enum class Choice { MainUserBox, EvaUserBox };
enum class Road { Lists, Import, EvaRecord, RigidRecord };
enum class Ending { FilesNew, EvaQuit, SaveJobLocally };

} // namespace

Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Road)

// The user box names the clinic the lists show and the next job is written
// to, whichever road ended the last job.
class TestChosenUser : public QObject
{
    Q_OBJECT

private slots:
    void theNextJobKeepsTheChosenClinic_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QByteArray>("counter");
        QTest::newRow("main user box, Files > New") << Choice::MainUserBox << Ending::FilesNew << QByteArray("0042");
        QTest::newRow("main user box, EVA QUIT") << Choice::MainUserBox << Ending::EvaQuit << QByteArray("0042");
        QTest::newRow("main user box, Job Complete")
            << Choice::MainUserBox << Ending::SaveJobLocally << QByteArray("0043");
        QTest::newRow("EVA user box, QUIT") << Choice::EvaUserBox << Ending::EvaQuit << QByteArray("0042");
        QTest::newRow("EVA user box, Job Complete")
            << Choice::EvaUserBox << Ending::SaveJobLocally << QByteArray("0043");
    }

    void theNextJobKeepsTheChosenClinic()
    {
        QFETCH(Choice, choice);
        QFETCH(Ending, ending);
        QFETCH(QByteArray, counter);
        TwoClinics program;
        QVERIFY(program.start());
        QComboBox *userBox = program.userBox();
        QCOMPARE(userBox->currentText(), QString("ClinicA"));
        const QString clinicB = program.home.path("Data/ClinicB");

        QWidget *form = nullptr;
        if (choice == Choice::MainUserBox) {
            userBox->setCurrentIndex(userBox->findText("ClinicB"));
            if (ending != Ending::FilesNew)
                form = program.openEvaScript();
        } else {
            form = program.openEvaScript();
            QVERIFY(form);
            auto *evaUsers = form->findChild<QComboBox *>("Combo8");
            evaUsers->setCurrentIndex(evaUsers->findText("ClinicB"));
        }
        if (form) {
            // The window shows the clinic chosen, whichever box chose it.
            QCOMPARE(form->findChild<QComboBox *>("Combo8")->currentText(), QString("ClinicB"));
            QCOMPARE(userBox->currentText(), QString("ClinicB"));
        }

        switch (ending) {
        case Ending::FilesNew: program.window->findChild<QAction *>("mnuNew")->trigger(); break;
        case Ending::EvaQuit: form->findChild<QPushButton *>("Command1")->click(); break;
        case Ending::SaveJobLocally: {
            TwoClinics::fillJob(form, "Ann", "Lee");
            ModalAnswer accept("OptionForm", "Command2");
            program.ui->answers << Prompter::Answer::No; // not into the viewer
            form->findChild<QPushButton *>("Command3")->click();
            QCOMPARE(accept.shown, 1);
            QCOMPARE(program.window->statusText(), QString("Job Complete"));
            break;
        }
        }
        // The question before the window opens and the option table's
        // warning at its load; the saved job's closing question.
        const QStringList said = program.ui->messages();
        QCOMPARE(said.size(), ending == Ending::FilesNew ? 0 : ending == Ending::EvaQuit ? 2 : 3);
        if (ending == Ending::SaveJobLocally)
            QVERIFY(said.last().startsWith("The Job Files Have Been Saved..."));

        QCOMPARE(userBox->currentText(), QString("ClinicB"));
        QCOMPARE(currentJob().CurrentUser, QString("ClinicB"));
        QCOMPARE(currentJob().DataFolder, clinicB + u'/');
        QCOMPARE(program.listsFolder(), clinicB);
        QCOMPARE(currentJob().CurrentFolder, clinicB);
        // The users keep their lines; only a finished job moves the counter.
        QCOMPARE(program.home.read("Solvane.Cfg"), TwoClinics::config(counter.constData()));

        // The next job is written into that clinic.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *next = program.openEvaScript();
        QVERIFY(next);
        QCOMPARE(next->findChild<QComboBox *>("Combo8")->currentText(), QString("ClinicB"));
        next->findChild<QLineEdit *>("Text38")->setText("Bo");
        next->findChild<QLineEdit *>("Text49")->setText("Okafor");
        QCOMPARE(currentJob().CsvFile, clinicB + "/AB" + counter + "_Bo_Okafor.Csv");
        QCOMPARE(currentJob().PdfFile, clinicB + "/AB" + counter + "_Bo_Okafor.Pdf");
        QCOMPARE(currentJob().CurrentUser, QString("ClinicB"));
        QCOMPARE(userBox->currentText(), QString("ClinicB"));
    }

    void choosingAUserMovesTheClinicAtOnce_data();
    void choosingAUserMovesTheClinicAtOnce();
    void windowUserBoxMovesTheClinicAtOnce();
    void startUpUserKeepsTheFolderStartUpSettled();
};

// Choosing a user moves the clinic at once: no "Files > New" is needed
// before the lists, an import or the job in hand work in it.
void TestChosenUser::choosingAUserMovesTheClinicAtOnce_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("the lists") << Road::Lists;
    QTest::newRow("an archive imported") << Road::Import;
    QTest::newRow("the EVA job in hand") << Road::EvaRecord;
    QTest::newRow("the rigid job in hand") << Road::RigidRecord;
}

void TestChosenUser::choosingAUserMovesTheClinicAtOnce()
{
    QFETCH(Road, road);
    TwoClinics program;
    QVERIFY(program.start());
    const QString clinicB = program.home.path("Data/ClinicB");
    program.home.write("Data/ClinicB/Moss_Bea_L.Wrl", "scan");
    QWidget *form = nullptr;
    if (road == Road::EvaRecord)
        form = program.openEvaScript();
    if (road == Road::RigidRecord) {
        program.ui->answers << Prompter::Answer::Yes; // no scans
        program.window->findChild<QAction *>("mnuScript2")->trigger();
        form = windowRegistry().loaded("ScriptForm2");
    }

    QComboBox *userBox = program.userBox();
    userBox->setCurrentIndex(userBox->findText("ClinicB"));

    QCOMPARE(currentJob().CurrentUser, QString("ClinicB"));
    QCOMPARE(currentJob().DataFolder, clinicB + u'/');
    QCOMPARE(currentJob().CurrentFolder, clinicB);
    QCOMPARE(program.listsFolder(), clinicB);
    auto *left = program.window->findChild<ScanListsPanel *>()->leftList();
    QTRY_COMPARE(left->count(), 1);
    QCOMPARE(left->item(0)->text(), QString("Moss_Bea_L.Wrl"));
    QCOMPARE(program.home.read("Solvane.Cfg"), TwoClinics::config("0042"));

    switch (road) {
    case Road::Lists: break;
    case Road::Import: {
        const QString zip = program.home.path("Ann.Zip");
        QVERIFY(buildZip(zip, {{"AB0001_Ann_Lee.Csv", "record"}}));
        program.ui->files << zip;
        program.window->findChild<QAction *>("mnuUnzip")->trigger();
        QVERIFY(QFileInfo::exists(clinicB + "/AB0001_Ann_Lee.Csv"));
        QVERIFY(!QFileInfo::exists(program.home.path("Data/ClinicA/AB0001_Ann_Lee.Csv")));
        break;
    }
    case Road::EvaRecord:
    case Road::RigidRecord:
        // The window's own user box shows the clinic, and the job's PDF is
        // named in its folder.
        QVERIFY(form);
        QCOMPARE(form->findChild<QComboBox *>(road == Road::EvaRecord ? "Combo8" : "rCombo8")->currentText(),
                 QString("ClinicB"));
        QCOMPARE(QFileInfo(currentJob().PdfFile).path(), clinicB);
        QCOMPARE(form->findChild<QLineEdit *>(road == Road::EvaRecord ? "Text2" : "rText2")->text(),
                 currentJob().PdfFile);
        break;
    }
}

// The window's own user box is the main window's too: the clinic moves at
// once, and the job's PDF is named in the clinic's folder.
void TestChosenUser::windowUserBoxMovesTheClinicAtOnce()
{
    TwoClinics program;
    QVERIFY(program.start());
    const QString clinicB = program.home.path("Data/ClinicB");
    QWidget *form = program.openEvaScript();
    QVERIFY(form);
    auto *evaUsers = form->findChild<QComboBox *>("Combo8");
    evaUsers->setCurrentIndex(evaUsers->findText("ClinicB"));

    QCOMPARE(program.userBox()->currentText(), QString("ClinicB"));
    QCOMPARE(currentJob().DataFolder, clinicB + u'/');
    QCOMPARE(currentJob().CurrentFolder, clinicB);
    QCOMPARE(program.listsFolder(), clinicB);
    QCOMPARE(QFileInfo(currentJob().PdfFile).path(), clinicB);
    QCOMPARE(form->findChild<QLineEdit *>("Text2")->text(), currentJob().PdfFile);
}

// At start-up the box shows the user start-up read and leaves the folder
// start-up settled, the data root when that user's folder is missing.
void TestChosenUser::startUpUserKeepsTheFolderStartUpSettled()
{
    TwoClinics program;
    QVERIFY(program.start(false));
    QCOMPARE(program.ui->messages().size(), 1); // the user's folder was not found
    QCOMPARE(program.userBox()->currentText(), QString("ClinicA"));
    QCOMPARE(currentJob().CurrentUser, QString("ClinicA"));
    QCOMPARE(QDir::cleanPath(currentJob().DataFolder), program.home.path("Data"));
    QCOMPARE(program.listsFolder(), program.home.path("Data"));
}

QTEST_MAIN(TestChosenUser)
#include "tst_chosenuser.moc"
