#include "csveva.h"
#include "demojob.h"
#include "mainwindow.h"
#include "programparts.h"
#include "scanlistspanel.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "testhome.h"
#include "textfile.h"
#include "windowregistry.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using Answer = Prompter::Answer;

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A working folder with the clinics DemoClinic (the user's) and NorthClinic,
// and the program's main window on it once the clinic's files are there.
class TwoClinics
{
public:
    TestHome home;
    std::shared_ptr<ScriptedPrompter> ui = ScriptedPrompter::install();
    QString demo = home.path("Data/DemoClinic");
    QString north = home.path("Data/NorthClinic");
    std::unique_ptr<MainForm> window;

    TwoClinics()
    {
        setWaitSkipped(true);
        home.write("Solvane.Cfg", "DEMO\r\nA0000\r\n0001\r\nDemoClinic\r\nNorthClinic\r\n");
        QDir().mkpath(demo);
        QDir().mkpath(north);
    }

    bool start()
    {
        windowRegistry().reset();
        joinProgramParts();
        window = std::make_unique<MainForm>();
        return window->Form_Load(QString()) == StartupOutcome::Ready;
    }

    // "Tools", as the user opens it.
    QWidget *openTools() const
    {
        window->findChild<QAction *>("mnuTools")->trigger();
        return windowRegistry().loaded("VerifyForm");
    }

    // The clinic picked, then "Relocate the Directory".
    static void relocate(QWidget *form, const QString &clinic)
    {
        auto *combo1 = form->findChild<QComboBox *>("Combo1");
        combo1->setCurrentIndex(combo1->findText(clinic));
        form->findChild<QPushButton *>("Command3")->click();
    }

    QComboBox *userBox() const { return window->findChild<QComboBox *>("Combo3"); }
    ScanListsPanel *lists() const { return window->findChild<ScanListsPanel *>(); }
};

} // namespace

// The move as the program joins it: "Tools" opens the window through the
// registry, the move points the main window's folder view and scan lists at
// the clinic folder, and a second move there is refused.
class TestRelocationRoad : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        windowRegistry().reset();
        setPrompter(nullptr);
    }

    void toolsMovesTheJobAndTheMainWindowFollows()
    {
        TwoClinics fx;
        for (const char *name : {"12345_Ann_Lee_L.Wrl", "12345_Ann_Lee_L.Lcf", "12345_Ann_Lee_R.Obj"})
            fx.home.write(QString("Data/DemoClinic/") + name, QByteArray(200, 's'));
        fx.home.write("Data/DemoClinic/Lee_Bob_L.Wrl", QByteArray(200, 'b'));
        QVERIFY(fx.start());
        QCOMPARE(currentJob().CurrentFolder, fx.demo);

        ScriptRecord &job = currentJob();
        job.JobNumber = "DEMO0001";
        job.ClientFirstName = "Ann";
        job.ClientSurname = "Lee";
        job.LeftScanFile = fx.demo + "/12345_Ann_Lee_L.Wrl";
        job.LeftLcfFile = fx.demo + "/12345_Ann_Lee_L.Lcf";
        job.RightScanFile = fx.demo + "/12345_Ann_Lee_R.Obj";
        job.RightLcfFile = "None";
        job.LeftGraphicFile = job.RightGraphicFile = "None";
        job.CsvFile = fx.demo + "/DEMO0001_Ann_Lee.Csv";
        Write_CSV_EVA(job);
        ScanListsPanel *panel = fx.lists();
        QVERIFY(panel);
        // The tree was browsed to the clinic folder before the move: the
        // lists must read it again to show what arrived.
        panel->setFolder(fx.north);
        QCOMPARE(texts(panel->leftList()), QStringList{});
        QCOMPARE(fx.userBox()->currentText(), QString("DemoClinic"));

        QWidget *form = fx.openTools();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->findChild<QComboBox *>("Combo1")->currentText(), QString("DemoClinic"));
        fx.ui->answers << Answer::Yes;
        TwoClinics::relocate(form, "NorthClinic");

        QCOMPARE(fx.ui->messages(), QStringList{"Do You Want to Delete the Original Files?"});
        QCOMPARE(job.CurrentFolder, fx.north);
        QCOMPARE(panel->folder(), fx.north);
        // The scan lists keep the foot views' pattern: the OBJ scan shows.
        QCOMPARE(texts(panel->leftList()), (QStringList{"12345_Ann_Lee_L.Wrl", "12345_Ann_Lee_R.Obj"}));
        QCOMPARE(texts(panel->rightList()), texts(panel->leftList()));
        QVERIFY(QFile::exists(fx.north + "/DEMO0001_Ann_Lee_12345.Csv"));
        QCOMPARE(filesIn(fx.demo), QStringList{"Lee_Bob_L.Wrl"});
        QCOMPARE(job.CurrentUser, QString("NorthClinic"));
        // The user box names the clinic whose folder is shown.
        QCOMPARE(fx.userBox()->currentText(), QString("NorthClinic"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windowRegistry().isLoaded("VerifyForm"));

        // Again into the same clinic: refused, nothing touched.
        fx.ui->calls.clear();
        form = fx.openTools();
        QVERIFY(form);
        TwoClinics::relocate(form, "NorthClinic");

        QCOMPARE(fx.ui->messages(),
                 QStringList{"The Job is Already in " + QDir::toNativeSeparators(fx.north) + "\r\nNothing was Moved"});
        QVERIFY(windowRegistry().loaded("VerifyForm")->isVisible());
        QCOMPARE(job.CurrentFolder, fx.north);
        QCOMPARE(filesIn(fx.north).size(), 4);
    }

    // The demo's sample job, read from its record or opened in the soft
    // window (whose name boxes then name the record after the job's next
    // number), moves whole to the other clinic, and the main window follows.
    // A sketch an earlier job left in the folder is that job's: it stays.
    void demoSampleJobMovesWhole_data()
    {
        QTest::addColumn<bool>("newJob");
        QTest::addColumn<bool>("openInWindow");
        QTest::addColumn<bool>("earlierSketch");
        QTest::newRow("record read") << false << false << false;
        QTest::newRow("opened in the soft window") << false << true << false;
        QTest::newRow("new job after a sketched one") << true << false << true;
        QTest::newRow("opened over a sketched job") << false << true << true;
    }
    void demoSampleJobMovesWhole()
    {
        QFETCH(bool, newJob);
        QFETCH(bool, openInWindow);
        QFETCH(bool, earlierSketch);
        TwoClinics fx;
        QStringList job;
        for (const QString &path : samples::writeDemoJob(fx.demo, 600))
            job << Get_File_Name(path);
        QCOMPARE(filesIn(fx.demo).size(), 9);
        QStringList left;
        if (earlierSketch) {
            left << "DEMO0003_Maria_Lopez.Jpg";
            fx.home.write("Data/DemoClinic/" + left[0], QByteArray(200, 'j'));
        }
        QVERIFY(fx.start());
        if (earlierSketch)
            currentJob().JobImageFile = fx.demo + u'/' + left[0];
        if (newJob)
            fx.window->findChild<QAction *>("mnuNew")->trigger();
        const QString record = fx.demo + "/DEMO0000_Nora_Hale.Csv";
        if (openInWindow) {
            fx.ui->answers << Answer::Yes; // the script screen without scans
            fx.window->findChild<QAction *>("mnuScript1")->trigger();
            QWidget *soft = windowRegistry().loaded("ScriptForm1");
            QVERIFY(soft);
            fx.ui->files << record;
            fx.ui->answers << Answer::No; // not a second pair
            soft->findChild<QPushButton *>("Command9")->click();
            QCOMPARE(soft->findChild<QLineEdit *>("Text49")->text(), QString("Hale"));
        } else {
            currentJob().CsvFile = record;
            Read_CSV_EVA(currentJob());
        }
        QCOMPARE(currentJob().LeftLcfFile, fx.demo + "/Hale_Nora_L.Lcf");

        fx.ui->calls.clear();
        QWidget *form = fx.openTools();
        QVERIFY(form);
        fx.ui->answers << Answer::Yes;
        TwoClinics::relocate(form, "NorthClinic");

        QCOMPARE(fx.ui->messages(), QStringList{"Do You Want to Delete the Original Files?"});
        QCOMPARE(filesIn(fx.demo), left);
        // The clinic's job number ("Hale", before the scan name's first "_")
        // ends the record's name already: it keeps it, naming the new folder.
        job.sort();
        QCOMPARE(filesIn(fx.north), job);
        QCOMPARE(texts(fx.lists()->leftList()), (QStringList{"Hale_Nora_L.Wrl", "Hale_Nora_R.Wrl"}));
        QCOMPARE(fx.userBox()->currentText(), QString("NorthClinic"));
        const QString moved = fx.north + "/DEMO0000_Nora_Hale.Csv";
        QVERIFY(textfile::readLines(moved)[4].endsWith("\\Data\\NorthClinic\\Hale_Nora_L.Lcf"));
        // The sample job has written no PDF: its record names none.
        QCOMPARE(textfile::readLines(moved)[3], QString("PDF File Name,None"));
        QCOMPARE(currentJob().CsvFile, moved);
    }

    // A prescription window left open over the job follows it to the other
    // clinic: its scan, graphic and PDF boxes and the clinic's job number
    // show what the job holds after the move, so what the window saves next
    // names the moved files.
    void anOpenPrescriptionWindowFollowsTheMove_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("prefix"); // of its boxes' names
        QTest::newRow("soft") << "mnuScript1"
                              << "ScriptForm1" << QString();
        QTest::newRow("rigid") << "mnuScript2"
                               << "ScriptForm2"
                               << "r";
    }
    void anOpenPrescriptionWindowFollowsTheMove()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        QFETCH(QString, prefix);
        TwoClinics fx;
        const QStringList names{"12345_Ann_Lee_L.Wrl",  "12345_Ann_Lee_R.Wrl", "12345_Ann_Lee_L0.Jpg",
                                "12345_Ann_Lee_R0.Jpg", "12345_Ann_Lee_L.Lcf", "12345_Ann_Lee_R.Lcf"};
        for (const QString &name : names)
            fx.home.write("Data/DemoClinic/" + name, QByteArray(200, 's'));
        QVERIFY(fx.start());
        ScriptRecord &job = currentJob();
        job.LeftScanFile = fx.demo + "/12345_Ann_Lee_L.Wrl";
        job.RightScanFile = fx.demo + "/12345_Ann_Lee_R.Wrl";
        job.LeftGraphicFile = fx.demo + "/12345_Ann_Lee_L0.Jpg";
        job.RightGraphicFile = fx.demo + "/12345_Ann_Lee_R0.Jpg";
        job.LeftLcfFile = fx.demo + "/12345_Ann_Lee_L.Lcf";
        job.RightLcfFile = fx.demo + "/12345_Ann_Lee_R.Lcf";
        fx.window->findChild<QAction *>(menu)->trigger();
        QWidget *form = windowRegistry().loaded(window);
        QVERIFY(form);
        auto box = [&](const QString &name) {
            auto *edit = form->findChild<QLineEdit *>(prefix + name);
            return edit ? edit->text() : QStringLiteral("<no box %1>").arg(prefix + name);
        };
        QCOMPARE(box("Text3_0"), fx.demo + "/12345_Ann_Lee_L.Wrl");

        fx.ui->answers << Answer::Yes;
        TwoClinics::relocate(fx.openTools(), "NorthClinic");

        QCOMPARE(job.CurrentFolder, fx.north);
        QCOMPARE(job.LeftScanFile, fx.north + "/12345_Ann_Lee_L.Wrl");
        QCOMPARE(job.ClinicJobNumber, QString("12345"));
        QCOMPARE(box("Text3_0"), job.LeftScanFile);
        QCOMPARE(box("Text3_1"), job.RightScanFile);
        QCOMPARE(box("Text37_0"), job.LeftGraphicFile);
        QCOMPARE(box("Text37_1"), job.RightGraphicFile);
        QCOMPARE(box("Text2"), job.PdfFile);
        QCOMPARE(box("Text48"), job.ClinicJobNumber);
    }
};

QTEST_MAIN(TestRelocationRoad)
#include "tst_relocationroad.moc"
