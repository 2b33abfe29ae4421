// footview_bench [triangles] [repetitions] [wrl|stl]
//
// Times a scan load the way the clinic sees it: from Load_Left_Foot on a
// sample scan (VRML with its texture photo by default) to the first frame
// of the new view on the screen, taken at frameSwapped after glFinish. Each
// repetition opens the view window afresh. Run it on an X server (xvfb-run)
// with LP_NUM_THREADS=2, as bench/footview/run.sh does.
#include "footviewinterface.h"
#include "footviewport.h"
#include "prompter.h"
#include "quiet_home.h"
#include "samplefoot.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "startup.h"
#include "windowregistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the values by copy, so sorting leaves the caller's vector alone, and returns the upper
// middle: of four sorted times, index 2, the third. An empty vector would be read out of range,
// but every caller here passes at least one value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does at start-up: the views' frames keep their heap.
    keepFreedHeapMemory();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A count that is not a number makes toULongLong give 0, which becomes the triangle count
    // asked of the sample writer.
    const std::size_t triangles = args.size() > 1 ? args.at(1).toULongLong() : 500000;
    // At least one repetition, so the vectors handed to median and min_element below are never
    // empty.
    const int repetitions = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 5;
    const bool stl = args.size() > 3 && args.at(3) == QLatin1String("stl");

    // The temporary home holds the written scan and stays alive until main returns, after the
    // registry reset below.
    const bench::QuietHome home;
    registerFootViews();

    const QString folder = home.filePath(QStringLiteral("Data"));
    const QString scan = stl ? samples::writeStlScan(folder, QStringLiteral("Bench_L"), Side::Left, triangles)
                             : samples::writeVrmlScan(folder, QStringLiteral("Bench_L"), Side::Left, triangles);
    const qint64 bytes = QFileInfo(scan).size();

    std::printf("footview_bench: %s, %zu triangles requested, %.1f MB; nproc %d, LP_NUM_THREADS=%s, platform %s\n",
                qPrintable(QFileInfo(scan).fileName()), triangles, bytes / 1e6, QThread::idealThreadCount(),
                qgetenv("LP_NUM_THREADS").isEmpty() ? "(unset)" : qgetenv("LP_NUM_THREADS").constData(),
                qPrintable(QGuiApplication::platformName()));
    if (!view::FootViewport::openGLAvailable()) {
        std::fprintf(stderr, "footview_bench: no OpenGL context; run it under xvfb-run\n");
        return 1;
    }

    std::vector<double> loads, frames;
    std::size_t shown = 0;
    for (int rep = 0; rep < repetitions; ++rep) {
        // Unloading the view window makes each repetition build and show it from scratch, so no
        // run reuses the previous run's window.
        windowRegistry().unload(QStringLiteral("Form1"));
        currentJob().CurrentFolder = folder;
        currentJob().LeftScanFileName = QFileInfo(scan).fileName();

        QElapsedTimer timer;
        double frameMs = -1;
        QEventLoop loop;
        // If no frame arrives within a minute, the loop quits anyway, frameMs stays -1 and the
        // check after exec reports it.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        // Started before the load, so the first-frame time includes the load itself.
        timer.start();
        if (!Load_Left_Foot()) {
            std::fprintf(stderr, "footview_bench: the load failed\n");
            return 1;
        }
        const double loadMs = timer.nsecsElapsed() / 1e6;
        FootView &view = leftView();
        auto *gl = qobject_cast<QOpenGLWidget *>(view.viewport()->display());
        // The loop is the connection's context, so the connection dies with it at the end of the
        // repetition and never calls a lambda whose captured locals are gone.
        QObject::connect(view.viewport(), &view::FootViewport::frameSwapped, &loop, [&] {
            // Only the first swap counts; later swaps in the same run are ignored.
            if (frameMs >= 0)
                return;
            gl->makeCurrent();
            // glFinish waits until the GPU has drawn the frame, not merely queued it.
            gl->context()->functions()->glFinish();
            frameMs = timer.nsecsElapsed() / 1e6;
            loop.quit();
        });
        loop.exec();
        if (frameMs < 0) {
            std::fprintf(stderr, "footview_bench: no frame within a minute\n");
            return 1;
        }
        // The count comes from the last repetition's view, taken from its first object, or 0 when
        // the model has none.
        shown = view.model().objects.empty() ? 0 : view.model().objects[0].triangles.size();
        loads.push_back(loadMs);
        frames.push_back(frameMs);
        std::printf("  run %d: load returned %.0f ms, first frame %.0f ms\n", rep + 1, loadMs, frameMs);
    }
    std::printf("footview_bench: %zu triangles shown; median load %.0f ms, median first frame %.0f ms "
                "(best %.0f ms), target 1500 ms\n",
                shown, median(loads), median(frames), *std::min_element(frames.begin(), frames.end()));
    windowRegistry().reset();
    return 0;
}
