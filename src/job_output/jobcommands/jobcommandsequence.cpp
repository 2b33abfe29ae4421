#include "jobcommandsequence.h"

#include "footmodelfiles.h"
#include "jobsteps.h"

#include "companionstart.h"
#include "errors.h"
#include "jobarchive.h"
#include "jobgathering.h"
#include "jobnames.h"
#include "jobpipeline.h"
#include "messagetext.h"
#include "prompter.h"
#include "scriptpdfs.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"

#include <QCoreApplication>

#include <algorithm>

using namespace JobSteps;

namespace {

const QString kCsvFilter = QStringLiteral("CSV File (*.Csv)|*.Csv|All Files (*.*)|*.*");

void warn(const QString &text, const QString &title = QStringLiteral("Warning"))
{
    UI().message(text, title, Prompter::Icon::Warning);
}

std::function<void(NamePart, const QString &)> nameShownOn(JobCommandHost &host)
{
    return [&host](NamePart part, const QString &name) {
        if (part == NamePart::FirstName)
            host.showClientFirstName(name);
        else
            host.showClientSurname(name);
    };
}

// Both prescription documents, with the scan position signs the window shows.
void writeDocuments(const JobCommandHost &host, ScriptRecord &job, JobKind kind, PdfCommand command)
{
    const ScanPositionSigns signs = host.scanPositionSigns();
    ScriptPdfRequest request;
    request.kind = kind;
    request.command = command;
    request.scanPositions.leftE = signs.external[0];
    request.scanPositions.leftI = signs.internal[0];
    request.scanPositions.rightE = signs.external[1];
    request.scanPositions.rightI = signs.internal[1];
    writeScriptPdfs(job, request);
}

Prompter::FileRequest csvRequest(const ScriptRecord &job, const QString &title)
{
    Prompter::FileRequest request;
    request.title = title;
    request.folder = job.CurrentFolder;
    request.fileName = job.CsvFile;
    request.filter = kCsvFilter;
    request.defaultExtension = QStringLiteral("Csv");
    return request;
}

// Once the archive is verified a step's failure must not keep the job from
// completing: it is shown and the next step runs.
template <typename F>
void stepAfterArchive(F &&step)
{
    try {
        step();
    } catch (const SolvaneError &error) {
        warn(error.description());
    } catch (const std::exception &error) {
        warn(QString::fromLocal8Bit(error.what()));
    }
}

void startNextJob()
{
    ShellServices *shell = shellServices();
    if (!shell)
        return;
    stepAfterArchive([shell] { shell->New_Script(); });
    stepAfterArchive([shell] { shell->refreshFileLists(); });
}

// Puts the job number back however the record write ends.
class JobNumberKept
{
public:
    explicit JobNumberKept(ScriptRecord &job)
        : m_job(job),
          m_number(job.JobNumber)
    {}
    ~JobNumberKept() { m_job.JobNumber = m_number; }
    JobNumberKept(const JobNumberKept &) = delete;
    JobNumberKept &operator=(const JobNumberKept &) = delete;

private:
    ScriptRecord &m_job;
    QString m_number;
};

} // namespace

JobCommandSequence::JobCommandSequence(JobCommandKind kind, std::function<void()> endProgram)
    : m_kind(std::move(kind)),
      m_endProgram(endProgram ? std::move(endProgram) : endProgramForCompanion)
{}

void JobCommandSequence::submitJob(JobCommandHost &host, ScriptRecord &job)
{
    finishJob(host, job, Finish::Submit);
}

void JobCommandSequence::saveJobLocally(JobCommandHost &host, ScriptRecord &job)
{
    finishJob(host, job, Finish::SaveLocally);
}

void JobCommandSequence::finishJob(JobCommandHost &host, ScriptRecord &job, Finish finish)
{
    const bool local = finish == Finish::SaveLocally;
    const JobPolicy &policy = m_kind.policy;
    const JobKind jobKind = policy.kind;
    requireJobCounterFromConfig(job);

    // A size without a number ("abc") would go to the laboratory as size 0.
    if (!footSizeIsSet(host.footSizeEntered(Side::Left))) {
        warn(QStringLiteral("Left Foot Size Has Not Been Set"), QStringLiteral("Left Foot"));
        return;
    }
    if (!footSizeIsSet(host.footSizeEntered(Side::Right))) {
        warn(QStringLiteral("Right Foot Size Has Not Been Set"), QStringLiteral("Right Foot"));
        return;
    }
    host.saveFields();
    job.JobNumber = makeJobNumber(job);
    if (!askClientNames(job, nameShownOn(host)))
        return;
    askMissingMeasurements(job);

    Set_Job_Paths(job, jobKind);
    host.showPdfPath();
    // The files already final start compressing for the archive while the
    // rest of the job is written; whatever ends the command stops them.
    std::unique_ptr<EarlyArchiveParts> early;
    packJobFilesAhead(early, job);
    saveMissingModelFiles(job);
    // The views repaint after writing their models before the photos are looked at.
    QCoreApplication::processEvents();
    forgetMissingGraphics(job);
    if (!Verify_Files(job, policy))
        return;
    packJobFilesAhead(early, job);

    m_kind.writeRecord(job);
    if (!File_Exists(job.CsvFile)) {
        warn(QStringLiteral("CSV File Does Not Exist"), QStringLiteral("Missing File"));
        return;
    }
    checkScanFiles(job, local ? ScanChecks::SaveLocally : ScanChecks::Submit, policy);
    writeDocuments(host, job, jobKind, local ? PdfCommand::SaveJobLocally : PdfCommand::SubmitJob);

    if (!m_kind.confirmOrder())
        return;
    if (local) {
        Wait_Milliseconds(500);
        if (m_kind.pdfPathFromBox)
            job.PdfFile = host.pdfPathShown();
    }
    if (!File_Exists(job.PdfFile))
        warn(QStringLiteral("PDF File Does Not Exist"));

    const QString archive =
        jobArchivePath(job, jobKind, local ? ArchiveDestination::Local : ArchiveDestination::Laboratory);
    // Raises when the archive cannot be written and verified: the job then
    // stays as it is, to be submitted again once the cause is mended.
    const QStringList members = Pack_Job_Archive(job, archive, early.get());
    early.reset();
    // The number is spent before the job can leave: a counter that cannot be
    // saved stops the command here, with nothing sent.
    Advance_Job_Counter(job, archive);

    if (local) {
        Wait_Milliseconds(500);
    } else {
        stepAfterArchive([&] { Send_Job_Archive(job, archive); });
        stepAfterArchive([&] { Delete_Working_Files(job, members); });
    }
    clearFootPaths(job);
    stepAfterArchive([] { closeFootViews(); });

    if (local) {
        const QString text = messageLines({QStringLiteral("The Job Files Have Been Saved..."), QString(),
                                           QStringLiteral("Script: ") + messagePath(job.CsvFile),
                                           QStringLiteral("Archive: ") + messagePath(archive), QString(),
                                           policy.enterCompanionQuestion});
        const bool enter = UI().message(text, QStringLiteral("Status"), Prompter::Icon::None, Prompter::Buttons::YesNo)
                           == Prompter::Answer::Yes;
        // A companion that does not start leaves the user here: go on as for No.
        if (enter && runCompanion(job, policy, m_endProgram) == CompanionStart::Started) {
            Set_Status(QStringLiteral("Job Complete"));
            host.closeWindow();
            return;
        }
    }
    startNextJob();
    Set_Status(QStringLiteral("Job Complete"));
    host.closeWindow();
}

void JobCommandSequence::nextJob(JobCommandHost &host, ScriptRecord &job)
{
    // The next job is the next client's: nothing of the job in hand goes
    // with it. It takes the number after the one in hand, counted in memory.
    JobCounterValue next = job.JobCounter;
    ++next;
    if (ShellServices *shell = shellServices())
        shell->New_Script();
    job.JobCounter = std::max(next, job.JobCounter);
    job.JobNumber = makeJobNumber(job);
    host.showJobNumber();
}

void JobCommandSequence::saveScript(JobCommandHost &host, ScriptRecord &job)
{
    if (!askClientNames(job, nameShownOn(host)))
        return;

    nameSavedScriptFiles(job, m_kind.policy.kind);
    host.showPdfPath();
    const QString chosen = UI().saveFile(csvRequest(job, QStringLiteral("Save a CSV File")));
    if (chosen.isEmpty())
        return;
    job.CsvFile = chosen;

    {
        // A saved script is not a job of its own: its record carries 0000,
        // while its documents carry the job's number.
        const JobNumberKept kept(job);
        job.JobNumber = QStringLiteral("0000");
        host.saveFields();
        m_kind.writeRecord(job);
    }
    writeDocuments(host, job, m_kind.policy.kind, PdfCommand::SaveScript);
    Set_Status(QStringLiteral("Script File Saved"));
}

void JobCommandSequence::openScript(JobCommandHost &host, ScriptRecord &job)
{
    const QString chosen = UI().openFile(csvRequest(job, QStringLiteral("Open a CSV File")));
    if (chosen.isEmpty())
        return;

    // The read is whole or nothing: a short or foreign record leaves the
    // job, the record path among it, as it was, and its message says why.
    const QString previous = job.CsvFile;
    job.CsvFile = chosen;
    bool read = false;
    try {
        read = m_kind.readRecord(job, chosen);
    } catch (...) {
        job.CsvFile = previous;
        throw;
    }
    if (!read) {
        job.CsvFile = previous;
        return;
    }
    // The sketch of the job shown before is that job's, not the opened one's;
    // one made for the placeholder client goes with it.
    removePlaceholderSketches(job);
    job.JobImageFile.clear();
    // The opened job is no intake window's client: the next client scanned
    // there starts a job of its own.
    job.IntakeJobClient.reset();

    const bool secondPair = UI().message(QStringLiteral("           Is This a Second Pair?"),
                                         QStringLiteral("Job Number"), Prompter::Icon::None, Prompter::Buttons::YesNo)
                            == Prompter::Answer::Yes;
    if (secondPair)
        job.JobNumber = makeJobNumber(job);
    else
        takeNextJobNumber(job);
    host.showOpenedScript();
    Set_Status(QStringLiteral("Script File Opened"));
}
