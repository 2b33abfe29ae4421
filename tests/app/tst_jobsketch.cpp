// The job sketch on its road, the program's parts joined: made on a
// prescription window's "Graphics" tab while the job is still the
// placeholder client, packed with the job under the job's final name, and
// never carried into the next job.
#include "rigidtestsupport.h"
#include "softtestsupport.h"

#include "installdata.h"
#include "jobevents.h"
#include "modalanswer.h"
#include "newjob.h"
#include "programparts.h"
#include "zipreader.h"

#include "scriptrecord.h"
#include "shellhelpers.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// A clinic's working folder with the drawing tools' data, and one window of
// either kind with the program's parts joined; every job in it is started
// as the main window's "New" starts one.
struct Clinic
{
    std::unique_ptr<SoftFixture> soft;
    std::unique_ptr<RigidFixture> rigid;
    QWidget *form = nullptr;

    explicit Clinic(bool isSoft)
    {
        if (isSoft)
            soft = std::make_unique<SoftFixture>();
        else
            rigid = std::make_unique<RigidFixture>();
        windowRegistry().reset();
        joinProgramParts();
        setWaitSkipped(true);
        installdata::writeMissing(home().root());
        home().write(QStringLiteral("Solvane.Cfg"), "AB\r\nA0000\r\n0041\r\nClinicA\r\n");
        shell().onNewScript = [] { startJob(); };
        startJob();
    }

    static void startJob()
    {
        newScriptRecord(currentJob());
        currentJob().CastModeFlag = true; // no measurement is asked
        emit JobEvents::instance().newJobStarted();
    }

    TestHome &home() { return soft ? soft->home : rigid->home; }
    FakeShell &shell() { return soft ? soft->shell : rigid->shell; }
    ScriptedPrompter &prompter() { return soft ? *soft->prompter : *rigid->prompter; }
    QString clinicFolder() { return currentJob().CurrentFolder; }
    QString sketchStem() const { return soft ? QString() : QStringLiteral("R_"); }

    void open(bool visitGraphics)
    {
        SoftFixture::settle(); // the last job's window goes first
        form = soft ? static_cast<QWidget *>(soft->open()) : static_cast<QWidget *>(rigid->open());
        if (visitGraphics)
            form->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(soft ? 3 : 2);
        if (soft)
            for (int side = 0; side < 2; ++side)
                form->findChild<QComboBox *>(QStringLiteral("Combo1_%1").arg(side))->setEditText(QStringLiteral("7"));
    }

    // "Submit Job to Laboratory", the client's names typed when asked, the
    // order accepted, the archive not sent now.
    void submit(const QString &firstName, const QString &surname)
    {
        prompter().inputs << firstName << surname;
        ModalAnswer accept(soft ? "OptionForm" : "OptionForm_Rigid", "Command2");
        form->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCOMPARE(accept.shown, 1);
        QCOMPARE(lastStatus(), QStringLiteral("Job Complete"));
    }

    // The sketches packed into the laboratory's archive of a job.
    QStringList sketchesPacked(const QString &baseName)
    {
        QStringList names;
        const ZipReader zip(home().path(QStringLiteral("Jobs/") + baseName + QStringLiteral(".Zip")));
        for (const ZipEntry &entry : zip.entries())
            if (entry.name.endsWith(QLatin1String(".Jpg"), Qt::CaseInsensitive))
                names << entry.name;
        return names;
    }

    QStringList placeholderSketches()
    {
        return QDir(clinicFolder()).entryList({QStringLiteral("*_FirstName_Surname.Jpg")}, QDir::Files);
    }
};

} // namespace

class TestJobSketch : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { windowRegistry().reset(); }

    void sketchGoesWithTheJobUnderItsFinalName_data()
    {
        QTest::addColumn<bool>("soft");
        QTest::addColumn<bool>("secondVisitsGraphics");
        // Without a visit the window's opening makes the next job's sketch:
        // the rigid window's always, the soft one's because the first job
        // left the Graphics flag set.
        QTest::newRow("soft, second job on Graphics") << true << true;
        QTest::newRow("soft, second job not on Graphics") << true << false;
        QTest::newRow("rigid, second job on Graphics") << false << true;
        QTest::newRow("rigid, second job not on Graphics") << false << false;
    }

    void sketchGoesWithTheJobUnderItsFinalName()
    {
        QFETCH(bool, soft);
        QFETCH(bool, secondVisitsGraphics);
        Clinic clinic(soft);
        const QString stem = clinic.sketchStem();

        // The first job's sketch is made, and drawn on, while the job is
        // still the placeholder client.
        QCOMPARE(currentJob().JobNumber, QStringLiteral("AB0041"));
        clinic.open(true);
        QCOMPARE(clinic.placeholderSketches(), QStringList{stem + "AB0041_FirstName_Surname.Jpg"});
        clinic.home().write(QDir(clinic.home().root()).relativeFilePath(currentJob().JobImageFile), "drawn");
        clinic.submit(QStringLiteral("Ann"), QStringLiteral("Lee"));

        QCOMPARE(clinic.sketchesPacked(QStringLiteral("AB0041_Ann_Lee")), QStringList{stem + "AB0041_Ann_Lee.Jpg"});
        const ZipReader firstArchive(clinic.home().path(QStringLiteral("Jobs/AB0041_Ann_Lee.Zip")));
        QCOMPARE(firstArchive.read(*firstArchive.find(stem + QStringLiteral("AB0041_Ann_Lee.Jpg"))),
                 QByteArray("drawn"));
        QCOMPARE(clinic.placeholderSketches(), QStringList{});
        const QString firstSketch = clinic.clinicFolder() + u'/' + stem + QStringLiteral("AB0041_Ann_Lee.Jpg");
        QVERIFY(QFileInfo::exists(firstSketch));

        // The next job never takes the first one's sketch.
        QCOMPARE(currentJob().JobNumber, QStringLiteral("AB0042"));
        clinic.open(secondVisitsGraphics);
        clinic.submit(QStringLiteral("Maria"), QStringLiteral("Lopez"));

        QCOMPARE(clinic.sketchesPacked(QStringLiteral("AB0042_Maria_Lopez")),
                 QStringList{stem + "AB0042_Maria_Lopez.Jpg"});
        QCOMPARE(clinic.placeholderSketches(), QStringList{});
        QVERIFY(QFileInfo::exists(firstSketch));
    }
};

QTEST_MAIN(TestJobSketch)
#include "tst_jobsketch.moc"
