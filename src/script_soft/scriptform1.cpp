// The soft prescription window's life cycle and what it offers the job
// commands and the drawing pane. The tabs are built in scriptform1_*.cpp,
// the record moves through scriptform1_record.cpp, and the behaviour of the
// controls is joined in scriptform1_wiring.cpp.
#include "scriptform1.h"

#include "depthform.h"
#include "optionform.h"
#include "scriptform1_ui.h"
#include "shownentry.h"
#include "softhooks.h"

#include "csveva.h"
#include "jobnames.h"
#include "prescriptionjob.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

QString ScriptForm1::SavedFootSizeL;
QString ScriptForm1::SavedFootSizeR;

namespace {
const QString kWindowName = QStringLiteral("ScriptForm1");
}

ScriptForm1::ScriptForm1(QWidget *parent)
    : PrescriptionWindow(JobKind::Soft, kWindowName, QStringLiteral("EVA Orthotic Script File"), parent),
      ui(std::make_unique<SoftForm::ScriptForm1Ui>())
{
    ui->setupUi(this);
    connectBehaviour();

    // A failure while loading is shown; the window still opens.
    runCommand([this] { runLoadSteps(); });
}

ScriptForm1::~ScriptForm1() = default;

// ---------------------------------------------------------------- what the other parts use

QString ScriptForm1::footSizeEntered(Side side)
{
    return ui->footData.footSize[side.index()]->currentText();
}

void ScriptForm1::showFootSizes()
{
    // Shown, not chosen: a left size shown must not be handed to the right foot.
    showEntryText(ui->footData.footSize[0], currentJob().FootSizeL);
    showEntryText(ui->footData.footSize[1], currentJob().FootSizeR);
}

ScanPositionSigns ScriptForm1::scanPositionSigns() const
{
    ScanPositionSigns signs;
    for (const Side side : bothSides) {
        signs.external[side.index()] = ui->footData.scanExternal[side.index()]->isChecked();
        signs.internal[side.index()] = ui->footData.scanInternal[side.index()]->isChecked();
    }
    return signs;
}

void ScriptForm1::saveFields()
{
    Save_Data();
}

void ScriptForm1::showOpenedScript()
{
    Load_Data_2();
}

// ---------------------------------------------------------------- life cycle

void ScriptForm1::runLoadSteps()
{
    ScriptRecord &job = currentJob();
    PrescriptionJob::HandedOverJob before{{}, job.ClientFirstName, job.ClientSurname};
    Load_Data_1();

    if (job.PreparedCsvFlag) {
        job.CsvFile = job.PreparedCsvFile;
        // A prepared record that has gone is passed over without a word; one
        // that cannot be read is reported, and the window opens all the same.
        if (File_Exists(job.CsvFile)) {
            runCommand([&] {
                before.newJobDate = job.DispenseDate;
                Read_CSV_EVA(job);
                PrescriptionJob::settleHandedOverJob(job, before);
                Load_Data_2();
            });
        }
    }

    ui->graphics.openOnFirstTab();

    job.ListsLoadingFlag = false;
    m_listsReady = false;
    job.DrawingLayersFlag = false;
    job.GraphicsTabFlag = false;
    m_clearingLists = false;

    Load_List1();
    Load_List2();
    Load_List3();
    Load_List4();
    Load_Combo5();

    m_listsReady = true;
    job.PreparedCsvFlag = false;

    showFootSizes();
    SavedFootSizeL = job.FootSizeL;
    SavedFootSizeR = job.FootSizeR;
    update();
}

void ScriptForm1::openFootSizes()
{
    openWindow(QStringLiteral("FootSize"));
}

void ScriptForm1::outputCommand(std::function<void()> SoftJobCommands::*command)
{
    runCommand([&] { (softJobCommands().*command)(); });
}

// ---------------------------------------------------------------- registration

void registerSoftWindows()
{
    windowRegistry().registerFactory(kWindowName, [] { return new ScriptForm1; });
    windowRegistry().registerFactory(QStringLiteral("DepthForm"), [] { return new DepthForm; });
    windowRegistry().registerFactory(QStringLiteral("OptionForm"), [] { return new OptionForm; });
}

ScriptForm1 *openScriptForm1()
{
    auto *form = qobject_cast<ScriptForm1 *>(windowRegistry().loaded(kWindowName));
    if (form && currentJob().PreparedCsvFlag) {
        // A record handed over while the window is open is taken as a fresh
        // opening would take it.
        runCommand([form] { form->runLoadSteps(); });
    }
    if (form)
        bringToFront(form);
    else
        form = qobject_cast<ScriptForm1 *>(windowRegistry().show(kWindowName));
    return form;
}
