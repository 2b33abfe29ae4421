/*
 * Checks the readers of the hand-edited list files. parseCountedSections skips a title line, then
 * for each expected section reads a count line and takes that many following lines whole as its
 * items, reporting whether the file held them all. nameListItems reads a named file, finding it
 * whatever the case of its name, and takes the lines after its header up to an exact "End", with a
 * placeholder entry when there are none. userComboNames splits a job's comma-separated user list
 * for the user selector.
 */
#include "countedsections.h"
#include "namelists.h"
#include "scriptrecord.h"
#include "testhome.h"

#include <QtTest>

// The hand-edited list files both prescription windows and the intake
// windows read: counted option sections and name lists.
class TestSharedLists : public QObject
{
    Q_OBJECT

private slots:
    void countedSections_data();
    void countedSections();
    void nameList_data();
    void nameList();
    void testUserComboNames_data();
    void testUserComboNames();
};

void TestSharedLists::countedSections_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<QStringList>>("sections");
    QTest::addColumn<bool>("complete");

    // The first line is a title and is never an item; a count line is read by its leading number,
    // so "3,Styles" gives 3.
    QTest::newRow("count with comma and word") << QStringList{"Title", "3,Styles", "a", "b", "c", "1", "x"}
                                               << QList<QStringList>{{"a", "b", "c"}, {"x"}} << true;
    // Counts are rounded half to even, so 2.5 takes two items and 3.5 takes four.
    QTest::newRow("2.5 gives 2, 3.5 gives 4") << QStringList{"T", "2.5", "a", "b", "3.5", "1", "2", "3", "4"}
                                              << QList<QStringList>{{"a", "b"}, {"1", "2", "3", "4"}} << true;
    // A count line with no leading number opens an empty section, and the next line is read as the
    // following count.
    QTest::newRow("no leading number gives 0")
        << QStringList{"T", "Styles,3", "1", "only"} << QList<QStringList>{{}, {"only"}} << true;
    QTest::newRow("negative count gives 0")
        << QStringList{"T", "-2", "1", "x"} << QList<QStringList>{{}, {"x"}} << true;
    QTest::newRow("items keep commas and blanks")
        << QStringList{"T", "1", " VINYL, blue ", "1", "Heel Lift Ext (mm)"}
        << QList<QStringList>{{" VINYL, blue "}, {"Heel Lift Ext (mm)"}} << true;
    // Items read before the file ran out are kept even though the result is marked incomplete.
    QTest::newRow("file ends inside a section")
        << QStringList{"T", "3", "a", "b"} << QList<QStringList>{{"a", "b"}, {}} << false;
    QTest::newRow("file ends before a count line")
        << QStringList{"T", "1", "a"} << QList<QStringList>{{"a"}, {}} << false;
    QTest::newRow("empty file") << QStringList{} << QList<QStringList>{{}, {}} << false;
    // A count far larger than the file simply stops at the end of the file: it keeps what there is
    // and is marked incomplete.
    QTest::newRow("huge count") << QStringList{"T", "999999999", "a"} << QList<QStringList>{{"a"}, {}} << false;
}

void TestSharedLists::countedSections()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<QStringList>, sections);
    QFETCH(bool, complete);
    // The 2 is the number of sections to read, which is why every row expects exactly two lists.
    const CountedSections parsed = parseCountedSections(lines, 2);
    QCOMPARE(parsed.sections, sections);
    QCOMPARE(parsed.complete, complete);
}

void TestSharedLists::nameList_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("names up to End") << QByteArray("Podiatrists\r\nAnn Lee\r\nBo Park\r\nEnd\r\nAfter\r\n")
                                     << QStringList{"Ann Lee", "Bo Park"};
    QTest::newRow("without End, to the end of the file")
        << QByteArray("Podiatrists\r\nAnn Lee\r\nBo Park") << QStringList{"Ann Lee", "Bo Park"};
    // Only a line that is exactly "End" ends the list; a different case or a trailing blank makes
    // it a name.
    QTest::newRow("end in small letters and End with a blank are names")
        << QByteArray("H\nend\nEnd \nEnd\n") << QStringList{"end", "End "};
    QTest::newRow("entries taken whole") << QByteArray("H\r\n Clinic; Street 4; Town \r\nEnd\r\n")
                                         << QStringList{" Clinic; Street 4; Town "};
    QTest::newRow("code page text") << QByteArray("H\r\nRen\xe9\r\nEnd\r\n") << QStringList{QStringLiteral("René")};
    // With no names before the end, the list holds a single placeholder entry, so the list is
    // never empty.
    QTest::newRow("no names before End") << QByteArray("H\r\nEnd\r\nLate\r\n") << QStringList{"No Names Available"};
    QTest::newRow("header only") << QByteArray("H\r\n") << QStringList{"No Names Available"};
    QTest::newRow("missing file") << QByteArray() << QStringList{"No Names Available"};
}

void TestSharedLists::nameList()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, items);
    TestHome home;
    // A null file in a row means nothing is written, so the lookup finds no file at all.
    if (!file.isNull())
        home.write("PODIATRIST.CFG", file); // found whatever the case of its name
    QCOMPARE(nameListItems("Podiatrist.Cfg"), items);
}

void TestSharedLists::testUserComboNames_data()
{
    QTest::addColumn<QString>("userList");
    QTest::addColumn<QString>("currentUser");
    QTest::addColumn<QStringList>("names");

    // A single user yields no names, which leaves the user selector empty.
    QTest::newRow("single user") << "ann"
                                 << "ann" << QStringList{};
    QTest::newRow("two users") << "ann,bob"
                               << "ann" << QStringList{"ann", "bob"};
    // The list is read up to the first empty name, so names after ",," are never seen.
    QTest::newRow("empty name ends the list") << "ann,,bob"
                                              << "ann" << QStringList{"ann"};
    // The single-user case is decided by comparing lengths: "a,b" and "abc" both have three
    // characters, so even two names count as one user.
    QTest::newRow("same length counts as single") << "a,b"
                                                  << "abc" << QStringList{};
}

void TestSharedLists::testUserComboNames()
{
    QFETCH(QString, userList);
    QFETCH(QString, currentUser);
    QFETCH(QStringList, names);
    ScriptRecord job;
    job.UserList = userList;
    job.CurrentUser = currentUser;
    QCOMPARE(userComboNames(job), names);
}

QTEST_GUILESS_MAIN(TestSharedLists)
#include "tst_sharedlists.moc"
