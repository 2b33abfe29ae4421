/*
 * Tests how the soft prescription pages are laid out, by drawing into a RecordingPdfWriter that
 * records each call with its page, position, text, font and size. drawPage wraps a job in a
 * PrescriptionDocument and draws the first page. Checks then find texts by row y (row gives
 * "x:text" entries), by content (findText), or lines by operation name (ofOp). valueRules tests
 * the softcell formatting helpers on their own. The other tests cover cell positions, the output
 * of an empty job, the reprocessed note, covers, options, notes and widths, page breaks, the
 * other-information page and foldDocumentLineBreaks. Rows in the page are 49 apart.
 */
#include "clock.h"
#include "documentfixtures.h"
#include "prescriptiondocument.h"
#include "recordingpdfwriter.h"
#include "scriptpdfs.h"
#include "softscriptpages.h"
#include "testhome.h"

#include <QtTest>

using Call = RecordingPdfWriter::Call;

namespace {

void drawPage(RecordingPdfWriter &w, const ScriptRecord &job, const ScanPositionOptions &pos = {})
{
    PrescriptionDocument doc(w, job);
    Begin_EVA_Script_PDF(doc, QStringLiteral("out.Pdf"), pos);
}

} // namespace

class TestSoftScriptPages : public QObject
{
    Q_OBJECT

private slots:
    void valueRules_data();
    void valueRules();
    void tablesPutEachValueInItsCell();
    void zeroJobPrintsTheDefaults();
    void reprocessedNoteIsBoldAndMovesTheTables();
    void coversOptionsNotesAndWidths();
    void longNotesContinueOnANewPage();
    void otherInformationPage();
    void lineBreaksAreFoldedIntoTheJob();
};

// Each row gives a helper code, a text input and the exact string expected. The codes are d1, d1u,
// t0, tn, wl, wm, r0, ru and t1; valueRules maps each to its softcell function.
void TestSoftScriptPages::valueRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // 2.25 goes to 2.3, so a half is rounded away from zero rather than to even.
    QTest::newRow("D1 rounds half away") << "d1"
                                         << "2.25"
                                         << "2.3";
    QTest::newRow("D1 zero") << "d1"
                             << "0"
                             << "0.0";
    // -0.04 rounds to zero and must print without a minus sign.
    QTest::newRow("D1 never -0.0") << "d1"
                                   << "-0.04"
                                   << "0.0";
    // Only an exact zero is blanked: 0.01 still prints as "0.0".
    QTest::newRow("D1 unless 0, zero") << "d1u"
                                       << "0"
                                       << "";
    QTest::newRow("D1 unless 0, small") << "d1u"
                                        << "0.01"
                                        << "0.0";
    QTest::newRow("D1 unless 0, negative") << "d1u"
                                           << "-1.45"
                                           << "-1.5";
    // t0 compares the text, so "0" is blanked but "0.0" is kept. tn reads the text as a number, so
    // "0.0" and a word, which reads as 0, are both blanked, while "7.50" is kept as typed.
    QTest::newRow("T unless \"0\", 0") << "t0"
                                       << "0"
                                       << "";
    QTest::newRow("T unless \"0\", 0.0 stays") << "t0"
                                               << "0.0"
                                               << "0.0";
    QTest::newRow("T unless 0, 0.0") << "tn"
                                     << "0.0"
                                     << "";
    QTest::newRow("T unless 0, word") << "tn"
                                      << "wide"
                                      << "";
    QTest::newRow("T unless 0, unformatted") << "tn"
                                             << "7.50"
                                             << "7.50";
    // The lateral wedge shows only values of zero or more, an empty value printing "0.0". The
    // medial wedge shows only negatives, as their size: -2.5 gives "2.5" and 3 gives "".
    QTest::newRow("wedge lateral, empty") << "wl"
                                          << ""
                                          << "0.0";
    QTest::newRow("wedge lateral, positive") << "wl"
                                             << "3"
                                             << "3.0";
    QTest::newRow("wedge lateral, negative") << "wl"
                                             << "-2.5"
                                             << "";
    QTest::newRow("wedge medial, negative") << "wm"
                                            << "-2.5"
                                            << "2.5";
    // A wedge keeps the decimals the record holds for it.
    QTest::newRow("wedge medial, tiny negative") << "wm"
                                                 << "-0.01"
                                                 << "0.01";
    QTest::newRow("wedge lateral, two decimals") << "wl"
                                                 << "2.25"
                                                 << "2.25";
    QTest::newRow("wedge medial, positive") << "wm"
                                            << "3"
                                            << "";
    // The record's "0.0" on a text, so both give one value.
    QTest::newRow("recorded unless \"0\", 0") << "r0"
                                              << "0"
                                              << "";
    // r0 rounds a number to one decimal (1.25 gives 1.3) but keeps a word as it is. ru also
    // upper-cases, so "3.0l" gives "3.0L".
    QTest::newRow("recorded unless \"0\", rounded") << "r0"
                                                    << "1.25"
                                                    << "1.3";
    QTest::newRow("recorded unless \"0\", word") << "r0"
                                                 << "wide"
                                                 << "wide";
    QTest::newRow("recorded in capitals, rounded") << "ru"
                                                   << "2.25"
                                                   << "2.3";
    QTest::newRow("recorded in capitals, side letter") << "ru"
                                                       << "3.0l"
                                                       << "3.0L";
    // A number gets one decimal (95 gives "95.0"), while a word and an empty text pass through
    // unchanged.
    QTest::newRow("T1 number") << "t1"
                               << "95"
                               << "95.0";
    QTest::newRow("T1 word") << "t1"
                             << "long"
                             << "long";
    QTest::newRow("T1 empty") << "t1"
                              << ""
                              << "";
}

void TestSoftScriptPages::valueRules()
{
    QFETCH(QString, rule);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    using namespace softcell;
    QString got;
    if (rule == QLatin1String("d1"))
        got = d1(input.toDouble());
    else if (rule == QLatin1String("d1u"))
        got = d1UnlessZero(input.toDouble());
    else if (rule == QLatin1String("t0"))
        got = textUnlessZeroText(input);
    else if (rule == QLatin1String("tn"))
        got = textUnlessZero(input);
    else if (rule == QLatin1String("wl"))
        got = wedgeLateral(input);
    else if (rule == QLatin1String("wm"))
        got = wedgeMedial(input);
    else if (rule == QLatin1String("r0"))
        got = recordedUnlessZeroText(input);
    else if (rule == QLatin1String("ru"))
        got = recordedUpper(input);
    else
        got = t1(input);
    QCOMPARE(got, expected);
}

// Both tables are checked cell by cell at fixed columns: left-table values at 650 and 850,
// right-table values at 1500 and 1700.
void TestSoftScriptPages::tablesPutEachValueInItsCell()
{
    TestHome home;
    RecordingPdfWriter w;
    ScanPositionOptions pos;
    pos.leftE = true;
    pos.leftI = true; // "E" wins
    drawPage(w, sampleJob(), pos);

    QCOMPARE(row(w, 566), (QStringList{"200:ORTHOTIC STYLE", "550:Sport"}));
    // The top rule 1.5 lines below the style row (639.5 goes to 640).
    QCOMPARE(w.ofOp("Pdf_Move_To").first().args, (QVector<int>{200, 640}));
    // The header row puts ITEM, LEFT and RIGHT over each of the two tables.
    QCOMPARE(row(w, 689), (QStringList{"250:ITEM", "650:LEFT", "850:RIGHT", "1150:ITEM", "1500:LEFT", "1700:RIGHT"}));

    // Each entry holds the left table's label and its left and right values, then the right
    // table's label and its two values. An empty string is a cell that its rule blanks.
    const QList<QStringList> expected{
        {"TEMPLATE", "T7L", "T7R", "PFA", "PfaL", "PfaR"},
        {"DENSITY", "Medium", "Firm", "METDOME", "", "Small"},
        {"SCAN POSITION", "-4 E", "2", "METPAD", "Pad", ""},
        {"SKIVE DISTANCE", "12.0", "", "ARCH FILL", "1.0", ""},
        {"SKIVE ANGLE", "", "7.5", "LAT ARCH FILL", "", "2.0"},
        {"THICKNESS", "3.0", "4.3", "ARCH HEIGHT", "18.0", ""},
        {"INVERSION RAMP", "2.0", "", "HEEL CUP", "", "14.0"},
        {"EVERSION RAMP", "", "1.5", "HEEL LIFT", "3.0", ""},
        {"MET WEDGE LAT", "", "3.0", "FF VARUS", "5.0", ""},
        {"MET WEDGE MED", "2.5", "", "FF VALGUS", "2.0", ""},
        {"RF POST MED", "4.0", "", "HEEL-DOT LENGTH", "150.0", ""},
        {"RF POST LAT", "", "0.0", "VARUS LENGTH", "95.0", "long"},
    };
    const int firstRow = 762; // 689 + 73.5 goes to the even 762
    for (int i = 0; i < expected.size(); ++i) {
        const QStringList &e = expected[i];
        const QStringList want{"200:" + e[0],  "650:" + e[1],  "850:" + e[2],
                               "1100:" + e[3], "1500:" + e[4], "1700:" + e[5]};
        // Row i sits at 762 + 49*i; for example, the twelfth row (i = 11) is at 1301.
        QCOMPARE(row(w, firstRow + 49 * i), want);
    }

    // The bottom rule two lines below row 12, joined to the top one at 1050.
    const QList<Call> moves = w.ofOp("Pdf_Move_To");
    const QList<Call> lines = w.ofOp("Pdf_Line_To");
    // The bottom rule is two rows below the last one: 1301 + 2*49 = 1399.
    QCOMPARE(moves[1].args, (QVector<int>{200, 1399}));
    QCOMPARE(lines[1].args, (QVector<int>{1900, 1399}));
    // A vertical rule at x 1050 runs from the top rule (640) to the bottom one (1399) and divides
    // the two tables.
    QCOMPARE(moves[2].args, (QVector<int>{1050, 640}));
    QCOMPARE(lines[2].args, (QVector<int>{1050, 1399}));

    ScanPositionOptions inner;
    inner.leftI = true;
    inner.rightE = true;
    RecordingPdfWriter w2;
    drawPage(w2, sampleJob(), inner);
    QCOMPARE(row(w2, firstRow + 98).mid(0, 3), (QStringList{"200:SCAN POSITION", "650:-4 I", "850:2 E"}));
}

// A default-constructed job with only a few texts set shows which cells fall back to "0.0" and
// which are left blank.
void TestSoftScriptPages::zeroJobPrintsTheDefaults()
{
    TestHome home;
    ScriptRecord job;
    // A "0" lateral wedge prints "0.0", and the empty right one does too, since an empty lateral
    // wedge gives "0.0". The medial cells stay blank because neither value is negative.
    job.MetaWedgeL = QStringLiteral("0");
    job.Notes = QStringLiteral("None");
    job.PdfFile = QStringLiteral("None");
    RecordingPdfWriter w;
    drawPage(w, job);

    // The two value cells of a table row: 450 and 650 right of a left-table
    // label, 400 and 600 right of a right-table one.
    const auto cells = [&](const char *label) {
        const Call *c = w.findText(QLatin1String(label));
        // The label's x tells which table it belongs to, and so where that row's two value cells
        // are.
        const int leftX = c->x() == 200 ? 650 : 1500;
        QStringList out;
        for (const Call &t : w.textsAt(c->y(), 1))
            if (t.x() == leftX || t.x() == leftX + 200)
                out << t.text;
        return out;
    };
    QCOMPARE(cells("THICKNESS"), (QStringList{"0.0", "0.0"}));
    QCOMPARE(cells("MET WEDGE LAT"), (QStringList{"0.0", "0.0"}));
    QCOMPARE(cells("MET WEDGE MED"), (QStringList{"", ""}));
    QCOMPARE(cells("SKIVE DISTANCE"), (QStringList{"", ""}));
    QCOMPARE(cells("ARCH FILL"), (QStringList{"", ""}));
    QCOMPARE(cells("VARUS LENGTH"), (QStringList{"", ""}));
    const Call *notes = w.findText("NOTES");
    QCOMPARE(row(w, notes->y()), (QStringList{"200:NOTES", "600:None"}));
    // No text drawn anywhere on the page may contain a negative zero.
    for (const Call &c : w.texts())
        QVERIFY2(!c.text.contains(QLatin1String("-0.0")), qPrintable(c.text));
}

// Compared with the 640 of tablesPutEachValueInItsCell, the note pushes the top rule down by 48.
void TestSoftScriptPages::reprocessedNoteIsBoldAndMovesTheTables()
{
    TestHome home;
    ScriptRecord job = sampleJob();
    job.ReprocessedFromJob = QStringLiteral("AB0007");
    RecordingPdfWriter w;
    drawPage(w, job);
    const Call *note = w.findText("This Job is Reprocessed from Job: AB0007");
    QVERIFY(note);
    QCOMPARE(note->args, (QVector<int>{200, 615}));
    QVERIFY(note->bold);
    QCOMPARE(w.ofOp("Pdf_Move_To").first().args, (QVector<int>{200, 688})); // 688.5 goes to the even 688
    QVERIFY(!w.findText("TEMPLATE")->bold);
}

void TestSoftScriptPages::coversOptionsNotesAndWidths()
{
    TestHome home;
    ScriptRecord job = sampleJob();
    // The first note line is 170 letters with no blank, so it can only be broken between letters.
    // The ";" starts a second note line.
    job.Notes = QString(170, u'n').replace(80, 1, u'm') + QStringLiteral(";Second line");
    job.HeelWidthR = QStringLiteral("wide");
    job.InsertHeightL = 2.5;
    RecordingPdfWriter w;
    drawPage(w, job);

    // The two cover rows are one row apart; the options start two rows further down, at 1497 + 98
    // = 1595.
    QCOMPARE(row(w, 1448), (QStringList{"200:TOP COVER LEFT", "650:Poly,Foam"}));
    QCOMPARE(row(w, 1497), (QStringList{"200:TOP COVER RIGHT", "650:Vinyl"}));
    // Three options: the first on the label's row, then one empty row.
    QCOMPARE(row(w, 1595), (QStringList{"200:INSOLE OPTIONS LEFT", "650:A1"}));
    QCOMPARE(row(w, 1644), QStringList{"650:B2"});
    QCOMPARE(row(w, 1693), QStringList{"650:C3"});
    // The empty row at 1742 separates the left options from the right ones at 1791.
    QCOMPARE(row(w, 1742), QStringList{});
    QCOMPARE(row(w, 1791), (QStringList{"200:INSOLE OPTIONS RIGHT", "650:Wide"}));
    // The fourth horizontal rule is two rows below the right options (1791 + 98 = 1889), and the
    // notes begin one row later, at 1938.
    QCOMPARE(w.ofOp("Pdf_Move_To")[3].args, (QVector<int>{200, 1889}));
    // 170 characters wrap at the right margin onto three rows, each as
    // full as it can be, then the next line.
    QCOMPARE(w.textsAt(1938, 1).first().text, QStringLiteral("NOTES"));
    const QList<Call> pieces{w.textsAt(1938, 1).value(1), w.textsAt(1987, 1).value(0), w.textsAt(2036, 1).value(0)};
    for (const Call &piece : pieces) {
        QCOMPARE(piece.x(), 600);
        QCOMPARE(piece.size, 10.0);
    }
    // An empty result means the pieces rebuild the first note line and each piece is as full as
    // the right margin allows.
    const QString problem = wrapProblem(pieces, job.Notes.section(u';', 0, 0), PrescriptionDocument::RightMargin);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The second note line follows the three wrapped rows: 2036 + 49 = 2085.
    QCOMPARE(row(w, 2085), QStringList{"600:Second line"});
    // One empty row after the notes; only the rows that hold a value.
    QCOMPARE(row(w, 2183), (QStringList{"650:Heel Width", "1100:", "1500:WIDE"}));
    QCOMPARE(row(w, 2232), (QStringList{"650:Insert Height", "1100:2.5", "1500:0.0"}));
    QVERIFY(!w.findText("Forefoot Width"));
    QVERIFY(!w.findText("Midfoot Width"));
    QVERIFY(!w.findText("Insert Length"));
    // The page footer's page number sits at (1800, 2800).
    QCOMPARE(w.findText("Page 1")->args, (QVector<int>{1800, 2800}));
    QCOMPARE(w.pageCount(), 1);

    // A list without ";" is one item; a last rest of one character ends it.
    job.InsoleOptionsL = QStringLiteral("A1;B2;C");
    job.InsoleOptionsR = QStringLiteral("Whole text");
    RecordingPdfWriter w2;
    drawPage(w2, job);
    // "A1;B2;C" gives only the A1 and B2 rows, since the one-letter rest is not printed. So the
    // right options move up from 1791 to 1742.
    QCOMPARE(row(w2, 1644), QStringList{"650:B2"});
    QCOMPARE(row(w2, 1742), (QStringList{"200:INSOLE OPTIONS RIGHT", "650:Whole text"}));
}

void TestSoftScriptPages::longNotesContinueOnANewPage()
{
    TestHome home;
    ScriptRecord job = sampleJob();
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("Note line %1").arg(i);
    job.Notes = lines.join(u';');
    // Setting a midfoot width ensures that a width row follows the notes on page 2.
    job.MidfootWidthL = QStringLiteral("narrow");

    RecordingPdfWriter w;
    // SaveScript also draws the other-information page, so the document ends on a third page,
    // where the last boxed heading is.
    composeScriptPdf(w, job, ScriptPdfRequest{JobKind::Soft, PdfCommand::SaveScript, {}}, PdfDocument::Main,
                     QStringLiteral("out.Pdf"));

    QCOMPARE(w.pageCount(), 3);
    // Notes from 1938 on page 1, 49 apart, the last one at 2722; the 18th
    // would pass 2750 and opens page 2 at 120.
    for (int i = 0; i < 30; ++i) {
        const Call *c = w.findText(lines[i]);
        QVERIFY2(c, qPrintable(lines[i]));
        if (i < 17) {
            QCOMPARE(c->page, 1);
            QCOMPARE(c->y(), 1938 + 49 * i);
        } else {
            QCOMPARE(c->page, 2);
            QCOMPARE(c->y(), 120 + 49 * (i - 17));
        }
    }
    QCOMPARE(w.findText("Page 1")->page, 1);
    QCOMPARE(w.findText("Page 1")->y(), 2800);
    // After the notes, the widths go on on page 2, then its footer.
    const Call *midfoot = w.findText("Midfoot Width");
    QCOMPARE(midfoot->page, 2);
    // Notes 18 to 30 are 13 rows on page 2, from 120 to 708; after one empty row the midfoot width
    // is at 120 + 49*13 + 49 = 806.
    QCOMPARE(midfoot->y(), 120 + 49 * 13 + 49);
    QCOMPARE(w.findText("Page 2")->page, 2);
    QCOMPARE(w.findText("Page 3")->page, 3);
    QCOMPARE(w.ofOp("Pdf_Text_In_Box").last().page, 3);
    // Nothing but footers below the last row on any page.
    for (const Call &c : w.texts())
        if (c.y() > PrescriptionDocument::LastRowY)
            QVERIFY2(c.y() == 2800 || c.y() == 2860, qPrintable(c.text));
}

// Draws only the other-information page, with the document state set by hand, and compares every
// row of it.
void TestSoftScriptPages::otherInformationPage()
{
    TestHome home;
    // A fixed clock source makes the Current Date row predictable; the source is reset after
    // drawing so the fixed time does not leak into later tests.
    Clock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
    ScriptRecord job = sampleJob();
    // With no first name, the name cell begins with a blank before the last name.
    job.ClientFirstName.clear();
    // An insert height of 0.01 prints "0.0" on the left, and an insert length of 7 prints "7.0" on
    // the right.
    job.InsertHeightL = 0.01;
    job.InsertLengthR = 7;
    job.HeelWidthL = QStringLiteral("wide");
    job.MidfootWidthL = QStringLiteral("narrow");
    job.ForefootWidthR = QStringLiteral("Std");
    job.LeftScanFile = QStringLiteral("None");
    job.RightScanFile = QStringLiteral("scan_only.Stl");
    job.LeftGraphicFile = QStringLiteral("/elsewhere/photos/left.Jpg");

    RecordingPdfWriter w;
    PrescriptionDocument doc(w, job);
    // The spacing and page number are set here because this page is drawn without the pages that
    // would normally come before it; the 2 appears in the footer.
    doc.PdfLineSpacing = 49;
    doc.PdfPageNumber = 2;
    Draw_EVA_Other_Info(doc);
    Clock::setSource({});

    QCOMPARE(w.pageCount(), 1); // one new page (the recording writer had none before)
    const Call box = w.ofOp("Pdf_Text_In_Box").first();
    QCOMPARE(box.text, QStringLiteral("OTHER INFORMATION"));
    // The heading box is drawn in 14 points, the only text on this page that is not 10.
    QCOMPARE(box.args, (QVector<int>{100, 120, 2000, 220, 2, 2}));
    QCOMPARE(box.size, 14.0);

    // Each entry starts with the row's y and then lists the expected "x:text" cells. A file name
    // is shown at 700 and its folder on the next row at 720, with an empty folder row when the
    // record holds no folder.
    const QList<QStringList> rows{
        {"267", "200:CLIENT NAME:", "700: Lee"},
        {"316", "200:PATIENT FILE NO:"},
        {"463", "250:ITEM", "700:LEFT", "1300:RIGHT"},
        {"561", "200:Orthotic Style", "700:Sport", "1300:Dress"},
        {"610", "200:Foot Size", "700:7", "1300:7.5"},
        {"659", "200:Insert Height", "700:0.0", "1300:"},
        {"708", "200:Insert Length", "700:", "1300:7.0"},
        {"757", "200:Heel Width", "700:wide", "1300:"},
        {"806", "200:Midfoot Width", "700:NARROW", "1300:"},
        {"855", "200:Forefoot Width", "700:", "1300:Std"},
        {"1051", "200:Current Date", "700:Thursday, Mar 5  2026", "1200:14:07:09"},
        {"1100", "200:Left Scan", "700:01/03/2026", "1000:09:10:11"},
        {"1149", "200:Right Scan", "700:02/03/2026", "1000:10:11:12"},
        {"1247", "200:PDF File Name", "700:AB0042_Ann_Lee.Pdf"},
        {"1296", "720:C:\\3DEriruvu\\Data\\clinic\\"},
        {"1394", "200:Left Scan File Name", "700:None"},
        {"1443", "720:"},
        {"1541", "200:Right Scan File Name", "700:scan_only.Stl"},
        {"1590", "720:"},
        {"1688", "200:Left Graphic File Name", "700:left.Jpg"},
        {"1737", "720:/elsewhere/photos/"},
        {"1835", "200:Right Graphic File Name", "700:None"},
        {"1982", "200:Left LCF File Name", "700:AB0042_Ann_Lee_L.Lcf"},
        {"2129", "200:Right LCF File Name", "700:AB0042_Ann_Lee_R.Lcf"},
        {"2178", "720:C:\\3DEriruvu\\Data\\clinic\\"},
    };
    for (const QStringList &r : rows)
        QCOMPARE(row(w, r[0].toInt()), r.mid(1));
    // The rule below the widths block is at 953.
    QCOMPARE(w.ofOp("Pdf_Move_To").first().args, (QVector<int>{200, 953}));
    QCOMPARE(row(w, 2800), (QStringList{"200:C:\\3DEriruvu\\Data\\clinic\\AB0042_Ann_Lee.Pdf", "1800:Page 2"}));
    // The cursor is left on the last row drawn, the right LCF folder row at 2178.
    QCOMPARE(doc.PdfCursorY, 2178);
    // Every text on this page, the boxed heading aside, is regular Arial at 10 points.
    for (const Call &c : w.texts())
        QVERIFY(!c.bold && c.font == QLatin1String("Arial") && (c.size == 10.0));
}

// foldDocumentLineBreaks turns each CRLF into a comma. For a soft job it leaves the notes alone;
// for a rigid job it folds them too.
void TestSoftScriptPages::lineBreaksAreFoldedIntoTheJob()
{
    ScriptRecord soft = sampleJob();
    soft.InsoleOptionsR = QStringLiteral("X\r\nY;");
    soft.Notes = QStringLiteral("one\r\ntwo");
    foldDocumentLineBreaks(soft, JobKind::Soft);
    QCOMPARE(soft.TopCoverL, QStringLiteral("Poly,Foam"));
    QCOMPARE(soft.InsoleOptionsR, QStringLiteral("X,Y;"));
    QCOMPARE(soft.Notes, QStringLiteral("one\r\ntwo")); // the soft notes keep theirs

    ScriptRecord rigid = soft;
    foldDocumentLineBreaks(rigid, JobKind::Rigid);
    QCOMPARE(rigid.Notes, QStringLiteral("one,two"));
    // A second fold changes nothing, because once folded the text holds no CRLF.
    foldDocumentLineBreaks(rigid, JobKind::Rigid);
    QCOMPARE(rigid.Notes, QStringLiteral("one,two"));
}

QTEST_MAIN(TestSoftScriptPages)
#include "tst_softscriptpages.moc"
