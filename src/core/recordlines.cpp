#include "recordlines.h"

#include "clock.h"
#include "numbers.h"
#include "paths.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <array>

namespace {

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
    int line;
    const char *label;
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
    case PairWrite::OneDecimal: return num::format0_0Text(Record_Field(value));
    case PairWrite::Capitals: return Record_Field(textfile::upper1252(value));
    default: return Record_Field(value);
    }
}

QString writtenNumber(double value, PairWrite write)
{
    return write == PairWrite::OneDecimal ? num::format0_0(value) : num::shortestText(value);
}

QString yesNoText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

RecordFileLines prescriptionFileLines(const ScriptRecord &job)
{
    RecordFileLines files;
    // Each foot by its own scan: an STL scan is named, else the model.
    files.leftModel = Record_Path_Field(Scan_Line_Path(job.LeftScanFile, job.LeftLcfFile));
    files.rightModel = Record_Path_Field(Scan_Line_Path(job.RightScanFile, job.RightLcfFile));
    files.leftGraphic = Record_Path_Field(job.LeftGraphicFile);
    files.rightGraphic = Record_Path_Field(job.RightGraphicFile);
    files.podiatrist = Podiatrist_Field(job);
    return files;
}

QStringList writeRecordLines(const ScriptRecord &job, const RecordLayout &layout, const RecordFileLines &files,
                             bool priorityReturn, bool confirmBeforeManufacture)
{
    const QDateTime now = Clock::now();
    QStringList lines(layout.lines);
    auto set = [&](int line, const QString &text) { lines[line - 1] = text; };
    for (const FixedLine &fixed : layout.fixed)
        set(fixed.line, QString::fromLatin1(fixed.text));
    for (const TextLine &text : kJobTextLines)
        set(text.line, labelled(text.label, Record_Field(job.*text.member)));
    set(4, labelled("PDF File Name", Record_Path_Field(job.PdfFile)));
    set(5, labelled("Left Scan File Name", files.leftModel));
    set(6, labelled("Right Scan File Name", files.rightModel));
    set(7, labelled("Left Graphic File Name", files.leftGraphic));
    set(8, labelled("Right Graphic File Name", files.rightGraphic));
    set(12, labelled("Podiatrist Name", files.podiatrist));
    set(14, labelled("Date", Clock::recordDate(now.date())));
    set(15, labelled("Time", Clock::longTime(now.time())));
    set(layout.dispenseDateLine, labelled("Dispense Date", Record_Field(job.DispenseDate)));
    set(layout.priorityReturnLine,
        labelled("Priority Return", tick(priorityReturn) + u',' + tick(confirmBeforeManufacture)));
    set(layout.notesLine, labelled("Notes", job.Notes + u','));
    for (const PairLine &p : layout.pairs)
        set(p.line, pairLineText(job, p));
    return lines;
}

void readRecordSingles(ScriptRecord &job, const RecordLayout &layout, const QStringList &lines)
{
    const QString &priority = lines[layout.priorityReturnLine - 1];
    job.DispenseDate = Record_Line_Field(lines[layout.dispenseDateLine - 1], 2);
    job.PriorityReturn = Record_Line_Field(priority, 2) == QLatin1String("1");
    job.ConfirmBeforeManufacture = Record_Line_Field(priority, 3) == QLatin1String("1");
    job.Notes = Read_Notes_Line(lines[layout.notesLine - 1]);
}

void Read_Job_Lines(ScriptRecord &job, const QStringList &lines)
{
    auto f2 = [&](int n) { return Record_Line_Field(lines[n - 1], 2); };
    for (const TextLine &text : kJobTextLines)
        job.*text.member = f2(text.line);
    job.ReprocessedFromJob = job.JobNumber;
    job.PdfFile = From_Record_Path(f2(4));
    Read_Scan_Line(lines[4], job.LeftLcfFile, job.LeftScanFile);
    Read_Scan_Line(lines[5], job.RightLcfFile, job.RightScanFile);
    if (!Is_Absent_Path(f2(7)))
        job.LeftGraphicFile = From_Record_Path(f2(7));
    if (!Is_Absent_Path(f2(8)))
        job.RightGraphicFile = From_Record_Path(f2(8));
    Read_Podiatrist_Line(lines[11], job.PodiatristName, job.SendConfirmationEmail);
}

QString pairLineText(const ScriptRecord &job, const PairLine &p)
{
    QString left, right;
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
    if (*p.unit)
        out += u',' + QString::fromLatin1(p.unit);
    return out;
}

void readPairLine(ScriptRecord &job, const PairLine &p, const QString &line)
{
    const QString left = Record_Line_Field(line, 2);
    const QString right = Record_Line_Field(line, 3);
    if (p.pair.textL) {
        job.*p.pair.textL = p.read ? p.read(left) : left;
        job.*p.pair.textR = p.read ? p.read(right) : right;
    } else if (p.pair.numL) {
        job.*p.pair.numL = num::leadingNumber(left);
        job.*p.pair.numR = num::leadingNumber(right);
    } else {
        job.*p.pair.flagL = Is_Ticked_Text(left);
        job.*p.pair.flagR = Is_Ticked_Text(right);
    }
}

namespace {

void setPair(ScriptRecord &job, const PairLine &p, const QString &value)
{
    if (p.pair.textL) {
        job.*p.pair.textL = value;
        job.*p.pair.textR = value;
    } else if (p.pair.numL) {
        job.*p.pair.numL = job.*p.pair.numR = num::leadingNumber(value);
    } else {
        job.*p.pair.flagL = job.*p.pair.flagR = Is_Ticked_Text(value);
    }
}

} // namespace

void startPairForNewJob(ScriptRecord &job, const PairLine &p)
{
    if (p.newJob == NewJob::Started || p.newJob == NewJob::StartedWithForm)
        setPair(job, p, QString::fromLatin1(p.startValue));
}

void clearPair(ScriptRecord &job, const PairLine &p)
{
    setPair(job, p, QString());
}

QString leadingNumberText(const QString &field)
{
    return num::shortestText(num::leadingNumber(field));
}

bool Is_Ticked_Text(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return num::leadingNumber(text) != 0.0;
}

QString Record_Field(const QString &value, const QString &lineBreak)
{
    QString out = value;
    out.replace(u',', u';');
    // A pasted tab would part the line where the laboratory's reader does not.
    out.replace(u'\t', u' ');
    return replaceLineBreaks(out, lineBreak);
}

void Correct_Model_And_Graphic(const ScriptRecord &job, QString &model, QString &graphic)
{
    if (Is_Absent_Path(model))
        model = QStringLiteral("None");
    else if (Is_Relative_Path(model))
        model = Join_Path(job.CurrentFolder, model);
    if (model == QLatin1String("None"))
        graphic = QStringLiteral("None");
}

QString Record_Path_Field(const QString &path)
{
    return Record_Field(Is_Absent_Path(path) ? QStringLiteral("None") : Record_Path(path));
}

QString Scan_Line_Path(const QString &scan, const QString &model)
{
    return Has_Extension(scan, QStringLiteral("stl")) ? scan : model;
}

QString Podiatrist_Field(const ScriptRecord &job)
{
    return Record_Field(job.PodiatristName) + (job.SendConfirmationEmail ? QStringLiteral(";Y") : QStringLiteral(";N"));
}

QString Record_Line_Field(const QString &line, int n)
{
    QString rest = line;
    QString value;
    for (int i = 0; i < n; ++i)
        value = Get_Token_Comma(rest);
    return value;
}

void Read_Scan_Line(const QString &line, QString &lcf, QString &scan)
{
    const QString value = Record_Line_Field(line, 2);
    if (Is_Absent_Path(value))
        return;
    const QString path = From_Record_Path(value);
    lcf = path;
    if (Has_Extension(path, QStringLiteral("stl")))
        scan = path;
    else if (path.size() > 4) {
        // The laser scanners' copies end in ".wrl": on a file system that
        // counts case, the scan is the file there is, or the job would go
        // without it.
        const QString sibling = path.left(path.size() - 4) + QStringLiteral(".Wrl");
        const QString found = Resolve_File_Nocase(sibling);
        scan = found.isEmpty() ? sibling : found;
    }
}

void Read_Podiatrist_Line(const QString &line, QString &name, bool &sendEmail)
{
    // The writers append the e-mail choice to the name; take it back off so
    // that reopening and saving never grows the name.
    QString podiatrist = Record_Line_Field(line, 2);
    sendEmail = false;
    if (podiatrist.endsWith(QLatin1String(";Y")) || podiatrist.endsWith(QLatin1String(";N"))) {
        sendEmail = podiatrist.endsWith(u'Y');
        podiatrist.chop(2);
    }
    if (Record_Line_Field(line, 3) == QLatin1String("Y"))
        sendEmail = true;
    name = podiatrist;
}

QString Read_Notes_Line(const QString &line)
{
    // Everything after the label; the writer's closing "," comes off again.
    QString notes = line;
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
