#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The words of a written PDF as pdftotext (poppler-utils) finds them: each
// with its page and its box in points from the page's top-left corner, as a
// reader of the page sees them.
struct PdfWord
{
    int page = 0; // 1 for the first page
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The output of an outside program, or a text that names its failure.
inline QString programOutput(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QList<PdfWord> pdfWords(const QString &pdf)
{
    // pdftotext writes the words as HTML text.
    const auto unescaped = [](QString text) {
        return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
    };
    const QString html =
        programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> out;
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        out << PdfWord{page,
                       unescaped(m.captured(5)),
                       m.captured(1).toDouble(),
                       m.captured(2).toDouble(),
                       m.captured(3).toDouble(),
                       m.captured(4).toDouble()};
    }
    return out;
}

// Tenths of a millimetre in points.
inline double pdfPoints(double tenths)
{
    return tenths * 72.0 / 254.0;
}
