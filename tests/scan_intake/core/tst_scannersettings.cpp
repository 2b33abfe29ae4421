/*
 * Tests how scanner settings become paths on the job. fromWindowsPath maps a drive path under
 * External in the working folder when the platform is not Windows. Paths inside the 3DEriruvu
 * folder map onto the working folder itself, and paths without a drive letter stay unchanged.
 * loadScannerSettings reads the config file named by scannerConfigDefaults, or writes the defaults
 * when there is none. It then sets ScannerProgram, ScannerDataFolder and, for Pellmar only,
 * ScanDestFolder. putScannerSettings later puts those settings back using the job's folders at
 * that moment. The Ruru-Zirorur and LSR kinds read the same file, so whichever creates it first
 * decides what the other reads.
 */
#include "paths.h"
#include "scannersettings.h"
#include "scriptrecord.h"
#include "testhome.h"

#include <QtTest>

namespace {

// "<root>" in an expected value stands for the test's working folder.
QString expand(const TestHome &home, QString text)
{
    // Replaces every "<root>". Expected values are written in the data functions, before any
    // TestHome exists, and are expanded once the fixture's folder is known.
    return text.replace(QStringLiteral("<root>"), home.root());
}

} // namespace

class TestScannerSettings : public QObject
{
    Q_OBJECT

private slots:
    void windowsPathsMapUnderTheWorkingFolder_data();
    void windowsPathsMapUnderTheWorkingFolder();
    void configurationReadOrCreated_data();
    void configurationReadOrCreated();
    void scansGoToTheClinicOfTheScan_data();
    void scansGoToTheClinicOfTheScan();
    void firstWindowSetsTheFileForTheOthers();
    void eachWindowKeepsItsOwnValues();
};

void TestScannerSettings::windowsPathsMapUnderTheWorkingFolder_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("expected");
#ifndef Q_OS_WIN
    // The drive letter is dropped, backslashes become slashes, and the rest goes under
    // <root>/External.
    QTest::newRow("program") << "C:\\Scansoft\\Bin\\Scansoft.exe"
                             << "<root>/External/Scansoft/Bin/Scansoft.exe";
    QTest::newRow("blanks kept") << "C:\\Program Files\\Scansoft\\Bin\\Scansoft.exe"
                                 << "<root>/External/Program Files/Scansoft/Bin/Scansoft.exe";
    // A trailing backslash becomes a trailing slash, so a file name can still be appended directly
    // to the mapped folder.
    QTest::newRow("folder keeps its separator") << "C:\\KOVA_Datastore\\DataDrop\\"
                                                << "<root>/External/KOVA_Datastore/DataDrop/";
    // Any drive letter, upper or lower case, maps the same way.
    QTest::newRow("other drive") << "d:\\Scan\\x.exe"
                                 << "<root>/External/Scan/x.exe";
    // Windows takes "/" after the drive letter as it takes "\".
    QTest::newRow("other drive, / separators") << "d:/Scan/x.exe"
                                               << "<root>/External/Scan/x.exe";
#endif
    // Paths inside the 3DEriruvu folder map onto the working folder rather than External. The "any
    // case" row shows the match ignores letter case.
    QTest::newRow("working folder") << "C:\\3DEriruvu\\Data\\LSR_Scanner\\"
                                    << "<root>/Data/LSR_Scanner/";
    QTest::newRow("working folder, any case") << "c:\\3deriruvu\\StartScanner.Exe"
                                              << "<root>/StartScanner.Exe";
    QTest::newRow("working folder, / separators") << "C:/3DEriruvu/Data/LSR_Scanner/"
                                                  << "<root>/Data/LSR_Scanner/";
    // The folder on its own maps to <root>, with no trailing slash.
    QTest::newRow("working folder itself, / separator") << "C:/3DEriruvu"
                                                        << "<root>";
    // A path with no drive letter, absolute or relative, comes back unchanged, backslashes
    // included.
    QTest::newRow("local path kept") << "/opt/scanner/run"
                                     << "/opt/scanner/run";
    QTest::newRow("relative kept") << "Bin\\Scan.exe"
                                   << "Bin\\Scan.exe";
}

void TestScannerSettings::windowsPathsMapUnderTheWorkingFolder()
{
    QFETCH(QString, windowsPath);
    QFETCH(QString, expected);
    TestHome home;
    QCOMPARE(fromWindowsPath(windowsPath), expand(home, expected));
}

void TestScannerSettings::configurationReadOrCreated_data()
{
    QTest::addColumn<int>("scanner");
    QTest::addColumn<QByteArray>("fileBefore"); // empty: no file
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("dataFolder"); // ScannerDataFolder in the job
    QTest::addColumn<QByteArray>("fileAfter");

    const int ruru = int(IntakeScanner::RuruZirorur), lsr = int(IntakeScanner::Lsr),
              pellmar = int(IntakeScanner::Pellmar);
    // Each default file holds two CR LF lines: the program path, then the data folder, both in
    // Windows form.
    const QByteArray ruruDefaults = "C:\\Scansoft\\Bin\\Scansoft.exe\r\nC:\\3DEriruvu\\Data\\\r\n";
    const QByteArray lsrDefaults = "C:\\LSR 3D Foot Scan\\Bin\\LSR_3D_Foot_Scan.exe\r\n"
                                   "C:\\3DEriruvu\\Data\\LSR_Scanner\\\r\n";
    const QByteArray pellmarDefaults = "C:\\KOVA_Datastore\\PellmarBrennickScannerControlPopUp.V0.99b.exe\r\n"
                                       "C:\\KOVA_Datastore\\DataDrop\\\r\n";
#ifndef Q_OS_WIN
    // With no file, the defaults are written and read back, with the program mapped under
    // External. Ruru-Zirorur and LSR then scan into the job's DataFolder rather than the default
    // folder.
    QTest::newRow("Ruru-Zirorur creates") << ruru << QByteArray() << "<root>/External/Scansoft/Bin/Scansoft.exe"
                                          << "<root>/Data/Clinic1/" << ruruDefaults;
    // The LSR scanner, as the Ruru-Zirorur one, scans into the clinic: its
    // own folder would leave the job outside every clinic.
    QTest::newRow("LSR creates") << lsr << QByteArray() << "<root>/External/LSR 3D Foot Scan/Bin/LSR_3D_Foot_Scan.exe"
                                 << "<root>/Data/Clinic1/" << lsrDefaults;
    // Pellmar, unlike the other two kinds, keeps its default drop folder, mapped under External,
    // as ScannerDataFolder.
    QTest::newRow("Pellmar creates") << pellmar << QByteArray()
                                     << "<root>/External/KOVA_Datastore/PellmarBrennickScannerControlPopUp.V0.99b.exe"
                                     << "<root>/External/KOVA_Datastore/DataDrop/" << pellmarDefaults;
    // A file with only a program line uses that program, lets the default drop folder fill in, and
    // is not rewritten.
    QTest::newRow("one line keeps the default folder")
        << pellmar << QByteArray("D:\\Other\\scan.exe\r\n") << "<root>/External/Other/scan.exe"
        << "<root>/External/KOVA_Datastore/DataDrop/" << QByteArray("D:\\Other\\scan.exe\r\n");
    // Lines holding only blanks count as missing, so both defaults apply. The existing file still
    // stays byte for byte as it was.
    QTest::newRow("blank lines keep the defaults, not rewritten")
        << lsr << QByteArray("\r\n  \r\n") << "<root>/External/LSR 3D Foot Scan/Bin/LSR_3D_Foot_Scan.exe"
        << "<root>/Data/Clinic1/" << QByteArray("\r\n  \r\n");
#endif
    // Lines after the second are not read. The second line, Clinic9, is ignored by LSR and
    // Ruru-Zirorur, which both still expect Data/Clinic1/.
    const QByteArray existing = "/opt/scan/run\r\nC:\\3DEriruvu\\Data\\Clinic9\\\r\nignored\r\n";
    QTest::newRow("LSR reads an existing file, scans into the clinic") << lsr << existing << "/opt/scan/run"
                                                                       << "<root>/Data/Clinic1/" << existing;
    QTest::newRow("Ruru-Zirorur scans into the job folder") << ruru << existing << "/opt/scan/run"
                                                            << "<root>/Data/Clinic1/" << existing;
    // Surrounding double quotes are dropped from a line, and a lone LF ends a line just as CR LF
    // does.
    QTest::newRow("quotes dropped, LF ends")
        << pellmar << QByteArray("\"/opt/my scan/run\"\n/srv/scans/\n") << "/opt/my scan/run"
        << "/srv/scans/" << QByteArray("\"/opt/my scan/run\"\n/srv/scans/\n");
    // A drop folder without a trailing separator gets a slash appended, so /srv/Drop becomes
    // /srv/Drop/.
    QTest::newRow("Pellmar drop folder joined with a separator")
        << pellmar << QByteArray("/opt/pellmar\r\n/srv/Drop\r\n") << "/opt/pellmar"
        << "/srv/Drop/" << QByteArray("/opt/pellmar\r\n/srv/Drop\r\n");
}

void TestScannerSettings::configurationReadOrCreated()
{
    QFETCH(int, scanner);
    QFETCH(QByteArray, fileBefore);
    QFETCH(QString, program);
    QFETCH(QString, dataFolder);
    QFETCH(QByteArray, fileAfter);
    TestHome home;
    const auto kind = IntakeScanner(scanner);
    // The file name comes from the defaults for the kind, so the rows need not name it.
    const QString fileName = scannerConfigDefaults(kind).fileName;
    // An empty fileBefore means no file, which makes the loader create one.
    if (!fileBefore.isEmpty())
        home.write(fileName, fileBefore);
    ScriptRecord job;
    // DataFolder ends in a slash and CurrentFolder does not. Both point at Clinic1, so this test
    // cannot tell which folder a kind takes; scansGoToTheClinicOfTheScan separates them.
    job.DataFolder = home.path(QStringLiteral("Data/Clinic1/"));
    job.CurrentFolder = home.path(QStringLiteral("Data/Clinic1"));

    const ScannerSettings settings = loadScannerSettings(kind, job);

    QCOMPARE(settings.program, expand(home, program));
    QCOMPARE(job.ScannerProgram, settings.program);
    QCOMPARE(job.ScannerDataFolder, expand(home, dataFolder));
    // The file is compared byte for byte, so any rewrite of an existing file fails the row, even
    // one that keeps its meaning.
    QCOMPARE(home.read(fileName), fileAfter);
    // Only Pellmar sets ScanDestFolder; the other kinds leave it empty.
    if (kind == IntakeScanner::Pellmar)
        QCOMPARE(job.ScanDestFolder, home.path(QStringLiteral("Data/Clinic1")));
    else
        QVERIFY(job.ScanDestFolder.isEmpty());
}

// A clinic chosen in the user box while an LSR or Pellmar window is open:
// its next scan goes to that clinic.
void TestScannerSettings::scansGoToTheClinicOfTheScan_data()
{
    QTest::addColumn<int>("scanner");
    QTest::addColumn<QString>("scannerFolder"); // ScannerDataFolder at the scan
    QTest::addColumn<QString>("destFolder"); // ScanDestFolder at the scan
    QTest::newRow("LSR") << int(IntakeScanner::Lsr) << "<root>/Data/Clinic2/"
                         << "";
    QTest::newRow("Pellmar") << int(IntakeScanner::Pellmar) << "<root>/External/KOVA_Datastore/DataDrop/"
                             << "<root>/Data/Clinic2";
}

void TestScannerSettings::scansGoToTheClinicOfTheScan()
{
    QFETCH(int, scanner);
    QFETCH(QString, scannerFolder);
    QFETCH(QString, destFolder);
    TestHome home;
    ScriptRecord job;
    job.DataFolder = home.path(QStringLiteral("Data/Clinic1/"));
    job.CurrentFolder = home.path(QStringLiteral("Data/Clinic1"));
    // Settings are loaded under Clinic1, and then both folders change before the put, as when a
    // clinic is chosen while a window is open.
    const ScannerSettings settings = loadScannerSettings(IntakeScanner(scanner), job);
    job.DataFolder = home.path(QStringLiteral("Data/Clinic2/"));
    job.CurrentFolder = home.path(QStringLiteral("Data/Elsewhere"));
    putScannerSettings(settings, job);
    // LSR takes DataFolder at put time (Clinic2/). Pellmar keeps its drop folder and sends the
    // scan to DataFolder without its slash. CurrentFolder (Elsewhere) is used by neither.
    QCOMPARE(job.ScannerDataFolder, expand(home, scannerFolder));
    QCOMPARE(job.ScanDestFolder, destFolder.isEmpty() ? QString() : expand(home, destFolder));
}

void TestScannerSettings::firstWindowSetsTheFileForTheOthers()
{
    TestHome home;
    ScriptRecord job;
    job.CurrentFolder = home.path(QStringLiteral("Data"));
    // No file exists yet, so this first LSR load writes MiniScanner.Cfg with the LSR defaults.
    loadScannerSettings(IntakeScanner::Lsr, job);
    const QByteArray lsrFile = home.read(QStringLiteral("MiniScanner.Cfg"));

    // A Ruru-Zirorur window opened later runs the LSR program, in its own
    // job folder; the file stays as the first window wrote it.
    const ScannerSettings ruru = loadScannerSettings(IntakeScanner::RuruZirorur, job);
    // The Ruru-Zirorur load reads the program the LSR load wrote, not its own default.
    QCOMPARE(ruru.program, fromWindowsPath(QStringLiteral("C:\\LSR 3D Foot Scan\\Bin\\LSR_3D_Foot_Scan.exe")));
    // The data folder is CurrentFolder plus a slash. DataFolder is unset in this test.
    QCOMPARE(job.ScannerDataFolder, home.path(QStringLiteral("Data/")));
    QCOMPARE(home.read(QStringLiteral("MiniScanner.Cfg")), lsrFile);
    // Neither load creates the Pellmar file.
    QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Pellmar.Cfg"))));
}

void TestScannerSettings::eachWindowKeepsItsOwnValues()
{
    TestHome home;
    ScriptRecord job;
    job.CurrentFolder = home.path(QStringLiteral("Data"));
    job.DataFolder = home.path(QStringLiteral("Data/"));
    // The Ruru-Zirorur settings are kept while the Pellmar load overwrites the job's scanner
    // fields.
    const ScannerSettings ruru = loadScannerSettings(IntakeScanner::RuruZirorur, job);
    loadScannerSettings(IntakeScanner::Pellmar, job);
    QVERIFY(job.ScannerProgram.contains(QLatin1String("Pellmar")));

    // At its scan the Ruru-Zirorur window puts back its own program, and
    // scans into the job folder of that moment.
    job.CurrentFolder = home.path(QStringLiteral("Data/Clinic2"));
    putScannerSettings(ruru, job);
    QCOMPARE(job.ScannerProgram, ruru.program);
    // Ruru-Zirorur takes CurrentFolder plus a slash at put time, here Clinic2/, even though
    // DataFolder is still Data/.
    QCOMPARE(job.ScannerDataFolder, home.path(QStringLiteral("Data/Clinic2/")));
}

QTEST_GUILESS_MAIN(TestScannerSettings)
#include "tst_scannersettings.moc"
