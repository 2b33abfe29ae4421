/*
 * Holds the state of an image window and sends every edit through one path. Adjustments call
 * imageops functions, and drawings go through paint(), which draws on an RGB32 or ARGB32 picture.
 * Both end in replaceImage(), which trims the history and emits changed() and completed(). Undo
 * and redo exchange the present Step with one from the SnapshotHistory in stepTo(). The cost of
 * the history is counted by distinct cacheKeys, and trimHistory() drops the oldest steps until it
 * is within m_historyLimit. Edits record no undo step themselves; callers call recordUndoStep()
 * first.
 */
#include "imagedocument.h"

#include "imagefile.h"
#include "numbers.h"
#include "pixelops.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QSet>

#include <algorithm>

namespace {

constexpr double kInchesPerMetre = 0.0254;

// For example, 3780 dots per metre × 0.0254 = 96.012, which rounds to 96. A zero or negative
// value, meaning no resolution, gives 0.
int dotsPerInch(int dotsPerMetre)
{
    return dotsPerMetre > 0 ? num::roundHalfEven(dotsPerMetre * kInchesPerMetre) : 0;
}

} // namespace

ImageDocument::ImageDocument(QObject *parent)
    : QObject(parent)
{}

void ImageDocument::load(const QString &path)
{
    setImage(loadImageFile(path));
}

void ImageDocument::save(const QString &path) const
{
    saveImageFile(m_image, path);
}

void ImageDocument::setImage(const QImage &image)
{
    m_image = image;
    m_zoom = 100;
    // The old steps belong to the previous picture, so they are dropped.
    m_history.clear();
    emit changed();
}

int ImageDocument::bitDepth() const
{
    switch (m_image.format()) {
    case QImage::Format_Invalid: return 0;
    // RGB32 keeps 32 bits a pixel but has no alpha, so it is reported as 24. ARGB32 falls to
    // depth() and gives 32; grey and indexed pictures give 8.
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return 24;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    default: return m_image.depth();
    }
}

int ImageDocument::resolutionX() const
{
    return dotsPerInch(m_image.dotsPerMeterX());
}

int ImageDocument::resolutionY() const
{
    return dotsPerInch(m_image.dotsPerMeterY());
}

void ImageDocument::recordUndoStep()
{
    // The stored picture shares the present pixels, so nothing is copied until an edit detaches
    // them. The trim may drop the oldest steps at once.
    m_history.record({m_image, m_zoom});
    trimHistory();
}

bool ImageDocument::undo()
{
    return stepTo(&SnapshotHistory<Step>::undo);
}

bool ImageDocument::redo()
{
    return stepTo(&SnapshotHistory<Step>::redo);
}

bool ImageDocument::stepTo(bool (SnapshotHistory<Step>::*go)(Step &))
{
    Step present{m_image, m_zoom};
    // `go` takes the present step and, on success, leaves in `present` the step to show. On false
    // nothing changes and no signal is sent.
    if (!(m_history.*go)(present))
        return false;
    m_image = std::move(present.image);
    m_zoom = present.zoom;
    emit changed();
    return true;
}

qint64 ImageDocument::historyBytes() const
{
    // Pictures that share their pixels count once; those the present
    // picture shares cost the history nothing.
    QSet<qint64> counted{m_image.cacheKey()};
    qint64 bytes = 0;
    m_history.forEachStep([&](const Step &step) {
        if (step.image.isNull() || counted.contains(step.image.cacheKey()))
            return;
        counted.insert(step.image.cacheKey());
        bytes += step.image.sizeInBytes();
    });
    return bytes;
}

void ImageDocument::setHistoryLimit(qint64 bytes)
{
    // A negative limit counts as 0. Steps that share the present picture cost nothing, so they can
    // still stay.
    m_historyLimit = std::max<qint64>(0, bytes);
    trimHistory();
}

void ImageDocument::trimHistory()
{
    m_history.dropOldestWhile([&] { return historyBytes() > m_historyLimit; });
}

void ImageDocument::setZoom(double percent)
{
    // This rejects zero, negative values and NaN. No undo step is recorded here.
    if (!(percent > 0))
        return;
    m_zoom = percent;
    emit changed();
}

void ImageDocument::setPenWidth(int pixels)
{
    // For example, 0 becomes 1 and 9 becomes 4.
    m_penWidth = std::clamp(pixels, 1, 4);
}

void ImageDocument::replaceImage(QImage image)
{
    m_image = std::move(image);
    // The picture just replaced may have been the only one the history
    // shared; now it is the history's own.
    trimHistory();
    emit changed();
    emit completed();
}

void ImageDocument::scaleBrightness(double factor)
{
    replaceImage(imageops::scaledBrightness(m_image, factor));
}

void ImageDocument::convertToGreyscale()
{
    replaceImage(imageops::greyscale(m_image));
}

void ImageDocument::makeNegative()
{
    replaceImage(imageops::negative(m_image));
}

void ImageDocument::sharpen()
{
    replaceImage(imageops::sharpened(m_image));
}

void ImageDocument::mirror()
{
    replaceImage(imageops::mirrored(m_image));
}

void ImageDocument::repair()
{
    replaceImage(imageops::repaired(m_image));
}

void ImageDocument::redraw()
{
    emit changed();
    emit completed();
}

// An RGB32 or ARGB32 picture is shared; QPainter detaches it, so the history keeps the old pixels.
// A grey picture comes back as RGB32.
template <typename Paint>
void ImageDocument::paint(Paint &&paintOn)
{
    // Colour lines on a grey or indexed picture must stay in colour.
    QImage canvas =
        m_image.format() == QImage::Format_RGB32 || m_image.format() == QImage::Format_ARGB32
            ? m_image
            : m_image.convertToFormat(m_image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    {
        // The painter is closed at the end of this scope, before the canvas is handed on, so all
        // painting has finished.
        QPainter painter(&canvas);
        paintOn(painter);
    }
    replaceImage(std::move(canvas));
}

namespace {

// The square cap makes a line reach past its end points by half the width, and the miter join
// keeps rectangle corners sharp.
QPen shapePen(const QColor &colour, int width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

void ImageDocument::drawLine(QPoint from, QPoint to, const QColor &colour)
{
    paint([&](QPainter &painter) {
        painter.setPen(shapePen(colour, m_penWidth));
        painter.drawLine(from, to);
    });
}

void ImageDocument::drawRectangle(QPoint corner, int width, int height, const QColor &colour)
{
    paint([&](QPainter &painter) {
        painter.setPen(shapePen(colour, m_penWidth));
        painter.setBrush(Qt::NoBrush);
        // normalized() handles negative sizes: corner x 50 with width -10 covers x 40 to 50.
        painter.drawRect(QRectF(corner, QSizeF(width, height)).normalized());
    });
}

void ImageDocument::drawEllipse(QPoint corner1, QPoint corner2, const QColor &colour)
{
    paint([&](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(shapePen(colour, m_penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(corner1, corner2).normalized());
    });
}

void ImageDocument::drawText(QPoint at, const QString &text, const QString &family, int size, const QColor &colour)
{
    paint([&](QPainter &painter) {
        QFont font(family);
        // Points become pixels at 96 dpi: 12 pt gives 16 px. Any size that rounds below 1 gives 1.
        font.setPixelSize(std::max(1, qRound(size * 96.0 / 72.0)));
        painter.setFont(font);
        painter.setPen(colour);
        // drawText takes a baseline point, so adding the ascent puts the top of the text at `at`.
        painter.drawText(at + QPoint(0, QFontMetrics(font).ascent()), text);
    });
}
