// The image control's picture: adjustments, drawing, facts and the undo
// history with its memory bound.

#include "errors.h"
#include "imagedocument.h"
#include "imagefile.h"
#include "pixelops.h"
#include "testhome.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A picture with texture: every pixel differs from its neighbours.
QImage texture(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    // Pixels are set in ARGB32 first so that each alpha value is stored as given. Alpha varies
    // only when ARGB32 is asked for and is 255 otherwise. The converted result is what the tests
    // receive, so grey and RGB32 pictures start from the same pattern.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba((x * 37 + y * 11) % 256, (x * 7 + y * 53) % 256, (x * y) % 256,
                                 format == QImage::Format_ARGB32 ? (x * 29 + y) % 256 : 255));
    return image.convertToFormat(format);
}

QImage filled(int width, int height, QColor colour)
{
    // A single-colour RGB32 picture: every adjustment of it has a result that can be worked out by
    // hand, which the sharpen and repair checks rely on.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestImageDocument : public QObject
{
    Q_OBJECT

private slots:
    void negativeTwiceGivesTheOriginal_data()
    {
        // Formats travel as plain int and are cast back with QImage::Format(format) when the
        // picture is built.
        QTest::addColumn<int>("format");
        QTest::newRow("colour") << int(QImage::Format_RGB32);
        QTest::newRow("colour with alpha") << int(QImage::Format_ARGB32);
        QTest::newRow("grey") << int(QImage::Format_Grayscale8);
    }
    void negativeTwiceGivesTheOriginal()
    {
        QFETCH(int, format);
        const QImage original = texture(31, 17, QImage::Format(format));
        // The first check shows the negative changed something. The next two show that the red
        // channel is inverted and alpha is kept at one sample point. The last shows that applying
        // the negative twice returns the exact original, so no rounding is lost in any of the
        // three formats.
        const QImage once = imageops::negative(original);
        QVERIFY(once != original);
        QCOMPARE(once.pixelColor(3, 4).red(), 255 - original.pixelColor(3, 4).red());
        QCOMPARE(once.pixelColor(3, 4).alpha(), original.pixelColor(3, 4).alpha());
        QCOMPARE(imageops::negative(once), original);
    }

    void brightnessScalesAndClamps_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("expected");
        // Each colour channel is multiplied by the factor, rounded to the nearest integer and
        // clamped at 255. For example 230 × 1.2 = 276 becomes 255, and 100 × 0.8 = 80 stays 80.
        QTest::newRow("brighten") << 100 << 1.2 << 120;
        QTest::newRow("brighten clamps at 255") << 230 << 1.2 << 255;
        QTest::newRow("white stays white") << 255 << 1.2 << 255;
        QTest::newRow("darken") << 100 << 0.8 << 80;
        QTest::newRow("darken rounds") << 101 << 0.8 << 81; // 80.8
        QTest::newRow("black stays black") << 0 << 1.2 << 0;
    }
    void brightnessScalesAndClamps()
    {
        QFETCH(int, level);
        QFETCH(double, factor);
        QFETCH(int, expected);
        QImage image(4, 3, QImage::Format_ARGB32);
        // Alpha 77 is far from opaque, so any change to alpha would show. Red and blue share the
        // level, so both are checked against the same expected value.
        image.fill(QColor(level, level / 2, level, 77));
        const QImage out = imageops::scaledBrightness(image, factor);
        QCOMPARE(out.size(), image.size());
        QCOMPARE(out.pixelColor(2, 1).red(), expected);
        QCOMPARE(out.pixelColor(2, 1).blue(), expected);
        QCOMPARE(out.pixelColor(2, 1).alpha(), 77); // alpha is not a colour
    }

    void greyscaleMirrorSharpenRepair()
    {
        const QImage source = texture(9, 7);
        const QImage grey = imageops::greyscale(source);
        // Greyscale keeps the source's RGB32 format rather than switching to a grey format. Each
        // checked pixel has equal channels, and that value is qGray of the source pixel.
        QCOMPARE(grey.format(), source.format());
        for (QPoint p : {QPoint(0, 0), QPoint(4, 3), QPoint(8, 6)}) {
            const QColor c = grey.pixelColor(p);
            QVERIFY(c.red() == c.green() && c.green() == c.blue());
            QCOMPARE(c.red(), qGray(source.pixel(p)));
        }

        const QImage mirrored = imageops::mirrored(source);
        // Mirroring is left to right: with width 9, x maps to 8 − x and the row is unchanged.
        QCOMPARE(mirrored.pixel(0, 2), source.pixel(8, 2));
        QCOMPARE(mirrored.pixel(8, 6), source.pixel(0, 6));

        // A flat picture stays flat; a lone bright point stands out more.
        const QImage flat = filled(6, 5, QColor(90, 90, 90));
        QCOMPARE(imageops::sharpened(flat), flat);
        // The expected values imply five times the centre minus its four direct neighbours. A flat
        // area gives 5v − 4v = v, which is why the flat picture compares equal above.
        QImage point = flat;
        point.setPixelColor(3, 2, QColor(120, 120, 120));
        const QImage sharp = imageops::sharpened(point);
        QCOMPARE(sharp.pixelColor(3, 2).red(), 5 * 120 - 4 * 90); // 240
        QCOMPARE(sharp.pixelColor(2, 2).red(), 5 * 90 - 3 * 90 - 120); // 60
        QCOMPARE(sharp.pixelColor(0, 0).red(), 90); // borders repeat

        // Repair takes out a speck, also in a corner, and keeps edges.
        QImage speck = flat;
        speck.setPixelColor(3, 2, Qt::white);
        speck.setPixelColor(0, 0, Qt::black);
        // A white speck in the middle and a black one in the corner are both outvoted by the
        // surrounding 90s, so the median gives back the flat picture exactly.
        QCOMPARE(imageops::repaired(speck), flat);
        // The left three columns stay grey and the right three turn white. Pixels beside the
        // boundary still see a majority of their own side, so the edge must survive repair
        // unchanged.
        QImage halves = flat;
        for (int y = 0; y < 5; ++y)
            for (int x = 3; x < 6; ++x)
                halves.setPixelColor(x, y, Qt::white);
        QCOMPARE(imageops::repaired(halves), halves);
    }

    // A large photo is adjusted in bands on several cores into a picture of
    // its own: every pixel of every band is the source's, adjusted, and the
    // source is left as it was.
    void largePicturesAreAdjustedWhole()
    {
        const QImage source = texture(1200, 900);
        // copy() makes a detached copy, so the last comparison proves the source's own pixels were
        // not written during the banded work.
        const QImage before = source.copy();
        const QImage bright = imageops::scaledBrightness(source, 1.2);
        QImage expected(source.size(), source.format());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb p = source.pixel(x, y);
                // lround rounds halves away from zero, and min caps the result at 255. This
                // mirrors the rounding that the darken rows above expect, so bands must follow it
                // pixel for pixel.
                const auto up = [](int v) { return std::min(255, int(std::lround(v * 1.2))); };
                expected.setPixel(x, y, qRgb(up(qRed(p)), up(qGreen(p)), up(qBlue(p))));
            }
        QCOMPARE(bright.format(), source.format());
        QCOMPARE(bright, expected);
        QCOMPARE(source, before);
        QCOMPARE(imageops::negative(imageops::negative(source)), source);
    }

    void tinyAndOddPictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("one row") << QSize(5, 1);
        QTest::newRow("one column") << QSize(1, 5);
        QTest::newRow("large enough for bands") << QSize(700, 600);
    }
    void tinyAndOddPictures()
    {
        QFETCH(QSize, size);
        const QImage source = texture(size.width(), size.height());
        // Each adjustment must keep the size, even for a one-pixel picture where a neighbourhood
        // is only the pixel itself.
        for (const QImage &out : {imageops::sharpened(source), imageops::repaired(source), imageops::negative(source)})
            QCOMPARE(out.size(), size);
        const QImage mirrored = imageops::mirrored(source);
        // Compares the bottom row's left end with the source's right end. For one row or one
        // column this still holds, since there x and height − 1 may both be 0.
        QCOMPARE(mirrored.pixel(0, size.height() - 1), source.pixel(size.width() - 1, size.height() - 1));
        QCOMPARE(imageops::mirrored(mirrored), source);
        // Grey pictures take their own path through mirror, so a Grayscale8 copy is checked
        // separately at the top row.
        const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(imageops::mirrored(grey).pixelColor(0, 0), grey.pixelColor(size.width() - 1, 0));
        // Bands must join seamlessly: the median of a flat picture is itself.
        const QImage flat = filled(size.width(), size.height(), QColor(10, 200, 30));
        QCOMPARE(imageops::repaired(flat), flat);
    }

    void indexedAndMonoPicturesAreWorkedOnInColour()
    {
        QImage mono(8, 4, QImage::Format_Mono);
        // fill(1) sets each bit to colour index 1. The expected colour is read back through
        // pixelColor, so the check does not depend on which colour that index holds.
        mono.fill(1);
        const QImage out = imageops::negative(mono);
        QCOMPARE(out.format(), QImage::Format_RGB32);
        QCOMPARE(out.pixelColor(1, 1), QColor(255 - mono.pixelColor(1, 1).red(), 255 - mono.pixelColor(1, 1).green(),
                                              255 - mono.pixelColor(1, 1).blue()));
    }

    void factsOfThePicture_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("bitDepth");
        // RGB32 occupies 32 bits per pixel in QImage, but the document reports 24, counting only
        // colour bits. ARGB32 counts its alpha and reports 32.
        QTest::newRow("RGB32") << int(QImage::Format_RGB32) << 24;
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << 32;
        QTest::newRow("grey") << int(QImage::Format_Grayscale8) << 8;
        QTest::newRow("indexed") << int(QImage::Format_Indexed8) << 8;
        QTest::newRow("mono") << int(QImage::Format_Mono) << 1;
    }
    void factsOfThePicture()
    {
        QFETCH(int, format);
        QFETCH(int, bitDepth);
        QImage image(40, 30, QImage::Format(format));
        image.setDotsPerMeterX(11811); // 300 dpi
        image.setDotsPerMeterY(3780); // 96 dpi
        ImageDocument doc;
        doc.setImage(image);
        QCOMPARE(doc.pixelWidth(), 40);
        QCOMPARE(doc.pixelHeight(), 30);
        QCOMPARE(doc.bitDepth(), bitDepth);
        QCOMPARE(doc.resolutionX(), 300);
        QCOMPARE(doc.resolutionY(), 96);
        // The grey range is 0 to 255 for every format in the table, including mono and indexed.
        QCOMPARE(doc.greyRangeStart(), 0);
        QCOMPARE(doc.greyRangeEnd(), 255);
    }

    void undoAndRedoRestorePicturesAndZoom()
    {
        ImageDocument doc;
        const QImage original = texture(20, 10);
        doc.setImage(original);
        // A fresh picture has no history: undo and redo both return false rather than doing
        // nothing silently.
        QVERIFY(!doc.undo());
        QVERIFY(!doc.redo());

        // recordUndoStep is called before each change, so the step holds the state before it.
        // Undoing the zoom step brings back the default zoom of 100 and leaves the brighter pixels
        // in place.
        doc.recordUndoStep();
        doc.scaleBrightness(1.2);
        const QImage brighter = doc.image();
        doc.recordUndoStep();
        doc.setZoom(50);

        QVERIFY(doc.undo());
        QCOMPARE(doc.zoom(), 100.0);
        QCOMPARE(doc.image(), brighter);
        QVERIFY(doc.undo());
        QCOMPARE(doc.image(), original);
        QVERIFY(!doc.undo());

        QVERIFY(doc.redo());
        QCOMPARE(doc.image(), brighter);
        // A new step drops what could be redone.
        doc.recordUndoStep();
        doc.makeNegative();
        QCOMPARE(doc.redoSteps(), 0);
        QVERIFY(!doc.redo());
        QVERIFY(doc.undo());
        QCOMPARE(doc.image(), brighter);
    }

    void zoomStepsCostTheHistoryNoPixels()
    {
        ImageDocument doc;
        doc.setImage(texture(100, 100));
        for (int i = 0; i < 10; ++i) {
            doc.recordUndoStep();
            doc.setZoom(25 + i);
        }
        // Ten steps that changed only the zoom are counted as steps, yet the test expects them to
        // add nothing to historyBytes.
        QCOMPARE(doc.undoSteps(), 10);
        QCOMPARE(doc.historyBytes(), 0);
    }

    void historyIsBoundedByMemoryOldestFirst()
    {
        ImageDocument doc;
        QImage start = filled(100, 100, QColor(1, 1, 1));
        // For 100 × 100 RGB32 this is 40000 bytes, so the limit is 120000, room for three stored
        // pictures.
        const qint64 picture = start.sizeInBytes();
        doc.setHistoryLimit(3 * picture);
        doc.setImage(start);
        QList<QImage> states{doc.image()};
        for (int i = 0; i < 20; ++i) {
            doc.recordUndoStep();
            doc.scaleBrightness(1.2);
            states << doc.image();
            QVERIFY(doc.historyBytes() <= 3 * picture);
        }
        // Twenty steps were recorded but only three fit. Undoing all of them walks from state 20
        // back through 19 and 18 to 17, so states.at(17) is the oldest one left.
        QCOMPARE(doc.undoSteps(), 3);
        while (doc.undo()) {}
        // The newest three steps are kept: back to the state of step 17.
        QCOMPARE(doc.image(), states.at(17));
    }

    void completionFollowsAdjustmentsDrawingAndRedrawOnly()
    {
        ImageDocument doc;
        doc.setImage(filled(50, 40, Qt::white));
        QSignalSpy completed(&doc, &ImageDocument::completed);
        doc.recordUndoStep();
        doc.scaleBrightness(0.8);
        doc.convertToGreyscale();
        doc.makeNegative();
        doc.sharpen();
        doc.mirror();
        doc.repair();
        doc.drawLine({1, 1}, {10, 1}, Qt::red);
        doc.redraw();
        // One signal for each of the eight calls from scaleBrightness to redraw. recordUndoStep
        // emits none.
        QCOMPARE(completed.count(), 8);
        doc.undo();
        doc.redo();
        doc.setZoom(75);
        // Undo, redo and zoom changes leave the count at 8, so listeners are not woken by history
        // or view changes.
        QCOMPARE(completed.count(), 8);
    }

    void drawingUsesColourAndPenWidth()
    {
        ImageDocument doc;
        QImage grey(60, 40, QImage::Format_Grayscale8);
        grey.fill(200);
        doc.setImage(grey);
        doc.setPenWidth(9);
        // The pen width is clamped to 1 to 4: 9 becomes 4 and 0 becomes 1.
        QCOMPARE(doc.penWidth(), 4);
        doc.setPenWidth(0);
        QCOMPARE(doc.penWidth(), 1);
        doc.setPenWidth(3);

        // A colour line on a grey picture stays in colour.
        doc.drawLine({5, 20}, {50, 20}, QColor(220, 0, 0));
        // The picture started as Grayscale8, yet the line reads back as pure red, so drawing in
        // colour keeps colour.
        QCOMPARE(doc.image().pixelColor(30, 20), QColor(220, 0, 0));
        // A width of 3 centred on row 20 covers rows 19 to 21, so row 23 keeps the grey 200.
        QCOMPARE(doc.image().pixelColor(30, 21), QColor(220, 0, 0)); // 3 pixels wide
        QCOMPARE(doc.image().pixelColor(30, 23), QColor(200, 200, 200));

        // A rectangle with a negative width and height spans back from its corner.
        doc.setPenWidth(1);
        // From corner (40, 30), a width of −30 and a height of −20 reach back to (10, 10). The
        // left side is therefore column 10 and the top is row 10.
        doc.drawRectangle({40, 30}, -30, -20, QColor(0, 0, 220));
        QCOMPARE(doc.image().pixelColor(10, 15), QColor(0, 0, 220)); // left side
        QCOMPARE(doc.image().pixelColor(25, 10), QColor(0, 0, 220)); // top side
        QCOMPARE(doc.image().pixelColor(25, 15), QColor(200, 200, 200)); // not filled

        doc.drawEllipse({44, 2}, {58, 16}, QColor(0, 220, 0));
        // (51, 9) is the centre of the box from (44, 2) to (58, 16), and (44, 9) is where the
        // outline meets the box's left side.
        QCOMPARE(doc.image().pixelColor(51, 9), QColor(200, 200, 200)); // hollow
        QVERIFY(doc.image().pixelColor(44, 9).green() > 100); // left end of the box

        const QImage before = doc.image();
        doc.drawText({2, 2}, QStringLiteral("Hi"), QStringLiteral("Arial"), 26, Qt::black);
        QVERIFY(doc.image() != before);
        // Empty text must not throw. The picture is not checked after this call.
        doc.drawText({2, 2}, QString(), QStringLiteral("Arial"), 26, Qt::black);
    }

    void loadAndSaveGoThroughTheImageFiles()
    {
        TestHome home;
        ImageDocument doc;
        // Loading a path that does not exist throws the program's error type instead of leaving an
        // empty picture.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, doc.load(home.path(QStringLiteral("missing.Jpg"))));
        doc.setImage(texture(64, 48));
        const QString path = home.path(QStringLiteral("photo.Jpg"));
        doc.save(path);
        doc.setZoom(50);
        doc.recordUndoStep();
        // Loading resets the zoom to 100 and empties the undo history. The mixed-case .Jpg suffix
        // is accepted both for saving and for loading.
        doc.load(path);
        QCOMPARE(doc.pixelWidth(), 64);
        QCOMPARE(doc.zoom(), 100.0);
        QCOMPARE(doc.undoSteps(), 0);
        QVERIFY_THROWS_EXCEPTION(SolvaneError, doc.save(home.path(QStringLiteral("photo.Qqq"))));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestImageDocument)
#include "tst_imagedocument.moc"
