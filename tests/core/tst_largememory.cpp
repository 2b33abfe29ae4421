// Large buffers hold what is written into them, whatever their size, and the
// advice about where their memory comes from never changes what they hold.
#include "largememory.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kMegabyte = std::size_t(1) << 20;

// A pattern no two nearby bytes share.
std::uint32_t patternAt(std::size_t i)
{
    return static_cast<std::uint32_t>(i * 2654435761u);
}

template <class T>
void fill(T *data, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        data[i] = static_cast<T>(patternAt(i));
}

// How many of the values differ from the pattern.
template <class T>
std::size_t wrongValues(const T *data, std::size_t count)
{
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < count; ++i)
        wrong += data[i] != static_cast<T>(patternAt(i));
    return wrong;
}

// Whether the pieces together hold every byte of the range.
bool covers(std::vector<largememory::Range> pieces, const largememory::Range &range)
{
    const auto begin = [](const largememory::Range &r) { return static_cast<const std::uint8_t *>(r.data); };
    std::sort(pieces.begin(), pieces.end(),
              [&](const largememory::Range &a, const largememory::Range &b) { return begin(a) < begin(b); });
    const std::uint8_t *reach = begin(range);
    for (const largememory::Range &p : pieces)
        if (begin(p) <= reach && begin(p) + p.bytes > reach)
            reach = begin(p) + p.bytes;
    return reach >= begin(range) + range.bytes;
}

// A value wider than a pointer, as the weld's sorted corners are.
struct Corner
{
    double x, y, z;
    std::uint32_t index;
};

} // namespace

class TestLargeMemory : public QObject
{
    Q_OBJECT
private slots:
    void arraysHoldWhatIsWritten_data();
    void arraysHoldWhatIsWritten();
    void manyArraysAtOnceKeepApart();
    void vectorsHoldWhatIsWritten_data();
    void vectorsHoldWhatIsWritten();
    void scanVectorsHoldWhatIsWritten_data();
    void scanVectorsHoldWhatIsWritten();
    void adviceKeepsWhatABufferHolds();
    void populatingCoversRangesAndKeepsTheirBytes_data();
    void populatingCoversRangesAndKeepsTheirBytes();
};

void TestLargeMemory::arraysHoldWhatIsWritten_data()
{
    QTest::addColumn<qulonglong>("count");
    QTest::newRow("none") << qulonglong(0);
    QTest::newRow("one") << qulonglong(1);
    QTest::newRow("small") << qulonglong(1000);
    QTest::newRow("just under a large buffer") << qulonglong(kMegabyte / sizeof(std::uint32_t) - 1);
    QTest::newRow("a large buffer") << qulonglong(kMegabyte / sizeof(std::uint32_t));
    QTest::newRow("odd megabytes") << qulonglong(7 * kMegabyte / sizeof(std::uint32_t) + 12345);
    QTest::newRow("a large scan's array") << qulonglong(60 * kMegabyte / sizeof(std::uint32_t) + 3);
}

// Written to their last value and read back, at every size from none to
// hundreds of megabytes; the values of a wider type too.
void TestLargeMemory::arraysHoldWhatIsWritten()
{
    QFETCH(qulonglong, count);
    largememory::Array<std::uint32_t> values = largememory::makeArray<std::uint32_t>(count);
    fill(values.get(), count);
    QCOMPARE(wrongValues(values.get(), count), std::size_t(0));

    const std::size_t corners = count / 8;
    largememory::Array<Corner> wide = largememory::makeArray<Corner>(corners);
    for (std::size_t i = 0; i < corners; ++i)
        wide[i] = {double(i), -double(i), 0.5, std::uint32_t(i)};
    for (std::size_t i = 0; i < corners; ++i)
        QVERIFY(wide[i].x == double(i) && wide[i].y == -double(i) && wide[i].index == std::uint32_t(i));
}

// Several large arrays alive together, as a read's buffers and tables are:
// writing one never changes another.
void TestLargeMemory::manyArraysAtOnceKeepApart()
{
    std::vector<largememory::Array<std::uint8_t>> arrays;
    const std::size_t sizes[] = {3 * kMegabyte + 1, kMegabyte, 5 * kMegabyte - 7, 2 * kMegabyte, 100};
    for (std::size_t bytes : sizes)
        arrays.push_back(largememory::makeArray<std::uint8_t>(bytes));
    for (std::size_t k = 0; k < arrays.size(); ++k)
        std::fill_n(arrays[k].get(), sizes[k], std::uint8_t(k + 1));
    arrays.erase(arrays.begin() + 1); // one freed in between
    arrays.push_back(largememory::makeArray<std::uint8_t>(kMegabyte));
    std::fill_n(arrays.back().get(), kMegabyte, std::uint8_t(0xEE));
    const std::size_t kept[] = {0, 2, 3, 4};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t original = kept[k];
        const std::uint8_t *data = arrays[k].get();
        QCOMPARE(std::count(data, data + sizes[original], std::uint8_t(original + 1)), std::ptrdiff_t(sizes[original]));
    }
}

void TestLargeMemory::vectorsHoldWhatIsWritten_data()
{
    QTest::addColumn<qulonglong>("count");
    QTest::newRow("small") << qulonglong(100);
    QTest::newRow("a few huge pages and a bit") << qulonglong(3 * kMegabyte + 999);
    QTest::newRow("tens of megabytes") << qulonglong(40 * kMegabyte / sizeof(std::uint32_t));
}

// As the readers use them: reserved, then filled; sized, then filled; sized
// with a value; grown past what was reserved. Nothing is lost on the way.
void TestLargeMemory::vectorsHoldWhatIsWritten()
{
    QFETCH(qulonglong, count);
    std::vector<std::uint32_t> reserved;
    largememory::reserve(reserved, count);
    QVERIFY(reserved.capacity() >= count);
    QVERIFY(reserved.empty());
    for (std::size_t i = 0; i < count; ++i)
        reserved.push_back(patternAt(i));
    largememory::reserve(reserved, count / 2); // less than it holds: nothing changes
    QCOMPARE(reserved.size(), std::size_t(count));
    QCOMPARE(wrongValues(reserved.data(), count), std::size_t(0));
    largememory::reserve(reserved, 2 * count + 1); // more: moves, keeping every value
    QCOMPARE(wrongValues(reserved.data(), count), std::size_t(0));

    std::vector<std::uint32_t> sized;
    largememory::resize(sized, count);
    QCOMPARE(sized.size(), std::size_t(count));
    QCOMPARE(std::count(sized.begin(), sized.end(), 0u), std::ptrdiff_t(count));
    fill(sized.data(), count);
    QCOMPARE(wrongValues(sized.data(), count), std::size_t(0));

    std::vector<std::uint32_t> valued;
    largememory::resize(valued, count, 0xABCDEF01u);
    QCOMPARE(std::count(valued.begin(), valued.end(), 0xABCDEF01u), std::ptrdiff_t(count));
}

void TestLargeMemory::scanVectorsHoldWhatIsWritten_data()
{
    QTest::addColumn<qulonglong>("count");
    QTest::newRow("small") << qulonglong(100);
    QTest::newRow("across a large buffer") << qulonglong(kMegabyte / sizeof(std::uint32_t) + 1);
    QTest::newRow("tens of megabytes") << qulonglong(40 * kMegabyte / sizeof(std::uint32_t) + 7);
}

// A scan's arrays grow one element at a time from nothing, across the size
// from which their memory is taken in huge pages, and are copied, moved,
// shrunk and emptied as the edits and the undo history do: every value stays.
void TestLargeMemory::scanVectorsHoldWhatIsWritten()
{
    QFETCH(qulonglong, count);
    largememory::Vector<std::uint32_t> grown;
    for (std::size_t i = 0; i < count; ++i)
        grown.push_back(patternAt(i));
    QCOMPARE(wrongValues(grown.data(), count), std::size_t(0));

    const largememory::Vector<std::uint32_t> copy = grown;
    largememory::Vector<std::uint32_t> moved = std::move(grown);
    QCOMPARE(wrongValues(copy.data(), count), std::size_t(0));
    QCOMPARE(wrongValues(moved.data(), count), std::size_t(0));

    moved.resize(count / 3);
    moved.shrink_to_fit();
    QCOMPARE(wrongValues(moved.data(), count / 3), std::size_t(0));
    largememory::Vector<std::uint32_t>().swap(moved);
    QVERIFY(moved.empty());
    QCOMPARE(wrongValues(copy.data(), count), std::size_t(0));
}

// Advice over a buffer already written, and over one only partly inside
// huge pages, leaves every byte as it was, the bytes around it too.
void TestLargeMemory::adviceKeepsWhatABufferHolds()
{
    const std::size_t count = 9 * kMegabyte;
    std::vector<std::uint8_t> block(count);
    fill(block.data(), count);
    largememory::adviseHugePages(block.data(), count);
    largememory::adviseHugePages(block.data() + 12345, 3 * kMegabyte + 17);
    largememory::adviseHugePages(block.data() + 1, 100);
    largememory::adviseHugePages(nullptr, count);
    QCOMPARE(wrongValues(block.data(), count), std::size_t(0));
}

void TestLargeMemory::populatingCoversRangesAndKeepsTheirBytes_data()
{
    QTest::addColumn<qulonglong>("offset"); // of the range in a buffer already written
    QTest::addColumn<qulonglong>("bytes");
    QTest::newRow("inside pages at both ends") << qulonglong(16) << qulonglong(3 * kMegabyte + 5000);
    QTest::newRow("several huge pages") << qulonglong(777) << qulonglong(9 * kMegabyte + 999);
    QTest::newRow("on page boundaries") << qulonglong(0) << qulonglong(4 * kMegabyte);
    QTest::newRow("less than a huge page") << qulonglong(16) << qulonglong(300000);
    QTest::newRow("one byte") << qulonglong(4095) << qulonglong(1);
}

// Two ranges of a written buffer are cut into pieces and handed over on three
// threads, last piece first: every byte of the ranges lies in a piece, and every byte of the
// buffer, inside the ranges or beside them, holds what it held.
void TestLargeMemory::populatingCoversRangesAndKeepsTheirBytes()
{
    QFETCH(qulonglong, offset);
    QFETCH(qulonglong, bytes);
    const std::size_t total = 2 * (offset + bytes) + 3 * kMegabyte;
    largememory::Array<std::uint8_t> block = largememory::makeArray<std::uint8_t>(total);
    fill(block.get(), total);
    const std::vector<largememory::Range> ranges{{block.get() + offset, bytes},
                                                 {block.get() + offset + bytes + kMegabyte + 3, bytes}};
    const std::vector<largememory::Range> pieces = largememory::populatePieces(ranges);
    for (const largememory::Range &r : ranges)
        QVERIFY(covers(pieces, r));
    largememory::populate(ranges, [](std::size_t count, const auto &job) {
        std::vector<std::jthread> cores;
        for (std::size_t first = 0; first < 3; ++first)
            cores.emplace_back([&, first] {
                for (std::size_t k = first; k < count; k += 3)
                    job(count - 1 - k);
            });
    });
    QCOMPARE(wrongValues(block.get(), total), std::size_t(0));
}

QTEST_APPLESS_MAIN(TestLargeMemory)
#include "tst_largememory.moc"
