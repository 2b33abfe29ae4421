#include "programparts.h"

#include "appwindows.h"
#include "drawingpanehooks.h"
#include "footviewinterface.h"
#include "graphicform.h"
#include "helpwindows.h"
#include "intakeform.h"
#include "jobrelocator.h"
#include "optionform_rigid.h"
#include "ordersummarydialog.h"
#include "pdfform.h"
#include "photowindows.h"
#include "preparescript.h"
#include "programhooks.h"
#include "rigidjobcommands.h"
#include "rigidrecord.h"
#include "scaleform.h"
#include "scriptform1.h"
#include "scriptform2.h"
#include "softhooks.h"
#include "softjobcommands.h"
#include "toolwindows.h"
#include "verifyform.h"
#include "waitdialog.h"
#include "windowregistry.h"

void joinProgramParts()
{
    registerShellWindows();
    registerHelpWindows();
    registerSoftWindows();
    registerRigidWindows();
    OptionForm_Rigid::registerWindow();
    registerPdfViewer();
    registerFootViews();
    registerRelocationWindow();
    registerIntakeWindows();
    registerPhotoWindows();
    registerGraphicScreen();
    registerDrawingToolWindows();
    installSoftJobCommands();
    installRigidJobCommands();
    installInsolePanes();
    installWaitDialog();

    // The viewer is modal and finds its owner itself (the active window,
    // which is the confirmation dialog the button sits on).
    setOrderPdfViewer([](const QString &pdfPath, QWidget *) { showPdfViewer(pdfPath); });
    // A scan chosen on the soft form is read as the main window's scan load
    // reads it, and an STL scan goes into its foot's view. A file that is no
    // scan throws, and the form keeps its record as it was.
    setSoftScanReader([](Side side, const QString &scanPath) { readChosenScan(side, scanPath); });

    // The intake windows' prepare buttons open the prescription window on
    // the client they prepared: its load reads a handed-over record, and an
    // open window takes the client by running its opening again. The rigid
    // window keeps the client the intake window put into the job.
    PrepareHooks prepare;
    prepare.writeRigidRecord = [](ScriptRecord &job) { Write_CSV_Rigid(job); };
    prepare.openRigidWindow = [] { openScriptForm2(RigidOpening::IntakeClient); };
    prepare.openSoftWindow = [] { openScriptForm1(); };
    prepare.showSoftFootSizes = [] {
        if (auto *form = qobject_cast<ScriptForm1 *>(windowRegistry().loaded(QStringLiteral("ScriptForm1"))))
            form->showFootSizes();
    };
    setPrepareHooks(std::move(prepare));

    // Calculate Scale on the Graphic Screen puts the foot size it edits into
    // the soft window's size list, only while that window is loaded (the job
    // already holds the size).
    setSoftSizeListHook([](Side, const QString &) {
        if (auto *form = qobject_cast<ScriptForm1 *>(windowRegistry().loaded(QStringLiteral("ScriptForm1"))))
            form->showFootSizes();
    });

    // A moved job shows its new paths in the prescription windows that are
    // open: they take the clinic job number and the PDF path back into the
    // job when they save, and would write the old ones.
    setMovedJobHook([] {
        if (auto *form = qobject_cast<ScriptForm1 *>(windowRegistry().loaded(QStringLiteral("ScriptForm1"))))
            form->showJobFiles();
        if (auto *form = qobject_cast<ScriptForm2 *>(windowRegistry().loaded(QStringLiteral("ScriptForm2"))))
            form->showJobFiles();
    });
    setRelocationHelpHook([] { showHelpPage(); });
}

QStringList missingProgramParts()
{
    QStringList missing;
    for (const ProgramHookBase *hook : programHooks()) {
        if (!hook->installed())
            missing << hook->name();
    }
    for (const QString &window : programWindowNames()) {
        if (!windowRegistry().hasFactory(window))
            missing << QStringLiteral("the window \"%1\"").arg(window);
    }
    return missing;
}
