#include "footmodelfiles.h"

#include "footviewinterface.h"
#include "jobpipeline.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "windowregistry.h"

#include <QFile>

#include <future>

namespace {

// Where a foot's model is still to be written: its path with every "Glm"
// made "Lcf", when the path is set and names no file yet; else the empty
// text.
QString modelStillToWrite(const QString &path)
{
    if (isAbsentPath(path) || File_Exists(path))
        return {};
    QString model = path;
    return model.replace(QStringLiteral("Glm"), QStringLiteral("Lcf"), Qt::CaseSensitive);
}

// The foot's view, when it holds a model to write.
FootView *viewWithModel(Side side)
{
    FootView *view = loadedFootView(side);
    return view && !view->model().empty() ? view : nullptr;
}

} // namespace

void saveMissingModelFiles(ScriptRecord &job)
{
    const QString none = QStringLiteral("None");
    const QString left = modelStillToWrite(job.LeftLcfFile);
    FootView *leftView = left.isEmpty() ? nullptr : viewWithModel(Side::Left);
    const QString leftWritten = leftView ? left : QString();
    // A right path the left model is written to names a file by the time
    // the right foot comes, as when the feet are written in turn.
    const QString right = job.RightLcfFile == leftWritten ? QString() : modelStillToWrite(job.RightLcfFile);
    FootView *rightView = right.isEmpty() ? nullptr : viewWithModel(Side::Right);

    // Large scans make large models: the right one is encoded and written
    // beside the left one, unless it replaces a file, which must stay as it
    // was should the left one fail. This thread waits for both, so neither
    // view's model changes under its writer.
    const bool rightReplaces = File_Exists(right) || right == leftWritten;
    std::future<qint64> rightBeside;
    if (rightView && !rightReplaces)
        rightBeside = std::async(std::launch::async, [rightView, right] { return rightView->saveModel(right); });

    if (!left.isEmpty()) {
        job.LeftLcfFile = leftView ? left : none;
        try {
            if (leftView)
                leftView->saveModel(left);
        } catch (...) {
            // The command stops as when the feet are written in turn: the
            // right foot stays as it was.
            if (rightBeside.valid()) {
                rightBeside.wait();
                QFile::remove(right); // it was not there before
            }
            throw;
        }
    }
    if (!right.isEmpty()) {
        job.RightLcfFile = rightView ? right : none;
        if (rightBeside.valid())
            rightBeside.get();
        else if (rightView)
            rightView->saveModel(right);
    }
    forgetUnsentModels(job);
}

void closeFootViews()
{
    for (Side side : bothSides)
        windowRegistry().unload(viewWindowName(side));
}
