/*
 * Tests drive QtPdfWriter through its Pdf_* calls (file name, begin, text, shapes, images, new
 * page, end) and then inspect the written file. They use command-line PDF tools through
 * programOutput, word boxes from pdfWords, and QPdfDocument. Positions are given in writer units,
 * which the 1900 units across a 190 mm box show to be tenths of a millimetre. pdfPoints turns them
 * into PDF points for comparison with the extracted boxes. The file appears under its name only
 * when the document ends: aborting, dropping the writer, an unwritable folder or a disk filled by
 * TestDisk must leave any earlier file whole and no other file behind. RecordingPdfWriter is held
 * to the same text widths so that other tests can measure with it.
 */
#include "errors.h"
#include "pdffonts.h"
#include "pdfwords.h"
#include "qtpdfwriter.h"
#include "recordingpdfwriter.h"
#include "testdisk.h"
#include "testhome.h"

#include <QImage>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, which differs from any expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestQtPdfWriter : public QObject
{
    Q_OBJECT

private slots:
    void documentFontsAreServedByLiberation();
    void textIsPlacedByItsTopLeftCornerOnA4();
    void textWidthIsWhatThePageShows_data();
    void textWidthIsWhatThePageShows();
    void pagesAreWrittenWhenTheDocumentEnds();
    void abortLeavesNoFileAndKeepsTheOldOne();
    void unwritableTargetThrowsAndLeavesNoFile();
    void fullDiskKeepsTheOldDocument_data();
    void fullDiskKeepsTheOldDocument();
    void imagesKeepTheirProportionsAndBadOnesThrow();
    void drawingWithoutADocumentThrows();
};

// Before a document begins, resolvedFamily already shows the font mapping: Arial to Liberation
// Sans, Times New Roman to Liberation Serif.
void TestQtPdfWriter::documentFontsAreServedByLiberation()
{
    // Columns are laid out for the clinic's fonts: a machine without the
    // metric-compatible families must fail here, not print wider columns.
    QtPdfWriter w;
    w.Pdf_Set_Font(QStringLiteral("Arial"));
    QCOMPARE(w.resolvedFamily(), QStringLiteral("Liberation Sans"));
    w.Pdf_Set_Font(QStringLiteral("Times New Roman"));
    QCOMPARE(w.resolvedFamily(), QStringLiteral("Liberation Serif"));

    TestHome home;
    const QString path = home.path(QStringLiteral("Fonts.Pdf"));
    w.Pdf_Set_File_Name(path);
    w.Pdf_Begin_Document();
    w.Pdf_Set_Font(QStringLiteral("Arial"));
    w.Pdf_Text(200, 200, QStringLiteral("Sans"));
    w.Pdf_Set_Bold(true);
    w.Pdf_Text(200, 300, QStringLiteral("Bold"));
    w.Pdf_Set_Bold(false);
    w.Pdf_Set_Font(QStringLiteral("Times New Roman"));
    w.Pdf_Text(200, 400, QStringLiteral("Serif"));
    w.Pdf_End_Document();

    const QString fonts = programOutput(QStringLiteral("pdffonts"), {path});
    QVERIFY2(fonts.contains(QLatin1String("LiberationSans-Bold")), qPrintable(fonts));
    // The negative lookahead finds a LiberationSans entry not followed by -Bold, so the regular
    // face must be embedded as well as the bold one.
    QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("LiberationSans(?!-Bold)"))), qPrintable(fonts));
    QVERIFY2(fonts.contains(QLatin1String("LiberationSerif")), qPrintable(fonts));
    // A DejaVu entry would mean some text fell back to another family and would be laid out wider.
    QVERIFY2(!fonts.contains(QLatin1String("DejaVu")), qPrintable(fonts));

    // 10 points is about 3.53 mm, which is 35 tenths of a millimetre. The height of "A" at the
    // default size is expected to be that em height.
    QCOMPARE(pdfEmHeight(10), 35);
    QCOMPARE(w.Pdf_Text_Height(QStringLiteral("A")), pdfEmHeight(10));
}

void TestQtPdfWriter::textIsPlacedByItsTopLeftCornerOnA4()
{
    TestHome home;
    const QString path = home.path(QStringLiteral("Placed.Pdf"));
    QtPdfWriter w;
    w.Pdf_Set_File_Name(path);
    w.Pdf_Set_Paper(QStringLiteral("A4"));
    w.Pdf_Begin_Document();
    w.Pdf_Set_Font(QStringLiteral("Arial"));
    w.Pdf_Set_Font_Size(10);
    w.Pdf_Text(200, 1000, QStringLiteral("Corner"));
    w.Pdf_Set_Font_Size(14);
    w.Pdf_Text(1500, 2800, QStringLiteral("Lower"));
    w.Pdf_Text_In_Box(100, 80, 2000, 180, 0, 2, QStringLiteral("  Boxed"));
    w.Pdf_End_Document();

    const QString info = programOutput(QStringLiteral("pdfinfo"), {path});
    // A4 is 595 by 841.89 points. The pattern accepts 841 or 842 with any decimals, as the tool
    // may round.
    QVERIFY2(info.contains(
                 QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));

    const QList<PdfWord> found = pdfWords(path);
    QHash<QString, PdfWord> byText;
    for (const PdfWord &w : found)
        byText.insert(w.text, w);
    QVERIFY2(byText.contains(QStringLiteral("Corner")) && byText.contains(QStringLiteral("Lower")),
             qPrintable(programOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})));
    // Each word's top-left corner lands within about a point of the given position, so the y
    // passed to Pdf_Text is the top of the text, not its baseline.
    QVERIFY(qAbs(byText[QStringLiteral("Corner")].xMin - pdfPoints(200)) < 1.0);
    QVERIFY(qAbs(byText[QStringLiteral("Corner")].yMin - pdfPoints(1000)) < 1.5);
    QVERIFY(qAbs(byText[QStringLiteral("Lower")].xMin - pdfPoints(1500)) < 1.0);
    QVERIFY(qAbs(byText[QStringLiteral("Lower")].yMin - pdfPoints(2800)) < 1.5);

    // Left-aligned in the box with its two leading blanks kept, centred
    // vertically on the box.
    const PdfWord boxed = byText.value(QStringLiteral("Boxed"));
    // The box starts at x = 100. The two kept blanks push the word between 4 and 12 points to the
    // right of that edge.
    QVERIFY2(boxed.xMin > pdfPoints(100) + 4.0 && boxed.xMin < pdfPoints(100) + 12.0,
             qPrintable(QString::number(boxed.xMin)));
    const double lineHeight = pdfPoints(pdfEmHeight(14)) * 1.117; // ascent + descent of the Liberation fonts
    // The box runs from 80 to 180, so its middle is 130. The word's top plus half a line height
    // must sit there.
    QVERIFY(qAbs(boxed.yMin + lineHeight / 2 - pdfPoints(130)) < 2.0);
}

void TestQtPdfWriter::textWidthIsWhatThePageShows_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Arial 10") << 10.0 << false;
    QTest::newRow("Arial 10 bold") << 10.0 << true;
    QTest::newRow("Arial 14") << 14.0 << false;
}

void TestQtPdfWriter::textWidthIsWhatThePageShows()
{
    QFETCH(double, size);
    QFETCH(bool, bold);
    const QString label = QStringLiteral("TOP COVER (BASE) RIGHT");
    TestHome home;
    const QString path = home.path(QStringLiteral("Widths.Pdf"));
    QtPdfWriter w;
    RecordingPdfWriter recording;
    // Both writers get the same size and boldness so that their widths can be compared.
    for (PdfWriter *writer : {static_cast<PdfWriter *>(&w), static_cast<PdfWriter *>(&recording)}) {
        writer->Pdf_Set_Font_Size(size);
        writer->Pdf_Set_Bold(bold);
    }
    const int labelWidth = w.pdfTextWidth(label);
    const int blank = w.pdfTextWidth(QStringLiteral(" "));
    QVERIFY(blank > 0);
    // The width is in writer units. It must equal the recording writer's width, or tests that use
    // the recording writer would lay out columns differently from the page.
    QCOMPARE(recording.pdfTextWidth(label), labelWidth); // the tests measure as the page does

    w.Pdf_Set_File_Name(path);
    w.Pdf_Begin_Document();
    w.Pdf_Text(200, 500, label);
    // The value is placed at the width of the label plus one blank, the spacing that the gap check
    // below measures.
    w.Pdf_Text(200 + w.pdfTextWidth(label + u' '), 500, QStringLiteral("Cork"));
    w.Pdf_End_Document();

    QHash<QString, PdfWord> byText;
    for (const PdfWord &word : pdfWords(path))
        byText.insert(word.text, word);
    QVERIFY(byText.contains(QStringLiteral("TOP")) && byText.contains(QStringLiteral("RIGHT")));
    QVERIFY2(byText.contains(QStringLiteral("Cork")), "the value is a word of its own");
    // The label is as wide as measured, and one blank stands before the value.
    const double shownWidth = byText[QStringLiteral("RIGHT")].xMax - byText[QStringLiteral("TOP")].xMin;
    // The label's extent runs from the left of its first word to the right of its last, and it
    // must match the measured width within half a point.
    QVERIFY2(qAbs(shownWidth - pdfPoints(labelWidth)) < 0.5, qPrintable(QString::number(shownWidth)));
    const double gap = byText[QStringLiteral("Cork")].xMin - byText[QStringLiteral("RIGHT")].xMax;
    QVERIFY2(qAbs(gap - pdfPoints(blank)) < 0.5, qPrintable(QString::number(gap)));
}

void TestQtPdfWriter::pagesAreWrittenWhenTheDocumentEnds()
{
    TestHome home;
    const QString path = home.path(QStringLiteral("Pages.Pdf"));
    QtPdfWriter w;
    w.Pdf_Set_File_Name(path);
    w.Pdf_Begin_Document();
    w.Pdf_Text(200, 200, QStringLiteral("First"));
    w.Pdf_Rectangle(100, 80, 2000, 180);
    w.Pdf_Move_To(200, 500);
    w.Pdf_Line_To(1900, 500);
    w.Pdf_New_Page();
    w.Pdf_Text(200, 200, QStringLiteral("Second"));
    w.Pdf_New_Page();
    w.Pdf_Text(200, 200, QStringLiteral("Third"));
    // Three pages are drawn, yet no file exists yet, because the document is written only when it
    // ends.
    QVERIFY(!QFile::exists(path)); // nothing is in place before the end
    w.Pdf_End_Document();

    QPdfDocument pdf;
    QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 3);
    // getAllText counts pages from zero, so page 1 is the second page.
    QVERIFY(pdf.getAllText(1).text().contains(QLatin1String("Second")));
    QVERIFY(pdf.getAllText(2).text().contains(QLatin1String("Third")));
    QVERIFY(!pdf.getAllText(0).text().contains(QLatin1String("Second")));
}

void TestQtPdfWriter::abortLeavesNoFileAndKeepsTheOldOne()
{
    TestHome home;
    const QString fresh = home.path(QStringLiteral("Fresh.Pdf"));
    {
        QtPdfWriter w;
        w.Pdf_Set_File_Name(fresh);
        w.Pdf_Begin_Document();
        w.Pdf_Text(200, 200, QStringLiteral("Half"));
        // After an abort, no file exists under the name.
        w.pdfAbortDocument();
    }
    QVERIFY(!QFile::exists(fresh));

    const QString old = home.path(QStringLiteral("Old.Pdf"));
    home.write(QStringLiteral("Old.Pdf"), "earlier document");
    {
        // Dropped without an end, as when a page throws half-way.
        QtPdfWriter w;
        w.Pdf_Set_File_Name(old);
        w.Pdf_Begin_Document();
        // The writer is destroyed here without an end call, which must not replace or truncate the
        // existing file.
        w.Pdf_Text(200, 200, QStringLiteral("Half"));
    }
    QCOMPARE(readAll(old), QByteArray("earlier document"));
    // Only Old.Pdf remains in the folder, so no half-written companion file is left.
    QCOMPARE(QDir(home.root()).entryList(QDir::Files), QStringList{QStringLiteral("Old.Pdf")});

    QtPdfWriter w;
    w.Pdf_Set_File_Name(old);
    w.Pdf_Begin_Document();
    w.Pdf_End_Document();
    // A document that ends, even with no drawing, does replace the old contents with a real PDF.
    QVERIFY(readAll(old).startsWith("%PDF-"));
}

void TestQtPdfWriter::unwritableTargetThrowsAndLeavesNoFile()
{
    // A regular file where the folder should be: no permission trick, so it
    // holds when the tests run as root.
    TestHome home;
    home.write(QStringLiteral("Blocker"), "not a folder");
    const QString path = home.path(QStringLiteral("Blocker/Job.Pdf"));
    QtPdfWriter w;
    w.Pdf_Set_File_Name(path);
    try {
        // The failure is expected at Pdf_Begin_Document, before any drawing, with the FileWrite
        // number and a description that names the file.
        w.Pdf_Begin_Document();
        QFAIL("the document began on an unwritable path");
    } catch (const SolvaneError &e) {
        QCOMPARE(e.number(), ErrorNumber::FileWrite);
        QVERIFY(e.description().contains(QLatin1String("Job.Pdf")));
    }
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(home.read(QStringLiteral("Blocker")), QByteArray("not a folder"));
    // After the failed begin, no document is open, so ending one also throws.
    QVERIFY_THROWS_EXCEPTION(SolvaneError, w.Pdf_End_Document());
}

namespace {

// A document of a few pages with its fonts, as a job's PDFs are.
void writeSamplePages(QtPdfWriter &w, const QString &path)
{
    // Three pages of 25 rows each make a file of some size. The same writer is reused for every
    // call, so it must be able to start again after an error.
    w.Pdf_Set_File_Name(path);
    w.Pdf_Begin_Document();
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            w.Pdf_New_Page();
        w.Pdf_Set_Font(QStringLiteral("Arial"));
        for (int row = 0; row < 25; ++row)
            w.Pdf_Text(200, 200 + row * 100, QStringLiteral("Page %1, row %2 of the prescription").arg(page).arg(row));
    }
    w.Pdf_End_Document();
}

} // namespace

// A disk that fills while the document is written: the old document stays
// whole under its name (a PDF cut short once kept it), no temporary is
// left, and the error names the PDF and the system's reason.
void TestQtPdfWriter::fullDiskKeepsTheOldDocument_data()
{
    QTest::addColumn<double>("share"); // of the document's size the disk has room for
    QTest::newRow("nothing") << 0.0;
    QTest::newRow("a tenth") << 0.1;
    QTest::newRow("half") << 0.5;
    QTest::newRow("all but one byte") << -1.0;
}

void TestQtPdfWriter::fullDiskKeepsTheOldDocument()
{
    QFETCH(double, share);
    TestHome home;
    const QString path = home.path(QStringLiteral("AB0041_Ann_Lee_L.Pdf"));
    QtPdfWriter w;
    writeSamplePages(w, path);
    // The first full write gives the document's real size, from which each row's free space is
    // worked out.
    const qint64 whole = QFileInfo(path).size();
    QVERIFY(whole > 1000);
    // Known contents replace the PDF so that any damage by the failed write shows up byte for
    // byte.
    home.write(QStringLiteral("AB0041_Ann_Lee_L.Pdf"), "the earlier document");

    TestDisk disk;
    // A share of −1 stands for one byte short of the whole document. Otherwise the share is a
    // fraction of it: for a 20000-byte document, 0.1 gives 2000 free bytes.
    disk.freeBytes = share < 0 ? whole - 1 : qint64(whole * share);
    try {
        writeSamplePages(w, path);
        QFAIL("a document the disk could not hold was reported as written");
    } catch (const SolvaneError &e) {
        QCOMPARE(e.number(), ErrorNumber::FileWrite);
        // The description must carry the path with native separators and the system's message for
        // a full disk.
        QVERIFY2(e.description().contains(QDir::toNativeSeparators(path))
                     && e.description().contains(QLatin1String("No space left on device")),
                 qPrintable(e.description()));
    }
    QCOMPARE(home.read(QStringLiteral("AB0041_Ann_Lee_L.Pdf")), QByteArray("the earlier document"));
    QCOMPARE(QDir(home.root()).entryList(QDir::Files), QStringList{QStringLiteral("AB0041_Ann_Lee_L.Pdf")});

    // With freeBytes set to −1, the same writer must write the document in full.
    disk.freeBytes = -1;
    writeSamplePages(w, path);
    QVERIFY(home.read(QStringLiteral("AB0041_Ann_Lee_L.Pdf")).startsWith("%PDF-"));
}

void TestQtPdfWriter::imagesKeepTheirProportionsAndBadOnesThrow()
{
    TestHome home;
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    QVERIFY(wide.save(home.path(QStringLiteral("Wide.Jpg")), "JPEG", 90));
    home.write(QStringLiteral("Broken.Jpg"), "this is no picture");

    const QString path = home.path(QStringLiteral("Images.Pdf"));
    QtPdfWriter w;
    w.Pdf_Set_File_Name(path);
    w.Pdf_Begin_Document();
    // The box is 1900 by 1800 units and the picture is 2:1. A distorted picture would show unequal
    // resolutions across and down.
    w.Pdf_Image_Stretched(100, 320, 2000, 2120, home.path(QStringLiteral("Wide.Jpg")));
    try {
        // Each failing image throws with its own error number: FileNotFound for a missing file and
        // BadFileFormat for content that is not a picture. The document stays open for the text
        // that follows.
        w.Pdf_Image_Stretched(100, 320, 2000, 2120, home.path(QStringLiteral("Missing.Jpg")));
        QFAIL("a missing image was drawn");
    } catch (const SolvaneError &e) {
        QCOMPARE(e.number(), ErrorNumber::FileNotFound);
    }
    try {
        w.Pdf_Image(360, 2200, home.path(QStringLiteral("Broken.Jpg")));
        QFAIL("an unreadable image was drawn");
    } catch (const SolvaneError &e) {
        QCOMPARE(e.number(), ErrorNumber::BadFileFormat);
    }
    w.Pdf_Text(200, 2800, QStringLiteral("After"));
    w.Pdf_End_Document(); // the failed images did not spoil the document

    // pdfimages lists width, height and the resolution each way: equal
    // resolutions mean the picture was not distorted.
    const QString list = programOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    const QStringList lines = list.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3); // two heading lines and one image
    // In the list's image line, columns 3 and 4 are width and height, and columns 12 and 13 are
    // the horizontal and vertical pixels per inch.
    const QStringList cols = lines[2].simplified().split(u' ');
    QCOMPARE(cols.value(3), QStringLiteral("400"));
    QCOMPARE(cols.value(4), QStringLiteral("200"));
    QCOMPARE(cols.value(12), cols.value(13));
    // 400 pixels across the 190 mm box: about 53 pixels per inch.
    QVERIFY(qAbs(cols.value(12).toDouble() - 400 / (190 / 25.4)) < 1.5);

    QPdfDocument pdf;
    QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
    QVERIFY(pdf.getAllText(0).text().contains(QLatin1String("After")));
}

void TestQtPdfWriter::drawingWithoutADocumentThrows()
{
    QtPdfWriter w;
    // Drawing and new pages throw when no document has begun. Beginning without a file name throws
    // too, and so does an unknown paper name.
    QVERIFY_THROWS_EXCEPTION(SolvaneError, w.Pdf_Text(0, 0, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(SolvaneError, w.Pdf_New_Page());
    QVERIFY_THROWS_EXCEPTION(SolvaneError, w.Pdf_Begin_Document()); // no file name
    QVERIFY_THROWS_EXCEPTION(SolvaneError, w.Pdf_Set_Paper(QStringLiteral("Tabloid")));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestQtPdfWriter)
#include "tst_qtpdfwriter.moc"
