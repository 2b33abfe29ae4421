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
    // the record table marks as the client's choices, the models and the
    // scanned marks, leaves every other pair as it was, makes the job the
    // client's and has the windows that show the job show the new client's.
    void aNewClientStartsWithoutTheLastClientsChoices()
    {
        FakeShell shell;
        setShell(&shell);
        ScriptRecord job;
        plantSoftPairs(job);
        job.LeftLcfFile = job.RightLcfFile = QStringLiteral("Old_L.Lcf");
        job.ScannedFlagL = job.ScannedFlagR = true;
        const IntakeClient bo{QStringLiteral("Bo"), QStringLiteral("Okafor")};

        QVERIFY(startIntakeClientJob(job, bo, QStringLiteral("Female")));

        QCOMPARE(shell.calls, (QStringList{QStringLiteral("New_Script"), QStringLiteral("showNewJob NewClient")}));
        for (const PairLine &pair : softRecordPairs()) {
            if (pair.newJob == NewJob::ClientChoice)
                QVERIFY2(pairCleared(job, pair), pair.label);
            else
                QVERIFY2(pairKept(job, pair), pair.label);
        }
        QCOMPARE(job.LeftLcfFile + job.RightLcfFile, QStringLiteral("NoneNone"));
        QVERIFY(!job.ScannedFlagL && !job.ScannedFlagR);
        QCOMPARE(job.Gender, QStringLiteral("Female"));
        QCOMPARE(job.IntakeJobClient, std::optional(bo));
    }

    // Whose the job in hand is decides, not what ended the job before: the
    // client it belongs to keeps it (a second scan, a second prepare); any
    // other client, a client's unnamed twin typed in another opening of a
    // window, or a job that belongs to nobody (a new job, an opened record)
    // starts a new one.
    void aJobIsTheClientsItBelongsTo_data()
    {
        QTest::addColumn<bool>("owned"); // the job belongs to some client
        QTest::addColumn<QString>("ownerFirst");
        QTest::addColumn<QString>("ownerSurname");
        QTest::addColumn<quint64>("ownerOpening");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<quint64>("opening");
        QTest::addColumn<bool>("started");
        QTest::newRow("the same client") << true << "Ann"
                                         << "Lee" << quint64(0) << "Ann"
                                         << "Lee" << quint64(0) << false;
        QTest::newRow("another client") << true << "Ann"
                                        << "Lee" << quint64(0) << "Bo"
                                        << "Okafor" << quint64(0) << true;
        QTest::newRow("another first name") << true << "Ann"
                                            << "Lee" << quint64(0) << "Anna"
                                            << "Lee" << quint64(0) << true;
        QTest::newRow("the names corrected") << true << "Ann"
                                             << "Lea" << quint64(0) << "Ann"
                                             << "Lee" << quint64(0) << true;
        QTest::newRow("unnamed, same opening") << true << "FirstName"
                                               << "Surname" << quint64(3) << "FirstName"
                                               << "Surname" << quint64(3) << false;
        QTest::newRow("unnamed, another opening") << true << "FirstName"
                                                  << "Surname" << quint64(3) << "FirstName"
                                                  << "Surname" << quint64(4) << true;
        QTest::newRow("named after an unnamed scan") << true << "FirstName"
                                                     << "Surname" << quint64(3) << "Ann"
                                                     << "Lee" << quint64(0) << true;
        QTest::newRow("nobody's job") << false << ""
                                      << "" << quint64(0) << "Ann"
                                      << "Lee" << quint64(0) << true;
    }
    void aJobIsTheClientsItBelongsTo()
    {
        QFETCH(bool, owned);
        QFETCH(QString, ownerFirst);
        QFETCH(QString, ownerSurname);
        QFETCH(quint64, ownerOpening);
        QFETCH(QString, first);
        QFETCH(QString, surname);
        QFETCH(quint64, opening);
        QFETCH(bool, started);
        FakeShell shell;
        setShell(&shell);
        ScriptRecord job;
        plantSoftPairs(job);
        if (owned)
            job.IntakeJobClient = IntakeClient{ownerFirst, ownerSurname, ownerOpening};
        const IntakeClient client{first, surname, opening};

        QCOMPARE(startIntakeClientJob(job, client, QStringLiteral("Female")), started);

        QCOMPARE(shell.calls.contains(QStringLiteral("New_Script")), started);
        if (started) {
            QCOMPARE(job.IntakeJobClient, std::optional(client));
        } else {
            QCOMPARE(job.IntakeJobClient, std::optional(IntakeClient{ownerFirst, ownerSurname, ownerOpening}));
            for (const PairLine &pair : softRecordPairs())
                QVERIFY2(pairKept(job, pair), pair.label);
        }
    }
};

QTEST_GUILESS_MAIN(TestIntakeJob)
#include "tst_intakejob.moc"
