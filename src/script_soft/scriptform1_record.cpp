// The job record into the soft window's controls and back: the new-script
// load (Load_Data_1), a record shown (Load_Data_2) and Save_Data. The order
// of the writes is part of the behaviour: a left box hands its text on to
// the right box, and each client name box renames the job's files.
#include "scriptform1.h"

#include "footdatarows.h"
#include "scriptform1_ui.h"
#include "softfields.h"
#include "softtables.h"

#include "shownentry.h"

#include "csveva.h"
#include "numbers.h"
#include "scriptrecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace SoftFields;
using SoftForm::chooseEntry;
using SoftForm::Pair;

namespace {

// Left box first: its change copies into the right one, which the right
// value then overwrites.
void writeRows(const SoftForm::FootDataTab &foot, LoadStep step)
{
    const ScriptRecord &job = currentJob();
    for (const FootDataRow *row : rowsLoaded(step)) {
        const Pair<QLineEdit> &boxes = foot.boxes(*row);
        boxes[0]->setText(boxText(job, *row, Side::Left));
        boxes[1]->setText(boxText(job, *row, Side::Right));
    }
}

void takeRows(const SoftForm::FootDataTab &foot, SaveStep step)
{
    ScriptRecord &job = currentJob();
    for (const FootDataRow *row : rowsSaved(step)) {
        const Pair<QLineEdit> &boxes = foot.boxes(*row);
        if (row->kind == BoxKind::HeelDepth) {
            // A zero depth is no depth: the box is emptied too, and emptying
            // the left box is not handed on to the right one.
            for (QLineEdit *depth : boxes) {
                if (heelDepthIsZero(depth->text())) {
                    const QSignalBlocker quiet(depth);
                    depth->clear();
                }
            }
        }
        takeBoxText(job, *row, Side::Left, boxes[0]->text());
        takeBoxText(job, *row, Side::Right, boxes[1]->text());
    }
}

QString selectedTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            texts << list->item(i)->text();
    return joinedSelection(texts);
}

} // namespace

// The second half of both loaders' writes, in their order. Each name box
// renames the job's files after the names as they then stand.
void ScriptForm1::writeClientAndScanBoxes()
{
    showGraphicFilesAndNames();
    writeRows(ui->footData, LoadStep::WithClientNames);
    showScanParticulars();
    writeRows(ui->footData, LoadStep::WithScannerId);
}

void ScriptForm1::showLengths()
{
    const ScriptRecord &job = currentJob();
    SoftForm::FootDataTab &foot = ui->footData;
    for (const Side side : bothSides) {
        const LengthTexts texts = lengthTexts(job, side);
        foot.footLength[side.index()]->setText(texts.footLength);
        foot.templateLength[side.index()]->setText(texts.templateLength);
    }
}

// The lengths looked up afresh, shown as they are even for a size of 0.
void ScriptForm1::showLookedUpLengths()
{
    ScriptRecord &job = currentJob();
    SoftForm::FootDataTab &foot = ui->footData;
    deriveLengths(job);
    foot.templateLength[0]->setText(wholeText(job.TemplateLengthL));
    foot.templateLength[1]->setText(wholeText(job.TemplateLengthR));
    foot.footLength[0]->setText(wholeText(job.FootLengthL));
    foot.footLength[1]->setText(wholeText(job.FootLengthR));
}

void ScriptForm1::Load_Data_1()
{
    ScriptRecord &job = currentJob();
    SoftForm::JobDataTab &jobData = ui->jobData;
    SoftForm::FootDataTab &foot = ui->footData;

    newScriptDefaults(job);
    Set_StylesL();
    Set_StylesR();
    job.PodiatristName = Read_Podiatrists();
    job.ClinicName = Read_Clinics();
    // A fresh window's ticks may already stand as set, so no change reaches
    // the job: the job took them above, as the records will read them.
    showTicks();

    showJobNumber();
    showJobFiles();
    foot.scanPosition[0]->setText(job.ScanPositionL);
    foot.scanPosition[1]->setText(job.ScanPositionR);
    jobData.gender->setText(job.Gender);
    ui->orthoticData.notes->setPlainText(job.Notes);

    writeRows(foot, LoadStep::Measurements);
    // The box takes its note from the date it shows; a new script's date is
    // the default one even when the day turned meanwhile.
    jobData.dispenseDate->setText(job.DispenseDate);
    job.DispenseDateNote = QStringLiteral("(default)");

    writeClientAndScanBoxes();

    Load_Sizes1();
    deriveLengths(job);
    showLengths();

    Load_Sizes2();
    for (const Pair<QComboBox> &combos : {foot.metDome, foot.metPad})
        for (QComboBox *combo : combos)
            chooseEntry(combo, 0);
    Load_Sizes3();
    chooseEntry(foot.thickness[0], 0);
    chooseEntry(foot.thickness[1], 0);
    Load_Sizes4();
    chooseEntry(foot.pfa[0], 0);
    chooseEntry(foot.pfa[1], 0);

    foot.pfaShapeC[0]->setChecked(true);
    foot.pfaShapeC[1]->setChecked(true);
    foot.scanInternal[0]->setChecked(true);
    foot.scanInternal[1]->setChecked(true);

    Read_Tables(job);
    // Without a table the built-in lists supply the first entries.
    chooseFirstOptions(job);
}

void ScriptForm1::Load_Data_2()
{
    ScriptRecord &job = currentJob();
    SoftForm::JobDataTab &jobData = ui->jobData;
    SoftForm::FootDataTab &foot = ui->footData;

    jobData.jobNumber->setText(job.JobNumber);
    showJobFiles();
    jobData.gender->setText(job.Gender);
    ui->orthoticData.notes->setPlainText(showNotes(job.Notes));

    // The record's names are shown even when the lists do not hold them.
    const QString podiatrist = job.PodiatristName;
    const QString clinic = job.ClinicName;
    showEntryText(jobData.podiatrist, podiatrist);
    showEntryText(jobData.clinic, clinic);

    writeRows(foot, LoadStep::Measurements);
    jobData.dispenseDate->setText(job.DispenseDate);

    const QString domeR = job.MetDomeR, padR = job.MetPadR;
    chooseEntry(foot.metDome[0], metDomePosition(job.MetDomeL));
    chooseEntry(foot.metDome[1], metDomePosition(domeR));
    chooseEntry(foot.metPad[0], metPadPosition(job.MetPadL));
    chooseEntry(foot.metPad[1], metPadPosition(padR));

    writeClientAndScanBoxes();

    Load_Sizes1();
    showFootSizes();
    deriveLengths(job);
    showLengths();

    Load_Sizes3();
    showEntryText(foot.thickness[0], num::shortestText(job.ThicknessL));
    showEntryText(foot.thickness[1], num::shortestText(job.ThicknessR));

    Load_Sizes4();
    const PfaShown pfaL = showPfa(job.PfaL);
    showPfas(pfaL, showPfa(job.PfaR));
    const ScanPositionShown scanL = showScanPosition(job.ScanPositionL);
    showScanPositions(scanL, showScanPosition(job.ScanPositionR));

    Read_Tables(job);
    Load_Lists2();
    Set_StylesL();
    Set_StylesR();
}

void ScriptForm1::showPfas(const PfaShown &left, const PfaShown &right)
{
    SoftForm::FootDataTab &foot = ui->footData;
    for (const Side side : bothSides) {
        const PfaShown &pfa = side == Side::Left ? left : right;
        if (pfa.cShape)
            (*pfa.cShape ? foot.pfaShapeC : foot.pfaShapeS)[side.index()]->setChecked(true);
    }
    showEntryText(foot.pfa[0], left.number);
    showEntryText(foot.pfa[1], right.number);
}

void ScriptForm1::showScanPositions(const ScanPositionShown &left, const ScanPositionShown &right)
{
    SoftForm::FootDataTab &foot = ui->footData;
    for (const Side side : bothSides) {
        const ScanPositionShown &scan = side == Side::Left ? left : right;
        (scan.external ? foot.scanExternal : foot.scanInternal)[side.index()]->setChecked(true);
    }
    foot.scanPosition[0]->setText(left.size);
    foot.scanPosition[1]->setText(right.size);
}

void ScriptForm1::showRow(const FootDataRow &row)
{
    const ScriptRecord &job = currentJob();
    SoftForm::FootDataTab &foot = ui->footData;
    switch (row.role) {
    case RowRole::Measurement:
    case RowRole::ExtraHeelDepth: {
        const Pair<QLineEdit> &boxes = foot.boxes(row);
        boxes[0]->setText(boxText(job, row, Side::Left));
        boxes[1]->setText(boxText(job, row, Side::Right));
        break;
    }
    case RowRole::FootSize:
        // The size chart may be another than the lists were filled from.
        Load_Sizes1();
        showFootSizes();
        break;
    case RowRole::TemplateLength:
    case RowRole::FootLength: showLengths(); break;
    case RowRole::Thickness:
        showEntryText(foot.thickness[0], num::shortestText(job.ThicknessL));
        showEntryText(foot.thickness[1], num::shortestText(job.ThicknessR));
        break;
    case RowRole::Pfa: {
        // A PFA without its letter has the new script's shape, never the
        // one the last client's PFA had.
        foot.pfaShapeC[0]->setChecked(true);
        foot.pfaShapeC[1]->setChecked(true);
        // Copies: showing a PFA rewrites the value it is given.
        QString left = job.PfaL, right = job.PfaR;
        const PfaShown shownL = showPfa(left);
        showPfas(shownL, showPfa(right));
        break;
    }
    case RowRole::MetDome:
        chooseEntry(foot.metDome[0], metDomePosition(job.MetDomeL));
        chooseEntry(foot.metDome[1], metDomePosition(job.MetDomeR));
        break;
    case RowRole::MetPad:
        chooseEntry(foot.metPad[0], metPadPosition(job.MetPadL));
        chooseEntry(foot.metPad[1], metPadPosition(job.MetPadR));
        break;
    case RowRole::ScanPosition: {
        QString left = job.ScanPositionL, right = job.ScanPositionR;
        const ScanPositionShown shownL = showScanPosition(left);
        showScanPositions(shownL, showScanPosition(right));
        break;
    }
    }
}

// What a new job gave a value of its own is shown as the job holds it; what
// it kept stays as the window shows it, each number with its letter or sign.
void ScriptForm1::resetForNewJob(NewJobRoad road)
{
    showNewJobData();
    QString notes = currentJob().Notes;
    ui->orthoticData.notes->setPlainText(showNotes(notes));
    for (const FootDataRow &row : footDataRows())
        if (newJobRenews(rowMembers(row), road))
            showRow(row);
    showRenewedChoices(road);
    Set_StylesL();
    Set_StylesR();
}

void ScriptForm1::Save_Data()
{
    ScriptRecord &job = currentJob();
    const SoftForm::JobDataTab &jobData = ui->jobData;
    const SoftForm::FootDataTab &foot = ui->footData;
    const SoftForm::OrthoticDataTab &orthotic = ui->orthoticData;

    job.ClinicJobNumber = jobData.patientFileNumber->text();
    job.PdfFile = jobData.pdfFile->text();
    job.Gender = jobData.gender->text();

    job.ThicknessL = num::leadingNumber(num::numberBoxText(foot.thickness[0]->currentText()));
    job.ThicknessR = num::leadingNumber(num::numberBoxText(foot.thickness[1]->currentText()));

    takeRows(foot, SaveStep::AfterThickness);
    job.DispenseDate = jobData.dispenseDate->text();
    job.MetDomeL = foot.metDome[0]->currentText();
    job.MetDomeR = foot.metDome[1]->currentText();
    job.MetPadL = foot.metPad[0]->currentText();
    job.MetPadR = foot.metPad[1]->currentText();

    job.PfaL = takePfa(foot.pfa[0]->currentText(), foot.pfaShapeS[0]->isChecked(), foot.pfaShapeC[0]->isChecked());
    job.PfaR = takePfa(foot.pfa[1]->currentText(), foot.pfaShapeS[1]->isChecked(), foot.pfaShapeC[1]->isChecked());
    job.ScanPositionL = takeScanPosition(foot.scanPosition[0]->text(), foot.scanInternal[0]->isChecked());
    job.ScanPositionR = takeScanPosition(foot.scanPosition[1]->text(), foot.scanInternal[1]->isChecked());

    job.TopCoverL = selectedTexts(orthotic.topCovers[0]);
    job.TopCoverR = selectedTexts(orthotic.topCovers[1]);
    job.InsoleOptionsL = selectedTexts(orthotic.insoleOptions[0]);
    job.InsoleOptionsR = selectedTexts(orthotic.insoleOptions[1]);

    job.Notes = takeNotes(orthotic.notes->toPlainText());

    job.ClientFirstName = jobData.firstName->text();
    job.ClientSurname = jobData.surname->text();
    job.OperatorCode = jobData.operatorCode->text();
    job.ScannerId = jobData.scannerId->text();

    takeRows(foot, SaveStep::AfterScannerId);
    takeRows(foot, SaveStep::Last);

    job.FootSizeL = foot.footSize[0]->currentText();
    job.FootSizeR = foot.footSize[1]->currentText();
    deriveLengths(job);
}
