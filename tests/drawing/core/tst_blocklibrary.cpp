/*
 * Checks how the block library is loaded and how its entries map to files. readBlockLibrary reads
 * Graphics.Lib from the TestHome folder into the DrawingState's BlockCount, BlockFiles, BlockIcons
 * and BlockLabels, and replaces whatever those held before. The data-driven rows pin how the count
 * on the first line and each comma-separated entry line are parsed. blockFilePath and iconFilePath
 * map a stored name onto the Blocks and Icons folders, matching it against files on disk whatever
 * its case.
 */
#include "blocklibrary.h"
#include "drawingstate.h"
#include "testhome.h"

#include <QtTest>

class TestBlockLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the raw file bytes and the expected file, icon and label lists. The first
    // line carries the count, and each later line is "file,icon,label", ended by CRLF, LF or CR.
    void readsTheCountedEntries_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QStringList>("labels");

        // Only as many entry lines as the count says are read: 3 here, so the D line is ignored.
        QTest::newRow("count 3, four entry lines: the fourth is not read")
            << QByteArray(
                   "3,Features\r\nA.Vec,A.Gif,Pad A\r\nB.Vec,B.Gif,Pad B\r\nC.Vec,C.Gif,Pad C\r\nD.Vec,D.Gif,D\r\n")
            << QStringList{"A.Vec", "B.Vec", "C.Vec"} << QStringList{"A.Gif", "B.Gif", "C.Gif"}
            << QStringList{"Pad A", "Pad B", "Pad C"};
        // The label is only the third comma field, so "Pad, left side" gives "Pad", and
        // "A.Vec,A.Gif" has no third field and gives an empty label.
        QTest::newRow("no second comma gives an empty label, a third comma ends the label")
            << QByteArray("2\r\nA.Vec,A.Gif\r\nB.Vec,B.Gif,Pad, left side\r\n") << QStringList{"A.Vec", "B.Vec"}
            << QStringList{"A.Gif", "B.Gif"} << QStringList{"", "Pad"};
        // The whole line becomes the file name, and the icon and label are empty.
        QTest::newRow("a line with no comma at all")
            << QByteArray("1,x\nOnly.Vec\n") << QStringList{"Only.Vec"} << QStringList{""} << QStringList{""};
        // "1.5 entries" is read as a count of 2, which is rounding to even as the row name says,
        // so both entries on lines ending in a bare CR are read.
        QTest::newRow("count rounded to even, CR line ends")
            << QByteArray("1.5 entries\rA.Vec,A.Gif,A\rB.Vec,B.Gif,B\r") << QStringList{"A.Vec", "B.Vec"}
            << QStringList{"A.Gif", "B.Gif"} << QStringList{"A", "B"};
        // The one byte above 127 must come out as the expected label's character, so labels are
        // read as Windows-1252 and not as UTF-8.
        QTest::newRow("Windows-1252 labels")
            << QByteArray("1,x\r\nF.Vec,F.Gif,Fu\xdf polster\r\n") << QStringList{"F.Vec"} << QStringList{"F.Gif"}
            << QStringList{QStringLiteral("Fuß polster")};
        // BlockCount follows the 2 entries actually read, not the declared 5.
        QTest::newRow("shorter than its count: the entries present")
            << QByteArray("5,Features\r\nA.Vec,A.Gif,A\r\nB.Vec,B.Gif,B\r\n") << QStringList{"A.Vec", "B.Vec"}
            << QStringList{"A.Gif", "B.Gif"} << QStringList{"A", "B"};
        QTest::newRow("count 0") << QByteArray("0,Features\r\nA.Vec,A.Gif,A\r\n") << QStringList{} << QStringList{}
                                 << QStringList{};
        QTest::newRow("count below 0") << QByteArray("-2,Features\r\nA.Vec,A.Gif,A\r\n") << QStringList{}
                                       << QStringList{} << QStringList{};
        // A first line with no leading number gives no entries, even when entry lines follow.
        QTest::newRow("no count") << QByteArray("Features\r\nA.Vec,A.Gif,A\r\n") << QStringList{} << QStringList{}
                                  << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{} << QStringList{};
    }

    void readsTheCountedEntries()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, files);
        QFETCH(QStringList, icons);
        QFETCH(QStringList, labels);
        TestHome home;
        home.write(QStringLiteral("Graphics.Lib"), file);
        DrawingState state;
        // Stale values make the comparisons prove that each field is replaced, not appended to.
        state.BlockCount = 9;
        state.BlockFiles = QStringList{"old"};
        readBlockLibrary(state);
        QCOMPARE(state.BlockCount, int(files.size()));
        QCOMPARE(state.BlockFiles, files);
        QCOMPARE(state.BlockIcons, icons);
        QCOMPARE(state.BlockLabels, labels);
    }

    void aMissingLibraryGivesNoEntries()
    {
        TestHome home;
        DrawingState state;
        state.BlockCount = 2;
        state.BlockFiles = QStringList{"A.Vec", "B.Vec"};
        // With no library file, the two earlier entries are dropped and the count falls to 0.
        readBlockLibrary(state);
        QCOMPARE(state.BlockCount, 0);
        QVERIFY(state.BlockFiles.isEmpty());

        // Found whatever the case of its name.
        home.write(QStringLiteral("GRAPHICS.LIB"), "1\r\nA.Vec,A.Gif,A\r\n");
        readBlockLibrary(state);
        QCOMPARE(state.BlockCount, 1);
    }

    void libraryEntriesStayInTheirFolders()
    {
        TestHome home;
        home.write(QStringLiteral("Blocks/Met_Pad.Vec"), "x");
        home.write(QStringLiteral("Icons/Met_Pad.Gif"), "x");
        // A file of the same name sits in the home root, to show below that the lookup still
        // resolves inside Blocks.
        home.write(QStringLiteral("Solvane.Cfg"), "x");
        const QString blocks = home.path(QStringLiteral("Blocks"));
        // The lower-case request resolves to the file's on-disk case.
        QCOMPARE(blockFilePath(QStringLiteral("met_pad.vec")), blocks + QStringLiteral("/Met_Pad.Vec"));
        QCOMPARE(iconFilePath(QStringLiteral("MET_PAD.GIF")), home.path(QStringLiteral("Icons/Met_Pad.Gif")));
        // Only the last name part counts, whichever separator.
        QCOMPARE(blockFilePath(QStringLiteral("..\\Solvane.Cfg")), blocks + QStringLiteral("/Solvane.Cfg"));
        // Only the last part is kept, so this resolves to Blocks/passwd.
        QCOMPARE(blockFilePath(QStringLiteral("../../etc/passwd")), blocks + QStringLiteral("/passwd"));
        QCOMPARE(blockFilePath(QStringLiteral("C:\\3DEriruvu\\Blocks\\Met_Pad.Vec")),
                 blocks + QStringLiteral("/Met_Pad.Vec"));
        // A name with no matching file still gives its path in Blocks, in the case it was given.
        QCOMPARE(blockFilePath(QStringLiteral("Missing.Vec")), blocks + QStringLiteral("/Missing.Vec"));
        // A name whose last part is empty, "." or ".." resolves to an empty string.
        for (const QString &nothing : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/..")})
            QCOMPARE(blockFilePath(nothing), QString());
    }
};

QTEST_GUILESS_MAIN(TestBlockLibrary)
#include "tst_blocklibrary.moc"
