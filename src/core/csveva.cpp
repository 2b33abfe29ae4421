/*
 * Defines the soft (EVA) script record as a layout: a table of left/right pair rows, each with its
 * record line, label, unit, write rule, read hook, ScriptRecord members and new-job rule, plus
 * fixed text lines. That single layout drives writing (buildCsvEva, Write_CSV_EVA), reading
 * (parseCsvEva, Read_CSV_EVA) and the new-job resets. Writing first rewrites some fields of the
 * job in place. Reading works on a copy and assigns it back only after every step completes, so a
 * throw leaves the job as it was.
 */
#include "csveva.h"

#include "errors.h"
#include "jobevents.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"

#include <QRegularExpression>

#include <array>

namespace {

// An extra heel depth keeps its side letter ("3.0M"): the letter tells the
// laboratory which side to deepen, so reopening a record must not lose it.
QString heelDepthField(const QString &value)
{
    // The value must be an optional minus, digits, an optional decimal part, then a single capital
    // L, M or B, as in "3.0M" or "-2B". A lower-case letter or a blank before the letter does not
    // match and goes to leadingNumberText.
    static const QRegularExpression withSide(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?[LMB]$"));
    if (withSide.match(value).hasMatch())
        return value;
    return leadingNumberText(value);
}

using R = ScriptRecord;

// What a new job does to a pair (PairLine::newJob and startValue).
struct NewJobStart
{
    NewJob rule;
    // This stays empty for rules that carry no start value.
    const char *value = "";
};
// None of these four shorthands carries a start value; a row that needs one, such as Thickness
// starting at "1.5", spells its NewJobStart out inline.
constexpr NewJobStart kOwnRule{NewJob::OwnRule};
constexpr NewJobStart kChoice{NewJob::ClientChoice};
constexpr NewJobStart kCleared{NewJob::Started};
constexpr NewJobStart kClearedWithForm{NewJob::StartedWithForm};

PairLine text(int line, const char *label, const char *unit, QString R::*left, QString R::*right, NewJobStart newJob)
{
    // Text rows have no read hook and write their members unchanged.
    return {line, label, unit, PairWrite::Text, nullptr, {.textL = left, .textR = right}, newJob.rule, newJob.value};
}

PairLine joined(int line, const char *label, QString R::*left, QString R::*right, NewJobStart newJob)
{
    // Joined rows have no unit and no read hook.
    return {line, label, "", PairWrite::Joined, nullptr, {.textL = left, .textR = right}, newJob.rule, newJob.value};
}

// A text the laboratory reads as a number: written "0.0" where it is one.
PairLine numberText(int line, const char *label, const char *unit, PairRead read, QString R::*left, QString R::*right,
                    NewJobStart newJob)
{
    // Stored in QString members but written with one decimal; a non-null read hook rewrites the
    // field as it is read back.
    return {line, label, unit, PairWrite::OneDecimal, read, {.textL = left, .textR = right}, newJob.rule, newJob.value};
}

PairLine number(int line, const char *label, const char *unit, double R::*left, double R::*right, NewJobStart newJob)
{
    // Number rows bind double members rather than text ones.
    return {line,        label,       unit, PairWrite::OneDecimal, nullptr, {.numL = left, .numR = right},
            newJob.rule, newJob.value};
}

// A pair the prescription document leaves out.
PairLine unprinted(PairLine pair)
{
    // The row stays in the record layout, so its line is still written and read; only the document
    // skips it.
    pair.printed = false;
    return pair;
}

// Every line of the soft record that holds a left/right pair, by its line
// number, with what a new job starts it with and whether the prescription
// document shows it. The soft window's values reach the record, the document
// and a new job through these rows alone.
const auto &softPairLines()
{
    // Built once on first use, with line numbers counted from 1 as record lines. Midfoot Width is
    // the only row written in capitals, and it is written inline, with no start value.
    static const auto lines = std::to_array<PairLine>({
        text(17, "Foot Size", "", &R::FootSizeL, &R::FootSizeR, kOwnRule),
        // The document names the template by its code instead.
        unprinted(number(18, "Template Length", "", &R::TemplateLengthL, &R::TemplateLengthR, kOwnRule)),
        text(19, "Scan Date", "", &R::ScanDateL, &R::ScanDateR, kOwnRule),
        text(20, "Scan Time", "", &R::ScanTimeL, &R::ScanTimeR, kOwnRule),
        text(24, "Orthotic Style", "", &R::OrthoticStyleL, &R::OrthoticStyleR, kChoice),
        text(25, "EVA Density", "", &R::EvaDensityL, &R::EvaDensityR, kChoice),
        joined(26, "Top Cover", &R::TopCoverL, &R::TopCoverR, kChoice),
        joined(27, "Insole Options", &R::InsoleOptionsL, &R::InsoleOptionsR, kChoice),
        // The document gives the foot by its size.
        unprinted(number(30, "Foot Length", "mm", &R::FootLengthL, &R::FootLengthR, kOwnRule)),
        number(31, "Thickness", "mm", &R::ThicknessL, &R::ThicknessR, {NewJob::StartedWithForm, "1.5"}),
        number(32, "Skive Distance", "mm", &R::SkiveDistanceL, &R::SkiveDistanceR, kCleared),
        text(33, "Skive Angle", "deg", &R::SkiveAngleL, &R::SkiveAngleR, {NewJob::Started, "0"}),
        number(34, "Inversion Ramp", "deg", &R::InversionRampL, &R::InversionRampR, kCleared),
        number(35, "Eversion Ramp", "deg", &R::EversionRampL, &R::EversionRampR, kCleared),
        number(36, "Arch Fill", "%", &R::ArchFillL, &R::ArchFillR, kCleared),
        number(37, "Lateral Arch Fill", "%", &R::LateralArchFillL, &R::LateralArchFillR, kCleared),
        number(38, "Heel Lift", "mm", &R::HeelLiftL, &R::HeelLiftR, kCleared),
        number(39, "Heel Cup", "%", &R::HeelCupL, &R::HeelCupR, kCleared),
        number(40, "Rear Foot Posting", "deg", &R::RearFootPostingL, &R::RearFootPostingR, kCleared),
        number(41, "Rear Foot Posting Lateral", "deg", &R::RearFootPostingLateralL, &R::RearFootPostingLateralR,
               kCleared),
        text(42, "MetaWedge", "", &R::MetaWedgeL, &R::MetaWedgeR, kCleared),
        text(43, "MetDome", "", &R::MetDomeL, &R::MetDomeR, kChoice),
        text(44, "MetPad", "", &R::MetPadL, &R::MetPadR, kChoice),
        text(45, "PFA", "mm", &R::PfaL, &R::PfaR, kChoice),
        text(46, "Scan Position", "deg", &R::ScanPositionL, &R::ScanPositionR, {NewJob::StartedWithForm, "0"}),
        number(47, "Arch Height", "mm", &R::ArchHeightL, &R::ArchHeightR, kCleared),
        numberText(53, "Forefoot Varus", "deg", nullptr, &R::ForefootVarusL, &R::ForefootVarusR, kClearedWithForm),
        numberText(54, "Forefoot Valgus", "deg", nullptr, &R::ForefootValgusL, &R::ForefootValgusR, kClearedWithForm),
        numberText(55, "Varus Length", "mm", leadingNumberText, &R::VarusLengthL, &R::VarusLengthR, kClearedWithForm),
        numberText(56, "Extra Heel Depth", "mm", heelDepthField, &R::ExtraHeelDepthL, &R::ExtraHeelDepthR,
                   kClearedWithForm),
        // Hidden in the window; the document has no row for it.
        unprinted(number(57, "Forefoot Elevation", "deg", &R::ForefootElevationL, &R::ForefootElevationR, kCleared)),
        text(58, "Heel Width", "", &R::HeelWidthL, &R::HeelWidthR, kCleared),
        {59,
         "Midfoot Width",
         "",
         PairWrite::Capitals,
         nullptr,
         {.textL = &R::MidfootWidthL, .textR = &R::MidfootWidthR},
         NewJob::Started},
        text(60, "Forefoot Width", "", &R::ForefootWidthL, &R::ForefootWidthR, kCleared),
        number(61, "Insert Height", "mm", &R::InsertHeightL, &R::InsertHeightR, kCleared),
        number(62, "Insert Length", "mm", &R::InsertLengthL, &R::InsertLengthR, kCleared),
        numberText(63, "Heel-Dot Length", "mm", nullptr, &R::HeelDotLengthL, &R::HeelDotLengthR, kClearedWithForm),
    });
    // The reference is to a static array, so the spans taken from it stay valid for the life of
    // the program.
    return lines;
}

// Lines the record carries as fixed text at their numbers, with "END" on its last line,
// kSoftRecordLines.
constexpr auto kSoftFixedLines = std::to_array<FixedLine>({
    {16, "Foot,Left,Right"},
    {kSoftRequirementsLine, kSoftRequirements},
    {29, "INSOLE ADJUSTMENTS"},
    {48, "Spare1,0,0,mm"},
    {49, "Spare2,0,0,mm"},
    {50, "Spare3,0,0,mm"},
    {51, "Spare4,0,0,mm"},
    {52, "FOOT DIMENSIONS"},
    {64, "Spare5,0,0,mm"},
    {65, "Spare6,0,0,mm"},
    {kSoftRecordLines, "END"},
});

const RecordLayout &softLayout()
{
    // Built once from the pair table and the fixed lines above.
    static const RecordLayout layout{kSoftRecordLines, softPairLines(), kSoftFixedLines, 21, 22, 28};
    return layout;
}

} // namespace

std::span<const PairLine> softRecordPairs()
{
    // A view over the static table, not a copy of it.
    return softPairLines();
}

bool pfaIsCShape(const QString &pfa)
{
    // The search starts at the second character, so a leading C does not count: "C5" is false,
    // "5C" is true and an empty text is false.
    return pfa.indexOf(u'C', 1, Qt::CaseInsensitive) >= 1;
}

QStringList buildSoftRecord(const ScriptRecord &job, const SoftRecordForm &form)
{
    QStringList lines = writeRecordLines(job, softLayout(), form, form.priorityReturn, form.confirmBeforeManufacture);
    // The layout's first line is replaced by the form's title; an empty title removes that line
    // entirely, leaving the record one line shorter.
    lines[0] = form.title;
    if (form.title.isEmpty())
        lines.removeFirst();
    return lines;
}

QStringList buildCsvEva(ScriptRecord &job)
{
    // Each side's model and graphic paths are corrected before any line is written.
    correctModelAndGraphic(job, job.LeftLcfFile, job.LeftGraphicFile);
    correctModelAndGraphic(job, job.RightLcfFile, job.RightGraphicFile);

    // Top covers are joined with "," by the format itself; options and notes with ";".
    job.TopCoverL = recordField(job.TopCoverL, QStringLiteral(","));
    job.TopCoverR = recordField(job.TopCoverR, QStringLiteral(","));
    // The job keeps these rewritten fields after the record is built.
    job.InsoleOptionsL = recordField(job.InsoleOptionsL);
    job.InsoleOptionsR = recordField(job.InsoleOptionsR);
    job.Notes = recordField(job.Notes);

    const SoftRecordForm form{prescriptionFileLines(job), QLatin1String(kSoftRecordTitle), job.PriorityReturn,
                              job.ConfirmBeforeManufacture};
    return buildSoftRecord(job, form);
}

void Write_CSV_EVA(ScriptRecord &job)
{
    textfile::writeLines(job.CsvFile, buildCsvEva(job));
    // RecordFile points at the CSV only once writeLines has returned.
    job.RecordFile = job.CsvFile;
}

void parseCsvEva(ScriptRecord &job, const QStringList &lines, const QString &source)
{
    // The shape is checked before any line is indexed by its number below.
    if (!isSoftRecordLayout(lines))
        throw SolvaneError(ErrorNumber::IncompleteRecord,
                           QStringLiteral("%1 is not a complete script record").arg(source));

    const RecordLayout &layout = softLayout();
    // L maps a record line number, counted from 1, to its index in lines.
    auto L = [&](int n) -> const QString & { return lines[n - 1]; };
    // Every reader writes into the copy r, so the job changes only at the final assignment.
    ScriptRecord r = job;
    readJobLines(r, lines);
    for (const PairLine &p : layout.pairs)
        readPairLine(r, p, L(p.line));
    readRecordSingles(r, layout, lines);
    job = r;
}

void Read_CSV_EVA(ScriptRecord &job)
{
    const QStringList lines = textfile::readLines(job.CsvFile);
    parseCsvEva(job, lines, job.CsvFile);
    job.RecordFile = job.CsvFile;
    // The status is set only when the last record line reads "END", ignoring case and surrounding
    // blanks.
    if (lines[kSoftRecordLines - 1].trimmed().toUpper() == QLatin1String("END"))
        Set_Status(QStringLiteral("CSV File Data OK"));
    // This is emitted after every successful read, whether or not the status was set.
    emit JobEvents::instance().footSizesRead();
}

void resetSoftValuesForNewJob(ScriptRecord &job)
{
    // Every row goes through startPairForNewJob, which applies that row's own new-job rule.
    for (const PairLine &p : softPairLines())
        startPairForNewJob(job, p);
}

void startSoftValuesWithForm(ScriptRecord &job)
{
    // Only the StartedWithForm rows are touched, among them Thickness, Scan Position and the
    // forefoot varus, valgus and heel-dot rows.
    for (const PairLine &p : softPairLines())
        if (p.newJob == NewJob::StartedWithForm)
            startPairForNewJob(job, p);
}

bool newJobRenews(const PairMembers &members, NewJobRoad road)
{
    // Notes has no pair row but is always renewed; its members are matched with only textL set.
    if (members == PairMembers{.textL = &R::Notes})
        return true;
    // A row is matched by its members, and its rule is judged for the given road.
    for (const PairLine &p : softPairLines())
        if (p.pair == members)
            return newJobRenews(p.newJob, road);
    // Members that belong to no row are never renewed.
    return false;
}

void clearSoftClientChoices(ScriptRecord &job)
{
    // Only the ClientChoice rows are cleared: style, density, top cover, insole options, MetDome,
    // MetPad and PFA.
    for (const PairLine &p : softPairLines())
        if (p.newJob == NewJob::ClientChoice)
            clearPair(job, p);
}
