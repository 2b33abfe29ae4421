#include "pdffonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QtMath>

QString pdfFontFamily(const QString &name)
{
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

int pdfEmHeight(double points)
{
    // One point is 1/72 inch; one unit is a tenth of a millimetre.
    return qRound(points * 254.0 / 72.0);
}

QFont pdfFont(const QString &name, double points, bool bold)
{
    QFont font(pdfFontFamily(name));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QString pdfLineText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() < 0x20)
            c = u' ';
    return out;
}

namespace {

// Metrics on a device of the page's resolution (254 dpi: 10000 dots a
// metre), where the glyph advances and heights are those the page is drawn
// with.
QFontMetricsF pageMetrics(const QFont &font)
{
    static const QImage page = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        return image;
    }();
    return QFontMetricsF(font, &page);
}

} // namespace

int pdfTextAdvance(const QFont &font, const QString &text)
{
    return qCeil(pageMetrics(font).horizontalAdvance(pdfLineText(text)));
}

double pdfLineHeight(const QFont &font)
{
    const QFontMetricsF metrics = pageMetrics(font);
    return metrics.ascent() + metrics.descent();
}
