// Undo and redo by whole snapshots, as the drawing and the photo windows'
// pictures keep them.
#include "snapshothistory.h"

#include <QtTest>

#include <memory>

namespace {

// Runs `ops` on a document whose state is a number, starting at 0: "c" a
// change (recorded first, then the number goes up by one), "u" undo, "r"
// redo. Gives the state after each step, with "!" after an undo or redo that
// found no step.
QString run(SnapshotHistory<int> &history, const QString &ops)
{
    int present = 0;
    QStringList states;
    for (const QString &op : ops.split(u' ', Qt::SkipEmptyParts)) {
        bool went = true;
        if (op == QLatin1String("c")) {
            history.record(present);
            ++present;
        } else if (op == QLatin1String("u")) {
            went = history.undo(present);
        } else {
            went = history.redo(present);
        }
        states << QString::number(present) + (went ? QString() : QStringLiteral("!"));
    }
    return states.join(u' ');
}

QList<int> stepsKept(const SnapshotHistory<int> &history)
{
    QList<int> kept;
    history.forEachStep([&](int step) { kept << step; });
    return kept;
}

} // namespace

class TestSnapshotHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoSwapThePresent_data()
    {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QString>("states");
        QTest::addColumn<int>("undoSteps");
        QTest::addColumn<int>("redoSteps");
        QTest::newRow("nothing to go to") << "u r" << QStringLiteral("0! 0!") << 0 << 0;
        QTest::newRow("back and forth") << "c c u u r r" << QStringLiteral("1 2 1 0 1 2") << 2 << 0;
        QTest::newRow("past the oldest") << "c u u" << QStringLiteral("1 0 0!") << 0 << 1;
        QTest::newRow("past the newest") << "c c u r r" << QStringLiteral("1 2 1 2 2!") << 2 << 0;
        QTest::newRow("a change forgets the steps undone") << "c c u u c r" << QStringLiteral("1 2 1 0 1 1!") << 1 << 0;
        QTest::newRow("undone in part") << "c c c u u" << QStringLiteral("1 2 3 2 1") << 1 << 2;
    }

    void undoAndRedoSwapThePresent()
    {
        QFETCH(QString, ops);
        QFETCH(QString, states);
        QFETCH(int, undoSteps);
        QFETCH(int, redoSteps);
        SnapshotHistory<int> history;

        QCOMPARE(run(history, ops), states);
        QCOMPARE(history.undoSteps(), undoSteps);
        QCOMPARE(history.redoSteps(), redoSteps);
    }

    void clearForgetsBothWays()
    {
        SnapshotHistory<int> history;
        run(history, QStringLiteral("c c c u"));

        history.clear();

        QCOMPARE(history.undoSteps(), 0);
        QCOMPARE(history.redoSteps(), 0);
        int present = 7;
        QVERIFY(!history.undo(present));
        QVERIFY(!history.redo(present));
        QCOMPARE(present, 7);
    }

    // The oldest steps back go first; the steps forward stay.
    void boundsDropTheOldestStepsBack()
    {
        SnapshotHistory<int> history;
        run(history, QStringLiteral("c c c c c u"));
        QCOMPARE(stepsKept(history), QList<int>({0, 1, 2, 3, 5}));

        history.keepAtMost(2);
        QCOMPARE(stepsKept(history), QList<int>({2, 3, 5}));
        QCOMPARE(history.undoSteps(), 2);
        QCOMPARE(history.redoSteps(), 1);

        history.dropOldestWhile([&] { return stepsKept(history).size() > 1; });
        QCOMPARE(stepsKept(history), QList<int>({5}));
        QCOMPARE(history.undoSteps(), 0);

        int present = 4;
        QVERIFY(history.redo(present));
        QCOMPARE(present, 5);
    }

    // Steps are moved, never copied: a snapshot that cannot be copied is kept
    // and given back whole.
    void snapshotsMoveInAndOut()
    {
        SnapshotHistory<std::unique_ptr<int>> history;
        auto present = std::make_unique<int>(1);
        history.record(std::move(present));
        present = std::make_unique<int>(2);

        QVERIFY(history.undo(present));
        QCOMPARE(*present, 1);
        QVERIFY(history.redo(present));
        QCOMPARE(*present, 2);
    }
};

QTEST_APPLESS_MAIN(TestSnapshotHistory)
#include "tst_snapshothistory.moc"
