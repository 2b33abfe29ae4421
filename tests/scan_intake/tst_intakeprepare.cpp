/*
 * Tests the prepare step of the intake windows, where a window's prepare button writes the
 * client's record, keeps or advances the job counter in "Solvane.Cfg" and hands the job to a
 * prescription window. Each test writes the same config, opens a window through the fixture, fills
 * its boxes and clicks. RecordedHooks replaces the prescription windows' openings with entries in
 * a list, so a test compares which windows would have opened and with what flag. The other tests
 * cover a refused file name, an edited job number and a destination that cannot hold the record.
 */
#include "intaketestsupport.h"

#include "csveva.h"
#include "preparescript.h"
#include "rigidrecord.h"
#include "textfile.h"

namespace {

const QByteArray kConfig = "AB\r\nA0000\r\n0041\r\nClinic1\r\n";

// Returns an empty list when the file cannot be opened, so a later value(9) gives an empty string
// and the comparison fails rather than crashing. The bytes are decoded as code page 1252.
QStringList recordLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return textfile::splitLines(textfile::decode1252(f.readAll()));
}

// The prescription windows as the buttons reach them: the rigid record is
// the real one, the windows' openings are recorded.
struct RecordedHooks
{
    // One entry per hook call, in call order; the prepared flag appears as 1 or 0.
    QStringList calls;
    RecordedHooks()
    {
        PrepareHooks h;
        h.writeRigidRecord = [](ScriptRecord &job) { Write_CSV_Rigid(job); };
        // currentJob() is read when the hook fires, so the entry shows the flag as it stands at
        // that moment.
        h.openSoftWindow = [this] { calls << QStringLiteral("openSoft %1").arg(currentJob().PreparedCsvFlag); };
        h.showSoftFootSizes = [this] {
            calls << QStringLiteral("showSizes %1 %2").arg(currentJob().FootSizeL, currentJob().FootSizeR);
        };
        h.openRigidWindow = [this] { calls << QStringLiteral("openRigid %1").arg(currentJob().PreparedCsvFlag); };
        setPrepareHooks(h);
    }
    // Installing default-constructed hooks leaves none of this object's lambdas behind once `this`
    // is gone.
    ~RecordedHooks() { setPrepareHooks({}); }
};

} // namespace

class TestIntakePrepare : public QObject
{
    Q_OBJECT
private slots:
    void eachWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("record"); // below the working folder
        QTest::addColumn<QString>("counterLine");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("staysOpen");
        // ScanForm advances the counter to 0042, opens no prescription window and closes itself.
        QTest::newRow("ScanForm") << "ScanForm"
                                  << "Data/AB0041_Ann_Lee.Csv"
                                  << "0042" << QStringList{} << false;
        QTest::newRow("ScanForm2") << "ScanForm2"
                                   << "Data/AB0041_Ann_Lee.Csv"
                                   << "0041" << QStringList{"openSoft 1", "showSizes 9 10"} << true;
        QTest::newRow("ScanForm3") << "ScanForm3"
                                   << "Data/R_AB0041_Ann_Lee.Csv"
                                   << "0041" << QStringList{"openRigid 1"} << true;
        QTest::newRow("ScanForm5") << "ScanForm5"
                                   << "Data/AB0041_Ann_Lee.Csv"
                                   << "0041" << QStringList{"openSoft 1", "showSizes 9 10"} << true;
        // ScanForm6 reaches the rigid window with the prepared flag at 0, whereas ScanForm3 sets
        // it to 1.
        QTest::newRow("ScanForm6") << "ScanForm6"
                                   << "Data/R_AB0041_Ann_Lee.Csv"
                                   << "0041" << QStringList{"openRigid 0"} << true;
    }
    void eachWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, record);
        QFETCH(QString, counterLine);
        QFETCH(QStringList, opened);
        QFETCH(bool, staysOpen);
        IntakeFixture fx;
        RecordedHooks hooks;
        fx.home.write(QStringLiteral("Solvane.Cfg"), kConfig);
        IntakeForm *form = fx.open(window);
        box(form, QStringLiteral("Text1"))->setText(QStringLiteral("Ann"));
        box(form, QStringLiteral("Text2"))->setText(QStringLiteral("Lee"));
        control<QComboBox>(form, QStringLiteral("Combo1_1"))->setCurrentText(QStringLiteral("10"));

        fx.prompter->calls.clear(); // what the window's load said
        // The button's name comes from the window's variant, so every row clicks its own window's
        // prepare button.
        control<QPushButton>(form, form->variant().prepare.name)->click();
        fx.settle();

        QVERIFY2(fx.prompter->calls.isEmpty(), qPrintable(fx.prompter->messages().join(u'|')));
        QCOMPARE(currentJob().CsvFile, fx.home.path(record));
        // Index 9 of the record is the surname line.
        QCOMPARE(recordLines(currentJob().CsvFile).value(9), QStringLiteral("Client Surname,Lee"));
        // "0042" means the click advanced the counter; "0041" means it was kept.
        QCOMPARE(textfile::splitLines(QString::fromLatin1(fx.home.read(QStringLiteral("Solvane.Cfg")))).value(2),
                 counterLine);
        QCOMPARE(hooks.calls, opened);
        QCOMPARE(windowRegistry().isLoaded(window), staysOpen);
        if (staysOpen)
            QCOMPARE(box(form, QStringLiteral("Text3"))->text(), QStringLiteral("AB") + counterLine);
    }

    // "Mac Lean": refused with the exact message, nothing written, no window.
    void blankIsRefused()
    {
        IntakeFixture fx;
        RecordedHooks hooks;
        fx.home.write(QStringLiteral("Solvane.Cfg"), kConfig);
        IntakeForm *form = fx.open(QStringLiteral("ScanForm4"));
        box(form, QStringLiteral("Text2"))->setText(QStringLiteral("Mac Lean"));
        box(form, QStringLiteral("Text3"))->setText(QStringLiteral("AB0099"));
        box(form, QStringLiteral("Text3"))->setModified(true); // as typed
        fx.prompter->calls.clear();
        control<QPushButton>(form, QStringLiteral("Command7"))->click();
        QCOMPARE(fx.prompter->messages(), QStringList{QStringLiteral("Spaces Found in the Script File Name - Exit")});
        // A byte-for-byte match shows the counter was not advanced.
        QCOMPARE(fx.home.read(QStringLiteral("Solvane.Cfg")), kConfig);
        QVERIFY(hooks.calls.isEmpty());
        QVERIFY(!QFileInfo::exists(currentJob().CsvFile));
        // In editedJobNumber the box goes back to AB0041, so the typed AB0099 still showing here
        // means the command returned before that step.
        QCOMPARE(box(form, QStringLiteral("Text3"))->text(), QStringLiteral("AB0099")); // the command stopped
    }

    // An edited job number reaches line 2; the box then shows the counter's again.
    void editedJobNumber()
    {
        IntakeFixture fx;
        RecordedHooks hooks;
        fx.home.write(QStringLiteral("Solvane.Cfg"), kConfig);
        IntakeForm *form = fx.open(QStringLiteral("ScanForm2"));
        box(form, QStringLiteral("Text3"))->setText(QStringLiteral("AB0099"));
        box(form, QStringLiteral("Text3"))->setModified(true); // as typed
        control<QPushButton>(form, QStringLiteral("Command5"))->click();
        QCOMPARE(recordLines(currentJob().CsvFile).value(1), QStringLiteral("Job Number,AB0099"));
        // Shows "AB" plus the counter's "0041", not the typed number.
        QCOMPARE(box(form, QStringLiteral("Text3"))->text(), QStringLiteral("AB0041"));
    }

    // A file where the folder should be: "Error: ", nothing handed over.
    void unwritableFolder()
    {
        IntakeFixture fx;
        RecordedHooks hooks;
        fx.home.write(QStringLiteral("Solvane.Cfg"), kConfig);
        IntakeForm *form = fx.open(QStringLiteral("ScanForm5"));
        const QString dest = currentJob().ScanDestFolder;
        // A plain file takes the destination folder's path, so the record cannot be written there.
        QDir(dest).removeRecursively();
        QFile f(dest);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        fx.prompter->calls.clear();
        control<QPushButton>(form, QStringLiteral("Command7"))->click();
        QCOMPARE(fx.prompter->messages().size(), 1);
        QVERIFY(fx.prompter->messages().first().startsWith(QStringLiteral("Error: ")));
        QCOMPARE(fx.home.read(QStringLiteral("Solvane.Cfg")), kConfig);
        QVERIFY(hooks.calls.isEmpty());
        // The failed write leaves the job unprepared.
        QVERIFY(!currentJob().PreparedCsvFlag);
    }
};

QTEST_MAIN(TestIntakePrepare)
#include "tst_intakeprepare.moc"
