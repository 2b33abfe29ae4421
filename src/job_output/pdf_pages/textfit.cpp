#include "textfit.h"

#include "pdfwriter.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace {

const QChar kEllipsis(0x2026);

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// The places a text may be cut at, after its start: line-break
// opportunities or the boundaries of its letters (a letter with its accents
// is never cut apart).
QList<qsizetype> boundaries(const QString &text, QTextBoundaryFinder::BoundaryType type)
{
    QList<qsizetype> out;
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        out << at;
    return out;
}

class Column
{
public:
    Column(PdfWriter &writer, int width, double points)
        : m_writer(writer),
          m_width(width),
          m_points(points)
    {}

    bool fits(const QString &text) const
    {
        return m_writer.pdfTextWidthAt(withoutTrailingBlanks(text), m_points) <= m_width;
    }

    // Lines that each fit, taking as much of the text as they can.
    QStringList wrap(const QString &text) const
    {
        QStringList lines;
        QString line;
        qsizetype from = 0;
        for (const qsizetype to : boundaries(text, QTextBoundaryFinder::Line)) {
            const QString piece = text.mid(from, to - from);
            from = to;
            if (fits(line + piece)) {
                line += piece;
                continue;
            }
            if (fits(piece)) {
                if (!withoutTrailingBlanks(line).isEmpty())
                    lines << withoutTrailingBlanks(line);
                line = piece;
                continue;
            }
            // A piece wider than the column is cut between letters anyway
            // (a long path, a number): it goes on where the line stands.
            line += piece;
            while (!fits(line)) {
                const qsizetype cut = longestFittingStart(line);
                lines << withoutTrailingBlanks(line.left(cut));
                line = withoutLeadingBlanks(line.mid(cut));
            }
        }
        if (lines.isEmpty() || !withoutTrailingBlanks(line).isEmpty())
            lines << withoutTrailingBlanks(line);
        return lines;
    }

    // How many characters from the start of a word fit, whole letters only;
    // at least one letter, so a wrap always goes on.
    qsizetype longestFittingStart(const QString &word) const
    {
        const QList<qsizetype> letters = boundaries(word, QTextBoundaryFinder::Grapheme);
        qsizetype best = letters.value(0, word.size());
        for (const qsizetype at : letters) {
            if (!fits(word.left(at)))
                break;
            best = at;
        }
        return best;
    }

private:
    PdfWriter &m_writer;
    int m_width;
    double m_points;
};

} // namespace

FittedText fitText(PdfWriter &writer, const QString &text, int width, double smallest)
{
    const double start = writer.pdfFontSize();
    const QString letters = withoutTrailingBlanks(text);
    const int full = writer.pdfTextWidthAt(letters, start);
    if (full <= width)
        return {start, {text}};

    // Advances grow with the size, so the size that fits is near the share
    // of the width the text may take; half points below that until it fits.
    double points = std::min(start - 0.5, std::floor(2 * start * width / full) / 2);
    for (; points >= smallest; points -= 0.5)
        if (writer.pdfTextWidthAt(letters, points) <= width)
            return {points, {text}};

    points = std::min(smallest, start);
    return {points, Column(writer, width, points).wrap(text)};
}

QString shortenFromLeft(PdfWriter &writer, const QString &text, int width)
{
    const Column column(writer, width, writer.pdfFontSize());
    if (column.fits(text))
        return text;
    for (const qsizetype at : boundaries(text, QTextBoundaryFinder::Grapheme)) {
        const QString shortened = kEllipsis + text.mid(at);
        if (column.fits(shortened))
            return shortened;
    }
    return kEllipsis;
}

QString shortenFromRight(PdfWriter &writer, const QString &text, int width)
{
    const Column column(writer, width, writer.pdfFontSize());
    if (column.fits(text))
        return text;
    const QList<qsizetype> letters = boundaries(text, QTextBoundaryFinder::Grapheme);
    for (auto at = letters.crbegin(); at != letters.crend(); ++at) {
        const QString shortened = withoutTrailingBlanks(text.left(*at)) + kEllipsis;
        if (column.fits(shortened))
            return shortened;
    }
    return kEllipsis;
}
