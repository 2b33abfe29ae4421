/*
 * Checks how a PrescriptionDocument lays out its frame: the title band, the head rows and tick
 * lines, the page footer, rows that run onto a new page, image pages, the page order for each
 * command and document choice, and aborting when the writer fails. Each test starts from a
 * TestHome and a job from sampleJob and draws into a RecordingPdfWriter. It then checks the
 * recorded calls by op, text, coordinates, page, size, font and bold. composeHead runs only
 * beginScriptDocument. composeScriptPdf runs the whole document through to its end or its abort.
 */
#include "documentfixtures.h"
#include "errors.h"
#include "paths.h"
#include "prescriptiondocument.h"
#include "recordingpdfwriter.h"
#include "scriptpdfs.h"
#include "testhome.h"

#include <QImage>
#include <QtTest>

using Call = RecordingPdfWriter::Call;

namespace {

// Draws only the title band and the head rows of one job, with no footer and no end of document,
// so the recorded calls hold nothing but the head.
void composeHead(RecordingPdfWriter &w, const ScriptRecord &job, JobKind kind)
{
    PrescriptionDocument doc(w, job);
    doc.beginScriptDocument(QStringLiteral("out.Pdf"), kind);
}

} // namespace

class TestPrescriptionFrame : public QObject
{
    Q_OBJECT

private slots:
    void titleBand_data();
    void titleBand();
    void headRowsWithoutTicks();
    void headRowsWithTicks_data();
    void headRowsWithTicks();
    void podiatristWithoutClinicJobNumber();
    void footerRows_data();
    void footerRows();
    void flowingRowsContinueOnANewPage();
    void aWrappedRowGoesToTheNextPageWhole();
    void imagePages();
    void missingImagesLeaveTheirAreaEmpty();
    void pageSequences_data();
    void pageSequences();
    void failureAbortsTheDocument();
};

// Each row gives a job kind, an optional file to write into the test home with its bytes, and the
// title the band must show; an expected empty title means no band and no JOB NO text at all.
void TestPrescriptionFrame::titleBand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileName"); // empty: no title file
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title"); // empty: no band

    // With no title file written, the job kind alone picks the default title.
    QTest::newRow("soft default") << int(JobKind::Soft) << QString() << QByteArray()
                                  << QStringLiteral("  BRENNICK  ORTHOTICS  PRESCRIPTION");
    QTest::newRow("rigid default") << int(JobKind::Rigid) << QString() << QByteArray()
                                   << QStringLiteral("  BRENNICK  RIGID  PRESCRIPTION");
    // Only the first line counts, without its CRLF; the byte 0xA0 comes out as U+00A0, the Latin-1
    // reading of that byte.
    QTest::newRow("own title, first line only")
        << int(JobKind::Rigid) << QStringLiteral("Custom.Cfg") << QByteArray("  WALK WELL\xA0LAB\r\nignored\r\n")
        << QStringLiteral("  WALK WELL\u00A0LAB");
    // The title file is found whatever the case of its name.
    QTest::newRow("name in another case")
        << int(JobKind::Soft) << QStringLiteral("CUSTOM.CFG") << QByteArray("Clinic\r\n") << QStringLiteral("Clinic");
    // A one-character line draws no band, the same as an empty file.
    QTest::newRow("one character") << int(JobKind::Soft) << QStringLiteral("Custom.Cfg") << QByteArray("X\r\n")
                                   << QString();
    QTest::newRow("empty file") << int(JobKind::Soft) << QStringLiteral("Custom.Cfg") << QByteArray() << QString();
}

void TestPrescriptionFrame::titleBand()
{
    QFETCH(int, kind);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, title);

    TestHome home;
    // Rows without a file name write nothing, so the default title is used.
    if (!fileName.isEmpty())
        home.write(fileName, content);
    RecordingPdfWriter w;
    composeHead(w, sampleJob(), JobKind(kind));

    const QList<Call> boxes = w.ofOp(QStringLiteral("Pdf_Text_In_Box"));
    const Call *jobNo = w.findText(QStringLiteral("JOB NO:"));
    if (title.isEmpty()) {
        QVERIFY(boxes.isEmpty());
        QVERIFY(!jobNo);
        // Without a band, the single rectangle left is the one the head draws beside the file
        // number row.
        QVERIFY(w.ofOp(QStringLiteral("Pdf_Rectangle")).size() == 1); // only the "DATE RECEIVED" box
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, title);
        // The box spans 100 to 2000 across and 80 to 180 down; the two trailing arguments are
        // compared as given.
        QCOMPARE(boxes[0].args, (QVector<int>{100, 80, 2000, 180, 0, 2}));
        QCOMPARE(boxes[0].size, 14.0);
        // The first rectangle frames exactly the band's area.
        QCOMPARE(w.ofOp(QStringLiteral("Pdf_Rectangle")).first().args, (QVector<int>{100, 80, 2000, 180}));
        QVERIFY(jobNo);
        QCOMPARE(jobNo->args, (QVector<int>{1200, 100}));
        QCOMPARE(jobNo->size, 14.0);
    }
    // The head starts three lines below 100 either way.
    const Call *office = w.findText(QStringLiteral("FOR OFFICE USE ONLY        S:                P:                "
                                                   "M:                G:                C:                B:"));
    QVERIFY(office);
    // 100 + 3 x 49 = 247, with or without the band.
    QCOMPARE(office->args, (QVector<int>{200, 247}));
    QCOMPARE(office->size, 10.0);
    QCOMPARE(office->font, QStringLiteral("Arial"));
}

// With neither tick set, the head rows step by one line spacing (49) from 296, with a gap of one
// and a half lines before the client row.
void TestPrescriptionFrame::headRowsWithoutTicks()
{
    TestHome home;
    ScriptRecord job = sampleJob();
    const QString clinic = job.ClinicName;
    // A clinic job number makes the podiatrist row carry its "(Pod Job Number: ...)" suffix.
    job.ClinicJobNumber = QStringLiteral("P-77");
    RecordingPdfWriter w;
    PrescriptionDocument doc(w, job);
    doc.beginScriptDocument(QStringLiteral("out.Pdf"), JobKind::Soft);

    // Line spacing: 1.4 x the height of "A" in Arial 10 (35 tenths).
    QCOMPARE(doc.PdfLineSpacing, 49.0);
    // row() gives every text at that y as "x:text", in order across the page.
    QCOMPARE(row(w, 296), (QStringList{QStringLiteral("200:FILE NO:  AB0042"), QStringLiteral("950:DATE RECEIVED:")}));
    // The date received box runs from its row at 296 down to 443 = 296 + 3 x 49.
    QCOMPARE(w.ofOp(QStringLiteral("Pdf_Rectangle")).last().args, (QVector<int>{1430, 296, 2000, 443}));
    QCOMPARE(row(w, 345), QStringList{QStringLiteral("200:CNC FILE FORMAT:  ")});
    QCOMPARE(row(w, 394),
             (QStringList{QStringLiteral("200:DISPENSE DATE:"), QStringLiteral("500:05/03/2026 (urgent)")}));
    // 394 + 1.5 x 49 = 467.5, a half that goes to the even 468.
    QCOMPARE(row(w, 468), (QStringList{QStringLiteral("200:CLIENT NAME:"), QStringLiteral("500:Ann  Lee"),
                                       QStringLiteral("950:CLINIC NAME:  Walk Well  12 High St  Townsville")}));
    QCOMPARE(row(w, 517), (QStringList{QStringLiteral("200:GENDER:   Female"),
                                       QStringLiteral("950:PODIATRIST:   Dr Foot  (Pod Job Number: P-77)")}));
    // The cursor is left on the last head row, where the caller goes on drawing.
    QCOMPARE(doc.PdfCursorY, 517);
    QVERIFY(!w.findText(QStringLiteral("Priority Return Required")));
    QVERIFY(!w.findText(QStringLiteral("Confirm Order Before Manufacture")));
    // Drawing the head splits the clinic name for printing but leaves the record's value as it
    // was.
    QCOMPARE(job.ClinicName, clinic);
    // Without ticks, no head text is drawn bold.
    for (const Call &c : w.texts())
        QVERIFY2(!c.bold, qPrintable(c.text));
    QCOMPARE(w.calls.last().op, QStringLiteral("Pdf_Text")); // the head leaves the document open
}

// The Y columns give where each tick line and the client row must be; 0 stands for a line that is
// not drawn.
void TestPrescriptionFrame::headRowsWithTicks_data()
{
    QTest::addColumn<bool>("priority");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("priorityY");
    QTest::addColumn<int>("confirmY");
    QTest::addColumn<int>("clientY");

    // The client row sits one and a half lines below the last tick line: 532 + 73.5 = 605.5, which
    // goes to the even 606.
    QTest::newRow("both") << true << true << 463 << 532 << 606;
    QTest::newRow("priority only") << true << false << 463 << 0 << 536; // 536.5 goes to the even 536
    // A single tick line takes the first place, whichever tick it is, so both single cases put the
    // client row at 536.
    QTest::newRow("confirm only") << false << true << 0 << 463 << 536;
}

void TestPrescriptionFrame::headRowsWithTicks()
{
    QFETCH(bool, priority);
    QFETCH(bool, confirm);
    QFETCH(int, priorityY);
    QFETCH(int, confirmY);
    QFETCH(int, clientY);

    TestHome home;
    ScriptRecord job = sampleJob();
    job.PriorityReturn = priority;
    job.ConfirmBeforeManufacture = confirm;
    RecordingPdfWriter w;
    composeHead(w, job, JobKind::Rigid);

    const Call *p = w.findText(QStringLiteral("Priority Return Required"));
    const Call *c = w.findText(QStringLiteral("Confirm Order Before Manufacture"));
    QCOMPARE(bool(p), priority);
    QCOMPARE(bool(c), confirm);
    if (p) {
        // Tick lines start at x 1430, the left edge of the date received box.
        QCOMPARE(p->args, (QVector<int>{1430, priorityY}));
        QVERIFY(p->bold);
    }
    if (c) {
        QCOMPARE(c->args, (QVector<int>{1430, confirmY}));
        QVERIFY(c->bold);
    }
    const Call *client = w.findText(QStringLiteral("CLIENT NAME:"));
    QVERIFY(client);
    QCOMPARE(client->y(), clientY);
    // Tick lines are bold, but the client row after them is not.
    QVERIFY(!client->bold);
}

// Without a clinic job number the podiatrist row ends after the name. The clinic name is cut at
// semicolons into three slots joined by two blanks.
void TestPrescriptionFrame::podiatristWithoutClinicJobNumber()
{
    TestHome home;
    ScriptRecord job = sampleJob();
    job.ClinicJobNumber.clear();
    job.ClinicName = QStringLiteral("Solo");
    RecordingPdfWriter w;
    composeHead(w, job, JobKind::Soft);
    QVERIFY(w.findText(QStringLiteral("PODIATRIST:   Dr Foot")));
    // "Solo" fills the first slot; the two empty slots still bring their blanks, giving four
    // trailing spaces.
    QVERIFY(w.findText(QStringLiteral("CLINIC NAME:  Solo    ")));

    // A fourth part is not printed.
    job.ClinicName = QStringLiteral("A;B;C;D");
    // A fresh writer keeps the first head's calls out of this check.
    RecordingPdfWriter w2;
    composeHead(w2, job, JobKind::Soft);
    QVERIFY(w2.findText(QStringLiteral("CLINIC NAME:  A  B  C")));
}

// Each row gives the cursor handed to the footer and the y of its two rows, 60 apart. Up to 2749
// the footer stays at 2800. From 2750 on it goes 100 below the cursor: 2750 gives 2850, 2790 gives
// 2890.
void TestPrescriptionFrame::footerRows_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("row1");
    QTest::addColumn<int>("row2");
    QTest::newRow("high on the page") << 1200 << 2800 << 2860;
    QTest::newRow("2749") << 2749 << 2800 << 2860;
    QTest::newRow("2750") << 2750 << 2850 << 2910;
    QTest::newRow("below") << 2790 << 2890 << 2950;
}

void TestPrescriptionFrame::footerRows()
{
    QFETCH(int, cursor);
    QFETCH(int, row1);
    QFETCH(int, row2);

    TestHome home;
    const ScriptRecord job = sampleJob();
    RecordingPdfWriter w;
    PrescriptionDocument doc(w, job);
    // A page number of 7 shows that the footer prints the current number and then counts it up.
    doc.PdfPageNumber = 7;
    doc.PdfCursorY = cursor;
    doc.Draw_Page_Footer(cursor);

    // The first footer row holds the job's PDF path at 200 and the page number at 1800.
    QCOMPARE(row(w, row1, 0), (QStringList{QStringLiteral("200:C:\\3DEriruvu\\Data\\clinic\\AB0042_Ann_Lee.Pdf"),
                                           QStringLiteral("1800:Page 7")}));
    // The second row holds two texts; only the first one's wording is checked.
    QCOMPARE(row(w, row2, 0).size(), 2);
    QCOMPARE(row(w, row2, 0).first(), QStringLiteral("200:SOLVANE Version 2.08"));
    // Four texts in all: the footer draws nothing beyond its two rows.
    QCOMPARE(w.texts().size(), 4);
    // The footer moves the page number on, leaves the cursor where it was and opens no page.
    QCOMPARE(doc.PdfPageNumber, 8);
    QCOMPARE(doc.PdfCursorY, cursor);
    QCOMPARE(w.texts().first().size, 10.0);
    QCOMPARE(w.ofOp(QStringLiteral("Pdf_New_Page")).size(), 0);
}

void TestPrescriptionFrame::flowingRowsContinueOnANewPage()
{
    TestHome home;
    const ScriptRecord job = sampleJob();
    RecordingPdfWriter w;
    PrescriptionDocument doc(w, job);
    doc.beginScriptDocument(QStringLiteral("out.Pdf"), JobKind::Soft);

    // Rows up to 2750 stay; the row that would pass it opens page 2 at 120
    // after page 1 got its footer.
    doc.PdfCursorY = 2701;
    doc.flowRow();
    doc.text(600, QStringLiteral("last on page 1"));
    doc.advance(1); // 2750
    doc.flowRow();
    doc.text(600, QStringLiteral("at the limit"));
    doc.advance(1); // 2799
    doc.flowRow();
    doc.text(600, QStringLiteral("first on page 2"));

    // A row exactly at 2750 still stays on page 1.
    QCOMPARE(w.findText(QStringLiteral("at the limit"))->args, (QVector<int>{600, 2750}));
    QCOMPARE(w.findText(QStringLiteral("at the limit"))->page, 1);
    const Call *next = w.findText(QStringLiteral("first on page 2"));
    // A continued page starts its rows at 120.
    QCOMPARE(next->args, (QVector<int>{600, 120}));
    QCOMPARE(next->page, 2);
    // Page 1's footer follows its last row (2750): 2850 and 2910, on the paper.
    QCOMPARE(w.findText(QStringLiteral("Page 1"))->args, (QVector<int>{1800, 2850}));
    QCOMPARE(w.findText(QStringLiteral("Page 1"))->page, 1);
    // Closing page 1 with its footer moved the page number to 2.
    QCOMPARE(doc.PdfPageNumber, 2);

    // A page whose last row reached the limit closes with a footer that
    // still fits on the paper.
    doc.PdfCursorY = 2750;
    doc.text(600, QStringLiteral("again at the limit"));
    doc.advance(1);
    doc.drawFlowFooter();
    // 2850 is the footer place for a last row at 2750, not for the advanced cursor 2799, which
    // footerRows shows would give 2899.
    QCOMPARE(w.findText(QStringLiteral("Page 2"))->args, (QVector<int>{1800, 2850}));
}

void TestPrescriptionFrame::aWrappedRowGoesToTheNextPageWhole()
{
    TestHome home;
    const ScriptRecord job = sampleJob();
    RecordingPdfWriter w;
    PrescriptionDocument doc(w, job);
    doc.beginScriptDocument(QStringLiteral("out.Pdf"), JobKind::Soft);

    // A row at 2701 whose value wraps onto several rows would pass 2750: it
    // goes to page 2, label and value together, after page 1's footer.
    const QString cover = QStringLiteral("Poron and microcell puff with a full length vinyl top cover ").repeated(10);
    // The first row at 2652 fits; advance(1) then brings the cursor to 2701 for the wrapping row.
    doc.PdfCursorY = 2652;
    doc.row(PageRow().label(200, QStringLiteral("TOP COVER LEFT")).value(650, QStringLiteral("Vinyl")));
    doc.advance(1);
    doc.row(PageRow().label(200, QStringLiteral("TOP COVER RIGHT")).value(650, cover));
    doc.advance(1);
    doc.text(200, QStringLiteral("NEXT"));
    doc.drawFlowFooter();

    QCOMPARE(w.findText(QStringLiteral("Vinyl"))->page, 1);
    // Page 1's last row is at 2652, below the limit, so its footer takes the fixed place at 2800.
    QCOMPARE(w.findText(QStringLiteral("Page 1"))->args, (QVector<int>{1800, 2800}));
    const Call *label = w.findText(QStringLiteral("TOP COVER RIGHT"));
    QCOMPARE(label->page, 2);
    QCOMPARE(label->y(), PrescriptionDocument::ContinuationTopY);
    QList<Call> lines;
    // On page 2, every text at x 650 is one wrapped line of the value.
    for (const Call &c : w.texts(2))
        if (c.x() == 650)
            lines << c;
    QVERIFY(lines.size() >= 3);
    QString drawn;
    for (const Call &line : lines) {
        // The wrapped value lines are drawn at size 6.
        QCOMPARE(line.size, 6.0);
        drawn += line.text + u' ';
    }
    // Joined again, the lines give back the whole value, with no word lost or doubled.
    QCOMPARE(drawn.simplified(), cover.simplified());
    // The next row stands below the value's last line, on the rows the
    // value took.
    const Call *next = w.findText(QStringLiteral("NEXT"));
    QCOMPARE(next->page, 2);
    QVERIFY(next->y() > lines.last().y());
    // NEXT lies a whole number of line spacings below the continuation top.
    QCOMPARE((next->y() - PrescriptionDocument::ContinuationTopY) % 49, 0);
    QCOMPARE(w.findText(QStringLiteral("Page 2"))->page, 2);
    // Any text that the fixture's outOfPlace check lists fails the test, and the list becomes the
    // message.
    const QStringList offenders = outOfPlace(w);
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u'\n')));
}

// Each image page gets a boxed heading, a stretched picture, the logo, an image option call and a
// footer.
void TestPrescriptionFrame::imagePages()
{
    TestHome home;
    ScriptRecord job = sampleJob();
    // saveJpeg writes an image file and returns its path, which the job stores and the image calls
    // must name.
    job.JobImageFile = saveJpeg(home.path(QStringLiteral("Data/clinic/AB0042_Ann_Lee.Jpg")));
    job.LeftGraphicFile = saveJpeg(home.path(QStringLiteral("Data/clinic/Lee_Ann_L.Jpg")));
    job.RightGraphicFile = saveJpeg(home.path(QStringLiteral("Data/clinic/Lee_Ann_R.Jpg")));
    // The logo's name is all lower case on disk, but it is found anyway.
    const QString logo = saveJpeg(home.path(QStringLiteral("cliniclogo.jpg"))); // found whatever its case

    RecordingPdfWriter w;
    PrescriptionDocument doc(w, job);
    // Starting at 3 numbers the three image pages 3, 4 and 5, which is why the footer check adds
    // 2.
    doc.PdfPageNumber = 3;
    doc.Draw_Instructions_Page();
    doc.Draw_Left_Graphic_Page();
    doc.Draw_Right_Graphic_Page();

    QCOMPARE(w.pageCount(), 3);
    const QList<Call> boxes = w.ofOp(QStringLiteral("Pdf_Text_In_Box"));
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes[0].text, QStringLiteral("Instructions:  Ann Lee"));
    QCOMPARE(boxes[0].size, 14.0);
    QCOMPARE(boxes[1].text, QStringLiteral("LEFT FOOT GRAPHIC:  Ann Lee"));
    // Graphic page headings are drawn at size 10 and the instructions heading at 14.
    QCOMPARE(boxes[1].size, 10.0);
    QCOMPARE(boxes[2].text, QStringLiteral("RIGHT FOOT GRAPHIC:  Ann Lee"));
    for (const Call &b : boxes)
        QCOMPARE(b.args, (QVector<int>{100, 120, 2000, 220, 2, 2}));

    const QList<Call> photos = w.ofOp(QStringLiteral("Pdf_Image_Stretched"));
    QCOMPARE(photos.size(), 3);
    // The instructions picture ends at 1695, while the graphic pictures reach 2120.
    QCOMPARE(photos[0].args, (QVector<int>{100, 320, 2000, 1695}));
    QCOMPARE(photos[0].text, job.JobImageFile);
    QCOMPARE(photos[1].args, (QVector<int>{100, 320, 2000, 2120}));
    QCOMPARE(photos[1].text, job.LeftGraphicFile);
    QCOMPARE(photos[2].text, job.RightGraphicFile);
    for (const Call &p : photos)
        QVERIFY(!p.failed);
    const QList<Call> logos = w.ofOp(QStringLiteral("Pdf_Image"));
    QCOMPARE(logos.size(), 3);
    for (const Call &l : logos) {
        // The logo is drawn at 360, 2200 on every image page.
        QCOMPARE(l.args, (QVector<int>{360, 2200}));
        QCOMPARE(l.text, logo);
        QVERIFY(!l.failed);
    }
    QCOMPARE(w.ofOp(QStringLiteral("Pdf_Set_Image_Option")).size(), 3);
    for (int page = 1; page <= 3; ++page) {
        // Each page's footer rows stand at 2800 and 2860.
        const QStringList footer = row(w, 2800, page);
        QCOMPARE(footer.value(1), QStringLiteral("1800:Page %1").arg(page + 2));
        QCOMPARE(row(w, 2860, page).size(), 2);
    }
}

void TestPrescriptionFrame::missingImagesLeaveTheirAreaEmpty()
{
    TestHome home; // no logo either
    ScriptRecord job = sampleJob();
    // This path names a file that is never written, so the left picture cannot load.
    job.LeftGraphicFile = home.path(QStringLiteral("Data/clinic/Gone_L.Jpg"));
    job.RightGraphicFile = saveJpeg(home.path(QStringLiteral("Data/clinic/Lee_Ann_R.Jpg")));
    RecordingPdfWriter w;
    PrescriptionDocument doc(w, job);
    doc.Draw_Left_Graphic_Page();
    doc.Draw_Right_Graphic_Page();

    QCOMPARE(w.pageCount(), 2);
    const QList<Call> photos = w.ofOp(QStringLiteral("Pdf_Image_Stretched"));
    // A missing picture is still attempted and recorded as failed, and its page is still produced.
    QVERIFY(photos[0].failed);
    QVERIFY(!photos[1].failed);
    // The home holds no logo, so the first logo call fails too.
    QVERIFY(w.ofOp(QStringLiteral("Pdf_Image"))[0].failed);
    // Without a preset page number, numbering starts at 1, one per page.
    QVERIFY(w.findText(QStringLiteral("Page 1"), 1));
    QVERIFY(w.findText(QStringLiteral("Page 2"), 2));
}

// Each row gives the job kind, command and document choice, which images exist, and the expected
// page order.
void TestPrescriptionFrame::pageSequences_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("document");
    QTest::addColumn<QString>("images"); // which of L, R, I exist
    QTest::addColumn<QString>("pages"); // P prescription, O other information, L, R, I

    const int soft = int(JobKind::Soft), rigid = int(JobKind::Rigid);
    const int submit = int(PdfCommand::SubmitJob), local = int(PdfCommand::SaveJobLocally),
              script = int(PdfCommand::SaveScript);
    const int mainDoc = int(PdfDocument::Main), full = int(PdfDocument::Full);
    for (int kind : {soft, rigid}) {
        const QByteArray k = kind == soft ? "soft " : "rigid ";
        // Submitting with the main document gives the prescription page alone; saving locally or
        // as a script adds the other information page.
        QTest::newRow(k + "submit main") << kind << submit << mainDoc << "LRI"
                                         << "P";
        QTest::newRow(k + "submit _L") << kind << submit << full << "LRI"
                                       << "POLRI";
        QTest::newRow(k + "local main") << kind << local << mainDoc << "LRI"
                                        << "PO";
        QTest::newRow(k + "local _L") << kind << local << full << "LRI"
                                      << "POLRI";
        QTest::newRow(k + "script main") << kind << script << mainDoc << "LRI"
                                         << "PO";
        // With the full document, saving a script puts the instructions image before the left and
        // right graphics, while the other commands put it after.
        QTest::newRow(k + "script _L") << kind << script << full << "LRI"
                                       << "POILR";
        // Pages whose image is missing are left out of the sequence.
        QTest::newRow(k + "submit _L, right only") << kind << submit << full << "R"
                                                   << "POR";
        QTest::newRow(k + "script _L, no images") << kind << script << full << ""
                                                  << "PO";
    }
}

void TestPrescriptionFrame::pageSequences()
{
    QFETCH(int, kind);
    QFETCH(int, command);
    QFETCH(int, document);
    QFETCH(QString, images);
    QFETCH(QString, pages);

    TestHome home;
    ScriptRecord job = sampleJob();
    // Absent graphics are marked "None" and "none", two cases of the same word; an absent job
    // image is left empty.
    job.LeftGraphicFile = images.contains(u'L') ? saveJpeg(home.path(QStringLiteral("L.Jpg"))) : QStringLiteral("None");
    job.RightGraphicFile =
        images.contains(u'R') ? saveJpeg(home.path(QStringLiteral("R.Jpg"))) : QStringLiteral("none");
    job.JobImageFile = images.contains(u'I') ? saveJpeg(home.path(QStringLiteral("I.Jpg"))) : QString();

    RecordingPdfWriter w;
    const ScriptPdfRequest request{JobKind(kind), PdfCommand(command), {}};
    // Composes the whole document under the target file name and ends it.
    composeScriptPdf(w, job, request, PdfDocument(document), QStringLiteral("target.Pdf"));

    QVERIFY(w.ended());
    QCOMPARE(w.fileName(), QStringLiteral("target.Pdf"));
    QCOMPARE(w.pageCount(), pages.size());
    // Page 1 counts as P. Each later page is identified by the start of its boxed heading, and any
    // heading that is not OTHER, LEFT or RIGHT counts as the instructions image.
    QString drawn = QStringLiteral("P");
    for (const Call &box : w.ofOp(QStringLiteral("Pdf_Text_In_Box"))) {
        if (box.page == 1)
            continue; // the title band
        drawn += box.text.startsWith(QLatin1String("OTHER"))   ? u'O'
                 : box.text.startsWith(QLatin1String("LEFT"))  ? u'L'
                 : box.text.startsWith(QLatin1String("RIGHT")) ? u'R'
                                                               : u'I';
    }
    QCOMPARE(drawn, pages);
    // Every page ends with its own footer, numbered from 1, and carries the
    // main document's path.
    for (int page = 1; page <= pages.size(); ++page) {
        const Call *number = w.findText(QStringLiteral("Page %1").arg(page), page);
        QVERIFY2(number, qPrintable(QString::number(page)));
        // The footer on every page carries the main document's path.
        QVERIFY(w.findText(recordPath(job.PdfFile), page));
    }
}

void TestPrescriptionFrame::failureAbortsTheDocument()
{
    TestHome home;
    const ScriptRecord job = sampleJob();
    RecordingPdfWriter w;
    // The writer is set to fail its Pdf_Text call at count 12.
    w.failOn(QStringLiteral("Pdf_Text"), 12);
    const ScriptPdfRequest request{JobKind::Soft, PdfCommand::SaveScript, {}};
    // The writer's failure comes out of composeScriptPdf as a SolvaneError.
    QVERIFY_THROWS_EXCEPTION(SolvaneError,
                             composeScriptPdf(w, job, request, PdfDocument::Main, QStringLiteral("t.Pdf")));
    // On failure the document is aborted rather than ended.
    QVERIFY(w.aborted());
    QVERIFY(!w.ended());
    QCOMPARE(w.texts().size(), 12); // nothing was drawn after the failure

    RecordingPdfWriter end;
    // A failure in the final end step aborts the document too.
    end.failOn(QStringLiteral("Pdf_End_Document"));
    QVERIFY_THROWS_EXCEPTION(SolvaneError,
                             composeScriptPdf(end, job, request, PdfDocument::Main, QStringLiteral("t.Pdf")));
    QVERIFY(end.aborted());
}

QTEST_MAIN(TestPrescriptionFrame)
#include "tst_prescriptionframe.moc"
