/*
 * Tests that read, create and write the main configuration file, Solvane.Cfg, in a scratch
 * TestHome whose root the tests take as the working folder (failedWriteReported puts SOLVANE_HOME
 * back to it). The reader takes CR, LF or CRLF line ends, a counter from its third line's leading
 * digits and users from the fourth line on. The writer puts the counter as at least four digits
 * and the user list one name per line. Each test writes the file's bytes, calls the reader or
 * writer, and compares the values or the bytes then on disk.
 */
#include "errors.h"
#include "jobnames.h"
#include "mainconfig.h"
#include "scriptrecord.h"
#include "sizechart.h"
#include "testhome.h"
#include "textfile.h"

#include <QtTest>

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatIsThere_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("users");
        QTest::addColumn<int>("counter");
        QTest::newRow("two users") << QByteArray("AB\r\nS1\r\n0042\r\nAnn\r\nBob\r\n") << 5 << "Ann,Bob" << 42;
        QTest::newRow("one user") << QByteArray("AB\r\nS1\r\n0042\r\nAnn\r\n") << 4 << "Ann" << 42;
        // Six lines are kept, but the user list ends at the blank fifth line, so Bob, after it, is
        // not a user.
        QTest::newRow("gap ends list") << QByteArray("AB\r\nS1\r\n1\r\nAnn\r\n\r\nBob\r\n") << 6 << "Ann" << 1;
        QTest::newRow("short") << QByteArray("AB\r\nS1\r\n") << 2 << "" << 0;
        // The counter is read from leading digits only: "42abc" gives 42 and "abc" gives 0.
        QTest::newRow("counter with letters") << QByteArray("AB\nS1\n42abc\nAnn\n") << 4 << "Ann" << 42;
        QTest::newRow("counter letters only") << QByteArray("AB\nS1\nabc\n\n") << 4 << "" << 0;
        QTest::newRow("five digit counter") << QByteArray("AB\rS1\r12345\rAnn\r") << 4 << "Ann" << 12345;
    }
    void readsWhatIsThere()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, lines);
        QFETCH(QString, users);
        QFETCH(int, counter);
        TestHome home;
        home.write(QStringLiteral("Solvane.Cfg"), content);
        const auto config = readMainConfig();
        QVERIFY(config.has_value());
        QCOMPARE(config->lines.size(), lines);
        QCOMPARE(config->userList(), users);
        QCOMPARE(counterFromText(config->line(3)), counter);
        QCOMPARE(config->line(9), QString());
    }

    void missingFile()
    {
        TestHome home;
        QVERIFY(!readMainConfig().has_value());
        // Given the second line's value, a new file gets a counter of four zeros and an empty user
        // line.
        createMainConfig(QStringLiteral("A0000"));
        QCOMPARE(home.read(QStringLiteral("Solvane.Cfg")), QByteArray("VORMAK\r\nA0000\r\n0000\r\n\r\n"));
    }

    void writeBack_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QByteArray>("bytes");
        // The counter is padded to four digits (9 becomes "0009") but never cut, so 10000 keeps
        // all five; with no user an empty fourth line is still written.
        QTest::newRow("one user") << "Ann"
                                  << "Ann" << 10000 << QByteArray("AB\r\nS1\r\n10000\r\nAnn\r\n");
        QTest::newRow("no user") << ""
                                 << "" << 9 << QByteArray("AB\r\nS1\r\n0009\r\n\r\n");
        QTest::newRow("several users keep line 4")
            << "Bob"
            << "Ann,Bob,Cy" << 43 << QByteArray("AB\r\nS1\r\n0043\r\nAnn\r\nBob\r\nCy\r\n");
    }
    void writeBack()
    {
        QFETCH(QString, current);
        QFETCH(QString, list);
        QFETCH(int, counter);
        QFETCH(QByteArray, bytes);
        TestHome home;
        ScriptRecord job;
        job.OperatorCode = QStringLiteral("AB");
        job.ScannerId = QStringLiteral("S1");
        job.JobCounter = counter;
        job.CurrentUser = current;
        job.UserList = list;
        writeMainConfig(job);
        QCOMPARE(home.read(QStringLiteral("Solvane.Cfg")), bytes);
    }

    // Some editors put a UTF-8 byte-order mark at the start of a text file.
    // It is no part of the first line's value (the operator code names every
    // job and reaches the laboratory), and the file written back has none.
    void byteOrderMarkIsNoPartOfAValue()
    {
        TestHome home;
        home.write(QStringLiteral("Solvane.Cfg"), "\xEF\xBB\xBFVORMAK\r\nS1\r\n0042\r\nAnn\r\n");
        ScriptRecord job;
        // With the mark stripped, the job number joins "VORMAK" and the counter's four digits into
        // "VORMAK0042".
        QCOMPARE(takeMainConfig(job, {QStringLiteral("A0000"), true}), MainConfigSource::Read);
        QCOMPARE(job.OperatorCode, QStringLiteral("VORMAK"));
        QCOMPARE(makeJobNumber(job), QStringLiteral("VORMAK0042"));
        writeMainConfig(job);
        QCOMPARE(home.read(QStringLiteral("Solvane.Cfg")), QByteArray("VORMAK\r\nS1\r\n0042\r\nAnn\r\n"));
    }

    // Every list, table and record is read through the one line reader; a
    // byte-order mark starts none of their first values.
    void readersSkipAByteOrderMark_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("first");
        QTest::newRow("lines") << "lines"
                               << QByteArray("\xEF\xBB\xBF"
                                             "Line 1\r\nLine 2\r\n")
                               << "Line 1";
        QTest::newRow("lines, LF") << "lines"
                                   << QByteArray("\xEF\xBB\xBF"
                                                 "Line 1\nLine 2\n")
                                   << "Line 1";
        // A file holding only the mark reads as one empty first value.
        QTest::newRow("mark alone") << "lines" << QByteArray("\xEF\xBB\xBF") << "";
        // Only a mark at the very start is skipped; inside a line its three bytes stay as three
        // characters, one per byte.
        QTest::newRow("mark inside a line is kept")
            << "lines" << QByteArray("A\xEF\xBB\xBF\r\n") << QString::fromUtf8("A\u00EF\u00BB\u00BF");
        QTest::newRow("size table") << "size table"
                                    << QByteArray("\xEF\xBB\xBF"
                                                  "2\r\n5,240\r\n6,247\r\n")
                                    << "2";
    }
    void readersSkipAByteOrderMark()
    {
        QFETCH(QString, reader);
        QFETCH(QByteArray, content);
        QFETCH(QString, first);
        TestHome home;
        home.write(QStringLiteral("Table.Cfg"), content);
        const QString path = home.path(QStringLiteral("Table.Cfg"));
        if (reader == QLatin1String("lines")) {
            QCOMPARE(textfile::readLines(path).value(0), first);
        } else {
            ScriptRecord job;
            // The size table's first value is its count of charts, so "2" reaches SizeChartCount.
            Read_Size_File(job, path);
            QCOMPARE(QString::number(job.SizeChartCount), first);
        }
    }

    void failedWriteReported()
    {
        TestHome home;
        home.write(QStringLiteral("Solvane.Cfg"), "AB\r\nS1\r\n0001\r\n\r\n");
        // Point the working folder at a regular file: nothing can be written there.
        qputenv("SOLVANE_HOME", home.path(QStringLiteral("Solvane.Cfg")).toLocal8Bit());
        ScriptRecord job;
        QVERIFY_THROWS_EXCEPTION(SolvaneError, writeMainConfig(job));
        qputenv("SOLVANE_HOME", home.root().toLocal8Bit());
        // The failed write leaves the earlier file byte for byte.
        QCOMPARE(home.read(QStringLiteral("Solvane.Cfg")), QByteArray("AB\r\nS1\r\n0001\r\n\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
