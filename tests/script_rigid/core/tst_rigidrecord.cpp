/*
 * Tests the rigid prescription record: Write_CSV_Rigid and buildCsvRigid turn a ScriptRecord into
 * a fixed count of Windows-1252 lines, and Read_Csv_Rigid and parseCsvRigid fill a ScriptRecord
 * back from such lines. Most tests start from fullRigidJob and the golden record of goldenLines,
 * often with one line swapped by goldenWith. They check the bytes written, the job's fields, the
 * status that Set_Status sets and lastStatus reads, and the prompts that the ScriptedPrompter
 * records. init runs before each test: it installs a fresh prompter, pins Clock to one moment and
 * sets the status to "before", so a test can tell whether the reader touched the status.
 * GermanNumbers switches the Qt and C locales for a scope, to show that number text keeps a point.
 */
#include "clock.h"
#include "csveva.h"
#include "errors.h"
#include "rigidjob.h"
#include "rigidrecord.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "sizechart.h"
#include "testhome.h"
#include "textfile.h"

#include <QtTest>

#include <clocale>
#include <functional>

// What a test reads back from the job, as text.
using JobValue = std::function<QString(const ScriptRecord &)>;
// Registers JobValue with Qt's meta-type system so fieldReadings_data can use it as a QTest data
// column.
Q_DECLARE_METATYPE(JobValue)

namespace {

// The exact record expected from fullRigidJob under the clock pinned in init. The Date and Time
// lines come from that clock, so changing either side breaks goldenBytes. It holds
// kRigidRecordLines entries, the last being END.
QStringList goldenLines()
{
    const QString d = QStringLiteral("C:\\3DEriruvu\\Data\\Ann\\");
    // Some lines carry more fields than their label suggests: Top Cover has three because the left
    // value itself holds a comma, Forefoot Valgus has an empty left field, and Notes ends in an
    // empty field after its closing comma.
    return {
        "BRENNICK ORTHOTICS PRESCRIPTION (RIGID)",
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
        "Scan Position,-3,0,deg",
        "Scan Date,08/12/2026,08/12/2026",
        "Scan Time,10:11:12,10:11:12",
        "Dispense Date,24/12/2026",
        "Priority Return,1,0",
        "<INSOLE REQUIREMENTS>",
        "Shell Style,Slim,Standard",
        "Shell Material,Polypropylene (3 mm),Subortholene (3 mm)",
        "Top Cover,FDM Armadillo Black,SLS Nylon Grey,Milled Polypropylene 2mm",
        "Top Cover (Base),Subortholene 2mm,None",
        "Insole Options,Option 1;Option 3,Option 2",
        "Additional Forefoot Padding,Option 4,None",
        "Additional Heel Padding,None,Option 5",
        "Notes,Runs daily; left knee;Call first,",
        "<INSOLE ADJUSTMENTS>",
        "Foot Length,222.0,228.0,mm",
        "Thickness,2.0,2.5,mm",
        "Skive Distance,2.3,0.0,mm",
        "Skive Angle,15,0,deg",
        "Arch Fill,50.0,40.0,%",
        "Heel Lift,3.0,0.0,mm",
        "Arch Expansion,Minimum,None",
        "Heel Expansion,Moderate,Maximum",
        "Medial Flange,4,4.5",
        "Lateral Flange,3,0",
        "Specific Heel Width,58,0",
        "Medial Heel Height,12,11.5",
        "Lateral Heel Height,10,9",
        "Cuboid (Notch),1,0",
        "1st Ray (Notch),2,0",
        "5th Ray (Notch),0,3",
        "Navicular (Notch),1.5,0",
        "Styloid Process (Notch),0,2.5",
        "Cuboid (Shell),1,1.25",
        "1st Ray (Shell),0,2",
        "5th Ray (Shell),3,0",
        "Navicular (Shell),0,1",
        "Styloid Process (Shell),2,0",
        "Heel Aperture,6,0",
        "EVA Morton Extension,1,0",
        "Reverse Morton Extension,0,2",
        "Forefoot Valgus Wedge,3,0",
        "Forefoot Varus Wedge,0,4",
        "EVA Arch Fill,True,False",
        "Contoured Arch Fill,True,False",
        "Flat Arch Fill,True,False",
        "Lateral Border Post,5,0",
        "PPT Cuboid Notch,2,0",
        "MetDome,S,2",
        "Metatarsal Pad,Metpad Small,Custom",
        "Spare1,0,0,mm",
        "Spare2,0,0,mm",
        "Spare3,0,0,mm",
        "Spare4,0,0,mm",
        "<FOOT DIMENSIONS>",
        "Forefoot Varus,4.0,3.5,deg",
        "Forefoot Valgus,,2.3,deg",
        "Varus Length,180.0,182.5,mm",
        "Heel-Dot Length,42.0,40.0,mm",
        "Shell Length,Short,Standard,mm",
        "Heel Width,62,60",
        "Forefoot Width,85,84",
        "Peak Arch Height,18,17",
        "Heel Cup Medial,14,13",
        "Heel Cup Lateral,12,11",
        "Arch Height Medial,20,19",
        "Arch Height Lateral,9,8",
        "<FOOT POST>",
        "Deep Heel,Half Width,None",
        "Lateral FlagH,True,False",
        "Deep Heel Dist,10,0",
        "Deep Heel Rot,4.5,0",
        "Medial Length,30,0",
        "Lateral Length,20,0",
        "Inversion Angle,4,0",
        "Eversion Angle,0,2",
        "Sagital Angle,1.5,0",
        "Deep Toe,Quarter Width,None",
        "Lateral FlagF,False,True",
        "Deep Toe Dist,0,15",
        "Rear Post Length,45.5,0",
        "Draft Angle,True,False",
        "Spare5,0,0,mm",
        "Spare6,0,0,mm",
        "Spare7,0,0,mm",
        "Spare8,0,0,mm",
        "<PFA>",
        "PFA,5,0,mm",
        "PFA Shape,2,0",
        "END",
    };
}

// Returns an empty array when the file cannot be opened, so a missing file fails the following
// QCOMPARE instead of throwing.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lines of a golden record with one line replaced (n from 1).
QStringList goldenWith(int n, const QString &line)
{
    // n counts from 1 as the record's line numbers do, so goldenWith(kRigidRecordLines, x)
    // replaces the END line.
    QStringList lines = goldenLines();
    lines[n - 1] = line;
    return lines;
}

// Numbers are written and read with "." whatever the desktop's language.
class GermanNumbers
{
public:
    // Saves the current default QLocale so the destructor can put it back.
    GermanNumbers()
        : m_locale(QLocale())
    {
        // German writes 2.5 as "2,5", so any writer or reader that went through the default locale
        // would show up as a byte or value mismatch.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The C runtime locale is switched too, for conversions that use it rather than QLocale;
        // setlocale leaves the locale as it was if this locale is not installed.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~GermanNumbers()
    {
        QLocale::setDefault(m_locale);
        // Resets the C locale to "C", the locale a program starts in, rather than to any earlier
        // setting.
        std::setlocale(LC_ALL, "C");
    }

private:
    QLocale m_locale;
};

} // namespace

// Each private slot is one test. Qt Test calls init before each one and cleanup after it, and runs
// a _data slot first to supply the rows of the slot with the same base name.
class TestRigidRecord : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new prompter per test makes calls start empty, so the isEmpty and size checks only see
        // this test's prompts.
        m_prompter = ScriptedPrompter::install();
        // The pinned moment is the source of the golden record's lines "Date,Tuesday, Dec 8  2026"
        // and "Time,14:05:09".
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 8), QTime(14, 5, 9)); });
        // Sentinel status: a reader that rejects or does not finish a record must leave "before"
        // in place.
        Set_Status(QStringLiteral("before"));
    }
    // Clears the pinned time source so later tests do not see a frozen clock.
    void cleanup() { Clock::setSource({}); }

    void goldenBytes_data()
    {
        // Runs the byte comparison once under the desktop locale and once under German.
        QTest::addColumn<bool>("german");
        QTest::newRow("system language") << false;
        QTest::newRow("German language") << true;
    }
    void goldenBytes()
    {
        QFETCH(bool, german);
        // The guard exists only in the German row, and its destructor restores the locales when
        // the test returns.
        std::optional<GermanNumbers> language;
        if (german)
            language.emplace();
        TestHome home;
        ScriptRecord job = fullRigidJob(home.root());
        // The writer needs the job folder to exist; failedWriteKeepsOldFile shows it throws when
        // the folder cannot be used.
        QDir().mkpath(job.CurrentFolder);
        Write_CSV_Rigid(job);
        const QByteArray bytes = readFile(job.CsvFile);
        // The whole file must equal the golden lines joined by CRLF, with a CRLF after END,
        // encoded as Windows-1252.
        QCOMPARE(bytes, textfile::encode1252(goldenLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        // In Windows-1252, ë is the single byte 0xEB, not the two UTF-8 bytes.
        QVERIFY(bytes.contains("Client First Name,Zo\xEB\r\n")); // one Windows-1252 byte
        // One CRLF per line, the last one after END, so the count equals the record's line count.
        QCOMPARE(bytes.count("\r\n"), kRigidRecordLines);

        // The writer's changes stay in the job.
        QCOMPARE(job.RightLcfFile, job.CurrentFolder + QStringLiteral("/Lee_Zoë_R.Lcf"));
        // The writer changes fields of the job it writes. The notes typed as "Runs daily, left
        // knee\r\nCall first" become "Runs daily; left knee;Call first": the comma becomes a
        // semicolon and the line break a semicolon.
        QCOMPARE(job.TopCoverL, QStringLiteral("FDM Armadillo Black,SLS Nylon Grey"));
        QCOMPARE(job.InsoleOptionsL, QStringLiteral("Option 1;Option 3"));
        QCOMPARE(job.Notes, QStringLiteral("Runs daily; left knee;Call first"));
    }

    void readsBackWhatItWrote()
    {
        TestHome home;
        ScriptRecord written = fullRigidJob(home.root());
        QDir().mkpath(written.CurrentFolder);
        Write_CSV_Rigid(written);
        const QByteArray first = readFile(written.CsvFile);

        ScriptRecord read;
        // The round trip must be accepted without any warning prompt and must end with the OK
        // status.
        QVERIFY(Read_Csv_Rigid(read, written.CsvFile));
        QCOMPARE(lastStatus(), QStringLiteral("CSV (Rigid) File Data OK"));
        QVERIFY(m_prompter->calls.isEmpty());

        // What the record cannot carry as it was, by the format itself.
        QCOMPARE(read.ReprocessedFromJob, QStringLiteral("VORMAK0042"));
        // The Top Cover line holds four fields, so the reader takes the second and third as left
        // and right. The left value loses its second part, and the real right value "Milled
        // Polypropylene 2mm" is lost.
        QCOMPARE(read.TopCoverL, QStringLiteral("FDM Armadillo Black")); // the joined lines spill over
        QCOMPARE(read.TopCoverR, QStringLiteral("SLS Nylon Grey"));
        // Measurement lines come back as the written text, so "4.0" keeps its decimal and an empty
        // field stays empty.
        QCOMPARE(read.ForefootVarusL, QStringLiteral("4.0"));
        QCOMPARE(read.ForefootValgusL, QString());
        QCOMPARE(read.ForefootValgusR, QStringLiteral("2.3"));
        QCOMPARE(read.HeelDotLengthL, QStringLiteral("42.0"));
        // What the readers restore beyond the line-by-line reading.
        QCOMPARE(read.PodiatristName, QStringLiteral("Dr Hale"));
        QVERIFY(read.SendConfirmationEmail);
        QVERIFY(read.PriorityReturn);
        QVERIFY(!read.ConfirmBeforeManufacture);
        // Equal to the written job's notes, which the writer had already turned to their semicolon
        // form.
        QCOMPARE(read.Notes, written.Notes);
        // Lines 5 and 6 give back the model and its scan, not the model as the scan.
        QCOMPARE(read.LeftLcfFile, written.LeftLcfFile);
        QCOMPARE(read.LeftScanFile, written.LeftScanFile);
        QCOMPARE(read.RightLcfFile, written.RightLcfFile);
        QCOMPARE(read.RightScanFile, written.RightScanFile);
        QCOMPARE(read.LeftGraphicFile, written.LeftGraphicFile);
        QCOMPARE(read.PdfFile, written.PdfFile);
        QCOMPARE(read.ClientFirstName, QStringLiteral("Zoë"));
        // The three arch-fill lines read "True,False", which gives true for the left foot and
        // false for the right.
        QVERIFY(read.EvaArchFillL && read.ContouredArchFillL && read.FlatArchFillL);
        QVERIFY(!read.EvaArchFillR && !read.ContouredArchFillR && !read.FlatArchFillR);

        // Every other value comes back as written: writing the read job again
        // changes the top cover line only.
        ScriptRecord again = read;
        // Both jobs are built in memory and compared line by line; only the record's first field,
        // its label, is kept for the message.
        const QStringList a = buildCsvRigid(written);
        const QStringList b = buildCsvRigid(again);
        QStringList changed;
        // Both lists hold kRigidRecordLines entries, so indexing either one up to that count stays
        // in range.
        for (int i = 0; i < kRigidRecordLines; ++i)
            if (a[i] != b[i])
                changed << a[i].section(u',', 0, 0);
        // Only the spilled top cover differs, which shows every other field survives one write and
        // read unchanged.
        QCOMPARE(changed, QStringList{"Top Cover"});

        // From then on, open-save cycles keep the bytes.
        read.CsvFile = written.CsvFile;
        Write_CSV_Rigid(read);
        const QByteArray settled = readFile(read.CsvFile);
        // The first rewrite differs from the original bytes only because of the top cover; after
        // that the record is a fixed point.
        QVERIFY(settled != first);
        // Two further read and write cycles must give back exactly the settled bytes.
        for (int cycle = 0; cycle < 2; ++cycle) {
            ScriptRecord reopened;
            QVERIFY(Read_Csv_Rigid(reopened, read.CsvFile));
            // The test sets the file and folder on each reopened job so its write goes to the same
            // place.
            reopened.CsvFile = read.CsvFile;
            reopened.CurrentFolder = read.CurrentFolder;
            Write_CSV_Rigid(reopened);
            QCOMPARE(readFile(read.CsvFile), settled);
            QCOMPARE(reopened.PodiatristName, QStringLiteral("Dr Hale"));
        }
    }

    void writerPaths_data()
    {
        QTest::addColumn<QString>("leftScan");
        QTest::addColumn<QString>("rightScan");
        QTest::addColumn<QString>("leftLcf");
        QTest::addColumn<QString>("line5");
        QTest::addColumn<QString>("line6");
        QTest::addColumn<QString>("line7");
        QTest::addColumn<QString>("leftLcfAfter"); // "@/" is CurrentFolder
        const QString d = QStringLiteral("C:\\3DEriruvu\\Data\\Ann\\");
        // For a .Wrl scan, the scan line names the model (.Lcf) file under the written prefix; a
        // bare model name is moved into CurrentFolder in the job.
        QTest::newRow("bare model name") << "L.Wrl"
                                         << "R.Wrl"
                                         << "L.Lcf" << d + "L.Lcf" << d + "R.Lcf" << d + "L.Jpg"
                                         << "@/L.Lcf";
        QTest::newRow("None clears the graphic") << "L.Wrl"
                                                 << "R.Wrl"
                                                 << "None"
                                                 << "None" << d + "R.Lcf"
                                                 << "None"
                                                 << "None";
        // An empty model is written and stored as "None", the same as an explicit "None".
        QTest::newRow("empty model") << "L.Wrl"
                                     << "R.Wrl"
                                     << ""
                                     << "None" << d + "R.Lcf"
                                     << "None"
                                     << "None";
        // A file name with a prefix before the foot letter passes through unchanged in both the
        // record and the job.
        QTest::newRow("Giannone keeps her files")
            << "Giannone_L.Wrl"
            << "R.Wrl"
            << "Giannone_L.Lcf" << d + "Giannone_L.Lcf" << d + "R.Lcf" << d + "L.Jpg"
            << "@/Giannone_L.Lcf";
        // Each foot by its own scan.
        QTest::newRow("left VRML, right STL") << "L.Wrl"
                                              << "R.STL"
                                              << "L.Lcf" << d + "L.Lcf" << d + "R.STL" << d + "L.Jpg"
                                              << "@/L.Lcf";
        QTest::newRow("left STL, right VRML") << "L.stl"
                                              << "R.Wrl"
                                              << "L.Lcf" << d + "L.stl" << d + "R.Lcf" << d + "L.Jpg"
                                              << "@/L.Lcf";
        // Only the file's extension decides the kind of scan; a folder named stl does not make a
        // .Wrl scan count as STL.
        QTest::newRow("folder named stl") << "stl/L.Wrl"
                                          << "R.Wrl"
                                          << "L.Lcf" << d + "L.Lcf" << d + "R.Lcf" << d + "L.Jpg"
                                          << "@/L.Lcf";
    }
    void writerPaths()
    {
        QFETCH(QString, leftScan);
        QFETCH(QString, rightScan);
        QFETCH(QString, leftLcf);
        QFETCH(QString, line5);
        QFETCH(QString, line6);
        QFETCH(QString, line7);
        QFETCH(QString, leftLcfAfter);
        TestHome home;
        ScriptRecord job = fullRigidJob(home.root());
        const QString folder = job.CurrentFolder + u'/';
        job.LeftScanFile = folder + leftScan;
        job.RightScanFile = folder + rightScan;
        // The left model is set without a folder, as a bare name, "None" or empty, to show how the
        // writer completes it.
        job.LeftLcfFile = leftLcf;
        job.RightLcfFile = folder + QStringLiteral("R.Lcf");
        job.LeftGraphicFile = folder + QStringLiteral("L.Jpg");
        const QStringList lines = buildCsvRigid(job);
        QCOMPARE(lines[4], QStringLiteral("Left Scan File Name,") + line5);
        QCOMPARE(lines[5], QStringLiteral("Right Scan File Name,") + line6);
        QCOMPARE(lines[6], QStringLiteral("Left Graphic File Name,") + line7);
        // Turns the "@/" placeholder into the job's folder before comparing, so "@/L.Lcf" must
        // equal CurrentFolder + "/L.Lcf".
        QCOMPARE(job.LeftLcfFile, leftLcfAfter.replace(QStringLiteral("@/"), folder));
    }

    void commasTypedIntoValues()
    {
        // The root is never touched, because only buildCsvRigid runs and nothing is written to
        // disk.
        ScriptRecord job = fullRigidJob(QStringLiteral("/r"));
        job.ClientSurname = QStringLiteral("Lee, Jr");
        job.ShellMaterialL = QStringLiteral("Poly, 3 mm");
        job.TopCoverR = QStringLiteral("Vinyl, blue\nPoron");
        const QStringList lines = buildCsvRigid(job);
        // A typed comma becomes a semicolon and the space after it stays, so "Lee, Jr" is written
        // as "Lee; Jr" and the line keeps its field count.
        QCOMPARE(lines[9], QStringLiteral("Client Surname,Lee; Jr"));
        QCOMPARE(lines[25], QStringLiteral("Shell Material,Poly; 3 mm,Subortholene (3 mm)"));
        // In a top cover, a line break separates covers and is written as a comma, while a typed
        // comma becomes a semicolon: "Vinyl, blue\nPoron" becomes "Vinyl; blue,Poron".
        QCOMPARE(lines[26], QStringLiteral("Top Cover,FDM Armadillo Black,SLS Nylon Grey,Vinyl; blue,Poron"));
    }

    // Whatever a user pastes into any value, the record keeps its lines and
    // fields: a tab is written as a blank, a line break never ends a line.
    void pastedTabsAndLineBreaksStayInTheirField()
    {
        ScriptRecord job = fullRigidJob(QStringLiteral("/r"));
        // typedRecordTexts gives pointers to the job's QString members, so every typed text field
        // gets the same pasted value.
        for (QString ScriptRecord::*text : typedRecordTexts())
            job.*text = QStringLiteral("a\tb\r\nc\rd\ne");
        const QStringList lines = buildCsvRigid(job);
        // Splits the joined record the way a reader would; an equal count proves that no field
        // added a line break.
        const QStringList read = textfile::splitLines(lines.join(QStringLiteral("\r\n")));
        QCOMPARE(read.size(), lines.size());
        for (const QString &line : read)
            QVERIFY2(!line.contains(u'\t'), qPrintable(line));
        // "a\tb\r\nc\rd\ne" becomes "a b;c;d;e": the tab becomes a space, and each of CRLF, CR and
        // LF becomes one semicolon, with CRLF counted as a single break.
        QCOMPARE(read[9], QStringLiteral("Client Surname,a b;c;d;e"));
        // Notes keeps its closing comma even when its text was rewritten.
        QCOMPARE(read[31], QStringLiteral("Notes,a b;c;d;e,"));
    }

    void firstLine_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("rigid");
        // The rows show the title rule: "RIGID" must appear in any letter case, but a match at the
        // very first character does not count.
        QTest::newRow("begins with RIGID") << "RIGID ORTHOTICS PRESCRIPTION" << false;
        QTest::newRow("ends in rigid") << "BRENNICK ORTHOTICS PRESCRIPTION (rigid)" << true;
        QTest::newRow("no RIGID") << "BRENNICK ORTHOTICS PRESCRIPTION" << false;
        QTest::newRow("RIGID after one character") << "(RIGID)" << true;
        QTest::newRow("empty") << "" << false;
    }
    void firstLine()
    {
        QFETCH(QString, title);
        QFETCH(bool, rigid);
        TestHome home;
        const QString path = home.path(QStringLiteral("Data/R_x.Csv"));
        // Writes the golden record with only the title changed and no final CRLF, which the reader
        // accepts.
        home.write(QStringLiteral("Data/R_x.Csv"),
                   textfile::encode1252(goldenWith(1, title).join(QStringLiteral("\r\n"))));
        ScriptRecord job = fullRigidJob(home.root());
        // A sentinel job number shows whether the reader assigned any field.
        job.JobNumber = QStringLiteral("KEEP0001");
        QCOMPARE(Read_Csv_Rigid(job, path), rigid);
        if (rigid) {
            // An accepted title lets the whole record in, so the job number comes from the file.
            QCOMPARE(job.JobNumber, QStringLiteral("VORMAK0042"));
            QVERIFY(m_prompter->calls.isEmpty());
            return;
        }
        // A rejected title leaves the job and the status unchanged and shows exactly one warning
        // prompt with this text, title and icon.
        QCOMPARE(job.JobNumber, QStringLiteral("KEEP0001"));
        QCOMPARE(lastStatus(), QStringLiteral("before"));
        QCOMPARE(m_prompter->calls.size(), 1);
        QCOMPARE(m_prompter->calls[0].text, QStringLiteral("This is Not a Rigid Script"));
        QCOMPARE(m_prompter->calls[0].title, QStringLiteral("Warning"));
        QCOMPARE(m_prompter->calls[0].icon, Prompter::Icon::Warning);
    }

    void lastLine_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("status");
        // END is matched without regard to case. Any other last line still returns true and keeps
        // the values read, but leaves the status unset.
        QTest::newRow("END") << "END"
                             << "CSV (Rigid) File Data OK";
        QTest::newRow("end") << "end"
                             << "CSV (Rigid) File Data OK";
        QTest::newRow("something else") << "ENDE"
                                        << "before";
    }
    void lastLine()
    {
        QFETCH(QString, last);
        QFETCH(QString, status);
        TestHome home;
        home.write(QStringLiteral("R.Csv"),
                   textfile::encode1252(goldenWith(kRigidRecordLines, last).join(QStringLiteral("\r\n"))));
        ScriptRecord job;
        QVERIFY(Read_Csv_Rigid(job, home.path(QStringLiteral("R.Csv"))));
        QCOMPARE(job.ClientSurname, QStringLiteral("Lee")); // the values read stay
        QCOMPARE(lastStatus(), status);
    }

    void fieldReadings_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        // Each row replaces one record line (counted from 1) with text, and the Reading turns the
        // parsed job back into text for comparison.
        QTest::addColumn<QString>("left"); // what the job holds afterwards, as text
        using Reading = JobValue;
        QTest::addColumn<Reading>("value");
        // QVariant turns a bool into "true" or "false", the words the left column expects.
        const Reading eva = [](const ScriptRecord &j) { return QVariant(j.EvaArchFillL).toString(); };
        // TRUE, true, 1, -1 and 2.5 read as yes. The right field holds the opposite word so that
        // only the left foot's reading is tested.
        for (const char *yes : {"TRUE", "true", "1", "-1", "2.5"})
            QTest::addRow("yes/no %s", yes) << 62 << QStringLiteral("EVA Arch Fill,%1,False").arg(yes) << "true" << eva;
        // false, FALSE, 0, abc and an empty field all read as no.
        for (const char *no : {"false", "FALSE", "0", "abc", ""})
            QTest::addRow("yes/no '%s'", no) << 62 << QStringLiteral("EVA Arch Fill,%1,True").arg(no) << "false" << eva;
        const Reading size = [](const ScriptRecord &j) { return j.FootSizeL + u'|' + j.FootSizeR; };
        // Foot sizes are stored as the shortest number text: "9.0" becomes "9" and "10.50" becomes
        // "10.5".
        QTest::newRow("size 9.0 is 9") << 17 << "Foot Size,9.0,10.50"
                                       << "9|10.5" << size;
        // Empty size fields stay empty rather than turning into "0".
        QTest::newRow("size not set stays unset") << 17 << "Foot Size,,"
                                                  << "|" << size;
        // A ";N" suffix strips off the same way as ";Y" but clears SendConfirmationEmail.
        QTest::newRow("podiatrist ;N") << 12 << "Podiatrist Name,Dr Hale;N"
                                       << "Dr Hale false" << Reading([](const ScriptRecord &j) {
                                              return j.PodiatristName + u' '
                                                     + QVariant(j.SendConfirmationEmail).toString();
                                          });
        // The closing comma of the Notes line is dropped rather than kept in the notes.
        QTest::newRow("notes lose the closing comma")
            << 32 << "Notes,First;Second,"
            << "First;Second" << Reading([](const ScriptRecord &j) { return j.Notes; });
        // With four fields, left and right take the second and third, and "Poron" is not read.
        QTest::newRow("top cover holding a comma")
            << 27 << "Top Cover,Vinyl,blue,Poron"
            << "Vinyl|blue" << Reading([](const ScriptRecord &j) { return j.TopCoverL + u'|' + j.TopCoverR; });
        QTest::newRow("regional number read with a point")
            << 34 << "Foot Length,245.5,0.0,mm"
            << "245.5" << Reading([](const ScriptRecord &j) { return QString::number(j.FootLengthL); });
        // Heel cup values keep the number at the start of the field as text: "14.0 mm" gives "14",
        // and "x", which has no number, gives "0".
        QTest::newRow("heel cup as number text")
            << 82 << "Heel Cup Medial,14.0 mm,x"
            << "14|0" << Reading([](const ScriptRecord &j) { return j.HeelCupMedialL + u'|' + j.HeelCupMedialR; });
        // A graphic line of "None" leaves the path the job already had, set to "kept.Jpg" in
        // fieldReadings.
        QTest::newRow("graphic None keeps the path")
            << 7 << "Left Graphic File Name,None"
            << "kept.Jpg" << Reading([](const ScriptRecord &j) { return j.LeftGraphicFile; });
        QTest::newRow("ticks of line 23") << 23 << "Priority Return,0,1"
                                          << "false true" << Reading([](const ScriptRecord &j) {
                                                 return QVariant(j.PriorityReturn).toString() + u' '
                                                        + QVariant(j.ConfirmBeforeManufacture).toString();
                                             });
    }
    void fieldReadings()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QString, left);
        QFETCH(JobValue, value);
        ScriptRecord job;
        // Preset so the "graphic None keeps the path" row can see that the reader did not
        // overwrite it.
        job.LeftGraphicFile = QStringLiteral("kept.Jpg");
        // parseCsvRigid works on lines already split; the file name is only passed along, so no
        // file is needed.
        QVERIFY(parseCsvRigid(job, goldenWith(line, text), QStringLiteral("R.Csv")));
        QCOMPARE(value(job), left);
    }

    void germanLanguageReadsPoints()
    {
        // Under German, "2.5" would not parse as a number in the locale's own format; the reader
        // must still give 2.5.
        GermanNumbers language;
        ScriptRecord job;
        QVERIFY(parseCsvRigid(job, goldenLines(), QStringLiteral("R.Csv")));
        QCOMPARE(job.ThicknessR, 2.5);
        QCOMPARE(job.MedialFlangeR, 4.5);
        QCOMPARE(job.RearPostLengthL, 45.5);
    }

    void templateLengthOfTheCurrentFoot_data()
    {
        QTest::addColumn<QString>("currentFoot");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        // Size 8 and 8.5 for "Female": 247 and 253 by the chart; the record says 250 and 260.
        QTest::newRow("Left") << "Left" << 247.0 << 260.0;
        QTest::newRow("Right") << "Right" << 250.0 << 253.0;
        QTest::newRow("none") << "" << 250.0 << 260.0;
    }
    void templateLengthOfTheCurrentFoot()
    {
        QFETCH(QString, currentFoot);
        QFETCH(double, left);
        QFETCH(double, right);
        ScriptRecord job;
        // Run before the parse, as in the intake; the test then reads which values the record
        // replaced.
        Set_Default_Sizes(job);
        job.CurrentFoot = currentFoot;
        QVERIFY(
            parseCsvRigid(job, goldenWith(18, QStringLiteral("Template Length,250.0,260.0")), QStringLiteral("R.Csv")));
        QCOMPARE(job.TemplateLengthL, left);
        QCOMPARE(job.TemplateLengthR, right);
    }

    void incompleteRecordsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QStringList lines = goldenLines();
        // Dropping END leaves 107 lines, one short of a complete record.
        lines.removeLast();
        QTest::newRow("107 lines") << textfile::encode1252(lines.join(QStringLiteral("\r\n")));
        QTest::newRow("title only") << QByteArray("BRENNICK ORTHOTICS PRESCRIPTION (RIGID)\r\n");
        QTest::newRow("empty") << QByteArray();
    }
    void incompleteRecordsChangeNothing()
    {
        QFETCH(QByteArray, content);
        TestHome home;
        home.write(QStringLiteral("Data/R_bad.Csv"), content);
        const QString path = home.path(QStringLiteral("Data/R_bad.Csv"));
        ScriptRecord job = fullRigidJob(home.root());
        // Each short input must throw, with a message naming the file, before any field is
        // assigned.
        try {
            Read_Csv_Rigid(job, path);
            // Reached only if the reader returned instead of throwing.
            QFAIL("an incomplete record was accepted");
        } catch (const SolvaneError &e) {
            QCOMPARE(e.description(), path + QStringLiteral(" is not a complete script record"));
        }
        // The job still holds fullRigidJob's values, the status is still "before" and no prompt
        // was shown, so nothing happened before the line count was checked.
        QCOMPARE(job.JobNumber, QStringLiteral("VORMAK0042"));
        QCOMPARE(job.ShellStyleL, QStringLiteral("Slim"));
        QCOMPARE(lastStatus(), QStringLiteral("before"));
        QVERIFY(m_prompter->calls.isEmpty());
    }

    void missingFileThrows()
    {
        TestHome home;
        ScriptRecord job;
        // A missing file throws SolvaneError rather than returning false.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, Read_Csv_Rigid(job, home.path(QStringLiteral("Data/none.Csv"))));
    }

    // The rigid intake's prepared record: the soft layout under the rigid
    // title. It gives the job data and the client's measurements.
    void softLayoutGivesTheJobDataAndMeasurements()
    {
        ScriptRecord soft;
        soft.JobNumber = QStringLiteral("AB0042");
        soft.ClientFirstName = QStringLiteral("Ann");
        soft.ClientSurname = QStringLiteral("Lee");
        soft.Gender = QStringLiteral("Male");
        soft.PodiatristName = QStringLiteral("Dr Hale");
        soft.SendConfirmationEmail = true;
        soft.LeftLcfFile = QStringLiteral("/scans/Lee_Ann_L.Lcf");
        soft.LeftScanFile = QStringLiteral("/scans/Lee_Ann_L.Wrl");
        soft.FootSizeL = soft.FootSizeR = QStringLiteral("9");
        soft.TemplateLengthL = soft.TemplateLengthR = 270;
        soft.DispenseDate = QStringLiteral("15/12/2026");
        soft.PriorityReturn = true;
        soft.ScanDateL = QStringLiteral("01/12/2026");
        soft.Notes = QStringLiteral("soft notes");
        soft.ForefootVarusL = QStringLiteral("4.5");
        soft.ForefootVarusR = QStringLiteral("5.5");
        soft.ForefootValgusL = QStringLiteral("2.5");
        soft.ForefootValgusR = QStringLiteral("1.5");
        soft.VarusLengthL = QStringLiteral("165.5");
        soft.VarusLengthR = QStringLiteral("166.5");
        soft.HeelDotLengthL = QStringLiteral("45.5");
        soft.HeelDotLengthR = QStringLiteral("46.5");
        // buildCsvEva builds the soft layout; only its title is replaced so that the rigid title
        // check passes.
        QStringList lines = buildCsvEva(soft);
        lines[0] = QStringLiteral("BRENNICK ORTHOTICS PRESCRIPTION (RIGID)");

        TestHome home;
        home.write(QStringLiteral("Data/R_AB0042_Ann_Lee.Csv"),
                   textfile::encode1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        ScriptRecord job = fullRigidJob(home.root());
        // A soft-layout record under the rigid title is accepted with no prompt and the OK status.
        QVERIFY(Read_Csv_Rigid(job, home.path(QStringLiteral("Data/R_AB0042_Ann_Lee.Csv"))));
        QVERIFY(m_prompter->calls.isEmpty());
        QCOMPARE(lastStatus(), QStringLiteral("CSV (Rigid) File Data OK"));

        // Lines 2 to 18 and the dispense date.
        QCOMPARE(job.JobNumber, QStringLiteral("AB0042"));
        QCOMPARE(job.ClientFirstName, QStringLiteral("Ann"));
        QCOMPARE(job.Gender, QStringLiteral("Male"));
        QCOMPARE(job.PodiatristName, QStringLiteral("Dr Hale"));
        QVERIFY(job.SendConfirmationEmail);
        QCOMPARE(job.LeftLcfFile, QStringLiteral("/scans/Lee_Ann_L.Lcf"));
        QCOMPARE(job.LeftScanFile, QStringLiteral("/scans/Lee_Ann_L.Wrl"));
        QCOMPARE(job.FootSizeL, QStringLiteral("9"));
        QCOMPARE(job.TemplateLengthR, 270.0);
        // The dispense date is read from its place in the soft layout; a positional read would
        // take the priority tick's "0".
        QCOMPARE(job.DispenseDate, QStringLiteral("15/12/2026")); // never the "0" of the priority line
        // The intake window's measurements, the record's lines 53 to 55 and 63.
        QCOMPARE((QStringList{job.ForefootVarusL, job.ForefootVarusR, job.ForefootValgusL, job.ForefootValgusR,
                              job.VarusLengthL, job.VarusLengthR, job.HeelDotLengthL, job.HeelDotLengthR}),
                 (QStringList{"4.5", "5.5", "2.5", "1.5", "165.5", "166.5", "45.5", "46.5"}));
        // Nothing of the soft layout's later lines lands in rigid values.
        QCOMPARE(job.ScanDateL, QStringLiteral("08/12/2026"));
        QCOMPARE(job.ScanPositionL, QStringLiteral("-3"));
        QCOMPARE(job.ShellStyleL, QStringLiteral("Slim"));
        // The notes keep fullRigidJob's raw text with its comma and CRLF, not the soft record's
        // "soft notes" and not the writer's semicolon form.
        QCOMPARE(job.Notes, QStringLiteral("Runs daily, left knee\r\nCall first"));
        QVERIFY(!job.ConfirmBeforeManufacture);
        QCOMPARE(job.ThicknessR, 2.5);
    }

    void failedWriteKeepsOldFile()
    {
        TestHome home;
        ScriptRecord job = fullRigidJob(home.root());
        // A plain file sits where a folder is needed, so the write must fail.
        home.write(QStringLiteral("Data/Ann"), "not a folder");
        // The writer throws SolvaneError instead of writing anywhere else.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, Write_CSV_Rigid(job));
        // The blocking file keeps its bytes, so the failed write changed nothing on disk.
        QCOMPARE(home.read(QStringLiteral("Data/Ann")), QByteArray("not a folder"));
    }

private:
    // Holds the prompter installed in init; its calls list records each prompt's text, title and
    // icon for the tests to check.
    std::shared_ptr<ScriptedPrompter> m_prompter;
};

// Runs the tests without a GUI application object; the .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRigidRecord)
#include "tst_rigidrecord.moc"
