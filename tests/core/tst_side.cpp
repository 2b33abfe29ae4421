// Left and right: the index that picks a pair's entry, the letter of the
// file names and the name of the captions, and the order both are walked in.
#include "side.h"

#include <QtTest>

class TestSide : public QObject
{
    Q_OBJECT

private slots:
    void spellings_data();
    void spellings();
    void bothSidesLeftFirst();
    void named_data();
    void named();
};

// A file name begun with a literal must not step through it by the letter's
// code: "Smith_" + letter() has to be refused by the compiler.
template <typename S>
concept LetterAddsToLiteral = requires(S side)
{
    "Smith_" + side.letter();
};
static_assert(!LetterAddsToLiteral<Side>);

void TestSide::spellings_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Side>("other");
    QTest::newRow("left") << Side(Side::Left) << 0 << QString("L") << QString("Left") << Side(Side::Right);
    QTest::newRow("right") << Side(Side::Right) << 1 << QString("R") << QString("Right") << Side(Side::Left);
}

void TestSide::spellings()
{
    QFETCH(Side, side);
    QFETCH(int, index);
    QFETCH(QString, letter);
    QFETCH(QString, name);
    QFETCH(Side, other);
    QCOMPARE(side.index(), index);
    QCOMPARE(QString::fromLatin1(side.letter()), letter);
    QCOMPARE(QString::fromLatin1(side.name()), name);
    QVERIFY(side.other() == other);
    QVERIFY(!(side == other));
    QVERIFY(side.other().other() == side);
}

void TestSide::bothSidesLeftFirst()
{
    QCOMPARE(bothSides.size(), 2u);
    QCOMPARE(bothSides[0].index(), 0);
    QCOMPARE(bothSides[1].index(), 1);
    QVERIFY(bothSides[0] == Side::Left);
    QVERIFY(bothSides[1] == Side::Right);
}

void TestSide::named_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Side>>("side");
    QTest::newRow("Left") << "Left" << std::optional<Side>(Side::Left);
    QTest::newRow("Right") << "Right" << std::optional<Side>(Side::Right);
    QTest::newRow("capitals") << "LEFT" << std::optional<Side>();
    QTest::newRow("letter") << "R" << std::optional<Side>();
    QTest::newRow("empty") << "" << std::optional<Side>();
}

void TestSide::named()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Side>, side);
    QVERIFY(sideNamed(text) == side);
}

QTEST_APPLESS_MAIN(TestSide)
#include "tst_side.moc"
