#pragma once

#include <QString>
#include <QStringList>

class PdfWriter;

// The smallest type of the documents: a text too long for its column is
// drawn smaller down to this size before it is wrapped.
constexpr double Smallest_Text_Points = 6;

// How a text is set into a column: the size it is drawn at and its lines.
struct FittedText
{
    double points = 0;
    QStringList lines;
};

// Sets `text` into a column `width` tenths of a millimetre wide, in the
// writer's current font: whole at the current size when it fits; else at the
// largest size, in half points down to `smallest`, at which it fits on one
// line; else wrapped at `smallest`: at blanks, hyphens and the like where it
// can, between two letters where a word alone is wider than the column. The
// blanks at a wrap are left out; every letter is kept, in its order. Blanks
// at the end of a text do not count: they draw nothing.
FittedText fitText(PdfWriter &writer, const QString &text, int width, double smallest = Smallest_Text_Points);

// The text at the current size shortened from its left end, a leading "…"
// standing for what was left out, so that it fits `width`; the text itself
// when it fits.
QString shortenFromLeft(PdfWriter &writer, const QString &text, int width);
// The same shortened from its right end, with "…" at the end.
QString shortenFromRight(PdfWriter &writer, const QString &text, int width);
