/*
 * Tests fitText and the two shortening helpers. fitText fits a text into a width by lowering the
 * size in half-point steps down to a smallest size, and wraps at that smallest size only when
 * shrinking is not enough. shortenFromLeft and shortenFromRight cut a text behind or ahead of an
 * ellipsis. All expected widths come from RecordingPdfWriter's own measure, so the tests compare
 * the code against the same metric it uses.
 */
#include "recordingpdfwriter.h"
#include "textfit.h"

#include <QtTest>

namespace {

// The width of a text drawn at a size, in the recording writer's font.
int widthAt(const QString &text, double points)
{
    // A separate writer is used for measuring, so the writer passed to fitText keeps the font size
    // the test set on it.
    RecordingPdfWriter measure;
    return measure.pdfTextWidthAt(text, points);
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void fitting_data();
    void fitting();
    void wrapsBetweenWordsAndKeepsLettersWhole();
    void shortening();
};

void TestTextFit::fitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("smallest");
    QTest::addColumn<QString>("how"); // whole, smaller or wrapped

    // The name mixes a slash, a double blank, accented letters and a hyphen, so both the measuring
    // and the break points are exercised.
    const QString name = QStringLiteral("Ana/María Luz  Ñúñez-García");
    const int natural = widthAt(name, 10);
    QTest::newRow("fits") << name << natural << 6.0 << "whole";
    // Trailing blanks are not measured, so the padded name still fits the unpadded width.
    QTest::newRow("blanks at the end take no room") << name + QStringLiteral("   ") << natural << 6.0 << "whole";
    // One unit under the natural width at 10 points forces a smaller size.
    QTest::newRow("a little too long") << name << natural - 1 << 6.0 << "smaller";
    QTest::newRow("down to 6 points") << name << widthAt(name, 6) << 6.0 << "smaller";
    // One unit under the width at 6 points cannot be reached by shrinking, so the text wraps.
    QTest::newRow("below 6 points wraps") << name << widthAt(name, 6) - 1 << 6.0 << "wrapped";
    // When the smallest size is the current 10, no shrinking is possible, so any overflow wraps at
    // once.
    QTest::newRow("notes wrap at their own size") << name << natural - 1 << 10.0 << "wrapped";
    QTest::newRow("20 digits in a number box") << QStringLiteral("12345678901234567890") << 190 << 6.0 << "wrapped";
    // A width of 5 is narrower than a single letter; the check below allows such one-letter lines
    // to overflow.
    QTest::newRow("narrower than a letter") << QStringLiteral("WWW") << 5 << 6.0 << "wrapped";
    QTest::newRow("empty") << QString() << 0 << 6.0 << "whole";
}

void TestTextFit::fitting()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(double, smallest);
    QFETCH(QString, how);

    RecordingPdfWriter w;
    w.Pdf_Set_Font_Size(10);
    const FittedText fit = fitText(w, text, width, smallest);
    QCOMPARE(w.pdfFontSize(), 10.0); // measuring leaves the writer's font as it was

    if (how == QLatin1String("whole")) {
        QCOMPARE(fit.points, 10.0);
        QCOMPARE(fit.lines, QStringList{text});
        return;
    }
    if (how == QLatin1String("smaller")) {
        QCOMPARE(fit.lines, QStringList{text});
        QVERIFY(fit.points >= smallest && fit.points < 10);
        QVERIFY(widthAt(text, fit.points) <= width);
        // The size is the largest that fits in half-point steps: half a point more is already too
        // wide.
        QVERIFY2(widthAt(text, fit.points + 0.5) > width, "the largest size that fits, in half points");
        return;
    }
    QCOMPARE(fit.points, smallest);
    QVERIFY(fit.lines.size() > 1);
    for (const QString &line : fit.lines)
        QVERIFY2(line.size() == 1 || widthAt(line, smallest) <= width, qPrintable(line));
    // Blanks dropped at the breaks are removed from both sides, so only the letters and their
    // order are compared.
    QCOMPARE(fit.lines.join(QString()).remove(u' '), QString(text).remove(u' ')); // every letter, in its order
}

void TestTextFit::wrapsBetweenWordsAndKeepsLettersWhole()
{
    RecordingPdfWriter w;
    // Where it can, a line ends at a blank or after a hyphen, the blank left out.
    const QString name = QStringLiteral("Ana María Ñúñez-García");
    // The width is exactly that of "Ana María Ñúñez-" at 6 points, so the break falls after the
    // hyphen; with the last word's width, it falls at the blank instead.
    FittedText fit = fitText(w, name, widthAt(QStringLiteral("Ana María Ñúñez-"), 6));
    QCOMPARE(fit.lines, (QStringList{QStringLiteral("Ana María Ñúñez-"), QStringLiteral("García")}));
    fit = fitText(w, name, widthAt(QStringLiteral("Ñúñez-García"), 6));
    QCOMPARE(fit.lines, (QStringList{QStringLiteral("Ana María"), QStringLiteral("Ñúñez-García")}));

    // A word wider than the column is cut between letters, and a letter
    // written with a combining accent stays whole.
    const QString accented = QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301");
    // Each accented letter is two code units, so every line having an even size, and none starting
    // with the combining accent, shows that letters were never split.
    fit = fitText(w, accented, widthAt(QStringLiteral("e\u0301e\u0301e\u0301"), 6) + 1);
    QVERIFY(fit.lines.size() > 1);
    QCOMPARE(fit.lines.join(QString()), accented);
    for (const QString &line : fit.lines)
        QVERIFY2(line.size() % 2 == 0 && !line.startsWith(QChar(0x0301)), qPrintable(line));

    // A long path goes on from where the line stands instead of leaving a
    // short first line.
    const QString path = QStringLiteral("C:\\3DEriruvu\\Data\\") + QString(60, u'F') + QStringLiteral("\\Scan.Wrl");
    fit = fitText(w, path, 400);
    QVERIFY(fit.lines.size() > 1);
    // The first line is filled as far as it can go: one more F would make it wider than 400.
    QVERIFY2(widthAt(fit.lines.first() + u'F', 6) > 400, qPrintable(fit.lines.first()));
    QCOMPARE(fit.lines.join(QString()), path);
}

void TestTextFit::shortening()
{
    RecordingPdfWriter w;
    const QString path = QStringLiteral("C:\\3DEriruvu\\Data\\clinic\\A long folder\\AB0042_Ann_Lee.Pdf");
    const int width = widthAt(path, 10);
    // At the text's full width neither helper changes it.
    QCOMPARE(shortenFromLeft(w, path, width), path);
    QCOMPARE(shortenFromRight(w, path, width), path);

    const QString left = shortenFromLeft(w, path, width / 2);
    QVERIFY2(left.startsWith(QChar(0x2026)) && path.endsWith(left.mid(1)), qPrintable(left));
    QVERIFY(widthAt(left, 10) <= width / 2);
    // path.right(left.size()) holds one character more than the kept tail, because left also
    // counts the ellipsis, and that longer version must not fit.
    QVERIFY2(widthAt(QChar(0x2026) + path.right(left.size()), 10) > width / 2, "as much of the end as fits");

    const QString right = shortenFromRight(w, path, width / 2);
    // Shortening from the right keeps the beginning of the path and puts the ellipsis at the end.
    QVERIFY2(right.endsWith(QChar(0x2026)) && path.startsWith(right.chopped(1)), qPrintable(right));
    QVERIFY(widthAt(right, 10) <= width / 2);
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
