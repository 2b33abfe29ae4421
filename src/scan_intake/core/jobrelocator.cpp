#include "jobrelocator.h"

#include "errors.h"
#include "jobnames.h"
#include "paths.h"
#include "programhooks.h"
#include "prompter.h"
#include "relocatedrecord.h"
#include "savefile.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const QString kTitle = QStringLiteral("Solvane");
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kListedNames = 25;
// A copy this small or smaller never frees its source (an empty or cut-off
// file can pass a size check).
constexpr qint64 kSmallestVerifiedCopy = 10;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString listOf(const QStringList &lines)
{
    QStringList shown = lines.mid(0, kListedNames);
    if (lines.size() > kListedNames)
        shown << QStringLiteral("... and %1 more").arg(lines.size() - kListedNames);
    return shown.join(kCrLf);
}

// The job's own file paths that follow a moved file.
constexpr QString ScriptRecord::*kJobPaths[] = {
    &ScriptRecord::LeftScanFile, &ScriptRecord::RightScanFile,   &ScriptRecord::LeftLcfFile,
    &ScriptRecord::RightLcfFile, &ScriptRecord::LeftGraphicFile, &ScriptRecord::RightGraphicFile,
    &ScriptRecord::CsvFile,      &ScriptRecord::JobImageFile,    &ScriptRecord::PdfFile,
    &ScriptRecord::FullPdfFile,
};

// What the file names of one foot's scan end in, after the scan's name less
// its extension: the scan, its model, texture picture, photograph, snapshot
// and the image name of an STL scan.
constexpr const char *kScanFileSet[] = {".Wrl", ".Stl", ".Obj", ".Lcf", "[VRML].Jpg", "0.Jpg", ".Jpg", ".Bmp"};

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The scan the clinic's job number comes from: the left one, else the right.
QString namedScan(const ScriptRecord &job)
{
    if (!isAbsentPath(job.LeftScanFile))
        return Get_File_Name(job.LeftScanFile);
    if (!isAbsentPath(job.RightScanFile))
        return Get_File_Name(job.RightScanFile);
    return {};
}

// Where the job's PDF is once the job has moved: its copy in the clinic
// folder when it goes with the job, else where it is (a network folder);
// empty when the job has none on the disk.
QString pdfAfterMove(const RelocationPlan &plan, const ScriptRecord &job)
{
    if (isAbsentPath(job.PdfFile) || !File_Exists(job.PdfFile))
        return {};
    for (const RelocationPlan::Repoint &repoint : plan.repoints) {
        if (repoint.member == &ScriptRecord::PdfFile && !plan.files[repoint.file].target.isEmpty())
            return plan.files[repoint.file].target;
    }
    return job.PdfFile;
}

// The model file and the match string its name gives; a stop when the job
// names no model file or its name gives no match string.
RelocationPlan::Stop takeMatchString(RelocationPlan &plan, const ScriptRecord &job)
{
    // A "None" left model is as absent as an empty one.
    if (!isAbsentPath(job.LeftLcfFile))
        plan.modelFile = job.LeftLcfFile;
    else if (!isAbsentPath(job.RightLcfFile))
        plan.modelFile = job.RightLcfFile;
    if (plan.modelFile.isEmpty())
        return RelocationPlan::Stop::NoModelFile;
    plan.matchString = relocationMatchString(plan.modelFile);
    if (plan.matchString.isEmpty())
        return RelocationPlan::Stop::NoMatchString;
    return RelocationPlan::Stop::None;
}

// Both folders must be there, and be two: a stop when the clinic folder is
// the job's own.
RelocationPlan::Stop checkFolders(const RelocationPlan &plan)
{
    const QFileInfo source(plan.sourceFolder);
    const QFileInfo target(plan.targetFolder);
    if (plan.sourceFolder.isEmpty() || !source.isDir())
        throw SolvaneError(ErrorNumber::FileNotFound, QStringLiteral("The job's folder ") + native(plan.sourceFolder)
                                                          + QStringLiteral(" does not exist"));
    if (!target.isDir())
        throw SolvaneError(ErrorNumber::FileNotFound, QStringLiteral("The clinic folder ") + native(plan.targetFolder)
                                                          + QStringLiteral(" does not exist"));
    // Every copy would be a file onto itself, and the deletions that follow
    // would remove the only copy.
    if (source.canonicalFilePath() == target.canonicalFilePath())
        return RelocationPlan::Stop::SameFolder;
    return RelocationPlan::Stop::None;
}

// The files of the job's folder, listed once: every step of the plan looks
// its names up here, as a clinic folder holds thousands of scans and asking
// the disk for each name in any case would list it again each time.
class FolderListing
{
public:
    explicit FolderListing(const QString &folder)
    {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            if (!entry.isHidden())
                m_shown << name;
            m_exact.insert(name);
            // The first in name order, as a look-up by name finds it.
            QString &first = m_anyCase[name.toLower()];
            if (first.isEmpty() || name < first)
                first = name;
        }
    }

    // The names a user sees (hidden files left out), in name order, any case.
    const QStringList &shownNames() const { return m_shown; }

    // `wanted` as the folder spells it: that very name, else one that
    // differs from it only in case; empty when the folder has neither.
    QString find(const QString &wanted) const
    {
        if (m_exact.contains(wanted))
            return wanted;
        return m_anyCase.value(wanted.toLower());
    }

private:
    QStringList m_shown;
    QSet<QString> m_exact;
    QHash<QString, QString> m_anyCase;
};

// Gathers what a move copies into its plan, step by step, over one listing
// of the job's folder. Each file is planned once, in the order the steps
// find them.
class MovePlanner
{
public:
    MovePlanner(RelocationPlan &plan, const ScriptRecord &job)
        : m_plan(plan),
          m_job(job),
          m_folder(plan.sourceFolder),
          m_canonicalFolder(canonical(plan.sourceFolder))
    {}

    // The files whose names hold the match string, any case.
    void addMatchedFiles()
    {
        for (const QString &name : m_folder.shownNames()) {
            if (name.contains(m_plan.matchString, Qt::CaseInsensitive))
                add(name);
        }
    }

    // The record the job last read or wrote goes with it from the job's
    // folder even when the match string misses its name: the pick-ups name
    // the scans "Lee_Ann_L", whose match string ("Ann_L.Lcf") names the left
    // model alone, and the record "AB0041_Ann_Lee.Csv".
    void addLastRecord()
    {
        for (const QString &record : ownRecordPaths()) {
            if (isRecordPath(record) && inJobFolder(record))
                add(QFileInfo(record).fileName());
        }
    }

    // The job's own files go with it whatever their names: a pick-up names
    // the scans "Lee_Ann_L" and "Lee_Ann_R", whose match string takes the
    // left model alone, and a job split between two clinics is lost to both.
    void addJobFiles()
    {
        for (QString ScriptRecord::*member : kJobPaths) {
            const QString &path = m_job.*member;
            if (member != &ScriptRecord::CsvFile && inJobFolder(path))
                add(QFileInfo(path).fileName());
        }
    }

    // Beside each scan and model of the job go the other files of that
    // foot's scan set.
    void addScanSets()
    {
        for (const QString &scan : {m_job.LeftScanFile, m_job.RightScanFile, m_job.LeftLcfFile, m_job.RightLcfFile}) {
            if (inJobFolder(scan))
                addScanSet(Get_File_Name(scan));
        }
    }

    // The job's own record: the one the job last read or wrote, else the
    // one named after the job, soft or rigid. A record that only names the
    // job's scans is another job's (a returning client's older job, whose
    // scans a pick-up named alike): it is never taken, renamed or rewritten
    // for this one.
    void findRecord()
    {
        for (const QString &record : ownRecordPaths()) {
            if (m_plan.record < 0 && isRecordPath(record))
                m_plan.record = indexOf(record);
        }
        const QString base = JobBaseName(m_job) + QStringLiteral(".Csv");
        for (const QString &wanted : {base, jobFileStem(base, JobKind::Rigid)}) {
            if (m_plan.record >= 0)
                break;
            if (const QString found = m_folder.find(wanted); !found.isEmpty())
                m_plan.record = add(found);
        }
    }

    // Whether the record is complete and is to be rewritten, and then the
    // files it names that are in the job's folder, and beside a scan line
    // the other files of that foot's scan: the scan, its model, texture,
    // photo and snapshot.
    void addFilesTheRecordNames()
    {
        if (m_plan.record < 0)
            return;
        const QStringList lines = textfile::readLines(m_plan.files[m_plan.record].source);
        m_plan.recordComplete = lines.size() >= kRelocatedRecordLines;
        m_plan.rewriteRecord = m_plan.recordComplete && !namedScan(m_job).isEmpty();
        if (!m_plan.rewriteRecord)
            return;
        for (int number = 5; number <= 8; ++number) {
            const QString name = recordLineFileName(lines[number - 1]);
            if (name.isEmpty() || !File_Exists(joinPath(m_plan.sourceFolder, name)))
                continue;
            add(name);
            if (number <= 6)
                addScanSet(name);
        }
    }

    // The job's paths that name a planned file follow it; the job knows its
    // record afterwards, found by its name or not.
    void pointJobPaths()
    {
        for (QString ScriptRecord::*member : kJobPaths) {
            const QString &path = m_job.*member;
            if (member == &ScriptRecord::CsvFile || isAbsentPath(path))
                continue;
            if (const int file = indexOf(path); file >= 0)
                m_plan.repoints << RelocationPlan::Repoint{member, file};
        }
        if (m_plan.record >= 0) {
            m_plan.repoints << RelocationPlan::Repoint{&ScriptRecord::CsvFile, m_plan.record};
            m_plan.repoints << RelocationPlan::Repoint{&ScriptRecord::RecordFile, m_plan.record};
        }
    }

private:
    // The records that are the job's by its own names: the one its next
    // save takes, then the one it last read or wrote, which the name boxes
    // leave behind when they rename the job.
    QStringList ownRecordPaths() const { return {m_job.CsvFile, m_job.RecordFile}; }

    static bool isRecordPath(const QString &path)
    {
        return !isAbsentPath(path) && hasExtension(path, QStringLiteral("Csv"));
    }

    // A plain file (no link) right in the job's folder.
    bool inJobFolder(const QString &path) const
    {
        if (isAbsentPath(path))
            return false;
        const QFileInfo file(path);
        return file.isFile() && !file.isSymLink() && canonical(file.path()) == m_canonicalFolder;
    }

    // The place in the plan's files of the file at `path`, or -1.
    int indexOf(const QString &path) const
    {
        const QString file = canonical(path);
        return file.isEmpty() ? -1 : m_byCanonical.value(file, -1);
    }

    // Plans the copy of the job folder's file `name`; its place in the
    // plan's files, or -1 when it is not copied.
    int add(const QString &name)
    {
        if (const auto known = m_planned.constFind(name); known != m_planned.constEnd())
            return *known;
        m_planned.insert(name, -1);
        RelocationFile file;
        file.source = joinPath(m_plan.sourceFolder, name);
        file.target = joinPath(m_plan.targetFolder, name);
        const QFileInfo from(file.source);
        const QFileInfo to(file.target);
        if (to.isDir())
            throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("Cannot copy ") + native(file.source)
                                                           + QStringLiteral(": a folder of that name is in ")
                                                           + native(m_plan.targetFolder));
        const QString fromCanonical = from.canonicalFilePath();
        // A link in the clinic folder back to the file itself: never copied
        // onto itself, never deleted.
        if (to.exists() && to.canonicalFilePath() == fromCanonical)
            return -1;
        file.size = from.size();
        file.targetExists = to.exists();
        const int index = int(m_plan.files.size());
        m_byCanonical.insert(fromCanonical, index);
        m_planned.insert(name, index);
        m_plan.files << file;
        return index;
    }

    // The other files of a foot's scan set beside the scan or model
    // `scanName`, as the folder spells them.
    void addScanSet(const QString &scanName)
    {
        if (scanName.size() <= 4)
            return;
        for (const char *member : kScanFileSet) {
            if (const QString found = m_folder.find(scanName.chopped(4) + QLatin1String(member)); !found.isEmpty())
                add(found);
        }
    }

    RelocationPlan &m_plan;
    const ScriptRecord &m_job;
    const FolderListing m_folder;
    const QString m_canonicalFolder;
    QHash<QString, int> m_byCanonical;
    QHash<QString, int> m_planned; // by name: the place in the plan's files, or -1 when not copied
};

ProgramHook<std::function<void()>> movedJobHook(QStringLiteral("the prescription windows' view of a moved job"));
ProgramHook<std::function<void()>> relocationHelpHook(QStringLiteral("the relocation's help page"));

} // namespace

void setMovedJobHook(std::function<void()> hook)
{
    movedJobHook.install(std::move(hook));
}

void setRelocationHelpHook(std::function<void()> hook)
{
    relocationHelpHook.install(std::move(hook));
}

QString relocationFolder(const QString &clinic)
{
    return clinic.isEmpty() ? Paths::dataRoot() : joinPath(Paths::dataRoot(), clinic);
}

QString relocationMatchString(const QString &modelFile)
{
    QString rest = Get_File_Name(modelFile);
    Get_Token_Underscore(rest);
    const QString second = Get_Token_Underscore(rest);
    const QString third = Get_Token_Underscore(rest);
    if (second.isEmpty() && third.isEmpty())
        return {};
    return second + u'_' + third;
}

QString relocatedRecordName(const QString &recordName, const QString &clinicJobNumber)
{
    const bool csv = recordName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    const QString stem = csv ? recordName.chopped(4) : recordName;
    const QString extension = csv ? recordName.right(4) : QString();
    const QString suffix = u'_' + safeNamePart(clinicJobNumber);
    if (stem.endsWith(suffix))
        return recordName;
    return stem + suffix + extension;
}

JobRelocator::JobRelocator(ScriptRecord &job, QString targetFolder, QString clinic)
    : m_job(job),
      m_targetFolder(std::move(targetFolder)),
      m_clinic(std::move(clinic))
{}

RelocationPlan JobRelocator::plan() const
{
    RelocationPlan plan;
    plan.sourceFolder = m_job.CurrentFolder;
    plan.targetFolder = m_targetFolder;
    plan.stop = takeMatchString(plan, m_job);
    if (plan.stop == RelocationPlan::Stop::None)
        plan.stop = checkFolders(plan);
    if (plan.stop != RelocationPlan::Stop::None)
        return plan;

    MovePlanner planner(plan, m_job);
    planner.addMatchedFiles();
    planner.addLastRecord();
    planner.addJobFiles();
    planner.addScanSets();
    planner.findRecord();
    planner.addFilesTheRecordNames();
    planner.pointJobPaths();
    return plan;
}

namespace {

QString moveStopped()
{
    return kCrLf + QStringLiteral("The move stopped; no original file was deleted.");
}

} // namespace

void JobRelocator::copyInto(const RelocationFile &file)
{
    copyWholeFile(file.source, file.target, moveStopped());
}

void JobRelocator::rewriteRecord(const RelocationFile &record, ScriptRecord &job, const QString &pdfFile)
{
    try {
        Update_CSV_File(record.target, job, pdfFile);
    } catch (const SolvaneError &error) {
        throw SolvaneError(error.number(), error.description() + moveStopped());
    }
}

JobRelocator::Outcome JobRelocator::relocate()
{
    movedJobHook.require();
    RelocationPlan plan = this->plan();
    if (plan.stop != RelocationPlan::Stop::None)
        return sayStopped(plan);

    m_job.RelocationFolder = plan.targetFolder;
    const bool deleteOriginals = UI().message(QStringLiteral("Do You Want to Delete the Original Files?"),
                                              QStringLiteral("Info"), Prompter::Icon::None, Prompter::Buttons::YesNo)
                                 == Prompter::Answer::Yes;

    // A move that stops leaves the job as it was.
    const QString oldClinicJobNumber = m_job.ClinicJobNumber;
    const QString oldPdfFile = m_job.PdfFile;
    QString pdfFile;
    try {
        takeClinicJobNumber();
        if (plan.rewriteRecord) {
            nameRecord(plan, m_job.ClinicJobNumber);
            if (!deleteOriginals)
                keepRecordUnderOldName(plan);
        }
        if (!mayReplace(plan)) {
            m_job.ClinicJobNumber = oldClinicJobNumber;
            return Outcome::Declined;
        }
        pdfFile = pdfAfterMove(plan, m_job);
        copyAll(plan, pdfFile);
    } catch (...) {
        m_job.ClinicJobNumber = oldClinicJobNumber;
        m_job.PdfFile = oldPdfFile;
        throw;
    }
    const QStringList notDeleted = deleteOriginals ? deleteVerifiedSources(plan) : QStringList();

    for (const RelocationPlan::Repoint &repoint : std::as_const(plan.repoints)) {
        if (!plan.files[repoint.file].target.isEmpty())
            m_job.*repoint.member = plan.files[repoint.file].target;
    }
    // The job's PDF path names the PDF its record names.
    if (!pdfFile.isEmpty())
        m_job.PdfFile = pdfFile;
    m_job.CurrentFolder = plan.targetFolder;
    if (!m_clinic.isEmpty())
        m_job.CurrentUser = m_clinic;
    if (ShellServices *shell = shellServices()) {
        shell->showFolder(plan.targetFolder);
        // The clinic the job moved to is the user now; a single user has no
        // list to show it in.
        if (!m_clinic.isEmpty())
            shell->showUser(m_clinic);
    }
    movedJobHook.get()();
    Set_Status(QStringLiteral("Ready"));
    sayWhatWasLeft(plan, notDeleted);
    return Outcome::Moved;
}

JobRelocator::Outcome JobRelocator::sayStopped(const RelocationPlan &plan)
{
    switch (plan.stop) {
    case RelocationPlan::Stop::NoModelFile:
        UI().message(QStringLiteral("Invalid File Selection"), kTitle);
        return Outcome::NoModelFile;
    case RelocationPlan::Stop::NoMatchString:
        if (UI().message(QStringLiteral("No String to Match Files was Found") + kCrLf
                             + QStringLiteral("Files Cannot be Copied"),
                         QStringLiteral("Warning"), Prompter::Icon::None, Prompter::Buttons::OkHelp)
            == Prompter::Answer::Help)
            relocationHelpHook.get()();
        return Outcome::NoMatchString;
    case RelocationPlan::Stop::SameFolder:
    case RelocationPlan::Stop::None: break;
    }
    UI().message(QStringLiteral("The Job is Already in ") + native(plan.targetFolder) + kCrLf
                     + QStringLiteral("Nothing was Moved"),
                 QStringLiteral("Warning"), Prompter::Icon::Warning);
    return Outcome::SameFolder;
}

void JobRelocator::takeClinicJobNumber()
{
    // The text before the first "_" of the scan's name (a laboratory job
    // "12345_Ann_Lee_L.Wrl"), else asked for.
    const QString scan = namedScan(m_job);
    if (scan.isEmpty()) {
        m_job.ClinicJobNumber.clear();
        return;
    }
    const qsizetype underscore = scan.indexOf(u'_');
    if (underscore >= 1)
        m_job.ClinicJobNumber = scan.left(underscore);
    if (m_job.ClinicJobNumber.isEmpty())
        m_job.ClinicJobNumber = Get_Std_Input(QStringLiteral("Enter the Laboratory Job Number"), QString(),
                                              QStringLiteral("000000"), QStringLiteral("Job Number"));
}

void JobRelocator::nameRecord(RelocationPlan &plan, const QString &clinicJobNumber)
{
    RelocationFile &record = plan.files[plan.record];
    record.target = joinPath(plan.targetFolder, relocatedRecordName(Get_File_Name(record.source), clinicJobNumber));
    const QFileInfo to(record.target);
    if (to.isDir())
        throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("Cannot copy ") + native(record.source)
                                                       + QStringLiteral(": a folder of that name is in ")
                                                       + native(plan.targetFolder));
    record.targetExists = to.exists();
    // A file of the job already named as the renamed record would overwrite
    // it or be overwritten: the record is the one that counts.
    for (int i = 0; i < plan.files.size(); ++i) {
        if (i != plan.record && plan.files[i].target == record.target)
            plan.files[i].target.clear();
    }
}

void JobRelocator::keepRecordUnderOldName(RelocationPlan &plan)
{
    // Kept as it was, beside the renamed and rewritten one, as the originals
    // are kept.
    RelocationFile kept = plan.files[plan.record];
    kept.target = joinPath(plan.targetFolder, Get_File_Name(kept.source));
    if (kept.target == plan.files[plan.record].target)
        return;
    kept.targetExists = QFileInfo::exists(kept.target);
    plan.files << kept;
}

bool JobRelocator::mayReplace(const RelocationPlan &plan)
{
    QStringList existing;
    for (const RelocationFile &file : plan.files) {
        if (!file.target.isEmpty() && file.targetExists)
            existing << Get_File_Name(file.target);
    }
    if (existing.isEmpty())
        return true;
    return UI().message(QStringLiteral("These Files Already Exist in ") + native(plan.targetFolder) + u':' + kCrLf
                            + kCrLf + listOf(existing) + kCrLf + kCrLf + QStringLiteral("Do You Want to Replace Them?"),
                        QStringLiteral("Info"), Prompter::Icon::Question, Prompter::Buttons::YesNo)
           == Prompter::Answer::Yes;
}

void JobRelocator::copyAll(const RelocationPlan &plan, const QString &pdfFile)
{
    // What this move put into the clinic folder goes again when it stops, so
    // a half move leaves nothing there under a real name. A file that was
    // there before was replaced whole, with the user's leave, and stays.
    QStringList placed;
    auto copy = [&placed](const RelocationFile &file) {
        Set_Status(QStringLiteral("Copying File...") + Get_File_Name(file.source));
        copyInto(file);
        if (!file.targetExists)
            placed << file.target;
    };
    try {
        // The record goes first: its rewrite is written through to the disk,
        // which is quick before the large copies and slow behind them.
        if (plan.rewriteRecord) {
            copy(plan.files[plan.record]);
            rewriteRecord(plan.files[plan.record], m_job, pdfFile);
        }
        for (int i = 0; i < plan.files.size(); ++i) {
            if (!plan.files[i].target.isEmpty() && !(plan.rewriteRecord && i == plan.record))
                copy(plan.files[i]);
        }
        // The copies' names in the clinic folder reach the disk before any
        // original is deleted.
        if (const int error = syncFolder(plan.targetFolder))
            throw SolvaneError(ErrorNumber::FileWrite,
                               writeFailureText(native(plan.targetFolder), diskErrorText(error)) + moveStopped());
    } catch (...) {
        for (const QString &target : std::as_const(placed))
            disk::currentDisk().remove(diskPath(target));
        throw;
    }
}

QStringList JobRelocator::deleteVerifiedSources(const RelocationPlan &plan) const
{
    QStringList notDeleted;
    for (int i = 0; i < plan.files.size(); ++i) {
        const RelocationFile &file = plan.files[i];
        if (file.target.isEmpty())
            continue;
        const QFileInfo source(file.source);
        const QFileInfo copy(file.target);
        const qint64 from = source.isFile() ? source.size() : -1;
        const qint64 to = copy.isFile() ? copy.size() : -1;
        // The rewritten record differs from its source by design; every other
        // copy must match its source's size.
        const bool rewritten = plan.rewriteRecord && i == plan.record;
        const bool verified = to > kSmallestVerifiedCopy && (rewritten || to == from);
        if (from >= 0 && verified && disk::currentDisk().remove(diskPath(file.source)) != 0)
            notDeleted << native(file.source);
    }
    return notDeleted;
}

void JobRelocator::sayWhatWasLeft(const RelocationPlan &plan, const QStringList &notDeleted) const
{
    if (plan.record < 0) {
        UI().message(QStringLiteral("No Script File of this Job was Among the Files Moved (") + JobBaseName(m_job)
                         + QStringLiteral(".Csv)") + kCrLf + QStringLiteral("No Script File was Renamed or Updated"),
                     QStringLiteral("Info"), Prompter::Icon::Information);
    } else if (!plan.recordComplete) {
        UI().message(native(plan.files[plan.record].target) + QStringLiteral(" is not a complete script record") + kCrLf
                         + QStringLiteral("It was Moved Without Renaming or Updating it"),
                     QStringLiteral("Warning"), Prompter::Icon::Warning);
    }
    if (!notDeleted.isEmpty())
        UI().message(QStringLiteral("These Original Files Could Not be Deleted:") + kCrLf + kCrLf + listOf(notDeleted),
                     QStringLiteral("Warning"), Prompter::Icon::Warning);
}
