/*
 * Tests the PDF viewer form against generated PDFs, giving each page a known grey so a rendered
 * picture tells which page is showing. Each test sets the path through PdfViewerFile, builds a
 * PdfForm, then drives its tool buttons and line edits by object name and checks page, zoom text,
 * resolution, picture and scroll origin. init gives every test a fresh test home, a three-page
 * PDF, a ScriptedPrompter that records every prompt, and a FilePrinters whose default printer
 * writes a PDF file. cleanup removes the printers, resets the window registry and only then drops
 * the home. Printed files are reloaded with QPdfDocument and compared by page size and rendered
 * pixels.
 */
#include "pdfform.h"
#include "printers.h"
#include "scriptedprompter.h"
#include "testhome.h"
#include "windowregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Page i of the test documents is filled with its own grey, so a rendered
// picture shows which page it is.
QColor pageGrey(int page)
{
    // Pages cycle through three levels: page 1 is 0, page 2 is 110, page 3 is 200, and page 4
    // would be 0 again. Red, green and blue are equal, so qGray gives back the level itself.
    static const int levels[] = {0, 110, 200};
    return QColor(levels[(page - 1) % 3], levels[(page - 1) % 3], levels[(page - 1) % 3]);
}

void makePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 254 dots per inch one device unit is a tenth of a millimetre, so an A4 page is 2100 units
    // wide.
    writer.setResolution(254);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer already has a first page open, so newPage is called only before pages 2 and
        // later. Calling it for page 1 too would leave a blank page at the front.
        if (page > 1)
            writer.newPage();
        painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), pageGrey(page));
    }
}

int centreGrey(const QImage &image)
{
    // The fills are uniform, so the centre pixel alone identifies the page: 0, 110 or 200 for the
    // test documents.
    return qGray(image.pixel(image.width() / 2, image.height() / 2));
}

void click(QWidget *form, const char *name)
{
    auto *button = form->findChild<QToolButton *>(QLatin1String(name));
    // A failed QVERIFY2 here returns only from this helper, skipping the click. The failure is
    // still recorded against the running test.
    QVERIFY2(button, name);
    button->click();
}

QString text(QWidget *form, const char *name)
{
    auto *box = form->findChild<QLineEdit *>(QLatin1String(name));
    // A missing box yields a marker text instead of an empty one, so a failing QCOMPARE names the
    // box that was not found.
    return box ? box->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// The pixel size of a test page at `dpi` and `zoom`.
QSize pageAt(const QString &path, int page, double dpi, double zoom = 1.0)
{
    QPdfDocument doc;
    doc.load(path);
    const QSizeF points = doc.pagePointSize(page - 1);
    // PDF sizes are in points, 72 to the inch. An A4 width of 595.3 points at 85 dpi gives 595.3 /
    // 72 × 85 = 702.8, rounded to 703.
    return QSize(qRound(points.width() / 72 * dpi * zoom), qRound(points.height() / 72 * dpi * zoom));
}

const QImage &picture(QWidget *form)
{
    return form->findChild<PdfPicture *>(QStringLiteral("Picture1"))->image();
}

// The desktop's printers in a test: the default printer prints into a PDF
// file, or there is no printer at all.
class FilePrinters : public Printers
{
public:
    // Clearing this makes defaultPrinter return nullptr, which is how printWithoutPrinterOrFailing
    // simulates a desktop with no printer.
    QString outputFile; // empty: no printer
    std::unique_ptr<QPrinter> defaultPrinter() override
    {
        if (outputFile.isEmpty())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(outputFile);
        return printer;
    }
};

// The box around what is drawn darker than mid grey.
QRect darkBox(const QImage &image)
{
    // An empty QRect united with a one-pixel rect becomes that rect, so the box grows pixel by
    // pixel. It stays empty when nothing is darker than 128.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// An A4 portrait page and an A5 landscape one, each with a black block at
// a known place, to measure what reaches the paper.
void makeMeasuredPdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(254); // tenths of a millimetre
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    // In tenths of a millimetre the block starts 20 mm from the left and 30 mm from the top, and
    // is 50 × 70 mm.
    painter.fillRect(QRect(200, 300, 500, 700), Qt::black);
    // The layout is changed before newPage so that the second page is created A5 landscape.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
    writer.newPage();
    // On the A5 page the block is at 10 mm, 10 mm and is 30 × 20 mm.
    painter.fillRect(QRect(100, 100, 300, 200), Qt::black);
}

// Answers the print dialog as a user who prints to a file.
class PrintToFilePrompter : public ScriptedPrompter
{
public:
    QString outputFile;
    bool printDialog(QPrinter &printer) override
    {
        // The base call keeps the prompter's record of the dialog, which
        // printerSetupChoosesThePrinter counts. The override then points the printer at outputFile
        // and reports the dialog as accepted.
        ScriptedPrompter::printDialog(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
        return true;
    }
};

} // namespace

class TstPdfViewer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsFirstPage();
    void pageBounds();
    void testZoomSteps();
    void typedZoomAndResolution();
    void scrollOrigin();
    void scrollStopsAtThePagesEdge();
    void unreadableFile_data();
    void unreadableFile();
    void printsAtRealSizeWithoutADialog();
    void printWithoutPrinterOrFailing();
    void printerSetupChoosesThePrinter();
    void showPdfViewerIsModalAndUnloads();
    void unprintedPaperShowsWhite();

private:
    std::unique_ptr<TestHome> m_home;
    std::shared_ptr<ScriptedPrompter> m_ui;
    FilePrinters m_printers;
    QString m_pdf;
    std::unique_ptr<PdfForm> load(const QString &path)
    {
        // PdfViewerFile() is assigned through, and the form reads the path when it is constructed.
        // So the path must be set before make_unique runs.
        PdfViewerFile() = path;
        return std::make_unique<PdfForm>();
    }
};

void TstPdfViewer::init()
{
    m_home = std::make_unique<TestHome>();
    // The installed prompter records each prompt in calls instead of showing a dialog, which lets
    // tests assert that nothing was asked.
    m_ui = ScriptedPrompter::install();
    m_pdf = m_home->path(QStringLiteral("Data/Three_L.Pdf"));
    makePdf(m_pdf, 3);
    m_printers.outputFile = m_home->path(QStringLiteral("Printed.pdf"));
    installPrinters(&m_printers);
}

void TstPdfViewer::cleanup()
{
    // Printers are uninstalled first, so m_printers is no longer installed after the test, and the
    // test home is dropped last.
    installPrinters(nullptr);
    windowRegistry().reset();
    m_home.reset();
}

void TstPdfViewer::loadsFirstPage()
{
    auto form = load(m_pdf);
    QCOMPARE(form->windowTitle(), QStringLiteral("PDF Viewer"));
    QCOMPARE(form->objectName(), QStringLiteral("PdfForm"));
    // A readable file opens without any prompt.
    QVERIFY(m_ui->calls.isEmpty());
    // Text1 holds the resolution, Text4 the zoom, Text5 the current page and Text6 the page count.
    QCOMPARE(text(form.get(), "Text1"), QStringLiteral("85"));
    QCOMPARE(text(form.get(), "Text4"), QStringLiteral("1.00"));
    QCOMPARE(text(form.get(), "Text5"), QStringLiteral("1"));
    QCOMPARE(text(form.get(), "Text6"), QStringLiteral("3"));
    QCOMPARE(form->page(), 1);
    QCOMPARE(form->pageCount(), 3);
    QCOMPARE(form->dpi(), 85);
    QCOMPARE(picture(form.get()).size(), pageAt(m_pdf, 1, 85));
    // This is 595.3 points / 72 × 85 = 702.8, allowing one pixel for rounding.
    QVERIFY(qAbs(picture(form.get()).width() - 703) <= 1); // A4 at 85 dpi
    QCOMPARE(centreGrey(picture(form.get())), 0);
    // Picture buttons: the tooltip is the name a screen reader gives.
    for (const char *name :
         {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7", "Command8", "Command9"}) {
        auto *button = form->findChild<QToolButton *>(QLatin1String(name));
        QVERIFY2(button && !button->toolTip().isEmpty(), name);
        QCOMPARE(button->accessibleName(), button->toolTip());
    }
}

void TstPdfViewer::pageBounds()
{
    auto form = load(m_pdf);
    // The cache key changes whenever the image is replaced or altered, so an unchanged key proves
    // nothing was redrawn.
    const qint64 first = picture(form.get()).cacheKey();
    click(form.get(), "Command1"); // previous on page 1: nothing new is drawn
    QCOMPARE(form->page(), 1);
    QCOMPARE(picture(form.get()).cacheKey(), first);

    click(form.get(), "Command2");
    QCOMPARE(form->page(), 2);
    QCOMPARE(text(form.get(), "Text5"), QStringLiteral("2"));
    // Page 2's grey is 110.
    QCOMPARE(centreGrey(picture(form.get())), pageGrey(2).red());
    click(form.get(), "Command2");
    QCOMPARE(centreGrey(picture(form.get())), pageGrey(3).red());
    const qint64 last = picture(form.get()).cacheKey();
    click(form.get(), "Command2"); // next on the last page: likewise
    QCOMPARE(form->page(), 3);
    QCOMPARE(text(form.get(), "Text5"), QStringLiteral("3"));
    QCOMPARE(picture(form.get()).cacheKey(), last);

    click(form.get(), "Command1");
    click(form.get(), "Command1");
    QCOMPARE(form->page(), 1);
    QCOMPARE(text(form.get(), "Text5"), QStringLiteral("1"));
    QCOMPARE(centreGrey(picture(form.get())), 0);
}

void TstPdfViewer::testZoomSteps()
{
    auto form = load(m_pdf);
    // Each zoom-in press multiplies by 1.1 and shows two decimals: 1.00 to 1.10, then 1.21, then
    // 1.331 shown as 1.33, then 1.463 shown as 1.46.
    const QStringList shown = {QStringLiteral("1.10"), QStringLiteral("1.21"), QStringLiteral("1.33"),
                               QStringLiteral("1.46")};
    for (const QString &expected : shown) {
        click(form.get(), "Command3");
        QCOMPARE(text(form.get(), "Text4"), expected);
    }
    // Each press starts from the two-decimal text: 1.33 x 1.1, not 1.1^4.
    QCOMPARE(form->zoom(), 1.33 * 1.1);
    QCOMPARE(form->libraryZoom(), 1.33 * 1.1);
    // The picture is drawn at the real 1.463, not the shown 1.46.
    QCOMPARE(picture(form.get()).size(), pageAt(m_pdf, 1, 85, 1.463));

    // Zooming out multiplies by 0.9.
    click(form.get(), "Command4");
    QCOMPARE(text(form.get(), "Text4"), QStringLiteral("1.31")); // 1.46 x 0.9 = 1.314

    click(form.get(), "Command6");
    QCOMPARE(text(form.get(), "Text4"), QStringLiteral("1.00"));
    QCOMPARE(form->libraryZoom(), 1.0);
    QCOMPARE(picture(form.get()).size(), pageAt(m_pdf, 1, 85));
}

void TstPdfViewer::typedZoomAndResolution()
{
    auto form = load(m_pdf);
    // The typed 2 becomes the base for the next step: 2 × 0.9 = 1.80.
    form->findChild<QLineEdit *>(QStringLiteral("Text4"))->setText(QStringLiteral("2"));
    click(form.get(), "Command4");
    QCOMPARE(text(form.get(), "Text4"), QStringLiteral("1.80"));

    click(form.get(), "Command6");
    form->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("150"));
    QCOMPARE(form->dpi(), 85); // typing alone changes nothing
    // Moving to page 2 redraws, and the redraw is what reads the typed 150.
    click(form.get(), "Command2");
    QCOMPARE(form->dpi(), 150);
    QCOMPARE(picture(form.get()).size(), pageAt(m_pdf, 2, 150));

    form->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("60.5"));
    click(form.get(), "Command5"); // halves go to the even neighbour
    QCOMPARE(form->dpi(), 60);
    QCOMPARE(picture(form.get()).size(), pageAt(m_pdf, 2, 60));

    // A mistyped resolution is drawn smaller instead of exhausting memory.
    form->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("100000"));
    click(form.get(), "Command5");
    const QImage &huge = picture(form.get());
    QVERIFY(!huge.isNull());
    // The product is taken in qint64 so the check itself cannot overflow int on a large picture.
    QVERIFY(qint64(huge.width()) * huge.height() <= PdfLibrary::kMaxPixels);

    form->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("abc"));
    click(form.get(), "Command5");
    // A non-numeric resolution draws nothing. result() stays 0, unlike the 1 a successful print
    // leaves.
    QVERIFY(picture(form.get()).isNull());
    QCOMPARE(form->result(), 0);
}

void TstPdfViewer::scrollOrigin()
{
    auto form = load(m_pdf);
    form->show();
    // The scroll ranges depend on the picture widget's real size, so the window must be shown and
    // laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // At 150 dpi the page (1240 x 1754 pixels) reaches past the picture both ways.
    form->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("150"));
    click(form.get(), "Command5");
    auto *hbar = form->findChild<QScrollBar *>(QStringLiteral("FlatScrollBar1"));
    auto *vbar = form->findChild<QScrollBar *>(QStringLiteral("FlatScrollBar2"));
    QVERIFY(hbar && vbar);
    QCOMPARE(hbar->orientation(), Qt::Horizontal);
    // Both maximums must reach at least 6 so the values 5 and 3 below are not clamped.
    QVERIFY(hbar->maximum() >= 6 && vbar->maximum() >= 6);

    hbar->setValue(5);
    // At zoom 1.00 one bar step is 10 pixels: value 5 gives -50. After one zoom-in the step is 11,
    // so 5 gives -55 and a vertical 3 gives -33.
    QCOMPARE(form->origin(), QPoint(-50, 0));
    hbar->setValue(0);
    click(form.get(), "Command3");
    hbar->setValue(5);
    QCOMPARE(form->origin(), QPoint(-55, 0));
    vbar->setValue(3); // one bar sets both offsets
    QCOMPARE(form->origin(), QPoint(0, -33));

    // Command6 also returns the origin and both bars to zero.
    click(form.get(), "Command6");
    QCOMPARE(form->origin(), QPoint(0, 0));
    QCOMPARE(hbar->value(), 0);
    QCOMPARE(vbar->value(), 0);
    QCOMPARE(text(form.get(), "Text4"), QStringLiteral("1.00"));
}

// At each bar's end the page's far edge meets the picture's edge: the
// page never scrolls away into the empty background, at any zoom or size.
void TstPdfViewer::scrollStopsAtThePagesEdge()
{
    auto form = load(m_pdf);
    // At 600 × 700 the A4 page at 85 dpi, 703 × 994 pixels, overflows the picture both ways.
    form->resize(600, 700);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *picture = form->findChild<PdfPicture *>(QStringLiteral("Picture1"));
    auto *hbar = form->findChild<QScrollBar *>(QStringLiteral("FlatScrollBar1"));
    auto *vbar = form->findChild<QScrollBar *>(QStringLiteral("FlatScrollBar2"));
    auto farEdgeMeets = [&](QScrollBar *bar) {
        // Setting 0 first makes the move to maximum a real change, so the bar reports it even if
        // it was already at maximum.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        const QPoint origin = picture->origin();
        const QSize page = picture->image().size();
        // At the end the origin is negative by exactly the overflow, so origin plus page size
        // equals the picture widget's size.
        return bar == vbar ? origin.y() + page.height() == picture->height()
                           : origin.x() + page.width() == picture->width();
    };
    // The edge is checked at zooms 1.00, 1.10 and 1.21, pressing zoom-in after each round.
    for (int zoom = 0; zoom < 3; ++zoom) {
        QVERIFY(farEdgeMeets(vbar));
        QVERIFY(farEdgeMeets(hbar));
        // One step less still shows page to the edge.
        vbar->setValue(vbar->maximum() - 1);
        QVERIFY(picture->origin().y() + picture->image().height() > picture->height());
        click(form.get(), "Command3");
    }

    // A bigger window needs less scrolling; a page that fits needs none.
    click(form.get(), "Command6");
    form->resize(700, 900);
    // QTRY_VERIFY retries while the resize is processed, because the bar ranges are recomputed
    // only after the new layout.
    QTRY_VERIFY(farEdgeMeets(vbar));
    // At 30 dpi A4 is 248 × 351 pixels, which fits the picture, so both bars get a zero range.
    form->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("30"));
    click(form.get(), "Command5");
    QCOMPARE(vbar->maximum(), 0);
    QCOMPARE(hbar->maximum(), 0);
    QCOMPARE(picture->origin(), QPoint(0, 0));
}

void TstPdfViewer::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("iRet: 3 Error");
    QTest::newRow("not a PDF") << QByteArray("Solvane,not a pdf\r\n") << QStringLiteral("iRet: 4 Error");
}

void TstPdfViewer::unreadableFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = m_home->path(QStringLiteral("Data/Gone_L.Pdf"));
    // Only non-empty content is written, so the "missing" row leaves no file at all.
    if (!content.isEmpty())
        m_home->write(QStringLiteral("Data/Gone_L.Pdf"), content);

    auto form = load(path);

    // Each failed load gives exactly one message, with the code that row expects.
    QCOMPARE(m_ui->messages(), QStringList{message});
    QCOMPARE(m_ui->calls[0].title, QStringLiteral("PDF"));
    QCOMPARE(m_ui->calls[0].icon, Prompter::Icon::Information);
    // A failed load shows 0 pages and a null picture.
    QCOMPARE(text(form.get(), "Text6"), QStringLiteral("0"));
    QVERIFY(picture(form.get()).isNull());
    // The window stays usable.
    form->show();
    QVERIFY(form->isVisible());
    click(form.get(), "Command2");
    click(form.get(), "Command1");
    click(form.get(), "Command3");
    QCOMPARE(form->page(), 1);
    // Paging and zooming over an empty document add no further messages.
    QCOMPARE(m_ui->messages().size(), 1);
    click(form.get(), "Command8"); // nothing to print is a failed print
    QCOMPARE(m_ui->messages().last(), QStringLiteral("Error Printing the PDf File"));
}

// "Print" asks nothing: every page goes to the default printer on a sheet
// of its own size, at its real size, from the paper's corner.
void TstPdfViewer::printsAtRealSizeWithoutADialog()
{
    // The measured file has two pages of different size and orientation, so a printer that kept
    // one paper size would fail.
    const QString measured = m_home->path(QStringLiteral("Data/Measured_L.Pdf"));
    makeMeasuredPdf(measured);
    auto form = load(measured);

    click(form.get(), "Command8");

    QVERIFY(m_ui->calls.isEmpty());
    // A completed print leaves the form's result at 1.
    QCOMPARE(form->result(), 1);
    QPdfDocument source;
    QCOMPARE(source.load(measured), QPdfDocument::Error::None);
    QPdfDocument printed;
    QCOMPARE(printed.load(m_printers.outputFile), QPdfDocument::Error::None);
    // The form sets this document title on the printer.
    QCOMPARE(printed.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Insole Script"));
    QCOMPARE(printed.pageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const QSizeF size = source.pagePointSize(page);
        const QSizeF paper = printed.pagePointSize(page);
        // A 1-point tolerance per side: A4 is about 595.3 × 841.9 points and A5 landscape about
        // 595.3 × 419.5.
        QVERIFY2(qAbs(paper.width() - size.width()) < 1 && qAbs(paper.height() - size.height()) < 1,
                 qPrintable(QStringLiteral("page %1: %2 x %3 pt printed on %4 x %5 pt")
                                .arg(page + 1)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(paper.width())
                                .arg(paper.height())));
        // At 72 dpi one pixel is one point: the block is where it was, as big.
        const QSize pixels = size.toSize();
        // The A4 block starts 20 mm from the left, which is 56.7 points and so about 57 pixels
        // here. It is compared edge by edge within one pixel.
        const QRect wanted = darkBox(source.render(page, pixels));
        const QRect got = darkBox(printed.render(page, pixels));
        QVERIFY(!wanted.isEmpty());
        for (int edge : {got.left() - wanted.left(), got.top() - wanted.top(), got.right() - wanted.right(),
                         got.bottom() - wanted.bottom()})
            QVERIFY2(qAbs(edge) <= 1, qPrintable(QStringLiteral("page %1: block at %2,%3 %4x%5, printed at %6,%7 %8x%9")
                                                     .arg(page + 1)
                                                     .arg(wanted.x())
                                                     .arg(wanted.y())
                                                     .arg(wanted.width())
                                                     .arg(wanted.height())
                                                     .arg(got.x())
                                                     .arg(got.y())
                                                     .arg(got.width())
                                                     .arg(got.height())));
    }
}

void TstPdfViewer::printWithoutPrinterOrFailing()
{
    auto form = load(m_pdf);
    m_printers.outputFile.clear(); // the desktop has no printer
    click(form.get(), "Command8");
    QCOMPARE(m_ui->messages(), QStringList{QStringLiteral("No Printer has been Set Up: the PDF File was Not Printed")});
    QCOMPARE(m_ui->calls.last().title, QStringLiteral("Print Error"));
    QCOMPARE(m_ui->calls.last().icon, Prompter::Icon::Warning);

    m_ui->calls.clear();
    // Writing into a folder that does not exist fails, which tests the failed-print message with
    // the same title and icon as the no-printer case.
    m_printers.outputFile = m_home->path(QStringLiteral("NoSuchFolder/Printed.pdf"));
    click(form.get(), "Command8");
    QCOMPARE(m_ui->messages(), QStringList{QStringLiteral("Error Printing the PDf File")});
    QCOMPARE(m_ui->calls.last().title, QStringLiteral("Print Error"));
    QCOMPARE(m_ui->calls.last().icon, Prompter::Icon::Warning);
}

// "Printer setup" asks for the printer; its choice is the one "Print" then
// uses, without asking again. A cancelled setup keeps the default printer.
void TstPdfViewer::printerSetupChoosesThePrinter()
{
    auto form = load(m_pdf);
    // After the cancelled setup, the print below goes to the default printer's file with no new
    // prompt.
    click(form.get(), "Command9"); // the scripted dialog is cancelled
    QCOMPARE(m_ui->calls.size(), 1);
    QCOMPARE(m_ui->calls.last().kind, QStringLiteral("print"));
    click(form.get(), "Command8");
    QCOMPARE(m_ui->calls.size(), 1);
    QVERIFY(QFile::exists(m_printers.outputFile));

    auto chooser = std::make_shared<PrintToFilePrompter>();
    chooser->outputFile = m_home->path(QStringLiteral("Chosen.pdf"));
    // The replacement prompter takes over from m_ui, so later dialogs are recorded in chooser.
    setPrompter(chooser);
    click(form.get(), "Command9");
    click(form.get(), "Command8");
    // One call only: the setup dialog. The following print reused its printer without asking
    // again.
    QCOMPARE(chooser->calls.size(), 1);
    QPdfDocument printed;
    QCOMPARE(printed.load(chooser->outputFile), QPdfDocument::Error::None);
    QCOMPARE(printed.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        // A small render, with a tolerance of 3 grey levels for differences the print route may
        // bring.
        const QImage image = printed.render(page - 1, QSize(105, 148));
        QVERIFY(qAbs(centreGrey(image) - pageGrey(page).red()) <= 3);
    }
}

void TstPdfViewer::showPdfViewerIsModalAndUnloads()
{
    // Registration lets showPdfViewer open the form through the window registry checked below.
    registerPdfViewer();
    QString seenTitle;
    int seenCount = -1;
    bool wasModal = false;
    // A zero timer fires once the modal loop inside showPdfViewer processes events. The lambda
    // inspects the open form, then closes it with Command7; without the close, showPdfViewer would
    // not return.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        auto *form = qobject_cast<PdfForm *>(modal);
        QVERIFY(form);
        seenTitle = form->windowTitle();
        seenCount = form->pageCount();
        wasModal = form->isModal();
        QVERIFY(windowRegistry().isLoaded(QStringLiteral("PdfForm")));
        click(form, "Command7");
    });

    // This call blocks until the lambda closes the form.
    showPdfViewer(m_pdf);

    QCOMPARE(seenTitle, QStringLiteral("PDF Viewer"));
    QCOMPARE(seenCount, 3);
    QVERIFY(wasModal);
    // The path stays set after the viewer closes.
    QCOMPARE(PdfViewerFile(), m_pdf);
    QVERIFY(!windowRegistry().isLoaded(QStringLiteral("PdfForm")));
}

// A prescription prints text on blank paper: the blank shows white and
// opaque, not the viewer's grey behind a transparent page.
void TstPdfViewer::unprintedPaperShowsWhite()
{
    const QString path = m_home->path(QStringLiteral("Data/Text_L.Pdf"));
    {
        // The scope ends the painter and the writer, which finishes the file before it is loaded.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(254);
        QPainter painter(&writer);
        // In tenths of a millimetre the block covers 10 to 50 mm on both axes of the 210 × 297 mm
        // page.
        painter.fillRect(QRect(100, 100, 400, 400), Qt::black);
    }
    auto form = load(path);
    const QImage &page = picture(form.get());
    QVERIFY(!page.isNull());
    // The page centre is outside the block, so nothing was drawn there.
    const QColor blank = page.pixelColor(page.width() / 2, page.height() / 2);
    QCOMPARE(blank.alpha(), 255);
    QCOMPARE(blank, QColor(Qt::white));
    // 300 / 2100 of the width and 300 / 2970 of the height put the sample 30 mm in on both axes,
    // inside the block.
    QCOMPARE(page.pixelColor(qRound(page.width() * 300.0 / 2100), qRound(page.height() * 300.0 / 2970)),
             QColor(Qt::black));
}

QTEST_MAIN(TstPdfViewer)
#include "tst_pdfviewer.moc"
