/*
 * Pins down the soft-orthotic CSV prescription record: how a ScriptRecord job is written with
 * Write_CSV_EVA or buildCsvEva, and read back with Read_CSV_EVA or parseCsvEva. The byte-level
 * check compares the written file with a hand-typed golden record, encoded as Windows-1252 with
 * CRLF line ends. Other tests edit single lines of a built record to probe the writer's and the
 * reader's rules for each field. init fixes the Clock so the Date and Time lines can be compared,
 * and cleanup undoes it. The FootPair table drives a per-row check that no left/right pair is
 * swapped on its way through a file.
 */
#include "clock.h"
#include "csveva.h"
#include "errors.h"
#include "jobevents.h"
#include "paths.h"
#include "samplejob.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "simplerecords.h"
#include "testhome.h"
#include "textfile.h"

#include <QSignalSpy>
#include <QtTest>

#include <vector>

namespace {

// A job as a prescription window would leave it, under the working folder.
ScriptRecord sampleJob(const QString &root)
{
    // Each value set below differs from its default or from the other foot, so the golden record
    // shows where it lands. Fields left unset are expected as 0.0 or as an empty field.
    ScriptRecord j = sampleJobHeader(root, QStringLiteral("VORMAK0042_Zoë_Lee.Csv"));
    j.OrthoticStyleL = j.OrthoticStyleR = QStringLiteral("Sports");
    j.EvaDensityL = j.EvaDensityR = QStringLiteral("Medium");
    // A line break and a comma inside one cover list: the golden record expects "Vinyl;,Poron;
    // 3mm;". The break is joined with a comma and the inner comma becomes a semicolon, so the left
    // value spans two fields.
    j.TopCoverL = QStringLiteral("Vinyl;\r\nPoron, 3mm;");
    j.TopCoverR = QStringLiteral("Vinyl;");
    // Here the line break is written as a semicolon, giving "Heel Lift = 3;;Met Bar;", so the line
    // keeps its three fields.
    j.InsoleOptionsL = QStringLiteral("Heel Lift = 3;\r\nMet Bar;");
    j.InsoleOptionsR = QStringLiteral("None;");
    // Expected as "Runs daily; left knee;Call first": both the comma and the CRLF become
    // semicolons, leaving the right-foot field empty.
    j.Notes = QStringLiteral("Runs daily, left knee\r\nCall first");
    j.ThicknessL = j.ThicknessR = 1.5;
    // Number fields are written with one decimal: 2.25 appears as "2.3", -1.45 as "-1.5", 12.04 as
    // "12.0" and 50 as "50.0".
    j.SkiveDistanceL = 2.25;
    j.SkiveAngleL = QStringLiteral("15");
    j.SkiveAngleR = QStringLiteral("0");
    j.InversionRampL = -1.45;
    j.HeelCupL = 50;
    // These text fields are expected exactly as typed, with no decimal added and an unset side
    // written as an empty field.
    j.MetaWedgeL = QStringLiteral("-2");
    j.MetDomeL = QStringLiteral("S");
    j.MetDomeR = QStringLiteral("2");
    j.MetPadL = QStringLiteral("0");
    j.MetPadR = QStringLiteral("M");
    j.PfaL = QStringLiteral("5C");
    j.PfaR = QStringLiteral("5S");
    j.ArchHeightL = 12.04;
    // Some text fields are still written as numbers with one decimal: "4" as "4.0", "2.25" as
    // "2.3", "45" as "45.0" and "150" as "150.0".
    j.ForefootVarusL = QStringLiteral("4");
    j.ForefootValgusR = QStringLiteral("2.25");
    j.VarusLengthL = QStringLiteral("45");
    // The trailing side letter keeps "3.0L" unchanged in the record, while "2.5" on the right is
    // already in the one-decimal form.
    j.ExtraHeelDepthL = QStringLiteral("3.0L");
    j.ExtraHeelDepthR = QStringLiteral("2.5");
    j.ForefootElevationL = 1;
    j.HeelWidthL = QStringLiteral("55");
    // Written as "WIDE"; the width is saved in capitals.
    j.MidfootWidthL = QStringLiteral("wide");
    j.ForefootWidthR = QStringLiteral("80");
    j.InsertHeightL = 3;
    j.InsertLengthR = 40;
    j.HeelDotLengthL = QStringLiteral("150");
    return j;
}

// The whole expected record, one entry per line, in the writer's order. The Date and Time lines
// match the clock fixed in init. The Date's own comma makes a third field on that line.
QString goldenRecord()
{
    // The folder prefix the writer puts in front of every file name in place of the job's own
    // folder path.
    const QString d = QStringLiteral("C:\\3DEriruvu\\Data\\Ann\\");
    const QStringList lines = {
        "BRENNICK ORTHOTICS PRESCRIPTION",
        "Job Number,VORMAK0042",
        "Clinic Job Number,P-17",
        "PDF File Name," + d + "VORMAK0042_Zoë_Lee.Pdf",
        "Left Scan File Name," + d + "Lee_Zoë_L.Lcf",
        "Right Scan File Name," + d + "Lee_Zoë_R.Lcf",
        "Left Graphic File Name," + d + "Lee_Zoë_L[VRML].Jpg",
        "Right Graphic File Name," + d + "Lee_Zoë_R[VRML].Jpg",
        "Client First Name,Zoë",
        "Client Surname,Lee",
        "Gender,Female",
        "Podiatrist Name,Dr Hale;Y",
        "Clinic Name,Foot Clinic;1 High St;Town",
        "Date,Tuesday, Dec 8  2026",
        "Time,14:05:09",
        "Foot,Left,Right",
        "Foot Size,8,8.5",
        "Template Length,247.0,253.0",
        "Scan Date,08/12/2026,08/12/2026",
        "Scan Time,10:11:12,10:11:12",
        "Dispense Date,24/12/2026",
        "Priority Return,1,0",
        "INSOLE REQUIREMENTS",
        "Orthotic Style,Sports,Sports",
        "EVA Density,Medium,Medium",
        "Top Cover,Vinyl;,Poron; 3mm;,Vinyl;",
        "Insole Options,Heel Lift = 3;;Met Bar;,None;",
        "Notes,Runs daily; left knee;Call first,",
        "INSOLE ADJUSTMENTS",
        "Foot Length,222.0,228.0,mm",
        "Thickness,1.5,1.5,mm",
        "Skive Distance,2.3,0.0,mm",
        "Skive Angle,15,0,deg",
        "Inversion Ramp,-1.5,0.0,deg",
        "Eversion Ramp,0.0,0.0,deg",
        "Arch Fill,0.0,0.0,%",
        "Lateral Arch Fill,0.0,0.0,%",
        "Heel Lift,0.0,0.0,mm",
        "Heel Cup,50.0,0.0,%",
        "Rear Foot Posting,0.0,0.0,deg",
        "Rear Foot Posting Lateral,0.0,0.0,deg",
        "MetaWedge,-2,",
        "MetDome,S,2",
        "MetPad,0,M",
        "PFA,5C,5S,mm",
        "Scan Position,-3,0,deg",
        "Arch Height,12.0,0.0,mm",
        "Spare1,0,0,mm",
        "Spare2,0,0,mm",
        "Spare3,0,0,mm",
        "Spare4,0,0,mm",
        "FOOT DIMENSIONS",
        "Forefoot Varus,4.0,,deg",
        "Forefoot Valgus,,2.3,deg",
        "Varus Length,45.0,,mm",
        "Extra Heel Depth,3.0L,2.5,mm",
        "Forefoot Elevation,1.0,0.0,deg",
        "Heel Width,55,",
        "Midfoot Width,WIDE,",
        "Forefoot Width,,80",
        "Insert Height,3.0,0.0,mm",
        "Insert Length,0.0,40.0,mm",
        "Heel-Dot Length,150.0,,mm",
        "Spare5,0,0,mm",
        "Spare6,0,0,mm",
        "END",
    };
    // The trailing CRLF makes the number of line ends equal the number of lines, which goldenBytes
    // checks as 66.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, so a test fails on its comparison rather
    // than on an exception.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A left/right pair of the soft record and a value of its own for each foot,
// as typed; "{data}" stands for the job's folder. Numbers are given as the
// job holds them, written back as QString::number() gives them.
struct FootPair
{
    // The data row's name; it need not be the record's label, as with the two "Scan File Name"
    // rows.
    const char *line;
    // Either the two text members or the two number members are set, never both. set and held pick
    // the kind by whether textL is null.
    QString ScriptRecord::*textL = nullptr;
    QString ScriptRecord::*textR = nullptr;
    double ScriptRecord::*numberL = nullptr;
    double ScriptRecord::*numberR = nullptr;
    // UTF-8 values typed for each foot, which may contain "{data}".
    const char *left = "";
    const char *right = "";

    QString typed(const ScriptRecord &job, bool leftFoot) const
    {
        // Putting the job's folder in place of "{data}" makes path values lie inside
        // CurrentFolder, where the writer can map them to the prefix and back.
        return QString::fromUtf8(leftFoot ? left : right).replace(QLatin1String("{data}"), job.CurrentFolder);
    }
    void set(ScriptRecord &job) const
    {
        // The same loop serves both feet, so one entry fills both members of its pair.
        for (const bool leftFoot : {true, false}) {
            if (textL)
                job.*(leftFoot ? textL : textR) = typed(job, leftFoot);
            else
                job.*(leftFoot ? numberL : numberR) = typed(job, leftFoot).toDouble();
        }
    }
    QString held(const ScriptRecord &job, bool leftFoot) const
    {
        // Numbers are formatted with QString::number, which drops trailing zeros: 247.0 comes back
        // as "247". That is why the table types its numbers without them, so held and typed can be
        // compared as strings.
        return textL ? job.*(leftFoot ? textL : textR) : QString::number(job.*(leftFoot ? numberL : numberR));
    }
};

FootPair text(const char *line, QString ScriptRecord::*l, QString ScriptRecord::*r, const char *left, const char *right)
{
    return {line, l, r, nullptr, nullptr, left, right};
}

FootPair number(const char *line, double ScriptRecord::*l, double ScriptRecord::*r, const char *left, const char *right)
{
    return {line, nullptr, nullptr, l, r, left, right};
}

// Every left/right pair the soft record holds, each foot with another value.
const std::vector<FootPair> &footPairs()
{
    using R = ScriptRecord;
    // Static, so the data function and the test function see the same entries at the same indices.
    // Every row gives its feet different values, which eachFootKeepsItsOwnValue checks before
    // relying on it.
    static const std::vector<FootPair> pairs = {
        text("Scan File Name (model)", &R::LeftLcfFile, &R::RightLcfFile, "{data}/Lee_Zoë_L.Lcf",
             "{data}/Lee_Zoë_R.Lcf"),
        text("Scan File Name (scan)", &R::LeftScanFile, &R::RightScanFile, "{data}/Lee_Zoë_L.Wrl",
             "{data}/Lee_Zoë_R.Wrl"),
        text("Graphic File Name", &R::LeftGraphicFile, &R::RightGraphicFile, "{data}/Lee_Zoë_L[VRML].Jpg",
             "{data}/Lee_Zoë_R[VRML].Jpg"),
        text("Foot Size", &R::FootSizeL, &R::FootSizeR, "7", "9.5"),
        number("Template Length", &R::TemplateLengthL, &R::TemplateLengthR, "247", "253"),
        text("Scan Date", &R::ScanDateL, &R::ScanDateR, "01/12/2026", "02/12/2026"),
        text("Scan Time", &R::ScanTimeL, &R::ScanTimeR, "09:10:11", "09:12:13"),
        text("Orthotic Style", &R::OrthoticStyleL, &R::OrthoticStyleR, "Sports", "Dress"),
        text("EVA Density", &R::EvaDensityL, &R::EvaDensityR, "Soft", "Firm"),
        text("Top Cover", &R::TopCoverL, &R::TopCoverR, "Vinyl;", "Leather;"),
        text("Insole Options", &R::InsoleOptionsL, &R::InsoleOptionsR, "Met Bar;", "Heel Lift = 3;"),
        number("Foot Length", &R::FootLengthL, &R::FootLengthR, "222", "228"),
        number("Thickness", &R::ThicknessL, &R::ThicknessR, "1.5", "2.5"),
        number("Skive Distance", &R::SkiveDistanceL, &R::SkiveDistanceR, "2.5", "3.5"),
        text("Skive Angle", &R::SkiveAngleL, &R::SkiveAngleR, "15", "20"),
        number("Inversion Ramp", &R::InversionRampL, &R::InversionRampR, "-1.5", "2"),
        number("Eversion Ramp", &R::EversionRampL, &R::EversionRampR, "1", "-2.5"),
        number("Arch Fill", &R::ArchFillL, &R::ArchFillR, "10", "20"),
        number("Lateral Arch Fill", &R::LateralArchFillL, &R::LateralArchFillR, "15", "25"),
        number("Heel Lift", &R::HeelLiftL, &R::HeelLiftR, "3", "4"),
        number("Heel Cup", &R::HeelCupL, &R::HeelCupR, "50", "60"),
        number("Rear Foot Posting", &R::RearFootPostingL, &R::RearFootPostingR, "2", "3"),
        number("Rear Foot Posting Lateral", &R::RearFootPostingLateralL, &R::RearFootPostingLateralR, "1", "4"),
        text("MetaWedge", &R::MetaWedgeL, &R::MetaWedgeR, "-2", "3"),
        text("MetDome", &R::MetDomeL, &R::MetDomeR, "S", "2"),
        text("MetPad", &R::MetPadL, &R::MetPadR, "0", "M"),
        text("PFA", &R::PfaL, &R::PfaR, "5C", "6S"),
        text("Scan Position", &R::ScanPositionL, &R::ScanPositionR, "-3", "4"),
        number("Arch Height", &R::ArchHeightL, &R::ArchHeightR, "12.5", "14.5"),
        text("Forefoot Varus", &R::ForefootVarusL, &R::ForefootVarusR, "4.5", "3.5"),
        text("Forefoot Valgus", &R::ForefootValgusL, &R::ForefootValgusR, "2.5", "1.5"),
        text("Varus Length", &R::VarusLengthL, &R::VarusLengthR, "45", "52"),
        text("Extra Heel Depth", &R::ExtraHeelDepthL, &R::ExtraHeelDepthR, "3.0L", "2.5"),
        number("Forefoot Elevation", &R::ForefootElevationL, &R::ForefootElevationR, "1", "2"),
        text("Heel Width", &R::HeelWidthL, &R::HeelWidthR, "55", "57"),
        text("Midfoot Width", &R::MidfootWidthL, &R::MidfootWidthR, "WIDE", "NARROW"),
        text("Forefoot Width", &R::ForefootWidthL, &R::ForefootWidthR, "80", "82"),
        number("Insert Height", &R::InsertHeightL, &R::InsertHeightR, "3", "5"),
        number("Insert Length", &R::InsertLengthL, &R::InsertLengthR, "35", "40"),
        text("Heel-Dot Length", &R::HeelDotLengthL, &R::HeelDotLengthR, "150.5", "148.5"),
    };
    return pairs;
}

} // namespace

// Each private slot is a test case; a slot ending in _data supplies rows to the slot of the same
// name without the suffix.
class TestCsvEva : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // With this moment fixed, the writer's Date and Time lines read "Tuesday, Dec 8  2026" and
        // "14:05:09", as in the golden record.
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(14, 5, 9)); });
    }
    // Gives Clock an empty source after every test, undoing the fixed time set in init.
    void cleanup() { Clock::setSource({}); }

    void goldenBytes()
    {
        TestHome home;
        ScriptRecord job = sampleJob(home.root());
        // The job's folder is created before writing; failedWriteKeepsOldFile shows the write
        // throws when that path is not a folder.
        QDir().mkpath(job.CurrentFolder);
        Write_CSV_EVA(job);
        const QByteArray bytes = readFile(job.CsvFile);
        QCOMPARE(bytes, textfile::encode1252(goldenRecord()));
        // The ë must be the single byte 0xEB, which proves the file is Windows-1252 and not UTF-8.
        QVERIFY(bytes.contains("Zo\xEB")); // one Windows-1252 byte
        QCOMPARE(bytes.count("\r\n"), 66);
        // No blank line and no doubled CR, so no line break typed into a field reached the file.
        QVERIFY(!bytes.contains("\n\n") && !bytes.contains("\r\r"));
        // The normalisations stay in the job.
        QCOMPARE(job.RightLcfFile, job.CurrentFolder + QStringLiteral("/Lee_Zoë_R.Lcf"));
        QCOMPARE(job.Notes, QStringLiteral("Runs daily; left knee;Call first"));
    }

    // Whatever a user pastes into any value, the record keeps its lines and
    // fields: a tab is written as a blank, a line break never ends a line,
    // in the prescription window's record and the intake windows' alike.
    void pastedTabsAndLineBreaksStayInTheirField_data()
    {
        // The writer is picked by name in the test: "EVA" selects buildCsvEva, anything else
        // buildCsvSimple1.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("notes"); // each writer's own joint of the notes' lines
        // The prescription writer joins the notes' lines with semicolons. The general scanner
        // writer joins them with commas, spreading the notes over several fields.
        QTest::newRow("prescription window") << "EVA"
                                             << "Notes,a b;c;d;e,";
        QTest::newRow("general scanner window") << "Simple1"
                                                << "Notes,a b,c,d,e,";
    }
    void pastedTabsAndLineBreaksStayInTheirField()
    {
        QFETCH(QString, writer);
        QFETCH(QString, notes);
        ScriptRecord job = sampleJob(QStringLiteral("/r"));
        // Every typed text gets a tab and all three line-break forms: CRLF, a lone CR and a lone
        // LF.
        for (QString ScriptRecord::*text : typedRecordTexts())
            job.*text = QStringLiteral("a\tb\r\nc\rd\ne");
        const QStringList lines = writer == QLatin1String("EVA") ? buildCsvEva(job) : buildCsvSimple1(job);
        // The lines are split the way a reader splits the file, so a break left inside a field
        // would show up as an extra line.
        const QStringList read = textfile::splitLines(lines.join(QStringLiteral("\r\n")));
        // Still 66 lines, whichever writer wrote them.
        QCOMPARE(read.size(), 66);
        for (const QString &line : read)
            QVERIFY2(!line.contains(u'\t'), qPrintable(line));
        // Index 8 is the Client First Name line. "a\tb\r\nc\rd\ne" becomes "a b;c;d;e": the tab
        // turns into a blank and each break, CRLF counted once, into a semicolon.
        QCOMPARE(read[8], QStringLiteral("Client First Name,a b;c;d;e"));
        QCOMPARE(read[27], notes);
    }

    // line5 to line7 are the expected values of the Left Scan, Right Scan and Left Graphic lines
    // (indices 4 to 6).
    void writerSides_data()
    {
        QTest::addColumn<QString>("leftScan");
        QTest::addColumn<QString>("rightScan");
        QTest::addColumn<QString>("leftLcf");
        QTest::addColumn<QString>("line5");
        QTest::addColumn<QString>("line6");
        QTest::addColumn<QString>("line7");
        const QString d = QStringLiteral("C:\\3DEriruvu\\Data\\Ann\\");
        // With WRL scans on both feet, the scan lines name the model (Lcf) files.
        QTest::newRow("both wrl") << "L.Wrl"
                                  << "R.Wrl"
                                  << "L.Lcf" << d + "L.Lcf" << d + "R.Lcf" << d + "L.Jpg";
        // A left STL scan is written itself in place of the left model.
        QTest::newRow("left stl") << "L.Stl"
                                  << "R.Wrl"
                                  << "L.Lcf" << d + "L.Stl" << d + "R.Lcf" << d + "L.Jpg";
        // Each foot by its own scan: a right STL writes the right scan.
        QTest::newRow("right stl only") << "L.Wrl"
                                        << "R.STL"
                                        << "L.Lcf" << d + "L.Lcf" << d + "R.STL" << d + "L.Jpg";
        // Only the file's own extension counts; "STL" as a folder name does not switch the foot to
        // its scan.
        QTest::newRow("folder named STL") << "STL/L.Wrl"
                                          << "R.Wrl"
                                          << "L.Lcf" << d + "L.Lcf" << d + "R.Lcf" << d + "L.Jpg";
        // A model named "None" writes "None" on the left scan line and on the left graphic line,
        // even though a graphic file is set.
        QTest::newRow("absent model clears graphic") << "L.Wrl"
                                                     << "R.Wrl"
                                                     << "None"
                                                     << "None" << d + "R.Lcf"
                                                     << "None";
        // An empty model name is written like "None".
        QTest::newRow("empty model") << "L.Wrl"
                                     << "R.Wrl"
                                     << ""
                                     << "None" << d + "R.Lcf"
                                     << "None";
        // A bare model name with no folder is kept as given and written under the prefix.
        QTest::newRow("Giannone keeps her files")
            << "L.Wrl"
            << "R.Wrl"
            << "Giannone_L.Lcf" << d + "Giannone_L.Lcf" << d + "R.Lcf" << d + "L.Jpg";
    }
    void writerSides()
    {
        QFETCH(QString, leftScan);
        QFETCH(QString, rightScan);
        QFETCH(QString, leftLcf);
        QFETCH(QString, line5);
        QFETCH(QString, line6);
        QFETCH(QString, line7);
        TestHome home;
        ScriptRecord job = sampleJob(home.root());
        // Every file except the left model gets the job's folder, so each row varies only what it
        // tests.
        const QString folder = job.CurrentFolder + u'/';
        job.LeftScanFile = folder + leftScan;
        job.RightScanFile = folder + rightScan;
        job.LeftLcfFile = leftLcf; // bare names land in CurrentFolder
        job.RightLcfFile = folder + QStringLiteral("R.Lcf");
        job.LeftGraphicFile = folder + QStringLiteral("L.Jpg");
        // Only the lines are built, so nothing needs to be written to disk.
        const QStringList lines = buildCsvEva(job);
        QCOMPARE(lines[4], QStringLiteral("Left Scan File Name,") + line5);
        QCOMPARE(lines[5], QStringLiteral("Right Scan File Name,") + line6);
        QCOMPARE(lines[6], QStringLiteral("Left Graphic File Name,") + line7);
    }

    void readerScanLines_data()
    {
        // field is the value placed on the Left Scan line. lcf and scan are the LeftLcfFile and
        // LeftScanFile expected after parsing, with "@" standing for the test home's root.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("lcf");
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("scanOnDisk"); // a scan file there is, in the working folder
        // A model under the prefix is mapped into the home's Data folder, and its scan is taken as
        // the same name ending in ".Wrl".
        QTest::newRow("model") << "C:\\3DEriruvu\\Data\\a.Lcf"
                               << "@/Data/a.Lcf"
                               << "@/Data/a.Wrl" << QString();
        // An STL file is used as both model and scan.
        QTest::newRow("stl") << "C:\\3DEriruvu\\Data\\a.stl"
                             << "@/Data/a.stl"
                             << "@/Data/a.stl" << QString();
        // "None" leaves both values as they were before reading.
        QTest::newRow("None keeps") << "None"
                                    << "old.Lcf"
                                    << "old.Wrl" << QString();
        // A path outside the prefix is kept as written, backslashes and all; only the extension
        // changes for the scan.
        QTest::newRow("outside root") << "D:\\scans\\b.Lcf"
                                      << "D:\\scans\\b.Lcf"
                                      << "D:\\scans\\b.Wrl" << QString();
        // The laser scanners' copies end in ".wrl": the scan is the file
        // there is, whatever the case of its extension.
        QTest::newRow("scan in lower case") << "C:\\3DEriruvu\\Data\\a.Lcf"
                                            << "@/Data/a.Lcf"
                                            << "@/Data/a.wrl"
                                            << "Data/a.wrl";
    }
    void readerScanLines()
    {
        QFETCH(QString, field);
        QFETCH(QString, lcf);
        QFETCH(QString, scan);
        QFETCH(QString, scanOnDisk);
        TestHome home;
        if (!scanOnDisk.isEmpty())
            home.write(scanOnDisk, "#VRML V2.0 utf8\n");
        // The real root is only known here, so it is put in place of "@" in both expectations.
        lcf.replace(u'@', home.root());
        scan.replace(u'@', home.root());
        ScriptRecord job = sampleJob(home.root());
        QStringList lines = buildCsvEva(job);
        // Only the left scan line is changed; the rest of the record is the sample's.
        lines[4] = QStringLiteral("Left Scan File Name,") + field;
        ScriptRecord read;
        // Seeded with old values, so the "None" row can show that they survive parsing.
        read.LeftLcfFile = QStringLiteral("old.Lcf");
        read.LeftScanFile = QStringLiteral("old.Wrl");
        parseCsvEva(read, lines, QStringLiteral("t.Csv"));
        QCOMPARE(read.LeftLcfFile, lcf);
        QCOMPARE(read.LeftScanFile, scan);
    }

    void readerFields_data()
    {
        QTest::addColumn<QString>("pfa");
        QTest::addColumn<bool>("cShape");
        // true only when a C, in either case, follows the number. A leading C or an empty value
        // gives false.
        QTest::newRow("C after number") << "5C" << true;
        QTest::newRow("lower c") << "5c" << true;
        QTest::newRow("S") << "5S" << false;
        QTest::newRow("begins with C") << "C5" << false;
        QTest::newRow("empty") << "" << false;
    }
    void readerFields()
    {
        QFETCH(QString, pfa);
        QFETCH(bool, cShape);
        QCOMPARE(pfaIsCShape(pfa), cShape);
    }

    void roundTripIsStable()
    {
        TestHome home;
        ScriptRecord job = sampleJob(home.root());
        QDir().mkpath(job.CurrentFolder);
        Write_CSV_EVA(job);
        const QByteArray first = readFile(job.CsvFile);

        ScriptRecord read;
        read.CsvFile = job.CsvFile;
        // Counts footSizesRead signals; a full read is expected to emit it exactly once.
        QSignalSpy sizes(&JobEvents::instance(), &JobEvents::footSizesRead);
        Read_CSV_EVA(read);
        QCOMPARE(sizes.count(), 1);
        QCOMPARE(lastStatus(), QStringLiteral("CSV File Data OK"));
        // The podiatrist line's ";Y" suffix is split off the name and sets SendConfirmationEmail.
        QCOMPARE(read.PodiatristName, QStringLiteral("Dr Hale"));
        QVERIFY(read.SendConfirmationEmail);
        QCOMPARE(read.Notes, QStringLiteral("Runs daily; left knee;Call first"));
        // The Job Number read from the file is stored as the job it was reprocessed from.
        QCOMPARE(read.ReprocessedFromJob, QStringLiteral("VORMAK0042"));
        QVERIFY(read.PriorityReturn);
        QCOMPARE(read.ExtraHeelDepthL, QStringLiteral("3.0L")); // the side letter is kept
        QCOMPARE(read.ExtraHeelDepthR, QStringLiteral("2.5"));
        // "45.0" in the file comes back as "45", while "3.0L" above keeps its text.
        QCOMPARE(read.VarusLengthL, QStringLiteral("45"));
        QCOMPARE(read.PfaL, QStringLiteral("5C"));
        QCOMPARE(read.ScanPositionL, QStringLiteral("-3"));
        QCOMPARE(read.FootSizeR, QStringLiteral("8.5"));
        QCOMPARE(read.ClientFirstName, QStringLiteral("Zoë"));
        // File paths written under the prefix are mapped back to the job's folder.
        QCOMPARE(read.LeftLcfFile, job.LeftLcfFile);
        QCOMPARE(read.LeftScanFile, job.LeftScanFile);

        // Reading settles what the format itself cannot carry (a top cover
        // list joined with "," spills into the next field; lengths read back
        // as bare numbers, so an empty one becomes 0; a heel depth keeps its
        // side letter);
        // from then on, open-save cycles change nothing.
        Write_CSV_EVA(read);
        const QByteArray settled = readFile(read.CsvFile);
        QVERIFY(settled != first);
        // Both files have the same lines (checked earlier as 66 by goldenBytes), so comparing line
        // by line collects the label of each changed line.
        const QStringList a = textfile::splitLines(textfile::decode1252(first));
        const QStringList b = textfile::splitLines(textfile::decode1252(settled));
        QStringList changed;
        for (int i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                changed << a[i].section(u',', 0, 0);
        // Only these two lines settle on the first save after reading; every other line already
        // round-trips unchanged.
        QCOMPARE(changed, (QStringList{"Top Cover", "Varus Length"}));
        // Two more open-save cycles must give the very same bytes.
        for (int cycle = 0; cycle < 2; ++cycle) {
            Read_CSV_EVA(read);
            Write_CSV_EVA(read);
            QCOMPARE(readFile(read.CsvFile), settled);
        }
        QCOMPARE(read.PodiatristName, QStringLiteral("Dr Hale"));
        QCOMPARE(read.Notes, QStringLiteral("Runs daily; left knee;Call first"));
    }

    // The record is Windows-1252: a width is saved in capitals only where
    // the code page holds the capital, so it reads back as it was saved.
    void midfootWidthReadsBackAsSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // Each row types a lower-case width; "ÿ" becomes "Ÿ" because the code page holds that
        // capital. In the last row ƒ and µ stay lower case because their capitals lie outside
        // Windows-1252.
        QTest::newRow("plain") << "d"
                               << "D";
        QTest::newRow("accented") << "é"
                                  << "É";
        QTest::newRow("capital elsewhere in the code page") << "ÿ"
                                                            << "Ÿ";
        QTest::newRow("capital outside it") << "dƒ µ"
                                            << "Dƒ µ";
    }

    void midfootWidthReadsBackAsSaved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        TestHome home;
        ScriptRecord job = sampleJob(home.root());
        QDir().mkpath(job.CurrentFolder);
        // Only the left midfoot width is varied; the rest of the job is the sample.
        job.MidfootWidthL = typed;
        Write_CSV_EVA(job);
        ScriptRecord read;
        read.CsvFile = job.CsvFile;
        Read_CSV_EVA(read);
        QCOMPARE(read.MidfootWidthL, saved);
    }

    void thirdFieldY()
    {
        ScriptRecord job = sampleJob(QStringLiteral("/r"));
        QStringList lines = buildCsvEva(job);
        // The flag may also arrive as a third comma field instead of a ";Y" suffix.
        lines[11] = QStringLiteral("Podiatrist Name,Dr Hale,Y");
        ScriptRecord read;
        parseCsvEva(read, lines, QStringLiteral("t"));
        QCOMPARE(read.PodiatristName, QStringLiteral("Dr Hale"));
        QVERIFY(read.SendConfirmationEmail);
        // The same record is parsed again without any flag. The flag is cleared, not merely left
        // as the first parse set it.
        lines[11] = QStringLiteral("Podiatrist Name,Dr Hale");
        parseCsvEva(read, lines, QStringLiteral("t"));
        QVERIFY(!read.SendConfirmationEmail);
    }

    void incompleteRecordsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Only two lines of a record.
        QTest::newRow("short") << QByteArray("BRENNICK ORTHOTICS PRESCRIPTION\r\nJob Number,X1\r\n");
        QTest::newRow("empty") << QByteArray();
        // More lines than a real record, but none carries an expected label. A heading and a line
        // count alone do not make a record complete.
        QByteArray rigid;
        rigid += "BRENNICK ORTHOTICS PRESCRIPTION (RIGID)\r\n";
        for (int i = 0; i < 90; ++i)
            rigid += "<Section>,1,2\r\n";
        QTest::newRow("rigid layout") << rigid;
    }
    void incompleteRecordsChangeNothing()
    {
        QFETCH(QByteArray, content);
        TestHome home;
        home.write(QStringLiteral("Data/bad.Csv"), content);
        ScriptRecord job = sampleJob(home.root());
        job.CsvFile = home.path(QStringLiteral("Data/bad.Csv"));
        // A copy taken before reading, to show that a rejected file leaves the job as it was.
        const ScriptRecord before = job;
        try {
            Read_CSV_EVA(job);
            QFAIL("an incomplete record was accepted");
        } catch (const SolvaneError &e) {
            // The message names the file: "<path> is not a complete script record".
            QCOMPARE(e.description(), job.CsvFile + QStringLiteral(" is not a complete script record"));
        }
        // No field is filled from the part that could be read.
        QCOMPARE(job.JobNumber, before.JobNumber);
        QCOMPARE(job.ClientFirstName, before.ClientFirstName);
        QCOMPARE(job.LeftLcfFile, before.LeftLcfFile);
        QCOMPARE(job.Notes, before.Notes);
    }

    void missingFileThrows()
    {
        TestHome home;
        ScriptRecord job;
        job.CsvFile = home.path(QStringLiteral("Data/none.Csv"));
        // Unlike readFile above, the reader throws SolvaneError when the file is missing.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, Read_CSV_EVA(job));
    }

    void failedWriteKeepsOldFile()
    {
        TestHome home;
        ScriptRecord job = sampleJob(home.root());
        // A regular file where the folder should be: the write must fail.
        home.write(QStringLiteral("Data/Ann"), "not a folder");
        QVERIFY_THROWS_EXCEPTION(SolvaneError, Write_CSV_EVA(job));
        // The file standing in the folder's place is left with its content unchanged.
        QCOMPARE(home.read(QStringLiteral("Data/Ann")), QByteArray("not a folder"));
    }

    // A new job starts the prescription values afresh and keeps what the
    // clinic sets once for a client (sizes, styles, covers, options).
    void aNewJobStartsTheValuesAfresh()
    {
        TestHome home;
        ScriptRecord job = sampleJob(home.root());
        // Left values are set to 3 and right ones to 4, and every listed text to "7". Any value
        // the reset misses then differs from the expected record.
        for (double *value :
             {&job.ThicknessL, &job.SkiveDistanceL, &job.InversionRampL, &job.EversionRampL, &job.ArchFillL,
              &job.LateralArchFillL, &job.HeelLiftL, &job.HeelCupL, &job.RearFootPostingL, &job.RearFootPostingLateralL,
              &job.ArchHeightL, &job.ForefootElevationL, &job.InsertHeightL, &job.InsertLengthL})
            *value = 3;
        for (double *value :
             {&job.ThicknessR, &job.SkiveDistanceR, &job.InversionRampR, &job.EversionRampR, &job.ArchFillR,
              &job.LateralArchFillR, &job.HeelLiftR, &job.HeelCupR, &job.RearFootPostingR, &job.RearFootPostingLateralR,
              &job.ArchHeightR, &job.ForefootElevationR, &job.InsertHeightR, &job.InsertLengthR})
            *value = 4;
        for (QString *text : {&job.SkiveAngleL,     &job.SkiveAngleR,     &job.MetaWedgeL,     &job.MetaWedgeR,
                              &job.ScanPositionL,   &job.ScanPositionR,   &job.ForefootVarusL, &job.ForefootVarusR,
                              &job.ForefootValgusL, &job.ForefootValgusR, &job.VarusLengthL,   &job.VarusLengthR,
                              &job.ExtraHeelDepthL, &job.ExtraHeelDepthR, &job.HeelWidthL,     &job.HeelWidthR,
                              &job.MidfootWidthL,   &job.MidfootWidthR,   &job.ForefootWidthL, &job.ForefootWidthR,
                              &job.HeelDotLengthL,  &job.HeelDotLengthR})
            *text = QStringLiteral("7");

        // Reset the values; the expected record below shows what each one should become.
        resetSoftValuesForNewJob(job);

        // The sample's record, but for the lines a new job starts afresh.
        QStringList expected = textfile::splitLines(goldenRecord());
        // 1-based line numbers, hence line - 1 below. Thickness returns to 1.5 on both feet
        // instead of 0.0, and the text values become empty or "0". Lines not listed, such as
        // sizes, styles, covers, options, MetDome, MetPad, PFA and foot length, keep the sample's
        // values.
        const QList<std::pair<int, const char *>> afresh = {
            {31, "Thickness,1.5,1.5,mm"},
            {32, "Skive Distance,0.0,0.0,mm"},
            {33, "Skive Angle,0,0,deg"},
            {34, "Inversion Ramp,0.0,0.0,deg"},
            {35, "Eversion Ramp,0.0,0.0,deg"},
            {36, "Arch Fill,0.0,0.0,%"},
            {37, "Lateral Arch Fill,0.0,0.0,%"},
            {38, "Heel Lift,0.0,0.0,mm"},
            {39, "Heel Cup,0.0,0.0,%"},
            {40, "Rear Foot Posting,0.0,0.0,deg"},
            {41, "Rear Foot Posting Lateral,0.0,0.0,deg"},
            {42, "MetaWedge,,"},
            {46, "Scan Position,0,0,deg"},
            {47, "Arch Height,0.0,0.0,mm"},
            {53, "Forefoot Varus,,,deg"},
            {54, "Forefoot Valgus,,,deg"},
            {55, "Varus Length,,,mm"},
            {56, "Extra Heel Depth,,,mm"},
            {57, "Forefoot Elevation,0.0,0.0,deg"},
            {58, "Heel Width,,"},
            {59, "Midfoot Width,,"},
            {60, "Forefoot Width,,"},
            {61, "Insert Height,0.0,0.0,mm"},
            {62, "Insert Length,0.0,0.0,mm"},
            {63, "Heel-Dot Length,,,mm"},
        };
        for (const auto &[line, text] : afresh)
            expected[line - 1] = QString::fromLatin1(text);
        // The whole built record must match, so an untouched line that moved also fails the test.
        QCOMPARE(buildCsvEva(job), expected);
    }

    void intakeFormsRead()
    {
        // The intake writers' simpler form: models as held, ";Y", "Priority Return,0,0".
        ScriptRecord job = sampleJob(QStringLiteral("/r"));
        QStringList lines = buildCsvEva(job);
        // parseCsvEva accepts this heading when the rest of the layout is the soft record's.
        lines[0] = QStringLiteral("BRENNICK ORTHOTICS PRESCRIPTION (RIGID)");
        // A "None" scan line leaves LeftLcfFile as it was.
        lines[4] = QStringLiteral("Left Scan File Name,None");
        lines[21] = QStringLiteral("Priority Return,0,0");
        // An empty top cover line gives an empty left cover.
        lines[25] = QStringLiteral("Top Cover,,,");
        ScriptRecord read;
        read.LeftLcfFile = QStringLiteral("keep");
        parseCsvEva(read, lines, QStringLiteral("t"));
        QCOMPARE(read.LeftLcfFile, QStringLiteral("keep"));
        QVERIFY(!read.PriorityReturn);
        QCOMPARE(read.TopCoverL, QString());
    }
    // Each foot keeps its own value through the record, for every left/right
    // pair: the job holds another value on each foot, so a pair written or
    // read the wrong way round fails its row.
    // An extra heel depth tells the laboratory which side of the heel to
    // deepen by its letter (L, M or B for both): a reopened record keeps it.
    // A text with another ending is read as its number.
    void heelDepthKeepsItsSideLetter_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        // Only L, M and B keep their letter. "-0.5B" shows a sign is allowed, while "2.5X" loses
        // its letter and reads as its number.
        QTest::newRow("lateral") << "3.0L"
                                 << "3.0L";
        QTest::newRow("medial") << "1.0M"
                                << "1.0M";
        QTest::newRow("both") << "2.5B"
                              << "2.5B";
        QTest::newRow("negative, both") << "-0.5B"
                                        << "-0.5B";
        QTest::newRow("no letter") << "2.5"
                                   << "2.5";
        QTest::newRow("another letter") << "2.5X"
                                        << "2.5";
    }
    void heelDepthKeepsItsSideLetter()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        TestHome home;
        ScriptRecord job = sampleJob(home.root());
        job.ExtraHeelDepthL = written;
        // The right foot gets a plain number with a trailing zero, which reads back as "4".
        job.ExtraHeelDepthR = QStringLiteral("4.0");
        QDir().mkpath(job.CurrentFolder);
        Write_CSV_EVA(job);

        ScriptRecord back;
        back.CsvFile = job.CsvFile;
        Read_CSV_EVA(back);
        QCOMPARE(back.ExtraHeelDepthL, read);
        QCOMPARE(back.ExtraHeelDepthR, QStringLiteral("4"));
    }

    void eachFootKeepsItsOwnValue_data()
    {
        // One row per table entry, named by its line, so a failing pair is named in the output.
        QTest::addColumn<int>("pair");
        for (int i = 0; i < int(footPairs().size()); ++i)
            QTest::newRow(footPairs()[i].line) << i;
    }
    void eachFootKeepsItsOwnValue()
    {
        QFETCH(int, pair);
        const FootPair &checked = footPairs()[pair];
        TestHome home;
        // Only the header is taken from the sample; the table then sets every pair, so each paired
        // field in the file carries a known value for each foot.
        ScriptRecord job = sampleJobHeader(home.root(), QStringLiteral("VORMAK0042_Zoë_Lee.Csv"));
        for (const FootPair &each : footPairs())
            each.set(job);
        // Guards the row itself: with equal values a swapped pair could not be seen.
        QVERIFY(checked.typed(job, true) != checked.typed(job, false));
        QDir().mkpath(job.CurrentFolder);
        Write_CSV_EVA(job);

        ScriptRecord read;
        read.CsvFile = job.CsvFile;
        Read_CSV_EVA(read);

        // held formats numbers as QString::number does, so "247" matches 247 read back.
        QCOMPARE(checked.held(read, true), checked.typed(job, true));
        QCOMPARE(checked.held(read, false), checked.typed(job, false));
    }
};

// Runs the tests with a core application only, with no GUI.
QTEST_GUILESS_MAIN(TestCsvEva)
#include "tst_csveva.moc"
