/*
 * Widget-free helpers shared by the image windows: a zoom step table built once, the fit
 * percentage, fixed-point texts for the status and the Information box, and conversions from twips
 * and packed colours. SketchClicks tracks clicks for the sketch tools. Its public click flags and
 * points are set by pointerReport on every click, and its private waiting tool consumes them.
 */
#include "photocore.h"

#include "numbers.h"

#include <QStringList>

#include <cmath>

namespace photo {

const QVector<ZoomStep> &zoomSteps()
{
    static const QVector<ZoomStep> steps = [] {
        QVector<ZoomStep> out;
        // Steps run from largest to smallest; 75, for example, yields mnuZoom75, "Zoom 75%", "Zoom
        // 75% ....", 75 and "75%".
        for (short zoom : {150, 100, 75, 50, 25}) {
            const QString percent = QString::number(zoom) + u'%';
            out.append({QStringLiteral("mnuZoom%1").arg(zoom), QStringLiteral("Zoom ") + percent,
                        QStringLiteral("Zoom %1 ....").arg(percent), zoom, percent});
        }
        return out;
    }();
    return steps;
}

std::optional<double> zoomFitPercent(double pixelHeight, double pixelWidth, float controlHeightTwips,
                                     float controlWidthTwips)
{
    // Written negated so that a NaN size also gives none.
    if (!(pixelHeight > 0 && pixelWidth > 0))
        return std::nullopt;
    // Example: a control of 7830 x 9945 twips and a picture of 640 x 480 give ratios 0.6117 and
    // 1.0359, so the fit is 61.17%.
    const double heightRatio = 0.05 * double(controlHeightTwips) / pixelHeight;
    const double widthRatio = 0.05 * double(controlWidthTwips) / pixelWidth;
    return 100.0 * (heightRatio <= widthRatio ? heightRatio : widthRatio);
}

QString zoomText(double percent)
{
    return num::format0_0(percent) + u'%';
}

namespace {
QString whole(double value)
{
    return num::formatFixed(value, 0);
}
} // namespace

QString informationText(const ImageFacts &f)
{
    const QStringList lines = {
        QStringLiteral("   Image Information"),
        QString(),
        QStringLiteral("Size: ") + whole(f.width) + QStringLiteral(" x ") + whole(f.height) + QStringLiteral(" pixels"),
        QString(),
        QStringLiteral("Bit Depth: ") + whole(f.bitDepth),
        QString(),
        QStringLiteral("Resolution: ") + whole(f.resolutionX) + QStringLiteral(" x ") + whole(f.resolutionY)
            + QStringLiteral(" dpi"),
        QString(),
        QStringLiteral("Grey Range: from ") + whole(f.greyStart) + QStringLiteral(" to ") + whole(f.greyEnd),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString sizeText(double width, double height)
{
    return whole(width) + QStringLiteral(" x ") + whole(height);
}

int twipsToPixel(double twips)
{
    // 37.5 twips is 2.5 pixels and gives 2; 52.5 twips is 3.5 pixels and gives 4.
    return num::roundHalfEven(double(float(twips / kTwipsPerPixel)));
}

Box circleBox(QPoint centre, QPoint onCircle)
{
    // The squares in 64 bits: a click far outside a large picture must not
    // overflow into a negative radius.
    const qint64 dx = qint64(onCircle.x()) - centre.x();
    const qint64 dy = qint64(onCircle.y()) - centre.y();
    // The radius stays fractional and only the four edges are rounded. For example, centre (10,
    // 10) through (13, 14) gives radius 5 and box (5, 5, 15, 15).
    const double r = std::sqrt(double(dx * dx + dy * dy));
    return {num::roundHalfEven(centre.x() - r), num::roundHalfEven(centre.y() - r), num::roundHalfEven(centre.x() + r),
            num::roundHalfEven(centre.y() + r)};
}

QColor toColour(quint32 rgb)
{
    // Unpacks the layout rgb() builds: the low byte is red, then green, then blue; the top byte is
    // ignored.
    return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff));
}

void SketchClicks::choose(SketchTool tool)
{
    m_tool = tool;
    m_haveFirst = false;
    // FirstClickDone is cleared so the next click becomes the tool's first point; SecondClickDone
    // is cleared later, once that first point is taken.
    FirstClickDone = false;
}

void SketchClicks::cancel()
{
    m_tool = SketchTool::None;
    // The recorded flags and points stay as they are, so clicks go on being recorded.
    m_haveFirst = false;
}

std::optional<SketchClicks::Finished> SketchClicks::pointerReport(double xTwips, double yTwips)
{
    // The click is recorded before the tool is checked, so FirstPoint and SecondPoint fill even
    // with no tool waiting.
    const QPoint at(twipsToPixel(xTwips), twipsToPixel(yTwips));
    if (!FirstClickDone) {
        FirstPoint = at;
        FirstClickDone = true;
    } else if (!SecondClickDone) {
        SecondPoint = at;
        SecondClickDone = true;
    }

    if (m_tool == SketchTool::None)
        return std::nullopt;
    // Trace for Line: the click after choose() fills FirstPoint, sets m_haveFirst and clears
    // SecondClickDone; the next click fills SecondPoint and finishes. Text finishes on its first
    // click, with SecondPoint as it stood.
    if (!m_haveFirst) {
        if (!FirstClickDone)
            return std::nullopt;
        m_haveFirst = true;
        if (m_tool != SketchTool::Text) {
            // A two-click tool now waits for a fresh second click.
            SecondClickDone = false;
            return std::nullopt;
        }
    } else if (!SecondClickDone) {
        return std::nullopt;
    }
    const Finished done{m_tool, FirstPoint, SecondPoint};
    // The tool is dropped once handed back, so each choice draws one shape.
    cancel();
    return done;
}

} // namespace photo
