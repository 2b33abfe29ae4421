/*
 * Checks how the intake window's four pairs of measurement boxes are lent to other code through a
 * source function that can be installed. pellmarMeasurements asks the installed source once for
 * each call and returns nothing when there is no source or the source itself returns nothing;
 * otherwise it passes the box text on exactly as typed. Every test installs its own source, and
 * cleanup removes it afterwards.
 */
#include "pellmarmeasurements.h"

#include <QtTest>

class TestPellmarMeasurements : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function; the sources installed here capture locals
    // by reference, so leaving one installed would let a later call reach variables that no longer
    // exist.
    void cleanup() { setPellmarMeasurementsSource({}); }

    // Without the intake window's client (no source, or a source whose
    // window is not loaded or holds another client) there is nothing to lend.
    void closedWindowReadsCleared_data()
    {
        QTest::addColumn<bool>("installSource");
        QTest::newRow("no source") << false;
        QTest::newRow("window not loaded") << true;
    }
    void closedWindowReadsCleared()
    {
        QFETCH(bool, installSource);
        int asked = 0;
        if (installSource)
            setPellmarMeasurementsSource([&]() -> std::optional<PellmarMeasurements> {
                ++asked;
                return std::nullopt;
            });
        QVERIFY(!pellmarMeasurements());
        // The source is asked exactly once per call, and never when none is installed.
        QCOMPARE(asked, installSource ? 1 : 0);
        // What such a window's load leaves in its boxes.
        const PellmarMeasurements m = PellmarMeasurements::cleared();
        // Each field is a pair of box texts, and cleared sets both boxes of every pair to "0.0".
        for (const auto *pair : {&m.ForefootVarus, &m.ForefootValgus, &m.VarusLength, &m.HeelDotLength}) {
            QCOMPARE((*pair)[0], QStringLiteral("0.0"));
            QCOMPARE((*pair)[1], QStringLiteral("0.0"));
        }
    }

    void loadedWindowGivesItsBoxesAsTyped()
    {
        PellmarMeasurements boxes;
        boxes.ForefootVarus = {QStringLiteral("4"), QStringLiteral("3.5")};
        // Commas, units and letters are deliberately left in the boxes: the text is lent as typed,
        // not reformatted.
        boxes.ForefootValgus = {QStringLiteral(""), QStringLiteral("1,5")};
        boxes.VarusLength = {QStringLiteral("180 mm"), QStringLiteral("182")};
        boxes.HeelDotLength = {QStringLiteral("40"), QStringLiteral("abc")};
        setPellmarMeasurementsSource([&]() -> std::optional<PellmarMeasurements> { return boxes; });
        const std::optional<PellmarMeasurements> lent = pellmarMeasurements();
        QVERIFY(lent);
        const PellmarMeasurements &m = *lent;
        QCOMPARE(m.ForefootVarus, boxes.ForefootVarus);
        QCOMPARE(m.ForefootValgus, boxes.ForefootValgus);
        QCOMPARE(m.VarusLength, boxes.VarusLength);
        QCOMPARE(m.HeelDotLength, boxes.HeelDotLength);

        // Removing the source lends nothing.
        setPellmarMeasurementsSource({});
        // An empty function object counts as no source.
        QVERIFY(!pellmarMeasurements());
    }
};

QTEST_GUILESS_MAIN(TestPellmarMeasurements)
#include "tst_pellmar.moc"
