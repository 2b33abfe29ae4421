// vecload_bench [folder for the .Vec files] [repetitions]
//
// Times reading drawings whose size is in their tables rather than their
// shapes: 20,000 and 100,000 layer records, 20,000 entities each naming a
// layer of its own, and 20,000 blocks each inserted once; and, for what
// measuring every entity read costs, the drawing benchmark's 10,000 entities
// of every kind. A file five times as long must take about five times as
// long. Prints each median and worst time
// beside its target, the growth from 20,000 to 100,000 layers as a ratio,
// and exits with 1 when a target is missed or a file reads back wrong.

#include "drawing.h"
#include "vecfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "drawing_fixtures.h"
#include "median_timing.h"
#include "ratio.h"

namespace {

using bench::measure;
using bench::Timing;

const QByteArray kHead = "SOLVANE-VEC 1\r\n";

QByteArray name(const char *prefix, int i)
{
    return prefix + QByteArray::number(i).rightJustified(6, '0');
}

// Every layer listed, as the writer lists them.
QByteArray layerRecords(int layers)
{
    QByteArray bytes = kHead;
    for (int i = 0; i < layers; ++i)
        bytes += "LAYER \"" + name("L", i) + "\" 7 0 1 0\r\n";
    return bytes + "END\r\n";
}

// No layer listed: each entity makes its own.
QByteArray entitiesOnNewLayers(int entities)
{
    QByteArray bytes = kHead;
    for (int i = 0; i < entities; ++i)
        bytes += "LINE \"" + name("L", i) + "\" 256 0 0 1 " + QByteArray::number(i) + "\r\n";
    return bytes + "END\r\n";
}

QByteArray blocksInsertedOnce(int blocks)
{
    QByteArray bytes = kHead;
    for (int i = 0; i < blocks; ++i)
        bytes += "BLOCK \"" + name("B", i) + "\" 0 0\r\nCIRCLE \"\" 256 0 0 1\r\nENDBLOCK\r\n";
    for (int i = 0; i < blocks; ++i)
        bytes += "INSERT \"0\" 256 \"" + name("B", i) + "\" " + QByteArray::number(i) + " 0 1 0 0\r\n";
    return bytes + "END\r\n";
}

// The drawing benchmark's drawing: few layers, every kind of entity (turned
// inserts, splines, texts), so each record costs its measuring.
QByteArray everyKind(int entities)
{
    cad::Drawing d;
    bench::drawOver(d, QRectF(0, 0, 300, 200), entities);
    return cad::vecBytes(d);
}

struct Case
{
    const char *title;
    QByteArray bytes;
    std::function<bool(const cad::Drawing &)> readWhole;
    double targetMs;
};

} // namespace

int main(int argc, char **argv)
{
    // No photos in these drawings: no application object is needed.
    QTemporaryDir temporary;
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    const Case cases[] = {
        {"20,000 layer records", layerRecords(20000), [](const cad::Drawing &d) { return d.layerCount() == 20001; },
         100},
        {"100,000 layer records", layerRecords(100000), [](const cad::Drawing &d) { return d.layerCount() == 100001; },
         500},
        {"20,000 entities, each on a new layer", entitiesOnNewLayers(20000),
         [](const cad::Drawing &d) { return d.layerCount() == 20001 && d.count() == 20000; }, 100},
        {"20,000 blocks, each inserted once", blocksInsertedOnce(20000),
         [](const cad::Drawing &d) { return d.blockCount() == 20000 && d.count() == 20000; }, 200},
        {"10,000 entities of every kind", everyKind(10000), [](const cad::Drawing &d) { return d.count() == 10000; },
         100},
    };

    bool allMet = true;
    double medians[std::size(cases)] = {};
    std::printf("%d repetitions\n\n", repetitions);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const QString path = folder.filePath(QStringLiteral("bench%1.Vec").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(c.bytes) != c.bytes.size() || !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        file.close();
        bool whole = true;
        const Timing t = measure(repetitions, [&] { whole &= c.readWhole(cad::readVecFile(path)); });
        const bool ok = whole && t.median < c.targetMs;
        std::printf("%-40s %7.0f kB   median %9.1f ms   worst %9.1f ms   target < %4.0f ms   %s\n", c.title,
                    c.bytes.size() / 1024.0, t.median, t.worst, c.targetMs,
                    !whole ? "READ WRONG"
                    : ok   ? "met"
                           : "MISSED");
        medians[i] = t.median;
        allMet &= ok;
    }
    // Five times the records: a linear reader takes about five times as
    // long, a reader that walks its tables for each record twenty-five. The
    // target leaves room for the larger tables falling out of the caches.
    const double growth = medians[1] / std::max(medians[0], 1e-3);
    std::printf("\n");
    bench::printRatio("layers-100k/layers-20k", growth);
    const bool linear = growth < 15;
    std::printf("growth from 20,000 to 100,000 layers %.1fx   target < 15x   %s\n", growth, linear ? "met" : "MISSED");
    allMet &= linear;
    return allMet ? 0 : 1;
}
