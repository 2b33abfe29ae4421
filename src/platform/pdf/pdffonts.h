#pragma once

#include <QFont>
#include <QString>

// The documents name the fonts a Windows clinic PC has. Here they are served
// by the metric-compatible Liberation families, so every column keeps the
// width the layout was made for.
QString pdfFontFamily(const QString &name);

// A document font as the writers draw it: the served family, no kerning
// (columns must not shift with the letters in them) and no hinting.
QFont pdfFont(const QString &name, double points, bool bold);

// A text as one drawn line: a line break or tab inside a value would
// otherwise draw as a box, so every control character is a blank.
QString pdfLineText(const QString &text);

// The advance of a text (as one line) in that font on the page, in whole
// tenths of a millimetre, rounded up.
int pdfTextAdvance(const QFont &font, const QString &text);

// What a line of text in that font takes on the page from its top, in
// tenths of a millimetre: the ascent and descent together, the height its
// letters can reach.
double pdfLineHeight(const QFont &font);

// The height of a font's em in whole tenths of a millimetre: what the
// documents measure their line spacing from (10 points gives 35).
int pdfEmHeight(double points);
