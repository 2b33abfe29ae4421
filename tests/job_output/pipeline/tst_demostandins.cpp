#include "companionstart.h"
#include "jobpipeline.h"
#include "jobpolicy.h"
#include "pipelinefixture.h"
#include "scriptedprompter.h"
#include "shellhelpers.h"
#include "zipreader.h"

#include <QProcess>
#include <QtTest>

using namespace fixture;

// The demo working folder's stand-ins: a job packed and sent with them lands
// in the Outbox, and a saved job reaches the demo companion.
class TestDemoStandins : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

    static void installDemo(const QString &root)
    {
        // The script is found under the test source folder named by the environment. It gets the
        // test home's root and must finish within 30 seconds with exit code 0.
        const QString script =
            qEnvironmentVariable("SOLVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-standins.sh");
        QProcess install;
        install.start(QStringLiteral("bash"), {script, root});
        QVERIFY(install.waitForFinished(30000));
        QCOMPARE(install.exitStatus(), QProcess::NormalExit);
        QCOMPARE(install.exitCode(), 0);
    }

private slots:
    void init()
    {
        ui = ScriptedPrompter::install();
        setWaitSkipped(true);
    }
    void cleanup() { setPrompter(nullptr); }

    void aSubmittedJobReachesTheOutbox()
    {
        TestHome home;
        installDemo(home.root());
        ScriptRecord job = newJob(home);
        job.ClientSurname = QStringLiteral("Lee-Smith Jones");
        writeAllFiles(job);
        const QString zip = jobArchivePath(job, JobKind::Soft, ArchiveDestination::Laboratory);
        const QStringList members = Pack_Job_Archive(job, zip);
        // Two answers queued for the send's prompts, Yes first and then No.
        ui->answers << Prompter::Answer::Yes << Prompter::Answer::No;

        QCOMPARE(Send_Job_Archive(job, zip), SendOutcome::Started);

        const QString sent = home.path(QStringLiteral("Outbox/AB0042_Ann_Lee-Smith Jones.Zip"));
        // The log file is waited for first. Then the sent archive must match the packed one byte
        // for byte and hold as many entries as were packed, under a name that keeps the surname's
        // blank and hyphen.
        QTRY_VERIFY(QFileInfo::exists(home.path(QStringLiteral("Outbox/Sent.log"))));
        QCOMPARE(slurp(sent), slurp(zip));
        QCOMPARE(ZipReader(sent).entries().size(), members.size());
        QVERIFY(slurp(home.path(QStringLiteral("Outbox/Sent.log"))).contains("sent AB0042_Ann_Lee-Smith Jones.Zip"));
    }

    void aSavedJobReachesTheCompanion()
    {
        TestHome home;
        installDemo(home.root());
        ScriptRecord job = newJob(home);
        job.CsvFile = put(job.CurrentFolder + QStringLiteral("/AB0042_Ann_Lee.Csv"), "record");
        int ends = 0;

        // A window text of this run alone: suites beside this one run
        // stand-ins under the companion's name.
        JobPolicy policy = softJobPolicy();
        // The suffix is appended, so the policy's own window text stays in front.
        policy.companionWindowText += QStringLiteral("-run-") + QString::number(QCoreApplication::applicationPid());

        QCOMPARE(runCompanion(job, policy, [&ends] { ++ends; }), CompanionStart::Started);

        QCOMPARE(ends, 1);
        const QString log = home.path(QStringLiteral("Companion.log"));
        // The demo companion logs the program's name and the record path it opened.
        QTRY_VERIFY(slurp(log).contains("Veltrane.Exe opened " + job.CsvFile.toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestDemoStandins)
#include "tst_demostandins.moc"
