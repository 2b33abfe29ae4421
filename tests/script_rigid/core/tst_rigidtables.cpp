/*
 * Checks the two readers of hand-written files. Read_Tables_Rigids fills the job's four option
 * lists and their counts from Solvane_Rigids.Tbl, and readHelpLinks fills one help link per grid
 * row from Help_Links.Cfg. Each test writes its file into a fresh TestHome folder, runs a reader,
 * then compares the lists, the counts and what the scripted prompter was asked to show. The table
 * is a title line, then four sections in turn (style, material, top cover, insole option), each a
 * count line followed by that many entries.
 */
#include "paths.h"
#include "rigidgrid.h"
#include "rigidtables.h"
#include "scriptedprompter.h"
#include "scriptrecord.h"
#include "testhome.h"

#include <QtTest>

// The two hand-written files of the rigid form: the option table and the
// rows' help links.
class TestRigidTables : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so each one starts with an empty record of prompter calls.
    void init() { m_prompter = ScriptedPrompter::install(); }

    void sectionsWithAnEmptyOne()
    {
        TestHome home;
        // Only the number before a comma is the count, so "3,Materials" takes three entries. The
        // line after the fourth section is never read.
        home.write(QStringLiteral("Solvane_Rigids.Tbl"), "Rigid options\r\n"
                                                         "2\r\nStandard\r\nSlim\r\n"
                                                         "3,Materials\r\nPolypropylene, 3 mm; grey\r\nCarbon\r\n"
                                                         " Subortholene \r\n"
                                                         "0\r\n"
                                                         "1\r\nHooks\r\n"
                                                         "ignored\r\n");
        ScriptRecord job;
        // A stale entry shows the reader replaces a list rather than adding to it: with a count of
        // 0 the list ends empty.
        job.RigidTopCoverTable = QStringList{QStringLiteral("stale")};
        QVERIFY(Read_Tables_Rigids(job));
        QVERIFY(job.RigidTablesLoadedFlag);
        QCOMPARE(job.ShellStyleTable, (QStringList{"Standard", "Slim"}));
        // Entries are taken whole, commas, semicolons and blanks included.
        QCOMPARE(job.ShellMaterialTable, (QStringList{"Polypropylene, 3 mm; grey", "Carbon", " Subortholene "}));
        // A count of 0 is an empty list: nothing stands in for it.
        QCOMPARE(job.RigidTopCoverTable, QStringList());
        QCOMPARE(job.RigidInsoleOptionTable, QStringList{"Hooks"});
        QCOMPARE(job.ShellStyleTableCount, 2);
        QCOMPARE(job.ShellMaterialTableCount, 3);
        QCOMPARE(job.RigidTopCoverTableCount, 0);
        QCOMPARE(job.RigidInsoleOptionTableCount, 1);
        // A successful read shows nothing to the user.
        QVERIFY(m_prompter->calls.isEmpty());
    }

    void countLines_data()
    {
        QTest::addColumn<QByteArray>("countLine");
        QTest::addColumn<QStringList>("styles");
        QTest::newRow("count and a text") << QByteArray("3,text") << QStringList{"a", "b", "c"};
        // Halves go to the even number: "2.5" takes two entries and "3.5" takes four.
        QTest::newRow("2.5 is 2") << QByteArray("2.5") << QStringList{"a", "b"};
        QTest::newRow("3.5 is 4") << QByteArray("3.5") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("no number is 0") << QByteArray("abc") << QStringList();
        QTest::newRow("negative is 0") << QByteArray("-1") << QStringList();
    }
    void countLines()
    {
        QFETCH(QByteArray, countLine);
        QFETCH(QStringList, styles);
        TestHome home;
        // Four entries a to d give enough lines for the largest count. Only the style list and its
        // count are checked.
        home.write(QStringLiteral("Solvane_Rigids.Tbl"),
                   "T\r\n" + countLine + "\r\na\r\nb\r\nc\r\nd\r\n0\r\n0\r\n0\r\n");
        ScriptRecord job;
        QVERIFY(Read_Tables_Rigids(job));
        QCOMPARE(job.ShellStyleTable, styles);
        // The stored count always matches the list actually taken.
        QCOMPARE(job.ShellStyleTableCount, int(styles.size()));
    }

    void missingTableWarnsAndKeepsTables()
    {
        // The folder holds no table, so the read fails and one warning names the file.
        TestHome home;
        ScriptRecord job;
        job.ShellMaterialTable = QStringList{QStringLiteral("Carbon")};
        job.ShellMaterialTableCount = 1;
        // A failed read clears the loaded flag but leaves the lists and counts already loaded.
        job.RigidTablesLoadedFlag = true;
        QVERIFY(!Read_Tables_Rigids(job));
        QVERIFY(!job.RigidTablesLoadedFlag);
        QCOMPARE(job.ShellMaterialTable, QStringList{"Carbon"});
        QCOMPARE(job.ShellMaterialTableCount, 1);
        QCOMPARE(m_prompter->calls.size(), 1);
        const ScriptedPrompter::Call &call = m_prompter->calls.first();
        // The message names the file where it is on this machine.
        QCOMPARE(call.text, QStringLiteral("The File %1 Was Not Found")
                                .arg(QDir::toNativeSeparators(home.path(QStringLiteral("Solvane_Rigids.Tbl")))));
        QCOMPARE(call.title, QStringLiteral("Table"));
        QCOMPARE(call.icon, Prompter::Icon::Warning);

        // Found whatever the case of its name; the next reading loads it.
        home.write(QStringLiteral("SOLVANE_RIGIDS.TBL"), "T\r\n1\r\nStandard\r\n1\r\nCarbon Fibre\r\n0\r\n0\r\n");
        QVERIFY(Read_Tables_Rigids(job));
        QCOMPARE(job.ShellMaterialTable, QStringList{"Carbon Fibre"});
        // The second, successful read adds no prompt: the single call is still the first read's
        // warning.
        QCOMPARE(m_prompter->calls.size(), 1);
    }

    void shortTableKeepsWhatItHeld()
    {
        TestHome home;
        // The material count says 4 but the file ends after "Carbon". The read still succeeds, the
        // count is what was taken (1), and the missing top-cover section counts 0.
        home.write(QStringLiteral("Solvane_Rigids.Tbl"), "T\r\n1\r\nStandard\r\n4\r\nCarbon\r\n");
        ScriptRecord job;
        QVERIFY(Read_Tables_Rigids(job));
        QCOMPARE(job.ShellMaterialTable, QStringList{"Carbon"});
        QCOMPARE(job.ShellMaterialTableCount, 1);
        QCOMPARE(job.RigidTopCoverTableCount, 0);
    }

    void helpLinks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("links"); // the first rows' links; later rows keep "old"

        // Reading stops at the "End" line, so "varus" is never taken. Each link is the second
        // comma field: row 1 gets "C:\Help\Size.htm", row 2 "scan.htm", and later rows keep "old".
        QTest::newRow("End on the third link line")
            << QByteArray("82\r\nsize,C:\\Help\\Size.htm\r\nscan,scan.htm\r\nEnd\r\nvarus,varus.htm\r\n")
            << QStringList{"C:\\Help\\Size.htm", "scan.htm"};
        // The count caps the lines read, even when more lines follow.
        QTest::newRow("count below the lines")
            << QByteArray("1\r\nsize,size.htm\r\nscan,scan.htm\r\n") << QStringList{"size.htm"};
        // A line without a comma still uses up its row and gives it an empty link.
        QTest::newRow("no comma gives an empty link")
            << QByteArray("2\r\nsize.htm\r\nscan,scan.htm\r\n") << QStringList{"", "scan.htm"};
        QTest::newRow("third field ignored")
            << QByteArray("1\r\npost,C:\\Help\\Posting.htm,see also\r\n") << QStringList{"C:\\Help\\Posting.htm"};
        // Ten are announced but two lines exist, the last without a line ending; both are taken.
        QTest::newRow("file cut short") << QByteArray("10\r\na,1.htm\r\nb,2.htm") << QStringList{"1.htm", "2.htm"};
        QTest::newRow("negative count") << QByteArray("-3\r\na,1.htm\r\n") << QStringList();
        QTest::newRow("empty file") << QByteArray() << QStringList();
        // 90 link lines are written, yet only the first 82 are expected and the list must keep its
        // RowCount entries.
        QByteArray many = "90\r\n";
        QStringList first82;
        for (int i = 1; i <= 90; ++i) {
            many += "row" + QByteArray::number(i) + ",page" + QByteArray::number(i) + ".htm\r\n";
            if (i <= 82)
                first82 << QStringLiteral("page%1.htm").arg(i);
        }
        QTest::newRow("90 links") << many << first82;
    }
    void helpLinks()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, links);
        TestHome home;
        home.write(QStringLiteral("Help_Links.Cfg"), file);
        // Filled with "old" so the checks can tell the rows the file set from the rows it left.
        QStringList helpLinks(RigidGrid::RowCount, QStringLiteral("old"));
        readHelpLinks(helpLinks);
        // The reader writes into the rows without changing how many there are.
        QCOMPARE(helpLinks.size(), RigidGrid::RowCount);
        QCOMPARE(helpLinks.mid(0, links.size()), links);
        QCOMPARE(helpLinks.mid(links.size()), QStringList(RigidGrid::RowCount - links.size(), QStringLiteral("old")));
        // Odd or empty link files never prompt.
        QVERIFY(m_prompter->calls.isEmpty());
    }

    void missingHelpLinksEmptyEveryRow()
    {
        TestHome home;
        QStringList helpLinks(RigidGrid::RowCount, QStringLiteral("old"));
        readHelpLinks(helpLinks);
        // Without the file, every row is emptied rather than left as it was, and nothing is shown.
        QCOMPARE(helpLinks, QStringList(RigidGrid::RowCount, QString()));

        // A window opening for the first time starts from no links at all.
        home.write(QStringLiteral("help_links.cfg"), "1\r\nsize,size.htm\r\n");
        // An empty list is grown to one entry per grid row; rows past the file's single link are
        // empty.
        QStringList fresh;
        readHelpLinks(fresh);
        QCOMPARE(fresh.size(), RigidGrid::RowCount);
        QCOMPARE(fresh.first(), QStringLiteral("size.htm"));
        QCOMPARE(fresh.last(), QString());
        QVERIFY(m_prompter->calls.isEmpty());
    }

private:
    // Shared with the installed prompter; the tests read its recorded calls through it.
    std::shared_ptr<ScriptedPrompter> m_prompter;
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRigidTables)
#include "tst_rigidtables.moc"
