// The threads a spread-out task starts follow the cores the process may run
// on: its CPU affinity and its container's quota, never the machine's count
// alone.
#include "usablecores.h"

#include "onecpu.h"

#include <QtTest>

#include <thread>

// Declared so that std::optional<unsigned> can be used as a test-data column and fetched.
Q_DECLARE_METATYPE(std::optional<unsigned>)

class TestUsableCores : public QObject
{
    Q_OBJECT

private slots:
    void quotaCoresV2_data();
    void quotaCoresV2();
    void quotaCoresV1_data();
    void quotaCoresV1();
    void followsTheAffinity();
};

// Quota and period in the form of a cgroup v2 cpu.max file, with "max" meaning no limit. The core
// count is rounded up: 150000/100000 is 1.5, which gives 2, and 50000/100000 gives 1. A missing or
// zero period, or a field that is not a number, gives no count.
void TestUsableCores::quotaCoresV2_data()
{
    QTest::addColumn<QString>("cpuMax");
    QTest::addColumn<std::optional<unsigned>>("cores");
    const std::optional<unsigned> none;
    QTest::newRow("no limit") << "max 100000\n" << none;
    QTest::newRow("two cores") << "200000 100000\n" << std::optional<unsigned>(2);
    QTest::newRow("one and a half cores: two threads") << "150000 100000" << std::optional<unsigned>(2);
    QTest::newRow("half a core: one thread") << "50000 100000\n" << std::optional<unsigned>(1);
    QTest::newRow("another period") << "1000000 250000\n" << std::optional<unsigned>(4);
    QTest::newRow("quota alone") << "200000" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("zero period") << "100000 0" << none;
    QTest::newRow("not numbers") << "lots 100000" << none;
}

void TestUsableCores::quotaCoresV2()
{
    QFETCH(QString, cpuMax);
    QFETCH(std::optional<unsigned>, cores);
    QCOMPARE(cores::quotaCores(cpuMax.toStdString()), cores);
}

// The cgroup v1 form, with quota and period as separate texts and -1 meaning no limit. Here too
// the count rounds up, so 100001/100000 gives 2. An empty period gives no count.
void TestUsableCores::quotaCoresV1_data()
{
    QTest::addColumn<QString>("quota");
    QTest::addColumn<QString>("period");
    QTest::addColumn<std::optional<unsigned>>("cores");
    QTest::newRow("no limit") << "-1\n"
                              << "100000\n"
                              << std::optional<unsigned>();
    QTest::newRow("three cores") << "300000\n"
                                 << "100000\n"
                                 << std::optional<unsigned>(3);
    QTest::newRow("a little over one") << "100001\n"
                                       << "100000\n"
                                       << std::optional<unsigned>(2);
    QTest::newRow("no period") << "300000\n"
                               << "" << std::optional<unsigned>();
}

void TestUsableCores::quotaCoresV1()
{
    QFETCH(QString, quota);
    QFETCH(QString, period);
    QFETCH(std::optional<unsigned>, cores);
    QCOMPARE(cores::quotaCores(quota.toStdString(), period.toStdString()), cores);
}

void TestUsableCores::followsTheAffinity()
{
    // hardware_concurrency may return 0, so the machine count is kept at 1 or more.
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    const unsigned all = cores::usableCores();
    QVERIFY(all >= 1 && all <= machine);
    {
        // While the OneCpu object is alive, the test expects one usable core. If pinned() reports
        // false, the test is skipped. The block's end destroys the object before the final check.
        const OneCpu one;
        if (!one.pinned())
            QSKIP("the CPU affinity cannot be changed here");
        // The count taken before pinning must not exceed what before() reports.
        QVERIFY(all <= unsigned(one.before()));
        QCOMPARE(cores::usableCores(), 1u);
    }
    QCOMPARE(cores::usableCores(), all); // asked again, not kept from before
}

QTEST_APPLESS_MAIN(TestUsableCores)
#include "tst_usablecores.moc"
