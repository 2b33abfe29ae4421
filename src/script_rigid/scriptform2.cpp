// The rigid prescription window's life cycle and the behaviour of its
// controls. The tabs are built in scriptform2_ui.cpp, the record moves
// through scriptform2_record.cpp and the grid is driven from
// scriptform2_grid.cpp.
#include "scriptform2.h"

#include "gridcontrol.h"
#include "rigidhooks.h"
#include "scriptform2_ui.h"

#include "jobnames.h"
#include "optiontablepdf.h"
#include "prescriptionjob.h"
#include "prompter.h"
#include "rigidrecord.h"
#include "rigidtables.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "sizechart.h"
#include "windowregistry.h"

#include <QPushButton>

namespace {
const QString kWindowName = QStringLiteral("ScriptForm2");
const ProgramWindows rigidWindow([] { return QStringList{kWindowName}; });
} // namespace

ScriptForm2::ScriptForm2(RigidOpening opening, QWidget *parent)
    : PrescriptionWindow(JobKind::Rigid, kWindowName, QStringLiteral("Rigid Orthotic Script File"), parent),
      ui(std::make_unique<RigidForm::ScriptForm2Ui>())
{
    ui->setupUi(this);
    connectBehaviour();

    // A failure while loading is shown; the window still opens.
    runCommand([this, opening] { runLoadSteps(opening); });
}

ScriptForm2::~ScriptForm2() = default;

GridControl *ScriptForm2::grid() const
{
    return ui->footData.grid;
}

// ---------------------------------------------------------------- life cycle

void ScriptForm2::runLoadSteps(RigidOpening opening)
{
    ScriptRecord &job = currentJob();
    PrescriptionJob::HandedOverJob before{{}, job.ClientFirstName, job.ClientSurname};
    Load_Data_1(opening);

    if (job.PreparedCsvFlag && File_Exists(job.PreparedCsvFile)) {
        // A prepared record that is not rigid, or is cut short, shows its
        // message; nothing of it is taken and the window opens on the new
        // job, whose files keep their names.
        const QString newJobRecord = job.CsvFile;
        before.newJobDate = job.DispenseDate;
        job.CsvFile = job.PreparedCsvFile;
        bool read = false;
        runCommand([&] { read = Read_Csv_Rigid(job, job.CsvFile); });
        if (read) {
            PrescriptionJob::settleHandedOverJob(job, before);
            runCommand([this] { Load_Data_2(); });
        } else {
            job.CsvFile = newJobRecord;
        }
    }

    ui->graphics.openOnFirstTab();

    job.DrawingLayersFlag = false;
    job.GraphicsTabFlag = true;
    Load_Combo5();
    job.PreparedCsvFlag = false;
    Set_Default();
    readHelpLinks(HelpLinks);
}

// ---------------------------------------------------------------- behaviour

void ScriptForm2::connectBehaviour()
{
    Behaviour behaviour;
    // The job's lengths follow its gender at once.
    behaviour.genderChanged = [] { deriveFootLengths(currentJob()); };
    behaviour.userChosen = [this] { rCombo8_Click(); };
    behaviour.jobCommands = []() -> JobCommands & { return rigidJobCommands(); };
    behaviour.command7 = [this] { uploadToDatabase(); };
    connectFrame(*ui, std::move(behaviour));

    GridControl *g = grid();
    connect(g, &GridControl::listOpen, this, &ScriptForm2::Grid1_List_Open);
    connect(g, &GridControl::cellChanged, this, &ScriptForm2::Grid1_Cell_Changed);
    connect(g, &GridControl::cellClick, this, &ScriptForm2::Grid1_Cell_Click);

    auto onClick = [this](QPushButton *button, auto handler) { connect(button, &QPushButton::clicked, this, handler); };
    const RigidForm::FootDataTab &foot = ui->footData;
    onClick(foot.sizes, [this] { openWindow(QStringLiteral("FootSize")); });
    onClick(foot.printOptions, [] { printOptionTable(); });
    onClick(foot.newGrid, [this] { runCommand([this] { newGrid(); }); });
}

void ScriptForm2::rCombo8_Click()
{
    PrescriptionJob::chooseUser(currentJob(), ui->jobData.user->currentText(), JobKind::Rigid);
    showPdfPath();
}

// "New Grid": the rigid defaults and a fresh grid; the client, the job
// number and the file paths stay.
void ScriptForm2::newGrid()
{
    Set_Default();
    ClickedRow = ClickedColumn = 1;
}

// "Upload to Database": a notice only; nothing is read, written or sent.
void ScriptForm2::uploadToDatabase()
{
    UI().message(QStringLiteral("Temporary Database File Information"), QString(), Prompter::Icon::None);
}

void ScriptForm2::saveFields()
{
    Save_Grid();
    Save_Data_Rigid();
}

void ScriptForm2::showOpenedScript()
{
    rebuildGrid();
    ClickedRow = ClickedColumn = 1;
    Load_Data_2();
}

// ---------------------------------------------------------------- registration

void registerRigidWindows()
{
    windowRegistry().registerFactory(kWindowName, [] { return new ScriptForm2; });
}

ScriptForm2 *openScriptForm2(RigidOpening opening)
{
    auto *form = qobject_cast<ScriptForm2 *>(windowRegistry().loaded(kWindowName));
    if (form && (currentJob().PreparedCsvFlag || opening == RigidOpening::IntakeClient)) {
        // A record or a client handed over while the window is open is
        // taken as a fresh opening would take it.
        runCommand([form, opening] { form->runLoadSteps(opening); });
    }
    if (form)
        bringToFront(form);
    else
        form = qobject_cast<ScriptForm2 *>(
            windowRegistry().show(kWindowName, [opening] { return new ScriptForm2(opening); }));
    return form;
}
