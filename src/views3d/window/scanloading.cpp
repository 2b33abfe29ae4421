#include "footviewinterface.h"

#include "distform.h"
#include "footviewport.h"
#include "gridform.h"
#include "jobfoot.h"
#include "messagetext.h"
#include "obj_reader.h"
#include "paths.h"
#include "prompter.h"
#include "scan_repair.h"
#include "scanfileset.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "stl_reader.h"
#include "windowregistry.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The foot's mesh of an OBJ scan carries the foot's name.
void nameFootMesh(mesh::Model &model, Side side)
{
    if (!model.objects.empty())
        model.objects.front().name = side == Side::Left ? "LeftFootMesh" : "RightFootMesh";
}

// The OBJ scan's passes, counts box and mesh, into the view of `side`.
void readObjScan(FootView &view, Side side, const QString &path)
{
    const QString title = QCoreApplication::applicationName();
    mesh::ObjReadResult result =
        mesh::readObjFile(path.toStdString(), [](std::string_view status) { Set_Status(qs(status)); });
    for (const std::string &message : result.mtlLibMessages)
        UI().message(QString::fromStdString(message), title);
    UI().message(QString::fromStdString(result.counts.text()), title);
    if (!result.lineEndsNote.empty())
        UI().message(QString::fromStdString(result.lineEndsNote), title, Prompter::Icon::Warning);
    currentJob().CurrentFoot = side.name();
    nameFootMesh(result.model, side);
    view.showModel(std::move(result.model), path);
    if (result.buildFailed)
        UI().message(QString::fromStdString(mesh::objBuildErrorText(side)), QStringLiteral("Error"),
                     Prompter::Icon::Warning);
    Set_Status(qs(mesh::kObjDoneStatus));
}

} // namespace

QString loadFailureText(const QString &reason, bool displayAvailable)
{
    const QString text = errorMessage(reason);
    if (displayAvailable)
        return text;
    return messageLines({QStringLiteral("Error: The Brennick Runtime was Not Found."), QString(),
                         QStringLiteral("       Has it Been Loaded?"), QString(), reason});
}

void registerFootViews()
{
    for (Side side : bothSides) {
        if (!windowRegistry().hasFactory(viewWindowName(side)))
            windowRegistry().registerFactory(viewWindowName(side), [side] { return new FootView(side); });
    }
    registerGridWindows();
    registerDistancesWindow();
}

FootView &footView(Side side)
{
    registerFootViews();
    FootView *view = windowRegistry().get<FootView>(viewWindowName(side));
    Q_ASSERT(view);
    return *view;
}

FootView &leftView()
{
    return footView(Side::Left);
}

FootView &rightView()
{
    return footView(Side::Right);
}

FootView *loadedFootView(Side side)
{
    return qobject_cast<FootView *>(windowRegistry().loaded(viewWindowName(side)));
}

bool loadFoot(Side side)
{
    ScriptRecord &job = currentJob();
    const JobFoot fields = jobFoot(job, side);
    if (isAbsentPath(fields.scanFileName))
        return false;

    // What the foot is until the new scan is in the view: a file the reader
    // refuses leaves the job naming the scan the view still shows, so that
    // no record pairs a refused file with the model of the one before.
    const QString footBefore = job.CurrentFoot;
    const bool stlBefore = fields.stlFlag;
    const bool objBefore = fields.objFlag;
    bool shown = false;
    try {
        const QString scanFile = joinPath(job.CurrentFolder, fields.scanFileName);
        const ScanFileSet files = scanFileSet(scanFile);
        job.CurrentFoot = side.name();

        FootView &view = footView(side);
        const ScanKind kind = scanKind(scanFile);
        switch (kind) {
        case ScanKind::Stl:
            fields.stlFlag = true;
            mesh::checkStlFile(scanFile.toStdString());
            view.importStl(scanFile);
            view.fit();
            break;
        case ScanKind::Obj:
            fields.objFlag = true;
            readObjScan(view, side, scanFile);
            view.fit();
            break;
        case ScanKind::Vrml: view.loadModelFile(scanFile); break;
        }
        // Each reader throws before the view takes the model: from here on
        // the view shows this scan, and the job names it.
        shown = true;
        fields.scanFile = scanFile;
        fields.lcfFile = files.modelFile;
        fields.graphicFile = files.image(kind);
        job.BrennickFlag = files.textureFound();
        view.setCaption(scanFile);
        view.redraw();

        const QString foot = side.name() + QStringLiteral(" Foot  ") + scanFile;
        Set_Status((files.textureFound() ? QStringLiteral("Brennick: ") : QStringLiteral("Moravine: ")) + foot);

        view.showNormal();
        view.writeInitialSnapshot();
        view.redraw();
        fields.objFlag = false;
        fields.stlFlag = false;
        Set_Status(QStringLiteral("Ready"));
        return true;
    } catch (const std::exception &error) {
        if (!shown) {
            job.CurrentFoot = footBefore;
            fields.stlFlag = stlBefore;
            fields.objFlag = objBefore;
        }
        const QString reason = QString::fromUtf8(error.what());
        Set_Status(errorMessage(reason));
        const FootView *view = loadedFootView(side);
        const bool display = view ? view->viewport()->usesOpenGL() : view::FootViewport::openGLAvailable();
        UI().message(loadFailureText(reason, display), QStringLiteral("Warning"), Prompter::Icon::Warning);
        return false;
    }
}

void readChosenScan(Side side, const QString &path)
{
    const std::string file = path.toStdString();
    FootView &view = footView(side);
    // Each reader throws before the view takes the model: a refused file
    // leaves the view with the scan it showed.
    switch (scanKind(path)) {
    case ScanKind::Stl:
        mesh::checkStlFile(file);
        view.importStl(path);
        break;
    case ScanKind::Obj: {
        mesh::ObjReadResult result = mesh::readObjFile(file);
        if (result.buildFailed)
            throw mesh::MeshError(mesh::MeshError::Kind::Format, file + ": " + result.buildFailure);
        nameFootMesh(result.model, side);
        view.showModel(std::move(result.model), path);
        view.fit();
        break;
    }
    case ScanKind::Vrml: view.loadModelFile(path); break;
    }
    // The view holds the chosen scan now, as after "Select ... Foot": the
    // job's model of that foot is written from it, never from a scan the
    // view showed before.
    currentJob().CurrentFoot = side.name();
    view.setCaption(path);
    view.writeInitialSnapshot();
    view.redraw();
}

bool Load_Left_Foot()
{
    return loadFoot(Side::Left);
}

bool Load_Right_Foot()
{
    return loadFoot(Side::Right);
}
