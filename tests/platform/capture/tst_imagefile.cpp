/*
 * Tests loading and saving image files. The suffix picks the format, JPEG is written at a fixed
 * quality, and an orientation tag is ignored on load. A failed save must throw with the path and a
 * reason, and leave any older file unchanged with nothing beside it. Helpers build pictures in
 * memory: a noise picture, a gradient, and a JPEG with an injected orientation tag. They are
 * written into a scratch TestHome, whose directory listing shows whether stray files were left. A
 * TestDisk limits free space in the full-disk cases, and pictures from largeImage are checked to
 * behave as plain QImage ones.
 */
#include "errors.h"
#include "imagefile.h"
#include "largeimage.h"
#include "savefile.h"
#include "testdisk.h"
#include "testhome.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

namespace {

// A picture that no format packs small: a 1600 x 1200 JPEG of it takes
// several megabytes.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A linear congruential step with a fixed seed, so every run draws the same pixels;
            // shifting right by 8 keeps the 24 higher bits of the state as the red, green and blue
            // bytes.
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    return image;
}

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    return image;
}

// A JPEG carrying an orientation tag that says "turn a quarter" (6), as
// cameras write it: the tag goes into an Exif segment right after the start.
QByteArray jpegTurnedByTag(const QImage &image)
{
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    QImageWriter(&plain, "jpeg").write(image);
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) // big-endian header, first directory at 8
                            + QByteArray("\0\x01", 2) // one entry
                            + QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12) // orientation, short, 1, 6
                            + QByteArray("\0\0\0\0", 4); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    // The length field counts its own two bytes but not the marker: 6 bytes of Exif header plus 26
    // of TIFF make a payload of 32, so the field is 34, written high byte first as 0 and 34.
    segment += char((payload.size() + 2) >> 8);
    segment += char((payload.size() + 2) & 0xff);
    segment += payload;
    // The first two bytes are the JPEG start-of-image marker, so the new segment comes before all
    // of the encoder's own segments.
    return plain.data().left(2) + segment + plain.data().mid(2);
}

} // namespace

class TestImageFile : public QObject
{
    Q_OBJECT

private slots:
    void anOrientationTagDoesNotTurnThePhoto()
    {
        TestHome home;
        home.write(QStringLiteral("Foot0.Jpg"), jpegTurnedByTag(gradient(64, 32)));
        const QString path = home.path(QStringLiteral("Foot0.Jpg"));
        // A reader that follows the tag turns it on its side.
        QImageReader following(path);
        following.setAutoTransform(true);
        // Reading with autotransform shows the tag was written so that it can be read: the 64 x 32
        // picture comes back as 32 x 64.
        QCOMPARE(following.read().size(), QSize(32, 64));

        // loadImageFile must keep the stored orientation, so the same file loads at 64 x 32.
        const QImage loaded = loadImageFile(path);
        QCOMPARE(loaded.size(), QSize(64, 32));
    }

    void formatFollowsTheSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("Jpg") << "Sketch.Jpg" << QByteArray("jpeg") << false;
        QTest::newRow("JPEG upper case") << "SKETCH.JPEG" << QByteArray("jpeg") << false;
        QTest::newRow("Bmp of an STL scan") << "Foot.Bmp" << QByteArray("bmp") << true;
        QTest::newRow("png") << "Foot.png" << QByteArray("png") << true;
    }

    void formatFollowsTheSuffix()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, lossless);
        TestHome home;
        const QImage picture = gradient(40, 30);
        saveImageFile(picture, home.path(name));
        QImageReader reader(home.path(name));
        QCOMPARE(reader.format(), format);
        const QImage back = loadImageFile(home.path(name));
        QCOMPARE(back.size(), picture.size());
        // JPEG is lossy, so its rows check only the size; lossless rows must match pixel for pixel
        // once converted back to the source's RGB32.
        if (lossless)
            QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
        // The listing includes hidden files, so any temporary or backup file left by the save
        // would also fail here.
        QCOMPARE(QDir(home.root()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    void jpegIsWrittenAtQuality90()
    {
        TestHome home;
        const QImage picture = gradient(120, 80);
        saveImageFile(picture, home.path(QStringLiteral("Foot.Jpg")));
        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        QImageWriter writer(&expected, "jpeg");
        writer.setQuality(90);
        QVERIFY(writer.write(picture));
        // The saved bytes must equal a quality-90 QImageWriter encode of the same picture, so
        // another quality or any added metadata fails.
        QCOMPARE(home.read(QStringLiteral("Foot.Jpg")), expected.data());
    }

    void failuresAreReportedAndKeepTheOldFile()
    {
        TestHome home;
        home.write(QStringLiteral("Old.Jpg"), "older picture");
        // Each case must throw, with a message that starts with the fixed text and the full path
        // and contains the reason; an empty reason is contained in any text, so then only the
        // prefix is checked.
        const auto fails = [&](const QImage &image, const QString &name, const QString &reason) {
            try {
                saveImageFile(image, home.path(name));
                QFAIL("saved");
            } catch (const SolvaneError &e) {
                QVERIFY2(e.description().startsWith(QStringLiteral("Cannot save the image ") + home.path(name)),
                         qPrintable(e.description()));
                QVERIFY2(e.description().contains(reason), qPrintable(e.description()));
            }
        };
        // The empty picture is aimed at the existing file itself, which the rejected save must not
        // touch.
        fails(QImage(), QStringLiteral("Old.Jpg"), QStringLiteral("no picture"));
        fails(gradient(4, 4), QStringLiteral("Old.Xyz"), QStringLiteral("\"Xyz\""));
        fails(gradient(4, 4), QStringLiteral("Missing/New.Jpg"), QString());
        QCOMPARE(home.read(QStringLiteral("Old.Jpg")), QByteArray("older picture"));
        QCOMPARE(QDir(home.root()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Old.Jpg")});
    }

    // A disk that fills while a picture is written, however much room it
    // had: the message names the file and the system's reason, once (never
    // "Unknown error"), and the older picture stays whole with nothing left
    // beside it.
    void fullDiskNamesTheSystemsReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("room");
        // Three formats times five amounts of room give fifteen rows; even 700 KB is far less than
        // the 1600 x 1200 noise picture needs in any of these formats.
        for (const char *name : {"Lee_Ann_L.Jpg", "Lee_Ann_L.Bmp", "Lee_Ann_L.png"})
            for (const qint64 room :
                 {qint64(0), qint64(100), qint64(64 * 1024), qint64(300 * 1024), qint64(700 * 1024)})
                QTest::addRow("%s, %lld bytes free", name, room) << QString::fromLatin1(name) << room;
    }
    void fullDiskNamesTheSystemsReason()
    {
        QFETCH(QString, name);
        QFETCH(qint64, room);
        TestHome home;
        home.write(name, "older picture");
        const QImage picture = noise(1600, 1200);
        {
            TestDisk disk;
            disk.freeBytes = room;
            try {
                saveImageFile(picture, home.path(name));
                QFAIL("a picture the disk could not hold was saved");
            } catch (const SolvaneError &e) {
                // ENOSPC is the errno for a full disk; the message must be exactly prefix, path,
                // ": " and that reason, so the reason appears once.
                const QString reason = diskErrorText(ENOSPC);
                QCOMPARE(e.description(),
                         QStringLiteral("Cannot save the image ") + home.path(name) + QStringLiteral(": ") + reason);
            }
        }
        QCOMPARE(home.read(name), QByteArray("older picture"));
        QCOMPARE(QDir(home.root()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // Large pictures live in memory of their own; they must lay out their rows
    // as Qt does and behave as any other picture when written and copied.
    void largePicturesAreOrdinaryPictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("12 MP colour") << QSize(4000, 3000) << QImage::Format_RGB32;
        QTest::newRow("odd width, grey") << QSize(1999, 1001) << QImage::Format_Grayscale8;
        QTest::newRow("odd width, 24-bit") << QSize(1001, 700) << QImage::Format_RGB888;
        QTest::newRow("small") << QSize(16, 8) << QImage::Format_ARGB32;
    }

    void largePicturesAreOrdinaryPictures()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QImage image = largeImage(size, format);
        const QImage plain(size, format);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), format);
        // The row stride must be the one Qt gives an ordinary image, padded to a multiple of 4
        // bytes: 1999 grey pixels take 2000 bytes a row, and 1001 pixels of 24-bit colour take
        // 3004.
        QCOMPARE(image.bytesPerLine(), plain.bytesPerLine());
        // Every row holds what was written into it, the last one to its end.
        for (int y = 0; y < size.height(); ++y) {
            // Each byte up to the end of the padding is written, so rows that overlap or run short
            // spoil a neighbour; y * 31 + i wraps at 256, so row 2, byte 10 holds 72.
            uchar *row = image.scanLine(y);
            for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
                row[i] = uchar(y * 31 + i);
        }
        // Mismatches are counted instead of compared one by one, so a 48 MB picture gives one
        // failure line, not millions.
        qsizetype wrong = 0;
        for (int y = 0; y < size.height(); ++y) {
            const uchar *row = image.constScanLine(y);
            for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
                wrong += row[i] != uchar(y * 31 + i);
        }
        QCOMPARE(wrong, qsizetype(0));
        image.fill(Qt::white);
        image.setPixelColor(size.width() - 1, size.height() - 1, Qt::black);
        // Assignment shares the data; writing to the copy must detach it and leave the original
        // white at the corner.
        QImage copy = image;
        copy.setPixelColor(0, 0, Qt::black); // detaches: the first stays white
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(copy.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::black));
        QBuffer file;
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QImageWriter(&file, "png").write(copy));
        // Converting back is needed because PNG can read back in another format, as RGB888 comes
        // back as RGB32.
        QCOMPARE(QImage::fromData(file.data(), "png").convertToFormat(format), copy);
    }

    void largePhotosReadAsAPlainDecodeReadsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("jpeg colour") << QStringLiteral("Big.Jpg") << QImage::Format_RGB32;
        QTest::newRow("jpeg grey") << QStringLiteral("Grey.Jpg") << QImage::Format_Grayscale8;
        QTest::newRow("png colour") << QStringLiteral("Big.png") << QImage::Format_RGB32;
    }

    void largePhotosReadAsAPlainDecodeReadsThem()
    {
        QFETCH(QString, name);
        QFETCH(QImage::Format, format);
        TestHome home;
        const QString path = home.path(name);
        QVERIFY(gradient(1200, 900).convertToFormat(format).save(path));
        QImageReader plain(path);
        plain.setAutoTransform(false);
        // The reference is a plain decode with autotransform off; loadImageFile must give the same
        // format, size and pixels.
        const QImage expected = plain.read();
        QVERIFY(!expected.isNull());
        const QImage loaded = loadImageFile(path);
        QCOMPARE(loaded.format(), expected.format());
        QCOMPARE(loaded.size(), QSize(1200, 900));
        QCOMPARE(loaded, expected);
    }

    void unreadableFilesAreReported()
    {
        TestHome home;
        home.write(QStringLiteral("Broken.Jpg"), "not a picture at all");
        // Content that is not a picture, a missing file and a directory must each throw; only the
        // missing file is also checked for its error number and path.
        QVERIFY_THROWS_EXCEPTION(SolvaneError, loadImageFile(home.path(QStringLiteral("Broken.Jpg"))));
        try {
            loadImageFile(home.path(QStringLiteral("None")));
            QFAIL("read a missing file");
        } catch (const SolvaneError &e) {
            QCOMPARE(e.number(), ErrorNumber::FileNotFound);
            QVERIFY(e.description().contains(home.path(QStringLiteral("None"))));
        }
        QVERIFY_THROWS_EXCEPTION(SolvaneError, loadImageFile(home.root()));
    }
};

QTEST_GUILESS_MAIN(TestImageFile)
#include "tst_imagefile.moc"
