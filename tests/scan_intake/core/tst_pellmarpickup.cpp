#include "fakeshell.h"
#include "intakerows.h"
#include "pellmarpickup.h"
#include "pickupfakes.h"
#include "scannerstandin.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"
#include "testhome.h"

#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, so byte comparisons alone cannot tell a missing
// file from an empty one; tests that care also check existence.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Pellmar scanner, its drop folder, the job folder of user Clinic1 and
// the two Pellmar windows (the EVA and the rigid one) with the views.
struct PellmarScan
{
    TestHome home;
    ScannerStandin scanner{home.root(), "PellmarBrennickScannerControlPopUp.V0.99b.exe"};
    FakePickupViews views;
    FakePickupWindow window;
    FakeShell shell;
    std::shared_ptr<ScriptedPrompter> ui = ScriptedPrompter::install();
    // A reference to the process-wide job record, so every pickup built on scan.job sees and
    // changes the same fields.
    ScriptRecord &job = currentJob();
    QString dropFolder = home.path("External/KOVA_Datastore/DataDrop");
    QString dropFile = dropFolder + "/BrennickSingleRepeatOutput.wrl";
    QString jobFolder = home.path("Data/Clinic1");

    explicit PellmarScan(bool finalSeparator = true)
    {
        // Clears whatever an earlier test left in the shared record before the folders are set.
        job = ScriptRecord();
        // Both spellings of the drop folder are exercised; dropFile shows that either one is
        // joined to the file name with a single separator.
        job.ScannerDataFolder = dropFolder + (finalSeparator ? "/" : "");
        job.ScanDestFolder = jobFolder;
        setShell(&shell);
        setWaitSkipped(true);
    }
    // The FakeShell member is destroyed right after this body, so the global shell is unset first
    // and no later test reaches a dead object.
    ~PellmarScan() { setShell(nullptr); }

    // The scanner leaves a fresh drop file (or, with "none", nothing new).
    std::function<void()> run(const QString &mode = "ok") const
    {
        return scanner.run({dropFile + "<" + ScannerStandin::fixture("pickup_scan_crlf.wrl")}, mode);
    }

    bool scanFoot(PellmarPickup &pickup, Side side, const QString &mode = "ok")
    {
        // First name then surname, while the files come out surname first, e.g. Smith_John_L.
        return pickup.scanFoot(side, "John", "Smith", run(mode));
    }
};

} // namespace

class TestPellmarPickup : public QObject
{
    Q_OBJECT

private slots:
    void dropFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("final separator") << "/x/DataDrop/"
                                         << "/x/DataDrop/BrennickSingleRepeatOutput.wrl";
        QTest::newRow("none: joined with one") << "/x/Drop"
                                               << "/x/Drop/BrennickSingleRepeatOutput.wrl";
        // A backslash-ended folder keeps its own separator, and no forward slash is added.
        QTest::newRow("Windows separator") << R"(C:\Drop\)"
                                           << R"(C:\Drop\BrennickSingleRepeatOutput.wrl)";
    }

    void dropFile()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(pellmarDropFile(folder), expected);
    }

    void freshness_data()
    {
        QTest::addColumn<QByteArray>("before"); // empty: no drop file
        QTest::addColumn<QByteArray>("after"); // empty: none
        QTest::addColumn<bool>("keepTime");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("first scan") << QByteArray() << QByteArray("scan") << false << true;
        QTest::newRow("untouched") << QByteArray("scan") << QByteArray("scan") << true << false;
        QTest::newRow("written again, same bytes") << QByteArray("scan") << QByteArray("scan") << false << true;
        QTest::newRow("other size, same time") << QByteArray("scan") << QByteArray("scan2") << true << true;
        QTest::newRow("same size and time, other bytes") << QByteArray("scan") << QByteArray("SCAN") << true << true;
        QTest::newRow("none at all") << QByteArray() << QByteArray() << false << false;
    }

    void freshness()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(bool, keepTime);
        QFETCH(bool, fresh);
        QTemporaryDir dir;
        const QString path = dir.filePath("BrennickSingleRepeatOutput.wrl");
        // A minute in the past, so a rewrite at stamp+30 s still differs from the first time and
        // neither time depends on when the test runs.
        const QDateTime stamp = QDateTime::currentDateTime().addSecs(-60);
        auto put = [&](const QByteArray &bytes, const QDateTime &time) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            // Flushed before the time is set, so no buffered write lands later and moves the
            // modification time.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        };
        if (!before.isEmpty())
            put(before, stamp);
        // The state is taken before any second write, as a pickup would take it before the scanner
        // runs.
        const DropFileState was = dropFileState(path);
        // In "untouched" (same bytes, keepTime) nothing is written again, so both states match and
        // the file is not fresh; in "written again, same bytes" the newer time alone makes it
        // fresh.
        if (!after.isEmpty() && !(keepTime && after == before))
            put(after, keepTime ? stamp : stamp.addSecs(30));
        // "same size and time, other bytes" expects fresh, so isNewDropFile must tell files apart
        // by more than size and time.
        QCOMPARE(isNewDropFile(was, dropFileState(path)), fresh);
    }

    // John Smith of Clinic1, left foot: the copy, the model file and the
    // sole image in the job folder (made when missing), the views asked in
    // order, the flag set, and the drop file left where it was.
    void scanLeftFoot_data()
    {
        QTest::addColumn<bool>("finalSeparator");
        QTest::newRow("drop folder with a final separator") << true;
        QTest::newRow("drop folder without") << false;
    }

    void scanLeftFoot()
    {
        QFETCH(bool, finalSeparator);
        PellmarScan scan(finalSeparator);
        PellmarPickup pickup(scan.job, scan.views, scan.window, scannerNaming(IntakeScanner::Pellmar));
        QVERIFY(scan.scanFoot(pickup, Side::Left));
        QCOMPARE(scan.ui->calls.size(), 0);

        const QString base = scan.jobFolder + "/Smith_John_L";
        QCOMPARE(readAll(base + ".wrl"), readAll(ScannerStandin::fixture("pickup_scan_crlf.wrl")));
        // The drop file is copied, not moved: it still holds the fixture after the pick-up.
        QCOMPARE(readAll(scan.dropFile), readAll(ScannerStandin::fixture("pickup_scan_crlf.wrl")));
        const ScriptRecord &job = scan.job;
        QCOMPARE(job.LeftScanFile, base + ".wrl");
        QCOMPARE(job.LeftSelectedScanFile, base + ".wrl");
        QCOMPARE(job.LeftLcfFile, base + ".Lcf");
        QCOMPARE(job.LeftGraphicFile, base + ".Jpg");
        QCOMPARE(job.CurrentFolder, scan.jobFolder);
        QCOMPARE(job.RightScanFile, QString());
        QVERIFY(job.ScannedFlagL);
        QVERIFY(!job.ScannedFlagR);

        // The order is part of the contract: the model and sole image are saved only after the
        // view has loaded, smoothed and snapshotted the copy, and ViewBottom comes before the
        // capture.
        QCOMPARE(scan.views.calls,
                 (QStringList{"L loadModelFile " + base + ".wrl", "L setCaption " + base + ".wrl", "L Smooth",
                              "L showNormal", "L writeInitialSnapshot", "L saveModel " + base + ".Lcf", "L ViewBottom",
                              "L saveCapture " + base + ".Jpg"}));
        QCOMPARE(scan.shell.caption, "Scan File: " + base + ".wrl");
        QCOMPARE(lastStatus(), QString("Loading Scan Data"));
        QCOMPARE(scan.window.statuses,
                 (QStringList{"Please Wait While the Scanner Starts...", "Processing...", "Ready"}));
        // Both scan-name boxes are filled even though only the left foot was scanned.
        QCOMPARE(scan.window.scanNames, (QStringList{"Smith_John_L", "Smith_John_R"}));
        QCOMPARE(scan.window.focused, 1);
    }

    // A foot already scanned is refused, in either Pellmar window, until
    // "Reset Flags"; the scanner does not run.
    void scannedFlagsAreShared()
    {
        PellmarScan scan;
        PellmarPickup eva(scan.job, scan.views, scan.window, scannerNaming(IntakeScanner::Pellmar));
        PellmarPickup rigid(scan.job, scan.views, scan.window, scannerNaming(IntakeScanner::Pellmar));
        QVERIFY(scan.scanFoot(eva, Side::Left));
        // Runs are counted, so the refusals below show the scanner is never started for a foot
        // already flagged.
        QCOMPARE(scan.scanner.runs(), 1);

        for (PellmarPickup *window : {&eva, &rigid}) {
            QVERIFY(!scan.scanFoot(*window, Side::Left));
            QCOMPARE(scan.ui->calls.last().text, QString("Left Foot Has Already Been Scanned"));
            QCOMPARE(scan.ui->calls.last().title, QString("Left"));
            QCOMPARE(scan.ui->calls.last().icon, Prompter::Icon::Information);
        }
        QCOMPARE(scan.scanner.runs(), 1);

        QVERIFY(scan.scanFoot(rigid, Side::Right));
        QVERIFY(scan.job.ScannedFlagL && scan.job.ScannedFlagR);
        resetFlags(scan.job);
        QVERIFY(!scan.job.ScannedFlagL && !scan.job.ScannedFlagR);
        QVERIFY(scan.scanFoot(rigid, Side::Left));
        // Three runs: the first left scan, the right scan in the rigid window and the left scan
        // after resetFlags; the two refusals add none.
        QCOMPARE(scan.scanner.runs(), 3);
    }

    // A run that leaves no new scan (the stand-in writes nothing over the
    // last one), or none at all: refused, nothing copied, the flag clear.
    void noNewScan_data()
    {
        QTest::addColumn<bool>("oldDropFile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("stale drop file") << true << "No New Scan Was Received from the Pellmar Scanner"
                                         << "Right";
        // Only a prefix is checked, since the reason follows it.
        QTest::newRow("no drop file") << false << "Error: The Pellmar scanner left no scan: "
                                      << "Error";
    }

    void noNewScan()
    {
        QFETCH(bool, oldDropFile);
        QFETCH(QString, message);
        QFETCH(QString, title);
        PellmarScan scan;
        PellmarPickup pickup(scan.job, scan.views, scan.window, scannerNaming(IntakeScanner::Pellmar));
        if (oldDropFile) {
            QVERIFY(scan.scanFoot(pickup, Side::Left));
            // The left scan's view calls are dropped so the check below covers only the refused
            // right scan.
            scan.views.calls.clear();
        }
        // Captured before the "none" run, to show that run leaves the drop file's bytes unchanged.
        const QByteArray dropped = readAll(scan.dropFile);

        QVERIFY(!scan.scanFoot(pickup, Side::Right, "none"));
        QCOMPARE(scan.ui->calls.size(), 1);
        QVERIFY2(scan.ui->calls[0].text.startsWith(message), qPrintable(scan.ui->calls[0].text));
        QCOMPARE(scan.ui->calls[0].title, title);
        QVERIFY(!scan.job.ScannedFlagR);
        QVERIFY(!QFile::exists(scan.jobFolder + "/Smith_John_R.wrl"));
        QCOMPARE(scan.views.calls, QStringList());
        QCOMPARE(readAll(scan.dropFile), dropped);
        // With a stale drop file it is still there from the left scan; with none it was never
        // made, and the refusal makes none.
        QCOMPARE(QFile::exists(scan.dropFile), oldDropFile);
    }

    // A failure on the way (here the sole image) shows "Error: " and its
    // reason; the foot can be scanned again.
    void failureLeavesTheFlagClear()
    {
        PellmarScan scan;
        // The failure comes after the load and model save, at the last step, yet the flag must
        // still stay clear.
        scan.views.failOn = "L saveCapture";
        PellmarPickup pickup(scan.job, scan.views, scan.window, scannerNaming(IntakeScanner::Pellmar));
        QVERIFY(!scan.scanFoot(pickup, Side::Left));
        // The fake's own failure text follows the "Error: " prefix.
        QCOMPARE(scan.ui->messages(), QStringList{"Error: the view failed as asked"});
        QCOMPARE(scan.ui->calls[0].title, QString("Error"));
        QVERIFY(!scan.job.ScannedFlagL);

        scan.views.failOn.clear();
        // With the failure cleared the same pickup scans the left foot again, so a failed attempt
        // leaves nothing that blocks a retry.
        QVERIFY(scan.scanFoot(pickup, Side::Left));
        QVERIFY(scan.job.ScannedFlagL);
    }

    // A drop file the view refuses leaves the foot naming the scan the view
    // still shows, with its model and picture.
    void refusedScanLeavesTheFootAsItWas()
    {
        PellmarScan scan;
        scan.job.LeftScanFile = scan.jobFolder + "/Old_X_L.wrl";
        scan.job.LeftSelectedScanFile = scan.job.LeftScanFile;
        scan.job.LeftLcfFile = scan.jobFolder + "/Old_X_L.Lcf";
        scan.job.LeftGraphicFile = scan.jobFolder + "/Old_X_L.Jpg";
        // A full copy of the record, taken before the run, to compare the left foot's fields
        // against afterwards.
        const ScriptRecord before = scan.job;
        scan.views.failOn = "L loadModelFile";
        PellmarPickup pickup(scan.job, scan.views, scan.window, scannerNaming(IntakeScanner::Pellmar));
        QVERIFY(!scan.scanFoot(pickup, Side::Left));
        QCOMPARE(scan.ui->messages(), QStringList{"Error: the view failed as asked"});
        QCOMPARE(scan.job.LeftScanFile, before.LeftScanFile);
        QCOMPARE(scan.job.LeftSelectedScanFile, before.LeftSelectedScanFile);
        QCOMPARE(scan.job.LeftLcfFile, before.LeftLcfFile);
        QCOMPARE(scan.job.LeftGraphicFile, before.LeftGraphicFile);
    }

    // Client names are made safe for the file names and typed as they were
    // into the scan-name boxes.
    void clientNamesAreMadeSafe()
    {
        PellmarScan scan;
        PellmarPickup pickup(scan.job, scan.views, scan.window, scannerNaming(IntakeScanner::Pellmar));
        // First name "..", surname "Smith/../x": '/' and the lone dots both become '_', giving
        // Smith_.._x + '_' + __ + _R, i.e. Smith_.._x___R, which stays inside the job folder.
        QVERIFY(pickup.scanFoot(Side::Right, "..", "Smith/../x", scan.run()));
        QCOMPARE(scan.job.RightScanFile, scan.jobFolder + "/Smith_.._x___R.wrl");
        QVERIFY(QFile::exists(scan.job.RightScanFile));
        // The scan-name boxes get the names unchanged, surname then first name, e.g.
        // "Smith/../x_.._L".
        QCOMPARE(scan.window.scanNames, (QStringList{"Smith/../x_.._L", "Smith/../x_.._R"}));
    }
};

QTEST_GUILESS_MAIN(TestPellmarPickup)
#include "tst_pellmarpickup.moc"
