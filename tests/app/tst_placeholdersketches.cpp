// A new job is the placeholder client ("FirstName Surname") until its names
// are typed; a prescription window's Graphics tab visited before then makes
// the job's sketch under that name. However the job then ends, no file
// named for the placeholder is left in the clinic's folder.
#include "installdata.h"
#include "mainwindow.h"
#include "programparts.h"
#include "rigidrecord.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "windowregistry.h"

#include "csveva.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

enum class Ending { Quit, FilesNew, CloseBox, OpenScript };

// The program joined on a working folder with one clinic and the drawing
// tools' data, its main window loaded.
struct Clinic
{
    TestHome home;
    std::shared_ptr<ScriptedPrompter> ui = ScriptedPrompter::install();
    std::unique_ptr<MainForm> window;

    bool start()
    {
        setWaitSkipped(true);
        home.write("Solvane.Cfg", "AB\r\nS1\r\n0041\r\nClinicA\r\n");
        QDir().mkpath(home.path("Data/ClinicA"));
        installdata::writeMissing(home.root());
        currentJob() = ScriptRecord{};
        windowRegistry().reset();
        joinProgramParts();
        window = std::make_unique<MainForm>();
        return window->Form_Load(QString()) == StartupOutcome::Ready;
    }

    ~Clinic()
    {
        window.reset();
        windowRegistry().reset();
        setPrompter(nullptr);
    }

    QString folder() const { return home.path("Data/ClinicA"); }

    QStringList placeholderFiles() const { return QDir(folder()).entryList({"*FirstName_Surname*"}, QDir::Files); }

    // "Prepare Script", the window of the kind, on a job without scans.
    QWidget *openScript(bool soft)
    {
        ui->answers << Prompter::Answer::Yes;
        window->findChild<QAction *>(soft ? "mnuScript1" : "mnuScript2")->trigger();
        return windowRegistry().loaded(soft ? "ScriptForm1" : "ScriptForm2");
    }
};

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestPlaceholderSketches : public QObject
{
    Q_OBJECT

private slots:
    void noPlaceholderSketchOutlivesTheJob_data()
    {
        QTest::addColumn<bool>("soft");
        QTest::addColumn<Ending>("ending");
        for (const bool soft : {true, false}) {
            const char *kind = soft ? "soft" : "rigid";
            QTest::addRow("%s, QUIT", kind) << soft << Ending::Quit;
            QTest::addRow("%s, Files > New", kind) << soft << Ending::FilesNew;
            QTest::addRow("%s, close box", kind) << soft << Ending::CloseBox;
            QTest::addRow("%s, another record opened", kind) << soft << Ending::OpenScript;
        }
    }
    void noPlaceholderSketchOutlivesTheJob()
    {
        QFETCH(bool, soft);
        QFETCH(Ending, ending);
        Clinic clinic;
        QVERIFY(clinic.start());
        const QString stem = soft ? QString() : QStringLiteral("R_");
        clinic.window->findChild<QAction *>("mnuNew")->trigger(); // the day's first job
        QWidget *form = clinic.openScript(soft);
        QVERIFY(form);
        form->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(soft ? 3 : 2);
        QCOMPARE(clinic.placeholderFiles(), QStringList{stem + "AB0041_FirstName_Surname.Jpg"});
        // Another job's sketch, and this job's own under a client's name, stay.
        clinic.home.write("Data/ClinicA/AB0040_Ann_Lee.Jpg", "drawn");

        switch (ending) {
        case Ending::Quit: form->findChild<QPushButton *>("Command1")->click(); break;
        case Ending::FilesNew: clinic.window->findChild<QAction *>("mnuNew")->trigger(); break;
        case Ending::CloseBox: form->close(); break;
        case Ending::OpenScript: {
            ScriptRecord other = currentJob();
            other.JobNumber = QStringLiteral("AB0007");
            other.ClientFirstName = QStringLiteral("Bo");
            other.ClientSurname = QStringLiteral("Okafor");
            other.CsvFile = clinic.folder() + "/" + stem + "AB0007_Bo_Okafor.Csv";
            soft ? Write_CSV_EVA(other) : Write_CSV_Rigid(other);
            clinic.ui->files << other.CsvFile;
            clinic.ui->answers << Prompter::Answer::Yes; // a second pair
            form->findChild<QPushButton *>("Command9")->click();
            QCOMPARE(lastStatus(), QStringLiteral("Script File Opened"));
            break;
        }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(clinic.placeholderFiles(), QStringList{});
        QVERIFY(QFileInfo::exists(clinic.folder() + "/AB0040_Ann_Lee.Jpg"));
        QVERIFY(!currentJob().JobImageFile.contains("FirstName_Surname"));
    }
};

QTEST_MAIN(TestPlaceholderSketches)
#include "tst_placeholdersketches.moc"
