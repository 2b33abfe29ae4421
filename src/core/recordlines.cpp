/*
 * Turns a ScriptRecord into the positional, comma-separated lines of a script record and reads
 * them back. The lines shared by both records come from kJobTextLines, whose pointers to members
 * let one row drive both the writer and the reader. A RecordLayout supplies each record's pair
 * lines, fixed lines and the places of its three single lines. writeRecordLines fills a list where
 * line n sits at index n - 1, and the readers take fields 2 and 3 back with recordLineField. Typed
 * values pass through recordField so that no raw "," moves a later field along.
 */
#include "recordlines.h"

#include "clock.h"
#include "numbers.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <array>

namespace {

// "\r\n" is replaced first, so a CR LF pair becomes one `with` rather than two; a stray "\r" or
// "\n" is then replaced on its own.
QString replaceLineBreaks(QString value, const QString &with)
{
    value.replace(QLatin1String("\r\n"), with);
    value.replace(u'\r', with);
    value.replace(u'\n', with);
    return value;
}

using R = ScriptRecord;

// The lines 2 to 13 that hold one text of the job each.
struct TextLine
{
    // The 1-based line number; the writer and the reader subtract 1 to index the list.
    int line;
    const char *label;
    // A pointer to member, so the writer reads `job.*member` and the reader assigns to it through
    // the same row.
    QString R::*member;
};

constexpr auto kJobTextLines = std::to_array<TextLine>({
    {2, "Job Number", &R::JobNumber},
    {3, "Clinic Job Number", &R::ClinicJobNumber},
    {9, "Client First Name", &R::ClientFirstName},
    {10, "Client Surname", &R::ClientSurname},
    {11, "Gender", &R::Gender},
    {13, "Clinic Name", &R::ClinicName},
});

QString labelled(const char *label, const QString &value)
{
    // For example, labelled("Gender", "F") gives "Gender,F". The label is field 1, so the value is
    // field 2 for recordLineField.
    return QString::fromLatin1(label) + u',' + value;
}

QString tick(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString writtenText(const QString &value, PairWrite write)
{
    switch (write) {
    case PairWrite::Joined: return value;
    // recordField runs before formatting, so commas and line breaks are gone from the text that
    // format0_0Text sees.
    case PairWrite::OneDecimal: return num::format0_0Text(recordField(value));
    case PairWrite::Capitals: return recordField(textfile::upper1252(value));
    // Text, NumberText and YesNo all fall here. For a text member this means plain recordField.
    default: return recordField(value);
    }
}

QString writtenNumber(double value, PairWrite write)
{
    // Only OneDecimal gives "0.0"; every other write of a number member uses the shortest text, so
    // 1.50 is written as "1.5".
    return write == PairWrite::OneDecimal ? num::format0_0(value) : num::shortestText(value);
}

QString yesNoText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Scans and models whose extension is not STL fall back to the model (LCF) path. An absent path
// becomes "None".
RecordFileLines prescriptionFileLines(const ScriptRecord &job)
{
    RecordFileLines files;
    // Each foot by its own scan: an STL scan is named, else the model.
    files.leftModel = recordPathField(scanLinePath(job.LeftScanFile, job.LeftLcfFile));
    files.rightModel = recordPathField(scanLinePath(job.RightScanFile, job.RightLcfFile));
    files.leftGraphic = recordPathField(job.LeftGraphicFile);
    files.rightGraphic = recordPathField(job.RightGraphicFile);
    files.podiatrist = podiatristField(job);
    return files;
}

QStringList writeRecordLines(const ScriptRecord &job, const RecordLayout &layout, const RecordFileLines &files,
                             bool priorityReturn, bool confirmBeforeManufacture)
{
    // Read once, so that the date and the time lines describe the same moment.
    const QDateTime now = Clock::now();
    // Starts as layout.lines empty strings. Any line that nothing below sets is written empty.
    // Every line number used must be from 1 to layout.lines.
    QStringList lines(layout.lines);
    auto set = [&](int line, const QString &text) { lines[line - 1] = text; };
    // Fixed lines are set first, so a job line or a pair line with the same number would overwrite
    // them.
    for (const FixedLine &fixed : layout.fixed)
        set(fixed.line, QString::fromLatin1(fixed.text));
    for (const TextLine &text : kJobTextLines)
        set(text.line, labelled(text.label, recordField(job.*text.member)));
    set(4, labelled("PDF File Name", recordPathField(job.PdfFile)));
    set(5, labelled("Left Scan File Name", files.leftModel));
    set(6, labelled("Right Scan File Name", files.rightModel));
    set(7, labelled("Left Graphic File Name", files.leftGraphic));
    set(8, labelled("Right Graphic File Name", files.rightGraphic));
    set(12, labelled("Podiatrist Name", files.podiatrist));
    set(14, labelled("Date", Clock::recordDate(now.date())));
    set(15, labelled("Time", Clock::longTime(now.time())));
    set(layout.dispenseDateLine, labelled("Dispense Date", recordField(job.DispenseDate)));
    set(layout.priorityReturnLine,
        labelled("Priority Return", tick(priorityReturn) + u',' + tick(confirmBeforeManufacture)));
    set(layout.notesLine, labelled("Notes", job.Notes + u','));
    // For example, label "Thickness", two numbers of 1.5 written as OneDecimal, and unit "mm" give
    // "Thickness,1.5,1.5,mm".
    for (const PairLine &p : layout.pairs)
        set(p.line, pairLineText(job, p));
    return lines;
}

void readRecordSingles(ScriptRecord &job, const RecordLayout &layout, const QStringList &lines)
{
    // Field 2 is the priority tick and field 3 the confirmation tick. Only an exact "1" counts
    // here, unlike isTickedText.
    const QString &priority = lines[layout.priorityReturnLine - 1];
    // The dispense date is taken back as field 2 of its line; no conversion is applied.
    job.DispenseDate = recordLineField(lines[layout.dispenseDateLine - 1], 2);
    job.PriorityReturn = recordLineField(priority, 2) == QLatin1String("1");
    job.ConfirmBeforeManufacture = recordLineField(priority, 3) == QLatin1String("1");
    job.Notes = readNotesLine(lines[layout.notesLine - 1]);
}

void readJobLines(ScriptRecord &job, const QStringList &lines)
{
    // Field 2 of line n, that is, the value after the label.
    auto f2 = [&](int n) { return recordLineField(lines[n - 1], 2); };
    for (const TextLine &text : kJobTextLines)
        job.*text.member = f2(text.line);
    // A job read back remembers the number it came from, so a later save can tell the copy from
    // its source.
    job.ReprocessedFromJob = job.JobNumber;
    job.PdfFile = fromRecordPath(f2(4));
    readScanLine(lines[4], job.LeftLcfFile, job.LeftScanFile);
    readScanLine(lines[5], job.RightLcfFile, job.RightScanFile);
    // An absent graphic ("None") leaves whatever graphic the job already held.
    if (!isAbsentPath(f2(7)))
        job.LeftGraphicFile = fromRecordPath(f2(7));
    if (!isAbsentPath(f2(8)))
        job.RightGraphicFile = fromRecordPath(f2(8));
    readPodiatristLine(lines[11], job.PodiatristName, job.SendConfirmationEmail);
}

QString pairLineText(const ScriptRecord &job, const PairLine &p)
{
    QString left, right;
    // Exactly one kind of member is set, so the text members are tested first, then the numbers,
    // and the ticks are used otherwise.
    if (p.pair.textL) {
        left = writtenText(job.*p.pair.textL, p.write);
        right = writtenText(job.*p.pair.textR, p.write);
    } else if (p.pair.numL) {
        left = writtenNumber(job.*p.pair.numL, p.write);
        right = writtenNumber(job.*p.pair.numR, p.write);
    } else {
        left = yesNoText(job.*p.pair.flagL);
        right = yesNoText(job.*p.pair.flagR);
    }
    QString out = labelled(p.label, left + u',' + right);
    // The unit is an empty string when there is none, never null, so it is dereferenced without a
    // check.
    if (*p.unit)
        out += u',' + QString::fromLatin1(p.unit);
    return out;
}

void readPairLine(ScriptRecord &job, const PairLine &p, const QString &line)
{
    // Any unit in field 4 is ignored on reading.
    const QString left = recordLineField(line, 2);
    const QString right = recordLineField(line, 3);
    if (p.pair.textL) {
        // With no read function, the text is stored as it was written.
        job.*p.pair.textL = p.read ? p.read(left) : left;
        job.*p.pair.textR = p.read ? p.read(right) : right;
    } else if (p.pair.numL) {
        job.*p.pair.numL = num::leadingNumber(left);
        job.*p.pair.numR = num::leadingNumber(right);
    } else {
        job.*p.pair.flagL = isTickedText(left);
        job.*p.pair.flagR = isTickedText(right);
    }
}

namespace {

// Gives both feet the same value. A text is stored as given, a number becomes its leading number,
// and a tick becomes isTickedText of the value.
void setPair(ScriptRecord &job, const PairLine &p, const QString &value)
{
    if (p.pair.textL) {
        job.*p.pair.textL = value;
        job.*p.pair.textR = value;
    } else if (p.pair.numL) {
        job.*p.pair.numL = job.*p.pair.numR = num::leadingNumber(value);
    } else {
        job.*p.pair.flagL = job.*p.pair.flagR = isTickedText(value);
    }
}

} // namespace

void startPairForNewJob(ScriptRecord &job, const PairLine &p)
{
    // Kept, OwnRule and ClientChoice pairs are left alone here; their values are set elsewhere or
    // kept.
    if (p.newJob == NewJob::Started || p.newJob == NewJob::StartedWithForm)
        setPair(job, p, QString::fromLatin1(p.startValue));
}

bool newJobRenews(NewJob rule, NewJobRoad road)
{
    switch (rule) {
    case NewJob::Kept: return false;
    case NewJob::ClientChoice: return road == NewJobRoad::NewClient;
    case NewJob::OwnRule:
    case NewJob::Started:
    case NewJob::StartedWithForm: return true;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

void clearPair(ScriptRecord &job, const PairLine &p)
{
    // An empty value clears texts, zeroes numbers and removes ticks, per the header.
    setPair(job, p, QString());
}

QString leadingNumberText(const QString &field)
{
    // Suited to PairLine::read, which needs a function from text to text.
    return num::shortestText(num::leadingNumber(field));
}

bool isTickedText(const QString &text)
{
    // "True" matches in any case. Any other text, "False" included, falls to its leading number,
    // so "1" and "2.5" count as ticked.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return num::leadingNumber(text) != 0.0;
}

QString recordField(const QString &value, const QString &lineBreak)
{
    // For example, "a,b\tc\r\nd" becomes "a;b c;d" with the default line break.
    QString out = value;
    out.replace(u',', u';');
    // A pasted tab would part the line where the laboratory's reader does not.
    out.replace(u'\t', u' ');
    return replaceLineBreaks(out, lineBreak);
}

void correctModelAndGraphic(const ScriptRecord &job, QString &model, QString &graphic)
{
    // Any absent model becomes "None", and a bare name is resolved against the job's folder.
    if (isAbsentPath(model))
        model = QStringLiteral("None");
    else if (isRelativePath(model))
        model = joinPath(job.CurrentFolder, model);
    // Checked after the correction, so a model that ended up as "None" forces its graphic to
    // "None" as well.
    if (model == QLatin1String("None"))
        graphic = QStringLiteral("None");
}

QString recordPathField(const QString &path)
{
    return recordField(isAbsentPath(path) ? QStringLiteral("None") : recordPath(path));
}

QString scanLinePath(const QString &scan, const QString &model)
{
    return hasExtension(scan, QStringLiteral("stl")) ? scan : model;
}

QString podiatristField(const ScriptRecord &job)
{
    // For example, a name "Name" with the e-mail tick gives "Name;Y". readPodiatristLine strips
    // this suffix again.
    return recordField(job.PodiatristName) + (job.SendConfirmationEmail ? QStringLiteral(";Y") : QStringLiteral(";N"));
}

QString recordLineField(const QString &line, int n)
{
    QString rest = line;
    QString value;
    // Each call removes the next field from `rest`; after n calls `value` holds field n. When the
    // line has fewer fields, the result depends on what Get_Token_Comma returns once `rest` runs
    // out.
    for (int i = 0; i < n; ++i)
        value = Get_Token_Comma(rest);
    return value;
}

void readScanLine(const QString &line, QString &lcf, QString &scan)
{
    const QString value = recordLineField(line, 2);
    // "None" or an absent path leaves both outputs as they were.
    if (isAbsentPath(value))
        return;
    const QString path = fromRecordPath(value);
    // The model always takes the written path, whatever its extension.
    lcf = path;
    if (hasExtension(path, QStringLiteral("stl")))
        scan = path;
    else if (path.size() > 4) {
        // The laser scanners' copies end in ".wrl": on a file system that
        // counts case, the scan is the file there is, or the job would go
        // without it.
        const QString sibling = path.left(path.size() - 4) + QStringLiteral(".Wrl");
        const QString found = resolveFileNocase(sibling);
        // When no file matches in any case, the ".Wrl" name is kept as written.
        scan = found.isEmpty() ? sibling : found;
    }
}

void readPodiatristLine(const QString &line, QString &name, bool &sendEmail)
{
    // The writers append the e-mail choice to the name; take it back off so
    // that reopening and saving never grows the name.
    QString podiatrist = recordLineField(line, 2);
    sendEmail = false;
    if (podiatrist.endsWith(QLatin1String(";Y")) || podiatrist.endsWith(QLatin1String(";N"))) {
        // The suffix ends in Y or N, so its last character decides the tick.
        sendEmail = podiatrist.endsWith(u'Y');
        podiatrist.chop(2);
    }
    // A separate third field "Y" also sets the tick, even when the suffix said "N".
    if (recordLineField(line, 3) == QLatin1String("Y"))
        sendEmail = true;
    name = podiatrist;
}

QString readNotesLine(const QString &line)
{
    // Everything after the label; the writer's closing "," comes off again.
    QString notes = line;
    // Discards the label field; what remains is the notes text with the writer's trailing ",".
    Get_Token_Comma(notes);
    if (notes.endsWith(u','))
        notes.chop(1);
    return notes;
}

bool isSoftRecordLayout(const QStringList &lines)
{
    return lines.size() >= kSoftRecordLines
           && lines[kSoftRequirementsLine - 1].trimmed().compare(QLatin1String(kSoftRequirements), Qt::CaseInsensitive)
                  == 0;
}
