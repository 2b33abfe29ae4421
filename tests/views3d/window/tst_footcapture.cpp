// The foot views' "Print Display" and "ClipBoard": each takes a picture of
// its window's client area and prints it (on a PDF in place of a printer)
// or puts it on the clipboard.
#include "footfixtures.h"
#include "footviewinterface.h"
#include "jobfoot.h"
#include "pdfprompter.h"
#include "pdfwords.h"
#include "samplefoot.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using fixtures::trigger;

class TestFootCapture : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::FootViewSetup> m_setup;

    // The view of `side` showing a sample scan; null where the scan does not
    // load or the view is not shown, as a blank view would only be compared
    // with its own blank picture.
    FootView *shownFoot(Side side)
    {
        const QString folder = m_setup->home.path(QStringLiteral("Data/Clinic"));
        const QString scan = samples::writeVrmlScan(folder, QStringLiteral("Shot_") + side.letter(), side, 600);
        currentJob().CurrentFolder = folder;
        jobFoot(currentJob(), side).scanFileName = QFileInfo(scan).fileName();
        if (!loadFoot(side))
            return nullptr;
        FootView &view = footView(side);
        return QTest::qWaitForWindowExposed(&view) ? &view : nullptr;
    }

    // "Page size: 841.89 x 595.28 pts (A4)" of pdfinfo, as a size.
    static QSizeF pageSize(const QString &pdf)
    {
        static const QRegularExpression re(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
        const QRegularExpressionMatch m = re.match(programOutput(QStringLiteral("pdfinfo"), {pdf}));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }

    // The width and height of each image the PDF holds (pdfimages -list).
    static QList<QSize> images(const QString &pdf)
    {
        QList<QSize> out;
        const QStringList lines =
            programOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
        for (const QString &line : lines.mid(2)) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.size() > 4 && fields[2] == QLatin1String("image"))
                out << QSize(fields[3].toInt(), fields[4].toInt());
        }
        return out;
    }

private slots:
    void init() { m_setup = std::make_unique<fixtures::FootViewSetup>(); }
    void cleanup() { m_setup.reset(); }

    void sides_data()
    {
        QTest::addColumn<Side>("side");
        QTest::newRow("Left Foot") << Side::Left;
        QTest::newRow("Right Foot") << Side::Right;
    }

    // Cancelled, the printer dialog prints nothing; chosen, one page holds
    // the window's picture whole, turned to the picture's shape.
    void printDisplayPrintsTheWindowsPicture_data() { sides_data(); }
    void printDisplayPrintsTheWindowsPicture()
    {
        QFETCH(Side, side);
        QTemporaryDir dir;
        auto pdf = std::make_shared<PdfPrompter>();
        pdf->pdfPath = dir.filePath(QStringLiteral("display.pdf"));
        setPrompter(pdf);
        FootView *shown = shownFoot(side);
        QVERIFY2(shown, "the scan did not load or its view is not shown");
        FootView &view = *shown;
        // Taller than wide, so the page turns to portrait.
        view.resize(300, 700);
        QApplication::processEvents();

        pdf->prints.enqueue(false);
        trigger(view, QStringLiteral("mnuPrintD"));
        QCOMPARE(pdf->calls.size(), 1);
        QCOMPARE(pdf->calls[0].kind, QStringLiteral("print"));
        QVERIFY(!QFile::exists(pdf->pdfPath));

        pdf->prints.enqueue(true);
        trigger(view, QStringLiteral("mnuPrintD"));
        QCOMPARE(pdf->calls.size(), 2);
        QVERIFY(QFile::exists(pdf->pdfPath));
        const QSize client = view.clientArea().size();
        QCOMPARE(view.picture1().size(), client);
        QCOMPARE(images(pdf->pdfPath), QList<QSize>{client});
        const QSizeF page = pageSize(pdf->pdfPath);
        QVERIFY2(page.height() > page.width(),
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));

        // Wider than tall: landscape.
        view.resize(900, 400);
        QApplication::processEvents();
        QVERIFY(QFile::remove(pdf->pdfPath));
        pdf->prints.enqueue(true);
        trigger(view, QStringLiteral("mnuPrintD"));
        QCOMPARE(images(pdf->pdfPath), QList<QSize>{view.clientArea().size()});
        const QSizeF wide = pageSize(pdf->pdfPath);
        QVERIFY2(wide.width() > wide.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(wide.width()).arg(wide.height())));
    }

    // "ClipBoard" puts the window's picture on the clipboard as an image.
    void clipBoardHoldsTheWindowsPicture_data() { sides_data(); }
    void clipBoardHoldsTheWindowsPicture()
    {
        QFETCH(Side, side);
        FootView *shown = shownFoot(side);
        QVERIFY2(shown, "the scan did not load or its view is not shown");
        FootView &view = *shown;
        QApplication::clipboard()->clear();
        QVERIFY(QApplication::clipboard()->image().isNull());

        trigger(view, QStringLiteral("mnuClip"));

        const QImage clipped = QApplication::clipboard()->image();
        QCOMPARE(clipped.size(), view.clientArea().size());
        QCOMPARE(clipped.convertToFormat(QImage::Format_RGB32), view.picture1().convertToFormat(QImage::Format_RGB32));
        // A picture of the window as it is now, not of another moment.
        QCOMPARE(clipped.convertToFormat(QImage::Format_RGB32), view.capture().convertToFormat(QImage::Format_RGB32));
        QVERIFY(m_setup->ui->calls.isEmpty());
    }
};

QTEST_MAIN(TestFootCapture)
#include "tst_footcapture.moc"
