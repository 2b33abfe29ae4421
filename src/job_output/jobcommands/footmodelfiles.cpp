#include "footmodelfiles.h"

#include "footviewinterface.h"
#include "jobpipeline.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "windowregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// A path less its extension, in one spelling: the scan a model file is
// named after ("a/b_L" of "a/b_L.Wrl", and "A/B_L" of "A\B_L.lcf").
QString stem(const QString &path)
{
    const QFileInfo file(QString(path).replace(u'\\', u'/'));
    return QDir::cleanPath(file.path() + u'/' + file.completeBaseName());
}

// The foot's view, when it holds the model to write to `modelPath`. A model
// read from a file is the model of the scan the path is named after only: a
// view still showing another scan (another client's, before a script was
// opened) never lends its model to this job.
FootView *viewWithModel(Side side, const QString &modelPath)
{
    FootView *view = loadedFootView(side);
    if (!view || view->model().empty())
        return nullptr;
    const QString &source = view->modelSource();
    if (!source.isEmpty() && stem(source).compare(stem(modelPath), Qt::CaseInsensitive) != 0)
        return nullptr;
    return view;
}

} // namespace

void saveMissingModelFiles(ScriptRecord &job)
{
    const QString none = QStringLiteral("None");
    const QString left = modelStillToWrite(job.LeftLcfFile);
    FootView *leftView = left.isEmpty() ? nullptr : viewWithModel(Side::Left, left);
    const QString leftWritten = leftView ? left : QString();
    // A right path the left model is written to names a file by the time
    // the right foot comes, as when the feet are written in turn.
    const QString right = job.RightLcfFile == leftWritten ? QString() : modelStillToWrite(job.RightLcfFile);
    FootView *rightView = right.isEmpty() ? nullptr : viewWithModel(Side::Right, right);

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
