/*
 * Carries out an intake window's final button press. The typed fields are copied into the
 * ScriptRecord, the route's writer writes the CSV record, and Solvane.Cfg is saved with the
 * counter. The route's hand-over flags are then set. The prescription windows and the rigid writer
 * are reached through ProgramHook objects filled by setPrepareHooks, and each press calls
 * require() on the hooks its route needs before touching the job.
 */
#include "preparescript.h"

#include "clock.h"
#include "errors.h"
#include "mainconfig.h"
#include "numbers.h"
#include "paths.h"
#include "programhooks.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellservices.h"
#include "sizechart.h"

namespace {

ProgramHook<std::function<void(ScriptRecord &)>> writeRigidRecord(QStringLiteral("the rigid script record writer"));
ProgramHook<std::function<void()>> openSoftWindow(QStringLiteral("the soft prescription window"));
ProgramHook<std::function<void()>> showSoftFootSizes(QStringLiteral("the soft prescription window's size lists"));
ProgramHook<std::function<void()>> openRigidWindow(QStringLiteral("the rigid prescription window"));

} // namespace

void takeIntakeFields(ScriptRecord &job, const IntakeFields &fields, bool measurementsAsNumbers)
{
    const IntakeBoxTexts &boxes = fields.boxes;
    job.ClientFirstName = boxes.Text1;
    job.ClientSurname = boxes.Text2;
    job.JobNumber = boxes.Text3;
    takeIntakeMeasurements(job, boxes.measurements, measurementsAsNumbers);
    job.PodiatristName = fields.podiatrist;
    job.ClinicName = fields.clinic;
    // Both thicknesses are fixed at 1.5, whatever the window held.
    job.ThicknessL = job.ThicknessR = 1.5;
    job.FootSizeL = fields.footSizes[0];
    job.FootSizeR = fields.footSizes[1];
    // Template lengths come from the number that leads each typed size, and foot lengths then
    // follow from the template lengths.
    job.TemplateLengthL = Get_Template_Length(job, num::leadingNumber(job.FootSizeL));
    job.TemplateLengthR = Get_Template_Length(job, num::leadingNumber(job.FootSizeR));
    job.FootLengthL = footLengthFor(job.TemplateLengthL);
    job.FootLengthR = footLengthFor(job.TemplateLengthR);
    // The clock is read once, so both sides get the same date and time.
    const QDateTime now = Clock::now();
    job.ScanDateL = job.ScanDateR = Clock::shortDate(now.date());
    job.ScanTimeL = job.ScanTimeR = Clock::longTime(now.time());
}

QString prepareCsvPath(const ScriptRecord &job, const PrepareRoute &route)
{
    const QString name = jobFileStem(JobBaseName(job), route.kind) + QStringLiteral(".Csv");
    switch (route.folder) {
    case PrepareFolder::Current: return joinPath(job.CurrentFolder, name);
    case PrepareFolder::ScannerData: return joinPath(job.ScannerDataFolder, name);
    case PrepareFolder::ScanDest: return joinPath(job.ScanDestFolder, name);
    }
    // Reached only for a folder value outside the three cases, returning the bare file name.
    return name;
}

void setPrepareHooks(PrepareHooks h)
{
    writeRigidRecord.install(std::move(h.writeRigidRecord));
    openSoftWindow.install(std::move(h.openSoftWindow));
    showSoftFootSizes.install(std::move(h.showSoftFootSizes));
    openRigidWindow.install(std::move(h.openRigidWindow));
}

PrepareOutcome prepareScript(ScriptRecord &job, const PrepareRoute &route, const IntakeFields &fields)
{
    if (route.record == PrepareRecord::Rigid)
        writeRigidRecord.require();

    takeIntakeFields(job, fields, route.record == PrepareRecord::General);
    job.CsvFile = prepareCsvPath(job, route);
    // Checked after the fields are taken and CsvFile is set, so a refusal leaves both in the job.
    if (route.refusesBlanks() && job.CsvFile.contains(u' ')) {
        UI().message(QLatin1String(kSpacesInScriptName), QStringLiteral("Error"), Prompter::Icon::Information);
        return PrepareOutcome::Refused;
    }

    // Each route writes its own record to job.CsvFile; an exception here stops the press before
    // Solvane.Cfg is written.
    switch (route.record) {
    case PrepareRecord::General: Write_CSV_Simple1(job); break;
    case PrepareRecord::Simple: Write_CSV_Simple2(job, fields.boxes, route.iType); break;
    case PrepareRecord::Rigid: writeRigidRecord.get()(job); break;
    }

    // The counter moves only once "Solvane.Cfg" holds it, so a failed write
    // leaves memory and file alike.
    ScriptRecord next = job;
    if (route.advancesCounter())
        ++next.JobCounter;
    writeMainConfig(next);
    job.JobCounter = next.JobCounter;
    // The job number is rebuilt from the counter just saved.
    job.JobNumber = makeJobNumber(job);

    if (route.preparedFlag) {
        job.PreparedCsvFlag = *route.preparedFlag;
        job.PreparedCsvFile = job.CsvFile;
    }
    // EvaScriptFlag becomes true for the soft window and false for the rigid one; a route that
    // opens nothing leaves it as it was.
    if (route.opens != PrepareOpens::Nothing)
        job.EvaScriptFlag = route.opens == PrepareOpens::Soft;
    return PrepareOutcome::Done;
}

PrepareOutcome runPrepareScript(const PrepareRoute &route, const IntakeFields &fields)
{
    // These hooks are checked before prepareScript runs, so a missing window is raised with no
    // record or configuration written.
    if (route.opens == PrepareOpens::Soft) {
        openSoftWindow.require();
        showSoftFootSizes.require();
    }
    if (route.opens == PrepareOpens::Rigid)
        openRigidWindow.require();

    ScriptRecord &job = currentJob();
    // A refused press returns before any window opens.
    if (prepareScript(job, route, fields) == PrepareOutcome::Refused)
        return PrepareOutcome::Refused;

    switch (route.opens) {
    case PrepareOpens::Nothing: break;
    case PrepareOpens::Soft:
        // The soft window's load reads the handed-over record first; the
        // main lists then pick among their own entries, and the soft
        // window shows the sizes the job ends with.
        openSoftWindow.get()();
        if (ShellServices *shell = shellServices()) {
            shell->selectSizeAtLeast(Side::Left, num::leadingNumber(job.FootSizeL));
            shell->selectSizeAtLeast(Side::Right, num::leadingNumber(job.FootSizeR));
        }
        showSoftFootSizes.get()();
        break;
    case PrepareOpens::Rigid: openRigidWindow.get()(); break;
    }
    return PrepareOutcome::Done;
}
