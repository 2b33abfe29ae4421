/*
 * Tests texPrepared, TexPrepare and Get_Path. texPrepared turns every line end into CR LF and
 * closes an open last line. On lines holding the [VRML] marker, in any case, it swaps the marked
 * quoted name for the given name. TexPrepare applies this to a file in place and must leave no
 * Temp.wrl behind. It must keep the file unchanged when the write fails, and must throw a
 * SolvaneError naming the file when the file is missing. FileSizeLimit lowers the process's file
 * size limit so that a write can be made to fail.
 */
#include "errors.h"
#include "texprepare.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// An unopenable file reads as an empty array, so a missing file and an empty file compare alike.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure, QVERIFY and QCOMPARE return only from this helper; the calling test carries on after
// it.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes beyond `limit` bytes fail in this process while it lives.
class FileSizeLimit
{
public:
    // Saves the current limits and the SIGXFSZ handler. The signal is ignored so that an oversize
    // write fails with an error instead of ending the process. Only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = m_saved;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    // Restores the saved limit and handler when the scope ends, so later tests write normally.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

// The replacement name used in every row below.
const QByteArray kName = "Smith_John_L[VRML].jpg";

} // namespace

class TestTexPrepare : public QObject
{
    Q_OBJECT

private slots:
    void prepared_data()
    {
        QTest::addColumn<QByteArray>("scan");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray urlLine = "url \"" + kName + "\"";
        // A line holding only the url field is rewritten whole with its indentation dropped: "
        // url "_L[VRML].jpg"" becomes url "<kName>".
        QTest::newRow("CR LF ends") << QByteArray("Shape {\r\n  url \"_L[VRML].jpg\"\r\n}\r\n")
                                    << "Shape {\r\n" + urlLine + "\r\n}\r\n";
        QTest::newRow("LF ends") << QByteArray("Shape {\n  url \"_L[VRML].jpg\"\n}\n")
                                 << "Shape {\r\n" + urlLine + "\r\n}\r\n";
        QTest::newRow("CR ends") << QByteArray("Shape {\r  url \"_L[VRML].jpg\"\r}\r")
                                 << "Shape {\r\n" + urlLine + "\r\n}\r\n";
        // CR LF, LF and a lone CR each end a line, and the open last line "d" gets CR LF added.
        QTest::newRow("mixed ends, last line open")
            << QByteArray("a\r\nb\nc\rurl \"x[VRML].jpg\"\r\nd") << "a\r\nb\r\nc\r\n" + urlLine + "\r\nd\r\n";
        // The marker is found in lower case too, and a leading tab goes with the rest of the line.
        QTest::newRow("lower-case marker") << QByteArray("\turl \"scan1_l[vrml].jpg\"\r\n") << urlLine + "\r\n";
        // A marker at the line's very first character leaves the whole line unchanged, even though
        // a later marker follows.
        QTest::newRow("marker at the first character kept")
            << QByteArray("[VRML] url \"_L[VRML].jpg\"\r\nx\r\n") << QByteArray("[VRML] url \"_L[VRML].jpg\"\r\nx\r\n");
        // When the url field shares its line with other text, only the quoted name changes, and
        // the leading blanks and braces stay.
        QTest::newRow("inline url field keeps its other text")
            << QByteArray("    texture ImageTexture { url \"_L[VRML].jpg\" }\n")
            << "    texture ImageTexture { url \"" + kName + "\" }\r\n";
        // Only the quoted name holding the marker is swapped; "other.jpg" and the trailing comment
        // stay.
        QTest::newRow("only the marked name of several changes")
            << QByteArray("  url [ \"other.jpg\" \"_L[VRML].Jpg\" ] # photo\r\n")
            << "  url [ \"other.jpg\" \"" + kName + "\" ] # photo\r\n";
        // A marked line with no quoted name keeps its text; only its line end is checked.
        QTest::newRow("marked line without a quoted name kept")
            << QByteArray("# made from _L[VRML].jpg\r\n") << QByteArray("# made from _L[VRML].jpg\r\n");
        QTest::newRow("unmarked lines untouched") << QByteArray("point [ 1 2 3, 4 5 6 ]\r\nurl \"photo.jpg\"\r\n")
                                                  << QByteArray("point [ 1 2 3, 4 5 6 ]\r\nurl \"photo.jpg\"\r\n");
        // Empty input gives empty output, with no CR LF added.
        QTest::newRow("empty scan") << QByteArray() << QByteArray();
    }

    void prepared()
    {
        QFETCH(QByteArray, scan);
        QFETCH(QByteArray, expected);
        QCOMPARE(texPrepared(scan, kName), expected);
    }

    // The fixture scans as the scanner writes them: either line end gives
    // the same prepared scan, every other line as it was.
    void preparesTheFixtureScans_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("CR LF") << "pickup_scan_crlf.wrl";
        QTest::newRow("LF") << "pickup_scan_lf.wrl";
    }

    void preparesTheFixtureScans()
    {
        QFETCH(QString, fixture);
        // Fixtures are found through SOLVANE_TEST_SOURCE_DIR. When that variable is unset, the
        // path becomes relative and the copy fails the test.
        const QString fixtures = qEnvironmentVariable("SOLVANE_TEST_SOURCE_DIR") + "/tests/scan_intake/fixtures/";
        QTemporaryDir dir;
        const QString scan = dir.filePath("Smith_John_L.wrl");
        QVERIFY(QFile::copy(fixtures + fixture, scan));
        TexPrepare(scan, QString::fromLatin1(kName));

        // Both fixtures are compared with the CR LF one, split at LF. The LF fixture must
        // therefore come out with CR LF ends and every other line unchanged.
        const QList<QByteArray> original = readAll(fixtures + "pickup_scan_crlf.wrl").split('\n');
        const QList<QByteArray> lines = readAll(scan).split('\n');
        QCOMPARE(lines.size(), original.size());
        int changed = 0;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i] != original[i]) {
                ++changed;
                // The changed line keeps the CR left over from splitting at LF.
                QCOMPARE(lines[i], "url \"" + kName + "\"\r");
            }
        }
        QCOMPARE(changed, 1);
        QVERIFY(!QFile::exists(dir.filePath("Temp.wrl")));
    }

    // A write that fails leaves the copy as it was, and says why.
    void failedWriteKeepsTheCopy()
    {
        QTemporaryDir dir;
        const QString scan = dir.filePath("Smith_John_L.wrl");
        QByteArray lfScan;
        // 2000 lines of 18 bytes plus the url line. Turning each LF into CR LF adds 2001 bytes,
        // far past the 100 spare bytes the limit allows.
        for (int i = 0; i < 2000; ++i)
            lfScan += "  point [ 1 2 3 ]\n";
        lfScan += "  url \"_L[VRML].jpg\"\n";
        writeAll(scan, lfScan);
        {
            // Room for the scan as it was, not for its CR LF ends.
            FileSizeLimit limit(rlim_t(lfScan.size() + 100));
            // The limit's scope closes right after this throw check, so the reads below run
            // without it.
            QVERIFY_THROWS_EXCEPTION(SolvaneError, TexPrepare(scan, QString::fromLatin1(kName)));
        }
        QCOMPARE(readAll(scan), lfScan);
        // Only the scan remains: no temporary or hidden file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Smith_John_L.wrl"});
    }

    // A scanner that wrote nothing leaves an empty copy; it stays empty.
    void emptyScanStaysEmpty()
    {
        QTemporaryDir dir;
        const QString scan = dir.filePath("Smith_John_L.wrl");
        writeAll(scan, QByteArray());
        // An empty scan must neither vanish nor leave a temporary file behind.
        TexPrepare(scan, QString::fromLatin1(kName));
        QVERIFY(QFileInfo(scan).isFile());
        QCOMPARE(QFileInfo(scan).size(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Smith_John_L.wrl"});
    }

    void missingScanFails()
    {
        QTemporaryDir dir;
        try {
            TexPrepare(dir.filePath("none.wrl"), QString::fromLatin1(kName));
            QFAIL("no error raised");
        } catch (const SolvaneError &error) {
            // The error text must name the file.
            QVERIFY(error.description().contains("none.wrl"));
        }
        // A failed attempt must not create the missing file.
        QVERIFY(!QFile::exists(dir.filePath("none.wrl")));
    }

    void getPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // Get_Path returns the text after the last slash or backslash. A trailing separator gives
        // an empty result, and text with no separator comes back whole.
        QTest::newRow("default folder") << R"(C:\3DEriruvu\Data\LSR_Scanner\)"
                                        << "";
        QTest::newRow("backslash folder") << R"(C:\3DEriruvu\Data\LSR_Scanner\Scan1)"
                                          << "Scan1";
        QTest::newRow("slash folder") << "/home/u/3DEriruvu/Data/LSR_Scanner/Scan1"
                                      << "Scan1";
        QTest::newRow("slash at the end") << "/home/u/3DEriruvu/Data/"
                                          << "";
        // With both kinds of separator, the last one of either kind counts.
        QTest::newRow("mixed, last one counts") << R"(C:/a\b/Scan 2)"
                                                << "Scan 2";
        QTest::newRow("no separator") << "Scan1"
                                      << "Scan1";
        QTest::newRow("empty") << ""
                               << "";
    }

    void getPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(Get_Path(path), expected);
    }
};

QTEST_GUILESS_MAIN(TestTexPrepare)
#include "tst_texprepare.moc"
