#include "recordlines.h"

#include "clock.h"
#include "csveva.h"
#include "numbers.h"
#include "paths.h"
#include "scriptrecord.h"
#include "textfile.h"

#include <array>

namespace {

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

void startPairForNewJob(ScriptRecord &job, const PairLine &p)
{
    if (!p.newJob)
        return;
    const QString value = QString::fromLatin1(p.newJob);
    if (p.pair.textL) {
        job.*p.pair.textL = value;
        job.*p.pair.textR = value;
    } else if (p.pair.numL) {
        job.*p.pair.numL = job.*p.pair.numR = num::leadingNumber(value);
    } else {
        job.*p.pair.flagL = job.*p.pair.flagR = Is_Ticked_Text(value);
    }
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
