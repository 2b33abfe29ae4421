#include "fakeshell.h"
#include "intakejob.h"
#include "scriptrecord.h"
#include "softpairs.h"

#include <QtTest>

// An intake window's new client: the job the shell starts, less the
// choices the clinic made for the last client.
class TestIntakeJob : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setShell(nullptr); }

    // The shell's new job is the fake's, which changes nothing: what the
    // client's start changes itself is all that moves. It empties the pairs
    // the record table marks as the client's choices and the models, and
    // leaves every other pair as it was.
    void aNewClientStartsWithoutTheLastClientsChoices()
    {
        FakeShell shell;
        setShell(&shell);
        ScriptRecord job;
        plantSoftPairs(job);
        job.LeftLcfFile = job.RightLcfFile = QStringLiteral("Old_L.Lcf");

        QVERIFY(startIntakeClientJob(job, QStringLiteral("Female")));

        QCOMPARE(shell.calls, QStringList{QStringLiteral("New_Script")});
        for (const PairLine &pair : softRecordPairs()) {
            if (pair.newJob == NewJob::ClientChoice)
                QVERIFY2(pairCleared(job, pair), pair.label);
            else
                QVERIFY2(pairKept(job, pair), pair.label);
        }
        QCOMPARE(job.LeftLcfFile + job.RightLcfFile, QStringLiteral("NoneNone"));
        QCOMPARE(job.Gender, QStringLiteral("Female"));
        QVERIFY(job.IntakeJobFlag);
    }

    // The client's later scans keep the job as it stands.
    void theClientsJobIsStartedOnce()
    {
        ScriptRecord job;
        plantSoftPairs(job);
        job.IntakeJobFlag = true;

        QVERIFY(!startIntakeClientJob(job, QStringLiteral("Female")));

        for (const PairLine &pair : softRecordPairs())
            QVERIFY2(pairKept(job, pair), pair.label);
    }
};

QTEST_GUILESS_MAIN(TestIntakeJob)
#include "tst_intakejob.moc"
