/*
 * Draws the documents onto a QPdfWriter through a QPainter, with a SaveFile as the writer's
 * device, so the PDF reaches its path only when Pdf_End_Document commits it. Pdf_Begin_Document
 * builds the file, the writer and the painter in that order and keeps them only once all three
 * have started. Every drawing call reaches the painter through painter(), which throws while no
 * document is open. The font lives in m_font across documents and applyFont pushes it onto the
 * painter whenever it changes or a document begins. Pdf_Move_To and Pdf_Line_To share m_pen, the
 * current point, which each begin resets to the page's corner.
 */
#include "qtpdfwriter.h"

#include "errors.h"
#include "messagetext.h"
#include "paths.h"
#include "pdffonts.h"
#include "savefile.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

// At 254 dots per inch, an inch of 25.4 mm spans 254 dots, so the coordinates the documents pass
// map straight to device pixels without any scaling.
constexpr int kResolution = 254; // dots per inch: one dot is a tenth of a millimetre
constexpr qreal kLineWidth = 3; // 0.3 mm
constexpr qreal kScreenDpi = 96; // assumed for images that carry no resolution

// Built, not thrown, so callers write "throw noDocument(...)" and the message names the operation.
SolvaneError noDocument(const char *operation)
{
    return SolvaneError(ErrorNumber::FileWrite,
                        QStringLiteral("%1: no PDF document is open").arg(QLatin1String(operation)));
}

// The file test comes first so that a missing image gives FileNotFound, while a file that exists
// but cannot be decoded gives BadFileFormat with the reader's reason.
QImage readJpeg(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw SolvaneError(ErrorNumber::FileNotFound,
                           QStringLiteral("The image %1 was not found").arg(messagePath(path)));
    QImageReader reader(path);
    reader.setAutoTransform(false); // the photo is drawn as stored, like every other tool shows it
    QImage image = reader.read();
    if (image.isNull())
        throw SolvaneError(
            ErrorNumber::BadFileFormat,
            QStringLiteral("The image %1 could not be read (%2)").arg(messagePath(path), reader.errorString()));
    return image;
}

// Any code other than 1 or 2 falls back to left or top, so 0 and an unknown value draw alike.
Qt::Alignment alignment(int horizontal, int vertical)
{
    Qt::Alignment a;
    a |= horizontal == 2 ? Qt::AlignHCenter : horizontal == 1 ? Qt::AlignRight : Qt::AlignLeft;
    a |= vertical == 2 ? Qt::AlignVCenter : vertical == 1 ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

} // namespace

// Arial at 10 points, not bold: the same starting state as RecordingPdfWriter.
QtPdfWriter::QtPdfWriter()
    : m_font(pdfFont(QStringLiteral("Arial"), 10, false))
{}

// An unfinished document is dropped here, never committed.
QtPdfWriter::~QtPdfWriter()
{
    pdfAbortDocument();
}

void QtPdfWriter::Pdf_Set_File_Name(const QString &path)
{
    m_path = path;
}

void QtPdfWriter::Pdf_Set_Paper(const QString &name)
{
    if (name.compare(QLatin1String("A4"), Qt::CaseInsensitive) != 0)
        throw SolvaneError(ErrorNumber::BadFileFormat, QStringLiteral("Unknown paper size: %1").arg(name));
}

void QtPdfWriter::Pdf_Begin_Document()
{
    // A document still open is dropped first, so beginning twice discards the first one unwritten.
    pdfAbortDocument();
    if (m_path.isEmpty())
        throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("No PDF file name was given"));

    // The three objects stay in locals until all have started; a throw on the way destroys them
    // and leaves no document open.
    auto file = std::make_unique<SaveFile>(m_path);
    if (!file->open(QIODevice::WriteOnly))
        throw SolvaneError(
            ErrorNumber::FileWrite,
            QStringLiteral("The PDF file %1 could not be written (%2)").arg(messagePath(m_path), file->errorString()));

    // The QPdfWriter writes into the SaveFile, which must outlive it; End and abort reset m_pdf
    // before m_file for that reason.
    auto pdf = std::make_unique<QPdfWriter>(file.get());
    pdf->setResolution(kResolution);
    pdf->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    pdf->setCreator(QStringLiteral("SOLVANE"));
    pdf->setTitle(QFileInfo(m_path).completeBaseName());

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(pdf.get()))
        throw SolvaneError(ErrorNumber::FileWrite,
                           QStringLiteral("The PDF file %1 could not be started").arg(messagePath(m_path)));
    painter->setPen(QPen(Qt::black, kLineWidth));
    painter->setBrush(Qt::NoBrush);

    m_file = std::move(file);
    m_pdf = std::move(pdf);
    m_painter = std::move(painter);
    m_pen = {};
    applyFont();
}

void QtPdfWriter::Pdf_New_Page()
{
    if (!m_pdf)
        throw noDocument("Pdf_New_Page");
    if (!m_pdf->newPage())
        throw SolvaneError(ErrorNumber::FileWrite,
                           QStringLiteral("A new page of %1 could not be started").arg(messagePath(m_path)));
}

void QtPdfWriter::Pdf_End_Document()
{
    if (!m_painter)
        throw noDocument("Pdf_End_Document");
    // The painter is ended before the file is committed, because ending it writes out the rest of
    // the document.
    const bool drawn = m_painter->end(); // writes the rest of the document
    m_painter.reset();
    m_pdf.reset();
    // The commit is tried only when the painter ended well; the reason then comes from the file,
    // or else the fixed text.
    const bool committed = drawn && m_file->commit();
    const QString reason = drawn ? m_file->errorString() : QStringLiteral("the document could not be finished");
    m_file.reset();
    if (!committed)
        throw SolvaneError(
            ErrorNumber::FileWrite,
            QStringLiteral("The PDF file %1 could not be written (%2)").arg(messagePath(m_path), reason));
}

void QtPdfWriter::pdfAbortDocument()
{
    // The write is cancelled before the painter ends, so whatever end() writes out never gets
    // committed.
    if (m_file)
        m_file->cancelWriting();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_pdf.reset();
    m_file.reset(); // an uncommitted file removes its temporary
}

void QtPdfWriter::Pdf_Set_Font(const QString &name)
{
    m_font.setFamily(pdfFontFamily(name));
    applyFont();
}

void QtPdfWriter::Pdf_Set_Font_Size(double points)
{
    // The negated test also rejects NaN, for which every comparison is false.
    if (!(points > 0))
        throw SolvaneError(ErrorNumber::BadFileFormat, QStringLiteral("Invalid font size %1").arg(points));
    m_font.setPointSizeF(points);
    applyFont();
}

void QtPdfWriter::Pdf_Set_Bold(bool on)
{
    m_font.setBold(on);
    applyFont();
}

// The options change nothing in this writer: Qt compresses text and images
// and places pages the same way whatever was asked.
void QtPdfWriter::Pdf_Set_Document_Option(int) {}
void QtPdfWriter::Pdf_Set_Page_Option(int) {}
void QtPdfWriter::Pdf_Set_Image_Option(bool) {}

// The text is not looked at: the height is the em of the current size, so 10 points gives 35
// whatever the letters.
int QtPdfWriter::Pdf_Text_Height(const QString &)
{
    return pdfEmHeight(m_font.pointSizeF());
}

int QtPdfWriter::pdfTextHeightAt(const QString &, double points)
{
    return pdfEmHeight(points);
}

double QtPdfWriter::pdfFontSize() const
{
    return m_font.pointSizeF();
}

int QtPdfWriter::pdfTextWidth(const QString &text)
{
    return pdfTextAdvance(m_font, text);
}

int QtPdfWriter::pdfTextWidthAt(const QString &text, double points)
{
    QFont font = m_font;
    font.setPointSizeF(points);
    return pdfTextAdvance(font, text);
}

void QtPdfWriter::Pdf_Text(int x, int y, const QString &text)
{
    QPainter &p = painter();
    // Texts are placed by the top of their line, but drawText takes a baseline, so the font's
    // ascent is added to y.
    p.drawText(QPointF(x, y + p.fontMetrics().ascent()), pdfLineText(text));
}

void QtPdfWriter::Pdf_Text_In_Box(int x1, int y1, int x2, int y2, int horizontal, int vertical, const QString &text)
{
    QPainter &p = painter();
    // TextDontClip lets a long text run past the box and TextSingleLine keeps it on one line;
    // normalized accepts the corners in either order.
    p.drawText(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(),
               int(alignment(horizontal, vertical)) | Qt::TextDontClip | Qt::TextSingleLine, pdfLineText(text));
}

void QtPdfWriter::Pdf_Rectangle(int x1, int y1, int x2, int y2)
{
    painter().drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void QtPdfWriter::Pdf_Move_To(int x, int y)
{
    // painter() is called only for its check, so a move without a document throws as drawing does.
    painter();
    m_pen = QPointF(x, y);
}

void QtPdfWriter::Pdf_Line_To(int x, int y)
{
    const QPointF to(x, y);
    painter().drawLine(m_pen, to);
    m_pen = to;
}

void QtPdfWriter::Pdf_Image(int x, int y, const QString &jpegFile)
{
    QPainter &p = painter();
    const QImage image = readJpeg(jpegFile);
    // Dots per metre times 0.0254 gives dots per inch: 11811 gives about 300, so 600 pixels span
    // 600 * 254 / 300 = 508 units, 50.8 mm.
    const qreal dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : kScreenDpi;
    const qreal dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : kScreenDpi;
    QSizeF size(image.width() * kResolution / dpiX, image.height() * kResolution / dpiY);
    // Whatever its stated resolution, an image never runs off the page.
    const QSizeF room(qMax(1, 2100 - x), qMax(1, 2970 - y));
    // The room reaches from (x, y) to the A4 edge at 2100 by 2970 and is at least one unit either
    // way; an image is only scaled down to fit, never up.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    p.drawImage(QRectF(QPointF(x, y), size), image);
}

void QtPdfWriter::Pdf_Image_Stretched(int x1, int y1, int x2, int y2, const QString &jpegFile)
{
    QPainter &p = painter();
    const QImage image = readJpeg(jpegFile);
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    // A foot photo must not be distorted: it is fitted into the box and centred.
    QSizeF size = image.size();
    // E.g. a 400 by 300 image in a 1000 by 500 box scales to about 667 by 500 and is moved right
    // by about 167 to centre it.
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                        size.width(), size.height());
    p.drawImage(target, image);
}

QString QtPdfWriter::resolvedFamily() const
{
    // The family actually matched, which differs from the asked one when no Liberation font is
    // installed.
    return QFontInfo(m_font).family();
}

QPainter &QtPdfWriter::painter()
{
    if (!m_painter)
        throw noDocument("drawing");
    return *m_painter;
}

void QtPdfWriter::applyFont()
{
    // Without an open document the font is only kept; Pdf_Begin_Document applies it.
    if (m_painter)
        m_painter->setFont(m_font);
}
