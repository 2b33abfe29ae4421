// The LSR and Pellmar windows' scan buttons, with the real foot views and
// the stand-in as the scanner program at the path the window's settings name.
#include "core/scannerstandin.h"
#include "footviewinterface.h"
#include "intakerows.h"
#include "intaketestsupport.h"
#include "messagetext.h"
#include "paths.h"
#include "textfile.h"

#include <QDir>

#include <algorithm>

namespace {

// Windows paths as the window's settings name them; installScanner maps each one to a local folder
// before the scanner program is installed there.
const QString kLsrProgram = QStringLiteral("C:\\LSR 3D Foot Scan\\Bin\\LSR_3D_Foot_Scan.exe");
const QString kPellmarProgram = QStringLiteral("C:\\KOVA_Datastore\\PellmarBrennickScannerControlPopUp.V0.99b.exe");
// The single file the Pellmar scanner leaves in its drop folder, shared by both feet.
const QString kDropFileName = QStringLiteral("BrennickSingleRepeatOutput.wrl");
const QString kRuruProgram = QStringLiteral("C:\\Scansoft\\Bin\\Scansoft.exe");

// Registers the foot views on construction and, on destruction, clears the STANDIN_ variables so
// nothing set during one test reaches the next.
struct ScannerWindowFixture : IntakeFixture
{
    // The run log that Standin::readLog parses; each logged run holds the program name, its
    // arguments and its working folder.
    QString log = home.path(QStringLiteral("standin.log"));
    QString photo = ScannerStandin::photo(home.root());

    ScannerWindowFixture() { registerFootViews(); }
    ~ScannerWindowFixture()
    {
        for (const char *key : {"STANDIN_LOG", "STANDIN_MODE", "STANDIN_WRITE"})
            qunsetenv(key);
    }

    // The stand-in where the settings send the scan on this machine
    // (<working folder>/External/... for a Windows path outside it).
    QString installScanner(const QString &windowsPath) const
    {
        const QFileInfo local(fromWindowsPath(windowsPath));
        // Standin::install returns an empty path on failure; the warning names the program, and
        // callers QVERIFY that the result is not empty.
        const QString program = Standin::install(local.path(), local.fileName());
        if (program.isEmpty())
            qWarning("the stand-in %s could not be installed", qPrintable(Standin::program()));
        return program;
    }

    // Fills in "John" and "Smith", so the scan names the tests expect take the form Smith_John_L
    // and Smith_John_R.
    IntakeForm *client(const QString &window) const
    {
        IntakeForm *form = open(window);
        box(form, QStringLiteral("Text1"))->setText(QStringLiteral("John"));
        box(form, QStringLiteral("Text2"))->setText(QStringLiteral("Smith"));
        return form;
    }

    // The number of scanner runs recorded in the log so far.
    int runs() const { return int(Standin::readLog(log).size()); }
};

// Returns the first line containing "url", trimmed, or an empty string when the file cannot be
// opened or has no such line; trimming also removes the '\r' that CRLF files leave after splitting
// on '\n'.
QString textureUrlOf(const QString &scan)
{
    QFile file(scan);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.contains("url"))
            return QString::fromUtf8(line.trimmed());
    return {};
}

} // namespace

class TestIntakePickups : public QObject
{
    Q_OBJECT

private slots:
    void lsrWindowScansBothFeet_data();
    void lsrWindowScansBothFeet();
    void lsrWindowWithoutItsScanner();
    void windowNamesScansByItsRow();
    void pellmarFlagsAreSharedAndReset();
    void pellmarStaleDropFileIsRefused();
    void scanNeverReplacesTheOtherFootsScan_data();
    void scanNeverReplacesTheOtherFootsScan();
};

void TestIntakePickups::lsrWindowScansBothFeet_data()
{
    QTest::addColumn<QString>("dataFolderLine"); // line 2 of "MiniScanner.Cfg"; empty: no file
    QTest::addColumn<QString>("folder"); // D on this machine, as the window loads it
    QTest::addColumn<QString>("scannerName"); // G, the scanner's own file names
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("code");

    // The scanner scans into the clinic of the user box, whatever folder
    // its settings name.
    QTest::newRow("default settings, male")
        << QString() << QStringLiteral("Data/Clinic1/") << QString() << QStringLiteral("Male") << QStringLiteral("0");
    // Even with settings that name a Scan1 folder, the scan is expected in Data/Clinic1/; the
    // female row also expects the code "1" in place of "0".
    QTest::newRow("settings naming Scan1, female")
        << QStringLiteral("C:\\3DEriruvu\\Data\\LSR_Scanner\\Scan1") << QStringLiteral("Data/Clinic1/") << QString()
        << QStringLiteral("Female") << QStringLiteral("1");
}

void TestIntakePickups::lsrWindowScansBothFeet()
{
    QFETCH(QString, dataFolderLine);
    QFETCH(QString, folder);
    QFETCH(QString, scannerName);
    QFETCH(QString, gender);
    QFETCH(QString, code);

    ScannerWindowFixture fx;
    const QString program = fx.installScanner(kLsrProgram);
    QVERIFY(!program.isEmpty());
    // With no line given, MiniScanner.Cfg is not written, so the window uses its defaults.
    if (!dataFolderLine.isEmpty())
        fx.home.write(QStringLiteral("MiniScanner.Cfg"), (kLsrProgram + "\r\n" + dataFolderLine + "\r\n").toUtf8());
    const QString d = fx.home.path(folder);
    // Removes the trailing slash: ".../Data/Clinic1/" becomes ".../Data/Clinic1", which is the
    // form file names and CurrentFolder use.
    const QString plainD = d.endsWith(u'/') ? d.chopped(1) : d;
    QStringList scannerFiles;
    QStringList writes;
    // Each write reads "target<source": after the run the scanner program leaves a copy of the
    // source at the target. With scannerName empty the targets are D/_L.wrl, D/_L[VRML].jpg, and
    // the same for R.
    for (const QString side : {"L", "R"}) {
        const QString own = plainD + u'/' + scannerName + u'_' + side;
        scannerFiles << own + ".wrl" << own + "[VRML].jpg";
        writes << own + ".wrl<" + ScannerStandin::fixture("pickup_scan_lf.wrl") << own + "[VRML].jpg<" + fx.photo;
    }
    Standin::configure(fx.log, QStringLiteral("ok"), writes);
    // The data folder keeps its trailing slash; the expected -n argument is d with that slash.
    currentJob().DataFolder = fx.home.path(QStringLiteral("Data/Clinic1/"));
    IntakeForm *form = fx.client(QStringLiteral("ScanForm4"));
    // A double-click switches the gender away from the default "Male".
    if (gender != QLatin1String("Male"))
        QTest::mouseDClick(box(form, QStringLiteral("Text8")), Qt::LeftButton);
    QCOMPARE(box(form, QStringLiteral("Text8"))->text(), gender);

    button(form, QStringLiteral("Command4"))->click();

    // If the check fails, its message lists every prompter message together with the last status
    // text.
    QVERIFY2(fx.prompter->messages().isEmpty(), qPrintable(fx.prompter->messages().join(u';') + lastStatus()));
    const QList<Standin::Run> runs = Standin::readLog(fx.log);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].name, QStringLiteral("LSR_3D_Foot_Scan.exe"));
    // Each name and the folder reach the scanner as one argument.
    QCOMPARE(runs[0].args, QStringList({"-s", "John", "Smith", code, "000000000000", "-n", d}));
    // The scanner is expected to start in its own program's folder.
    QCOMPARE(QDir(runs[0].cwd).canonicalPath(), QFileInfo(program).canonicalPath());
    // Scanner.Bat holds two lines; the second is the same command with native separators and the
    // arguments joined by spaces.
    const QStringList bat = textfile::readLines(Paths::file(QStringLiteral("Scanner.Bat")));
    QCOMPARE(bat.size(), 2);
    QCOMPARE(bat[1], QDir::toNativeSeparators(program) + " -s John Smith " + code + " 000000000000 -n "
                         + QDir::toNativeSeparators(d));

    QCOMPARE(box(form, QStringLiteral("Text9"))->text(), QStringLiteral("Smith_John_L"));
    QCOMPARE(box(form, QStringLiteral("Text10"))->text(), QStringLiteral("Smith_John_R"));
    QCOMPARE(form->statusText(), QStringLiteral("Ready"));
    // The window shows "Ready" while the last status posted was "Loading Scan Data".
    QCOMPARE(lastStatus(), QStringLiteral("Loading Scan Data"));
    // The shell caption names the right foot's scan, the last one loaded.
    QCOMPARE(fx.shell.caption, "Scan File: " + plainD + "/Smith_John_R.wrl");
    QCOMPARE(currentJob().CurrentFolder, plainD);
    for (const Side side : bothSides) {
        const QString base = plainD + "/Smith_John_" + side.letter();
        FootView &view = footView(side);
        QVERIFY(view.isVisible());
        QCOMPARE(view.windowTitle(), QString(side.name()) + " Foot: " + QDir::toNativeSeparators(base + ".wrl"));
        // Each copied scan's texture line has been rewritten to the client's own jpg name.
        QCOMPARE(textureUrlOf(base + ".wrl"), QString("url \"Smith_John_") + side.letter() + "[VRML].jpg\"");
        QVERIFY(QFile::exists(base + "[VRML].jpg"));
        // Each side gets an Undo file, Undo L.Lcf or Undo R.Lcf, in the program's own folder.
        QVERIFY(QFile::exists(Paths::file(QString("Undo%1.Lcf").arg(side.letter()))));
    }
    QCOMPARE(currentJob().LeftLcfFile, plainD + "/Smith_John_L.Lcf");
    QCOMPARE(currentJob().RightGraphicFile, plainD + "/Smith_John_R[VRML].jpg");
    // Both feet are in from their copies: the scanner's own files are gone.
    for (const QString &file : std::as_const(scannerFiles))
        QVERIFY2(!QFile::exists(file), qPrintable(file));
}

void TestIntakePickups::lsrWindowWithoutItsScanner()
{
    ScannerWindowFixture fx;
    IntakeForm *form = fx.client(QStringLiteral("ScanForm4"));

    button(form, QStringLiteral("Command4"))->click();

    QCOMPARE(fx.prompter->messages(), QStringList("LSR Scanner Application Error"));
    QCOMPARE(fx.prompter->calls[0].title, QStringLiteral("Error"));
    QVERIFY(!loadedFootView(Side::Left));
    QVERIFY(!loadedFootView(Side::Right));
}

// A further window is a further row: one like the LSR window but with its
// own rule for the client's scan names shows and keeps the scans under the
// names its row gives.
void TestIntakePickups::windowNamesScansByItsRow()
{
    // A copy of the LSR row under a new window name, with a naming rule that puts the first name
    // first.
    const std::vector<IntakeVariant> &rows = intakeVariants();
    const auto lsr = std::find_if(rows.begin(), rows.end(),
                                  [](const IntakeVariant &row) { return row.scanner == IntakeScanner::Lsr; });
    QVERIFY(lsr != rows.end());
    IntakeVariant row = *lsr;
    row.window = QStringLiteral("FirstNameScanner");
    row.caption = QStringLiteral("LSR Scanner, first names first");
    row.naming = {{ScanNamePart::FirstName, ScanNamePart::Surname}};

    ScannerWindowFixture fx;
    // The factory captures row by reference; row lives until the end of this test, which covers
    // every window the factory builds here.
    windowRegistry().registerFactory(row.window, [&row] { return new IntakeForm(row); });
    QVERIFY(!fx.installScanner(kLsrProgram).isEmpty());
    const QString d = fx.home.path(QStringLiteral("Data/Clinic1"));
    QStringList writes;
    for (const QString side : {"L", "R"})
        writes << d + "/_" + side + ".wrl<" + ScannerStandin::fixture("pickup_scan_lf.wrl")
               << d + "/_" + side + "[VRML].jpg<" + fx.photo;
    Standin::configure(fx.log, QStringLiteral("ok"), writes);
    currentJob().DataFolder = d + u'/';
    IntakeForm *form = fx.client(row.window);
    QCOMPARE(form->objectName(), row.window);
    QCOMPARE(form->windowTitle(), row.caption);

    button(form, QStringLiteral("Command4"))->click();

    QVERIFY2(fx.prompter->messages().isEmpty(), qPrintable(fx.prompter->messages().join(u';') + lastStatus()));
    // The names follow the row's rule: John_Smith_L rather than Smith_John_L, and no file with the
    // surname-first name is created.
    QCOMPARE(box(form, QStringLiteral("Text9"))->text(), QStringLiteral("John_Smith_L"));
    QCOMPARE(box(form, QStringLiteral("Text10"))->text(), QStringLiteral("John_Smith_R"));
    QCOMPARE(currentJob().LeftScanFile, d + "/John_Smith_L.wrl");
    QCOMPARE(currentJob().RightGraphicFile, d + "/John_Smith_R[VRML].jpg");
    QCOMPARE(textureUrlOf(d + "/John_Smith_L.wrl"), QString("url \"John_Smith_L[VRML].jpg\""));
    QVERIFY(!QFile::exists(d + "/Smith_John_L.wrl"));
}

// A foot scanned in one Pellmar window counts as scanned in the other until
// "Reset Flags"; a refused scan starts nothing.
void TestIntakePickups::pellmarFlagsAreSharedAndReset()
{
    ScannerWindowFixture fx;
    QVERIFY(!fx.installScanner(kPellmarProgram).isEmpty());
    currentJob().DataFolder = fx.home.path(QStringLiteral("Data/Clinic1/"));
    // The drop file sits in the scanner's DataDrop folder, mapped to a local path like the program
    // itself.
    const QString drop = fromWindowsPath(QStringLiteral("C:\\KOVA_Datastore\\DataDrop\\")) + kDropFileName;
    Standin::configure(fx.log, QStringLiteral("ok"), {drop + u'<' + ScannerStandin::fixture("pickup_scan_crlf.wrl")});
    IntakeForm *eva = fx.client(QStringLiteral("ScanForm5"));

    // Command4 scans the left foot: the drop file becomes Smith_John_L with .wrl, .Lcf and .Jpg
    // files, and the drop file itself stays in place.
    button(eva, QStringLiteral("Command4"))->click();

    QVERIFY2(fx.prompter->messages().isEmpty(), qPrintable(fx.prompter->messages().join(u';')));
    QCOMPARE(fx.runs(), 1);
    const QString base = fx.home.path(QStringLiteral("Data/Clinic1/Smith_John_L"));
    for (const QString ext : {".wrl", ".Lcf", ".Jpg"})
        QVERIFY2(QFile::exists(base + ext), qPrintable(base + ext));
    QVERIFY(QFile::exists(drop));
    QCOMPARE(currentJob().CurrentFolder, fx.home.path(QStringLiteral("Data/Clinic1")));
    QCOMPARE(currentJob().LeftGraphicFile, base + ".Jpg");
    QCOMPARE(leftView().windowTitle(), "Left Foot: " + QDir::toNativeSeparators(base + ".wrl"));
    QVERIFY(leftView().isVisible());
    QCOMPARE(eva->statusText(), QStringLiteral("Ready"));
    // Only the left flag is set; the right foot remains unscanned.
    QVERIFY(currentJob().ScannedFlagL);
    QVERIFY(!currentJob().ScannedFlagR);

    // A second left scan from the EVA window and a first one from the rigid window are both
    // refused with the same message titled "Left", and the run count stays at 1.
    button(eva, QStringLiteral("Command4"))->click();
    IntakeForm *rigid = fx.client(QStringLiteral("ScanForm6"));
    button(rigid, QStringLiteral("Command4"))->click();

    QCOMPARE(fx.prompter->messages(), QStringList(2, QStringLiteral("Left Foot Has Already Been Scanned")));
    QCOMPARE(fx.prompter->calls[1].title, QStringLiteral("Left"));
    QCOMPARE(fx.runs(), 1);

    // Command1 clears both scanned flags without showing any message.
    button(rigid, QStringLiteral("Command1"))->click();

    QVERIFY(!currentJob().ScannedFlagL);
    QVERIFY(!currentJob().ScannedFlagR);
    QCOMPARE(fx.prompter->messages().size(), 2);

    // Scanned again after the reset, now from the rigid window.
    Standin::configure(fx.log, QStringLiteral("ok"), {drop + u'<' + ScannerStandin::fixture("pickup_scan_lf.wrl")});
    button(rigid, QStringLiteral("Command4"))->click();

    QCOMPARE(fx.prompter->messages().size(), 2);
    QCOMPARE(fx.runs(), 2);
    QVERIFY(currentJob().ScannedFlagL);
    QCOMPARE(rigid->statusText(), QStringLiteral("Ready"));
}

// The scanner never removes its old drop file: a run that leaves no new one
// must not give the foot the last client's scan, and the foot stays open.
void TestIntakePickups::pellmarStaleDropFileIsRefused()
{
    ScannerWindowFixture fx;
    QVERIFY(!fx.installScanner(kPellmarProgram).isEmpty());
    const QString drop = fromWindowsPath(QStringLiteral("C:\\KOVA_Datastore\\DataDrop\\")) + kDropFileName;
    // A drop file from an earlier run is left in place before the test starts.
    QDir().mkpath(QFileInfo(drop).path());
    QVERIFY(QFile::copy(ScannerStandin::fixture("pickup_scan_lf.wrl"), drop));
    // In "none" mode the run writes nothing, so only the old drop file is there afterwards.
    Standin::configure(fx.log, QStringLiteral("none"));
    IntakeForm *form = fx.client(QStringLiteral("ScanForm5"));

    // Command5 scans the right foot; the stale file is refused with a message titled "Right", and
    // nothing is copied or loaded.
    button(form, QStringLiteral("Command5"))->click();

    QCOMPARE(fx.prompter->messages(), QStringList("No New Scan Was Received from the Pellmar Scanner"));
    QCOMPARE(fx.prompter->calls[0].title, QStringLiteral("Right"));
    QCOMPARE(fx.runs(), 1);
    QVERIFY(!currentJob().ScannedFlagR);
    QVERIFY(QFile::exists(drop));
    QVERIFY(!QFile::exists(fx.home.path(QStringLiteral("Data/Smith_John_R.wrl"))));
    QVERIFY(!loadedFootView(Side::Right));
}

void TestIntakePickups::scanNeverReplacesTheOtherFootsScan_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("scanButton");
    QTest::addColumn<int>("side"); // the foot whose copy would go over the other foot's scan
    // One row per variant that has scan-name boxes, per scan button, and per foot that button
    // scans; the side is stored as its index.
    for (const IntakeVariant &row : intakeVariants())
        for (const IntakeButton &scan : row.scanButtons)
            for (const Side side : bothSides)
                if (row.hasScanNameBoxes() && scansSide(scan.action, side))
                    QTest::addRow("%s, %s, %s", qPrintable(row.window), qPrintable(scan.caption), side.name())
                        << row.window << scan.name << side.index();
}

// The other foot's scan, chosen for it in the main window's list, bears the
// name this foot's scan takes: the pick-up stops and says so, that scan stays
// as it was, and the new one stays where the scanner left it.
void TestIntakePickups::scanNeverReplacesTheOtherFootsScan()
{
    QFETCH(QString, window);
    QFETCH(QString, scanButton);
    QFETCH(int, side);
    const Side scanned = bothSides[side];
    const IntakeVariant *row = intakeRow(window);
    QVERIFY(row);

    ScannerWindowFixture fx;
    const QString folder = fx.home.path(QStringLiteral("Data/Clinic1"));
    QVERIFY(QDir().mkpath(folder));
    currentJob().DataFolder = folder + u'/';
    currentJob().CurrentFolder = folder;
    // Where the scanner leaves this foot's new scan.
    QString newScan;
    // Where this foot's new scan lands: in a per-scan subfolder named after the base name, as the
    // D/_L or D/_R files for LSR, or as the single drop file for the Pellmar windows.
    switch (row->scanner) {
    case IntakeScanner::RuruZirorur: {
        QVERIFY(!fx.installScanner(kRuruProgram).isEmpty());
        const QString baseN = row->naming.fileName("Smith", "John", scanned, QString());
        newScan = folder + u'/' + baseN + u'/' + baseN + ".Wrl";
        // A write with no "<source" part; the RuruZirorur expectation only needs the file to
        // appear at newScan.
        Standin::configure(fx.log, QStringLiteral("ok"), {newScan});
        break;
    }
    case IntakeScanner::Lsr: {
        QVERIFY(!fx.installScanner(kLsrProgram).isEmpty());
        QStringList writes;
        for (const Side foot : bothSides)
            writes << folder + "/_" + foot.letter() + ".wrl<" + ScannerStandin::fixture("pickup_scan_lf.wrl")
                   << folder + "/_" + foot.letter() + "[VRML].jpg<" + fx.photo;
        newScan = folder + "/_" + scanned.letter() + ".wrl";
        Standin::configure(fx.log, QStringLiteral("ok"), writes);
        break;
    }
    default:
        QVERIFY(!fx.installScanner(kPellmarProgram).isEmpty());
        newScan = fromWindowsPath(QStringLiteral("C:\\KOVA_Datastore\\DataDrop\\")) + kDropFileName;
        Standin::configure(fx.log, QStringLiteral("ok"),
                           {newScan + u'<' + ScannerStandin::fixture("pickup_scan_lf.wrl")});
        break;
    }
    // The name this foot's scan would take in the client folder, with ".Wrl" for RuruZirorur
    // windows and ".wrl" for the others.
    const QString ownName = row->naming.fileName("Smith", "John", scanned,
                                                 row->scanner == IntakeScanner::RuruZirorur ? QStringLiteral(".Wrl")
                                                                                            : QStringLiteral(".wrl"));
    const QString theirs = folder + u'/' + ownName;
    const QByteArray theirBytes = "the other foot's scan";
    // The other foot's scan is placed under that name with known bytes, so any overwrite shows up
    // in the read below.
    fx.home.write(QStringLiteral("Data/Clinic1/") + ownName, theirBytes);
    IntakeForm *form = fx.client(window);
    // The client's job, the other foot chosen in the main window's list.
    ScriptRecord &job = currentJob();
    job.ClientFirstName = QStringLiteral("John");
    job.ClientSurname = QStringLiteral("Smith");
    // The job is tied to this window's client, and the other foot's scan and selected scan both
    // point at the file placed above.
    job.IntakeJobClient = form->client();
    const Side other = scanned.other();
    (other == Side::Left ? job.LeftScanFile : job.RightScanFile) = theirs;
    (other == Side::Left ? job.LeftSelectedScanFile : job.RightSelectedScanFile) = theirs;
    // A snapshot taken before the click; the four scan paths are compared against it afterwards.
    const ScriptRecord before = job;

    button(form, scanButton)->click();

    // The scanner ran once and exactly one warning was shown, titled with the scanned foot; it
    // names both the other foot's file and the folder holding the new scan.
    QCOMPARE(fx.runs(), 1);
    QCOMPARE(fx.prompter->calls.size(), 1);
    const ScriptedPrompter::Call &told = fx.prompter->calls[0];
    QCOMPARE(told.title, QString(scanned.name()));
    QCOMPARE(told.icon, Prompter::Icon::Warning);
    QVERIFY2(told.text.contains(messagePath(theirs)) && told.text.contains(messagePath(QFileInfo(newScan).path())),
             qPrintable(told.text));
    // The other foot's file still has its bytes, the new scan is still where the scanner left it,
    // no foot view is loaded, and neither scanned flag is set.
    QCOMPARE(fx.home.read(QStringLiteral("Data/Clinic1/") + ownName), theirBytes);
    QVERIFY2(QFileInfo::exists(newScan), qPrintable(newScan));
    QCOMPARE(job.LeftScanFile, before.LeftScanFile);
    QCOMPARE(job.RightScanFile, before.RightScanFile);
    QCOMPARE(job.LeftSelectedScanFile, before.LeftSelectedScanFile);
    QCOMPARE(job.RightSelectedScanFile, before.RightSelectedScanFile);
    for (const Side foot : bothSides)
        QVERIFY(!loadedFootView(foot));
    QVERIFY(!fx.shell.calls.contains(QStringLiteral("Load_Left_Foot")));
    QVERIFY(!fx.shell.calls.contains(QStringLiteral("Load_Right_Foot")));
    QVERIFY(!job.ScannedFlagL && !job.ScannedFlagR);
}

QTEST_MAIN(TestIntakePickups)
#include "tst_intakepickups.moc"
