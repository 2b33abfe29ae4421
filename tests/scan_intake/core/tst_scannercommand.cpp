/*
 * Checks the commands that ruruScannerCommand, lsrScannerCommand and pellmarScannerCommand build
 * from a ScriptRecord job. Each returns a ScannerCommand whose program, argument list, working
 * folder and batch lines are compared. Each builder also writes the blank-joined argument text
 * back into job.ScannerArguments. Every test makes its own TestHome, so created folders and
 * Scanner.Bat resolve under that fixture's working folder. writeScannerBat is checked to replace
 * the file rather than append, and the scan-name helpers are checked for the name pattern and for
 * where the calibrated photo moves.
 */
#include "paths.h"
#include "rurupickup.h"
#include "scannercommand.h"
#include "scriptrecord.h"
#include "testhome.h"

#include <QDir>
#include <QtTest>

class TestScannerCommand : public QObject
{
    Q_OBJECT

private slots:
    void ruruCommandNamesTheScanFile();
    void lsrCommand_data();
    void lsrCommand();
    void pellmarCommand();
    void missingCdFolderGivesWayToTheProgramsFolder();
    void batchFileHoldsOnlyTheLastScan();
    void scanNamesFromTheBoxes();
};

void TestScannerCommand::ruruCommandNamesTheScanFile()
{
    TestHome home;
    // The program's own folder is created because the test expects it back as the working folder.
    const QString programFolder = home.path(QStringLiteral("External/Scansoft/Bin"));
    QDir().mkpath(programFolder);
    ScriptRecord job;
    job.ScannerProgram = programFolder + QStringLiteral("/Scansoft.exe");
    job.ScannerDataFolder = home.path(QStringLiteral("Data/"));
    job.ScanWrlName = QStringLiteral("Lee_Ann Marie_L.Wrl");

    const ScannerCommand command = ruruScannerCommand(job);

    QCOMPARE(command.program, job.ScannerProgram);
    // The data folder and the scan name are joined with no separator added, so the data folder
    // must keep its trailing slash. The name with a blank stays one argument, followed by -x.
    QCOMPARE(command.arguments,
             QStringList({home.path(QStringLiteral("Data/Lee_Ann Marie_L.Wrl")), QStringLiteral("-x")}));
    QCOMPARE(command.workingFolder, programFolder);
    const QString folder = QDir::toNativeSeparators(home.path(QStringLiteral("Data/")));
    // The text form uses native separators and single blanks between arguments, and leaves the
    // blank inside the name unquoted.
    QCOMPARE(job.ScannerArguments, folder + QStringLiteral("Lee_Ann Marie_L.Wrl -x"));
    // The batch for this builder is a single line with no cd line: the native program path, one
    // blank, then ScannerArguments.
    QCOMPARE(command.batchLines,
             QStringList(QDir::toNativeSeparators(job.ScannerProgram) + u' ' + job.ScannerArguments));
}

void TestScannerCommand::lsrCommand_data()
{
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("code");
    // Only the exact string "Male" gives code 0. Lower-case "male", "Female" and an empty gender
    // all give 1, so the match is case-sensitive and every other value falls to 1.
    QTest::newRow("Male") << "Male"
                          << "0";
    QTest::newRow("male") << "male"
                          << "1";
    QTest::newRow("Female") << "Female"
                            << "1";
    QTest::newRow("empty") << ""
                           << "1";
}

void TestScannerCommand::lsrCommand()
{
    QFETCH(QString, gender);
    QFETCH(QString, code);
    TestHome home;
    // This folder is the cd folder lsrScannerCommand expects. It is created here because, when it
    // is absent, the program's folder is used instead (see
    // missingCdFolderGivesWayToTheProgramsFolder).
    const QString cdFolder = home.path(QStringLiteral("External/LSR 3D Foot Scan/Bin"));
    QDir().mkpath(cdFolder);
    ScriptRecord job;
    job.ScannerProgram = QStringLiteral("/opt/lsr/scan");
    job.ScannerDataFolder = home.path(QStringLiteral("Data/LSR_Scanner/"));
    job.ClientFirstName = QStringLiteral("Ann Marie");
    // A surname holding a shell separator checks that it reaches the program as one literal
    // argument.
    job.ClientSurname = QStringLiteral("x;touch Y");
    job.Gender = gender;

    const ScannerCommand command = lsrScannerCommand(job);

    // Every name and folder is one argument, blanks and shell characters included.
    QCOMPARE(command.arguments,
             QStringList({QStringLiteral("-s"), QStringLiteral("Ann Marie"), QStringLiteral("x;touch Y"), code,
                          QStringLiteral("000000000000"), QStringLiteral("-n"), job.ScannerDataFolder}));
    // Here the working folder keeps a trailing slash, unlike the ruru case, where it is the
    // program's folder without one.
    QCOMPARE(command.workingFolder, cdFolder + u'/');
    // The text form leaves out the leading -s that the argument list carries. For gender "Male" it
    // is "Ann Marie x;touch Y 0 000000000000 -n " followed by the native data folder.
    const QString expectedArguments = QStringLiteral("Ann Marie x;touch Y ") + code
                                      + QStringLiteral(" 000000000000 -n ")
                                      + QDir::toNativeSeparators(job.ScannerDataFolder);
    QCOMPARE(job.ScannerArguments, expectedArguments);
    // The batch first changes into the quoted cd folder. It then runs the program path as given,
    // not made native, with -s before the text arguments.
    QCOMPARE(command.batchLines,
             QStringList({QStringLiteral("cd \"") + QDir::toNativeSeparators(cdFolder + u'/') + u'"',
                          QStringLiteral("/opt/lsr/scan -s ") + expectedArguments}));
}

void TestScannerCommand::pellmarCommand()
{
    TestHome home;
    const QString cdFolder = home.path(QStringLiteral("External/KOVA_Datastore"));
    QDir().mkpath(cdFolder);
    ScriptRecord job;
    job.ScannerProgram = cdFolder + QStringLiteral("/Pellmar Control.exe");
    // A value left by another scanner. Only the command's own argument list is checked below, and
    // it must be empty.
    job.ScannerArguments = QStringLiteral("left from another scanner");

    const ScannerCommand command = pellmarScannerCommand(job);

    QCOMPARE(command.program, job.ScannerProgram);
    QVERIFY(command.arguments.isEmpty());
    QCOMPARE(command.workingFolder, cdFolder + u'/');
    // Two batch lines: cd into the quoted folder, then the bare native program path with no
    // arguments.
    QCOMPARE(command.batchLines,
             QStringList({QStringLiteral("cd \"") + QDir::toNativeSeparators(cdFolder + u'/') + u'"',
                          QDir::toNativeSeparators(job.ScannerProgram)}));
}

void TestScannerCommand::missingCdFolderGivesWayToTheProgramsFolder()
{
    TestHome home;
    // The program lies outside the expected cd folders, and those are not made here. Both builders
    // therefore fall back to the program's folder, with no trailing slash added.
    const QString programFolder = home.path(QStringLiteral("Scanners/LSR"));
    QDir().mkpath(programFolder);
    ScriptRecord job;
    job.ScannerProgram = programFolder + QStringLiteral("/scan");

    QCOMPARE(lsrScannerCommand(job).workingFolder, programFolder);
    QCOMPARE(pellmarScannerCommand(job).workingFolder, programFolder);
}

void TestScannerCommand::batchFileHoldsOnlyTheLastScan()
{
    TestHome home;
    ScannerCommand first;
    first.batchLines = {QStringLiteral("cd \"C:\\LSR 3D Foot Scan\\Bin\\\""), QStringLiteral("scan -s A B 0")};
    ScannerCommand second;
    second.batchLines = {QStringLiteral("scan Lee_Ann_R.Wrl -x")};

    // Two writes in a row. The file must hold only the second command's single line, ended by CR
    // LF.
    writeScannerBat(first);
    writeScannerBat(second);

    QCOMPARE(home.read(QStringLiteral("Scanner.Bat")), QByteArray("scan Lee_Ann_R.Wrl -x\r\n"));
}

void TestScannerCommand::scanNamesFromTheBoxes()
{
    // A scan name is surname, first name and L or R for the side, joined by underscores.
    QCOMPARE(ruruScanName(QStringLiteral("Lee"), QStringLiteral("Ann"), Side::Left), QStringLiteral("Lee_Ann_L"));
    QCOMPARE(ruruScanName(QStringLiteral("Surname"), QStringLiteral("FirstName"), Side::Right),
             QStringLiteral("Surname_FirstName_R"));
    // Three source and target pairs are expected for a scan name. Only the third, the calibrated
    // photo, is checked here.
    const QList<RuruScanFile> files = ruruScanFiles(QStringLiteral("/d/"), QStringLiteral("Lee_Ann_L"));
    QCOMPARE(files.size(), 3);
    // The source sits inside a subfolder named after the scan.
    QCOMPARE(files[2].source, QStringLiteral("/d/Lee_Ann_L/DPICalibrated-Lee_Ann_L[VRML].Jpg"));
    // The calibrated photo's prefix stands before the name, directly in F.
    QCOMPARE(files[2].target, QStringLiteral("/d/DPICalibrated-Lee_Ann_L[VRML].Jpg"));
}

QTEST_GUILESS_MAIN(TestScannerCommand)
#include "tst_scannercommand.moc"
