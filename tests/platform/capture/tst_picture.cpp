/*
 * Tests capturing a window into a picture, saving it as JPEG, and printing it fitted to one page.
 * A two-coloured widget shows which part of a window was captured: its left half is red and its
 * right half green. near() compares colours within a tolerance. Each test installs a
 * ScriptedPrompter: its queued answers decide the print dialog, and its call log is checked
 * afterwards. Print output goes to a PDF, which is loaded with QPdfDocument, rendered onto white
 * and measured by the box of its non-white pixels.
 */
#include "errors.h"
#include "picture.h"
#include "savefile.h"
#include "scriptedprompter.h"
#include "testdisk.h"
#include "testhome.h"

#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QWidget>
#include <QtTest>

namespace {

// Red left half, green right half: where a capture came from shows in its colours.
class TwoColours : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        // The right half starts at width / 2 and takes the rest, so an odd width such as 201
        // splits into 100 red and 101 green with no gap.
        p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::green);
    }
};

bool near(QRgb a, QColor b, int tolerance = 40)
{
    // A pixel passes only if all three channels are within the tolerance, which absorbs JPEG loss
    // and small colour shifts.
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// The box of the non-white pixels of a rendered page.
QRect inkBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!near(page.pixel(x, y), Qt::white, 30))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPrompter> ui;

private slots:
    // Each test gets a fresh prompter, and cleanup removes it, so answers one test queues cannot
    // reach another.
    void init() { ui = ScriptedPrompter::install(); }
    void cleanup() { setPrompter(nullptr); }

    void captureCopiesTheWindowArea()
    {
        TwoColours window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const Picture form = Capture_Form(&window);
        QCOMPARE(form.size(), QSize(200, 100));
        QVERIFY(near(form.pixel(10, 50), Qt::red));
        QVERIFY(near(form.pixel(190, 50), Qt::green));

        // With the flag true, coordinates start at the client area: x 120 to 170 lies wholly in
        // the green half, which starts at 100.
        const Picture right = Capture_Window(&window, true, 120, 10, 50, 40);
        QCOMPARE(right.size(), QSize(50, 40));
        QVERIFY(near(right.pixel(0, 0), Qt::green));
        QVERIFY(near(right.pixel(49, 39), Qt::green));

        // Measured from the frame's corner, the same inner point is further in.
        const QPoint frame = window.geometry().topLeft() - window.frameGeometry().topLeft();
        // With the flag false, adding the frame offset must reach the same pixels, so the two
        // captures compare equal.
        const Picture outer = Capture_Window(&window, false, frame.x() + 120, frame.y() + 10, 50, 40);
        QCOMPARE(outer, right);

        // Past the window's edge the picture keeps its size and is white there.
        const Picture over = Capture_Window(&window, true, 180, 0, 40, 20);
        QCOMPARE(over.size(), QSize(40, 20));
        QVERIFY(near(over.pixel(5, 5), Qt::green));
        QVERIFY(near(over.pixel(35, 5), Qt::white));
    }

    void jpegRoundTrip()
    {
        TestHome home;
        TwoColours window;
        window.resize(160, 90);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString path = home.path(QStringLiteral("Data/Lee_Ann_L.Jpg"));
        QDir().mkpath(QFileInfo(path).path());

        Save_JPEG(Capture_Form(&window), path, 90);

        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage back = reader.read();
        QCOMPARE(back.size(), QSize(160, 90));
        QVERIFY(near(back.pixel(20, 45), Qt::red));
        QVERIFY(near(back.pixel(140, 45), Qt::green));
        // Only the JPEG is in its folder, so saving left no temporary file.
        QVERIFY(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size() == 1);
    }

    void jpegFailureKeepsItsErrorAndTheOldFile()
    {
        TestHome home;
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        try {
            Save_JPEG(picture, home.path(QStringLiteral("NoSuchFolder/Shot.Jpg")), 90);
            QFAIL("saved into a missing folder");
        } catch (const SolvaneError &e) {
            // The error number is fixed, and the first line must end in a non-zero integer status.
            QCOMPARE(e.number(), 5);
            const QString prefix = QStringLiteral("Cannot save the image. GDI+ Error:");
            QVERIFY(e.description().startsWith(prefix));
            // The status number, then the file and the system's reason on a line of their own.
            const QStringList lines = e.description().split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), 2);
            bool isNumber = false;
            QVERIFY(lines[0].mid(prefix.size()).toInt(&isNumber) != 0);
            QVERIFY(isNumber);
            QCOMPARE(lines[1], QDir::toNativeSeparators(home.path(QStringLiteral("NoSuchFolder/Shot.Jpg")))
                                   + QStringLiteral(": No such file or directory"));
        }
        // The failed save must not create the missing folder.
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("NoSuchFolder"))));

        home.write(QStringLiteral("Old.Jpg"), "older picture");
        // An empty picture also throws and leaves the older file's bytes as they were.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, Save_JPEG(QImage(), home.path(QStringLiteral("Old.Jpg")), 90));
        QCOMPARE(home.read(QStringLiteral("Old.Jpg")), QByteArray("older picture"));
    }

    // A view's picture saved to a disk that fills on the way: the file and
    // the system's reason, never "no encoder", and the older picture whole.
    void jpegOnAFullDiskNamesTheReason_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::newRow("nothing free") << qint64(0);
        QTest::newRow("64 KB free") << qint64(64 * 1024);
        QTest::newRow("300 KB free") << qint64(300 * 1024);
    }
    void jpegOnAFullDiskNamesTheReason()
    {
        QFETCH(qint64, room);
        TestHome home;
        home.write(QStringLiteral("Lee_Ann_L.Jpg"), "older picture");
        QImage picture(800, 600, QImage::Format_RGB32);
        quint32 state = 7;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, (state = state * 1664525u + 1013904223u) >> 8);
        {
            TestDisk disk;
            disk.freeBytes = room;
            try {
                Save_JPEG(picture, home.path(QStringLiteral("Lee_Ann_L.Jpg")), 90);
                QFAIL("a picture the disk could not hold was saved");
            } catch (const SolvaneError &e) {
                // Exact text: the status line, a CRLF, then the native path and the full-disk
                // reason, so the reason appears once.
                QCOMPARE(e.description(), QStringLiteral("Cannot save the image. GDI+ Error:7\r\n")
                                              + QDir::toNativeSeparators(home.path(QStringLiteral("Lee_Ann_L.Jpg")))
                                              + QStringLiteral(": ") + diskErrorText(ENOSPC));
            }
        }
        QCOMPARE(home.read(QStringLiteral("Lee_Ann_L.Jpg")), QByteArray("older picture"));
        QCOMPARE(QDir(home.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"Lee_Ann_L.Jpg"});
    }

    void printFitsThePictureOnOnePage_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("square prints portrait, full width") << QSize(300, 300) << false;
        QTest::newRow("twice as wide prints landscape, full width") << QSize(400, 200) << true;
        QTest::newRow("tall prints portrait, full height") << QSize(100, 400) << false;
    }

    void printFitsThePictureOnOnePage()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(bool, landscape);
        TestHome home;
        QImage picture(pictureSize, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString pdf = home.path(QStringLiteral("print.pdf"));
        printer.setOutputFileName(pdf);
        // The print dialog is scripted to be accepted.
        ui->prints << true;

        QPainter painter;
        QVERIFY(Print_Picture_Dialog(printer, painter, picture));
        QVERIFY(painter.isActive()); // the caller ends the document
        QCOMPARE(printer.copyCount(), 1);
        // Ending the painter finishes the PDF, which must be complete before it is loaded below.
        QVERIFY(painter.end());

        QCOMPARE(ui->calls.size(), 1);
        QCOMPARE(ui->calls.constFirst().kind, QStringLiteral("print"));
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        const QSizeF page = document.pagePointSize(0);
        // Only the 400 x 200 picture should turn the page to landscape; the square and tall ones
        // stay portrait.
        QCOMPARE(page.width() > page.height(), landscape);

        // Rendered pages are transparent where nothing is printed: lay them on paper.
        QImage rendered(page.toSize(), QImage::Format_RGB32);
        rendered.fill(Qt::white);
        // Rendering at the page's point size gives one pixel per point, so the ink box and the
        // printable rectangle share units and can be compared within 2.
        QPainter(&rendered).drawImage(0, 0, document.render(0, page.toSize()));
        const QRect ink = inkBox(rendered);
        QVERIFY(!ink.isEmpty());
        QVERIFY(near(rendered.pixel(ink.center()), Qt::blue));
        // The picture keeps its shape and fills the printable width or height.
        const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
        const double ratio = double(pictureSize.width()) / pictureSize.height();
        QVERIFY2(qAbs(double(ink.width()) / ink.height() - ratio) < 0.03 * ratio,
                 qPrintable(QString::number(double(ink.width()) / ink.height())));
        const bool fillsWidth = qAbs(ink.width() - printable.width()) <= 2;
        const bool fillsHeight = qAbs(ink.height() - printable.height()) <= 2;
        QVERIFY(fillsWidth || fillsHeight);
        // The picture fills the width exactly when it is at least as wide, for its height, as the
        // printable area: a square fills the width of portrait A4, while 100 x 400 fills its
        // height.
        QCOMPARE(fillsWidth, ratio >= printable.width() / printable.height());
        // The picture must start at the printable area's top-left corner, within 2 points.
        QVERIFY(qAbs(ink.left() - printable.left()) <= 2 && qAbs(ink.top() - printable.top()) <= 2);
    }

    void cancelledPrinterDialogPrintsNothing()
    {
        TestHome home;
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = home.path(QStringLiteral("print.pdf"));
        printer.setOutputFileName(pdf);
        ui->prints << false;

        QPainter painter;
        // On cancel the call returns false without starting the painter, so no PDF is created.
        QVERIFY(!Print_Picture_Dialog(printer, painter, picture));
        QVERIFY(!painter.isActive());
        QVERIFY(!QFileInfo::exists(pdf));
    }
};

// A full application is needed because these tests show widgets and print.
QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
