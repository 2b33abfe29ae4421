/*
 * Fills in and checks a job record's client names, measurements and file paths for the job
 * commands, changing the record in place. The askClientNames and askMissingMeasurements steps
 * prompt only for values the record leaves blank. The file checks replace paths that name no
 * existing file with "None" and warn as the job policy asks. nameSavedScriptFiles derives the PDF
 * and CSV paths from the job's base name, and takeNextJobNumber advances the counter before
 * rebuilding the number.
 */
#include "jobsteps.h"

#include "jobpolicy.h"
#include "numbers.h"
#include "paths.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

namespace JobSteps {

bool footSizeIsSet(const QString &size)
{
    return num::hasLeadingNumber(size);
}

namespace {

const QString kNone = QStringLiteral("None");

bool namesFile(const QString &path)
{
    return !isAbsentPath(path) && File_Exists(path);
}

// Asks only while `name` still equals the placeholder. Typing the placeholder asks again, and any
// other text is shown and ends the loop. An empty answer leaves `name` empty and returns false.
bool askName(QString &name, const QString &placeholder, const QString &prompt,
             const std::function<void(const QString &)> &show)
{
    while (name == placeholder) {
        name = Get_Std_Input(prompt, QString(), placeholder, QStringLiteral("Enter Client Name"));
        if (name.isEmpty())
            return false;
        if (name != placeholder)
            show(name);
    }
    return true;
}

QString numberAsked(const QString &prompt, const QString &title)
{
    // The prompt proposes "0"; the answer is stored in num::shortestText form.
    return num::shortestText(Get_Num_Input(prompt, QString(), QStringLiteral("0"), title));
}

void askForefoot(QString &varus, QString &valgus, const QString &side)
{
    // Either value already filled counts as the foot's forefoot being given, so both are asked
    // only when both are empty.
    if (!varus.isEmpty() || !valgus.isEmpty())
        return;
    varus = numberAsked(QStringLiteral("Enter %1 Foot Varus").arg(side), QStringLiteral("Forefoot Varus"));
    valgus = numberAsked(QStringLiteral("Enter %1 Foot Valgus").arg(side), QStringLiteral("Forefoot Valgus"));
}

void info(const QString &text)
{
    UI().message(text, QStringLiteral("Warning"), Prompter::Icon::Information);
}

void warn(const QString &text, const QString &title = QStringLiteral("Warning"))
{
    UI().message(text, title, Prompter::Icon::Warning);
}

} // namespace

bool askClientNames(ScriptRecord &job, const std::function<void(NamePart, const QString &)> &showName)
{
    const QString first = QStringLiteral("FirstName");
    const QString surname = QStringLiteral("Surname");
    // Seeding empty names with the placeholders makes askName prompt for them; a filled name skips
    // its prompt.
    if (job.ClientFirstName.isEmpty())
        job.ClientFirstName = first;
    if (job.ClientSurname.isEmpty())
        job.ClientSurname = surname;
    // The && short-circuits: cancelling the first name skips the surname prompt and leaves
    // ClientFirstName empty.
    return askName(job.ClientFirstName, first, QStringLiteral("Enter Client First Name"),
                   [&](const QString &name) { showName(NamePart::FirstName, name); })
           && askName(job.ClientSurname, surname, QStringLiteral("Enter Client Surname"),
                      [&](const QString &name) { showName(NamePart::Surname, name); });
}

void askMissingMeasurements(ScriptRecord &job)
{
    // A cast-mode job asks for nothing and runs none of the checks below.
    if (job.CastModeFlag)
        return;
    askForefoot(job.ForefootVarusL, job.ForefootValgusL, QStringLiteral("Left"));
    askForefoot(job.ForefootVarusR, job.ForefootValgusR, QStringLiteral("Right"));
    const QString distance = QStringLiteral("Distance");
    // Feet marked as STL scans are never asked for a heel-to-dot distance.
    if (!job.StlScanFlagL && job.HeelDotLengthL.isEmpty())
        job.HeelDotLengthL = numberAsked(QStringLiteral("Enter Left Heel to Dot Distance"), distance);
    if (!job.StlScanFlagR && job.HeelDotLengthR.isEmpty())
        job.HeelDotLengthR = numberAsked(QStringLiteral("Enter Right Heel to Dot Distance"), distance);

    // These checks only inform and change nothing. A heel-to-dot distance of 95 is flagged for
    // being above 80, and a heel to 1st MPJ length of 60 is flagged for being below 80.
    if (!job.StlScanFlagL && num::leadingNumber(job.HeelDotLengthL) > 80.0)
        info(QStringLiteral("Left Foot: Heel to Dot Length May Be Incorrect"));
    if (!job.StlScanFlagR && num::leadingNumber(job.HeelDotLengthR) > 80.0)
        info(QStringLiteral("Right Foot: Heel to Dot Length May Be Incorrect"));
    if (!job.StlScanFlagL && num::leadingNumber(job.VarusLengthL) < 80.0)
        info(QStringLiteral("Left Foot: Heel to 1st MPJ Length May Be Incorrect"));
    if (!job.StlScanFlagR && num::leadingNumber(job.VarusLengthR) < 80.0)
        info(QStringLiteral("Right Foot: Heel to 1st MPJ Length May Be Incorrect"));
}

void forgetMissingGraphics(ScriptRecord &job)
{
    // Each graphic path that names no existing file becomes "None".
    for (QString *graphic : {&job.LeftGraphicFile, &job.RightGraphicFile})
        if (!namesFile(*graphic))
            *graphic = kNone;
}

void checkScanFiles(ScriptRecord &job, ScanChecks checks, const JobPolicy &policy)
{
    // On submit a missing scan warns under "Warning". Locally the title comes from the policy, and
    // an empty title suppresses the warning. Texture files are checked only on submit and only for
    // non-STL feet.
    const bool submit = checks == ScanChecks::Submit;
    const QString warning = QStringLiteral("Warning");
    struct Foot
    {
        QString side;
        QString *scan;
        QString *graphic;
        bool stl;
        QString scanTitle; // empty: no message
    };
    const Foot feet[] = {{QStringLiteral("Left"), &job.LeftScanFile, &job.LeftGraphicFile, job.StlScanFlagL,
                          submit ? warning : policy.localMissingScanTitleL},
                         {QStringLiteral("Right"), &job.RightScanFile, &job.RightGraphicFile, job.StlScanFlagR,
                          submit ? warning : policy.localMissingScanTitleR}};
    for (const Foot &foot : feet) {
        // A missing scan becomes "None" whether or not a warning was shown.
        if (!namesFile(*foot.scan)) {
            if (!foot.scanTitle.isEmpty())
                warn(foot.side + QStringLiteral(" Scan File Does Not Exist"), foot.scanTitle);
            *foot.scan = kNone;
        }
        if (submit && !foot.stl && !namesFile(*foot.graphic)) {
            warn(foot.side + QStringLiteral(" Texture File Does Not Exist"));
            *foot.graphic = kNone;
        }
    }
}

void nameSavedScriptFiles(ScriptRecord &job, JobKind kind)
{
    const QString base = jobFileStem(jobBaseNameForJob(job), kind);
    // In NAS mode both PDFs go to NasFolder, while the CSV always stays in CurrentFolder; a base
    // "B" gives B.Pdf, B_L.Pdf and B.Csv.
    const QString pdfFolder = job.NasModeFlag ? job.NasFolder : job.CurrentFolder;
    job.PdfFile = joinPath(pdfFolder, base + QStringLiteral(".Pdf"));
    job.FullPdfFile = joinPath(pdfFolder, base + QStringLiteral("_L.Pdf"));
    job.CsvFile = joinPath(job.CurrentFolder, base + QStringLiteral(".Csv"));
}

void takeNextJobNumber(ScriptRecord &job)
{
    // The counter is raised first so the rebuilt number carries the new count.
    ++job.JobCounter;
    job.JobNumber = makeJobNumber(job);
}

QString folderOf(const QString &filePath)
{
    QString folder = Get_Folder_Path(filePath);
    // A single trailing slash or backslash is dropped, so "C:/jobs/" gives "C:/jobs". A
    // one-character folder such as "/" is kept whole.
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

} // namespace JobSteps
