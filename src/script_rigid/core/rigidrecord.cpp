/*
 * Maps the rigid record to the job and back. A table of pair lines gives each left/right field its
 * line number, writer and optional reader; with the fixed lines, it forms one RecordLayout that
 * writing and reading share. buildCsvRigid tidies the job's fields in place and hands them to
 * writeRecordLines. Read_Csv_Rigid checks the title, then parseCsvRigid fills a copy of the job
 * and commits it whole. A record in the soft layout is read only as far as the two layouts agree.
 */
#include "rigidrecord.h"

#include "csveva.h"
#include "errors.h"
#include "numbers.h"
#include "prompter.h"
#include "recordlines.h"
#include "rigidgrid.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "sizechart.h"
#include "textfile.h"

#include <array>

namespace {

using R = ScriptRecord;

// Builds a pair line over two QString members of the job, with any writer and an optional reader
// (nullptr reads the cell text as it stands); the designated initialiser sets only textL and textR
// of the pair.
PairLine texts(int line, const char *label, const char *unit, PairWrite write, PairRead read, QString R::*left,
               QString R::*right)
{
    return {line, label, unit, write, read, {.textL = left, .textR = right}};
}

// The plain text pair: written as stored and read with no reader. Unlike texts, the unit comes
// last and defaults to empty.
PairLine text(int line, const char *label, QString R::*left, QString R::*right, const char *unit = "")
{
    return texts(line, label, unit, PairWrite::Text, nullptr, left, right);
}

// A pair of double members; number pairs never get a reader here.
PairLine numbers(int line, const char *label, const char *unit, PairWrite write, double R::*left, double R::*right)
{
    return {line, label, unit, write, nullptr, {.numL = left, .numR = right}};
}

// A number pair written with NumberText and no unit.
PairLine numberText(int line, const char *label, double R::*left, double R::*right)
{
    return numbers(line, label, "", PairWrite::NumberText, left, right);
}

// A pair of bool members written as yes/no text.
PairLine yesNo(int line, const char *label, bool R::*left, bool R::*right)
{
    return {line, label, "", PairWrite::YesNo, nullptr, {.flagL = left, .flagR = right}};
}

// Every line that holds a left/right pair, by its line number.
const auto &pairLines()
{
    static const auto lines = std::to_array<PairLine>({
        texts(17, "Foot Size", "", PairWrite::Text, RigidGrid::sizeNumberText, &R::FootSizeL, &R::FootSizeR),
        numbers(18, "Template Length", "", PairWrite::OneDecimal, &R::TemplateLengthL, &R::TemplateLengthR),
        text(19, "Scan Position", &R::ScanPositionL, &R::ScanPositionR, "deg"),
        text(20, "Scan Date", &R::ScanDateL, &R::ScanDateR),
        text(21, "Scan Time", &R::ScanTimeL, &R::ScanTimeR),
        text(25, "Shell Style", &R::ShellStyleL, &R::ShellStyleR),
        text(26, "Shell Material", &R::ShellMaterialL, &R::ShellMaterialR),
        texts(27, "Top Cover", "", PairWrite::Joined, nullptr, &R::TopCoverL, &R::TopCoverR),
        texts(28, "Top Cover (Base)", "", PairWrite::Joined, nullptr, &R::TopCoverBaseL, &R::TopCoverBaseR),
        text(29, "Insole Options", &R::InsoleOptionsL, &R::InsoleOptionsR),
        text(30, "Additional Forefoot Padding", &R::AdditionalForefootPaddingL, &R::AdditionalForefootPaddingR),
        text(31, "Additional Heel Padding", &R::AdditionalHeelPaddingL, &R::AdditionalHeelPaddingR),
        numbers(34, "Foot Length", "mm", PairWrite::OneDecimal, &R::FootLengthL, &R::FootLengthR),
        numbers(35, "Thickness", "mm", PairWrite::OneDecimal, &R::ThicknessL, &R::ThicknessR),
        numbers(36, "Skive Distance", "mm", PairWrite::OneDecimal, &R::SkiveDistanceL, &R::SkiveDistanceR),
        text(37, "Skive Angle", &R::SkiveAngleL, &R::SkiveAngleR, "deg"),
        numbers(38, "Arch Fill", "%", PairWrite::OneDecimal, &R::ArchFillL, &R::ArchFillR),
        numbers(39, "Heel Lift", "mm", PairWrite::OneDecimal, &R::HeelLiftL, &R::HeelLiftR),
        text(40, "Arch Expansion", &R::ArchExpansionL, &R::ArchExpansionR),
        text(41, "Heel Expansion", &R::HeelExpansionL, &R::HeelExpansionR),
        numberText(42, "Medial Flange", &R::MedialFlangeL, &R::MedialFlangeR),
        numberText(43, "Lateral Flange", &R::LateralFlangeL, &R::LateralFlangeR),
        numberText(44, "Specific Heel Width", &R::SpecificHeelWidthL, &R::SpecificHeelWidthR),
        numberText(45, "Medial Heel Height", &R::MedialHeelHeightL, &R::MedialHeelHeightR),
        numberText(46, "Lateral Heel Height", &R::LateralHeelHeightL, &R::LateralHeelHeightR),
        numberText(47, "Cuboid (Notch)", &R::CuboidNotchL, &R::CuboidNotchR),
        numberText(48, "1st Ray (Notch)", &R::FirstRayNotchL, &R::FirstRayNotchR),
        numberText(49, "5th Ray (Notch)", &R::FifthRayNotchL, &R::FifthRayNotchR),
        numberText(50, "Navicular (Notch)", &R::NavicularNotchL, &R::NavicularNotchR),
        numberText(51, "Styloid Process (Notch)", &R::StyloidNotchL, &R::StyloidNotchR),
        numberText(52, "Cuboid (Shell)", &R::CuboidShellL, &R::CuboidShellR),
        numberText(53, "1st Ray (Shell)", &R::FirstRayShellL, &R::FirstRayShellR),
        numberText(54, "5th Ray (Shell)", &R::FifthRayShellL, &R::FifthRayShellR),
        numberText(55, "Navicular (Shell)", &R::NavicularShellL, &R::NavicularShellR),
        numberText(56, "Styloid Process (Shell)", &R::StyloidShellL, &R::StyloidShellR),
        numberText(57, "Heel Aperture", &R::HeelApertureL, &R::HeelApertureR),
        numberText(58, "EVA Morton Extension", &R::EvaMortonExtensionL, &R::EvaMortonExtensionR),
        numberText(59, "Reverse Morton Extension", &R::ReverseMortonExtensionL, &R::ReverseMortonExtensionR),
        numberText(60, "Forefoot Valgus Wedge", &R::ForefootValgusWedgeL, &R::ForefootValgusWedgeR),
        numberText(61, "Forefoot Varus Wedge", &R::ForefootVarusWedgeL, &R::ForefootVarusWedgeR),
        yesNo(62, "EVA Arch Fill", &R::EvaArchFillL, &R::EvaArchFillR),
        yesNo(63, "Contoured Arch Fill", &R::ContouredArchFillL, &R::ContouredArchFillR),
        yesNo(64, "Flat Arch Fill", &R::FlatArchFillL, &R::FlatArchFillR),
        numberText(65, "Lateral Border Post", &R::LateralBorderPostL, &R::LateralBorderPostR),
        numberText(66, "PPT Cuboid Notch", &R::PptCuboidNotchL, &R::PptCuboidNotchR),
        text(67, "MetDome", &R::MetDomeL, &R::MetDomeR),
        text(68, "Metatarsal Pad", &R::MetPadL, &R::MetPadR),
        texts(74, "Forefoot Varus", "deg", PairWrite::OneDecimal, nullptr, &R::ForefootVarusL, &R::ForefootVarusR),
        texts(75, "Forefoot Valgus", "deg", PairWrite::OneDecimal, nullptr, &R::ForefootValgusL, &R::ForefootValgusR),
        texts(76, "Varus Length", "mm", PairWrite::OneDecimal, leadingNumberText, &R::VarusLengthL, &R::VarusLengthR),
        texts(77, "Heel-Dot Length", "mm", PairWrite::OneDecimal, nullptr, &R::HeelDotLengthL, &R::HeelDotLengthR),
        text(78, "Shell Length", &R::ShellLengthL, &R::ShellLengthR, "mm"),
        text(79, "Heel Width", &R::HeelWidthL, &R::HeelWidthR),
        text(80, "Forefoot Width", &R::ForefootWidthL, &R::ForefootWidthR),
        text(81, "Peak Arch Height", &R::PeakArchHeightL, &R::PeakArchHeightR),
        texts(82, "Heel Cup Medial", "", PairWrite::Text, leadingNumberText, &R::HeelCupMedialL, &R::HeelCupMedialR),
        texts(83, "Heel Cup Lateral", "", PairWrite::Text, leadingNumberText, &R::HeelCupLateralL, &R::HeelCupLateralR),
        texts(84, "Arch Height Medial", "", PairWrite::Text, leadingNumberText, &R::ArchHeightMedialL,
              &R::ArchHeightMedialR),
        texts(85, "Arch Height Lateral", "", PairWrite::Text, leadingNumberText, &R::ArchHeightLateralL,
              &R::ArchHeightLateralR),
        text(87, "Deep Heel", &R::HeelPostWidthL, &R::HeelPostWidthR),
        yesNo(88, "Lateral FlagH", &R::HeelPostLateralL, &R::HeelPostLateralR),
        numberText(89, "Deep Heel Dist", &R::HeelPostDistanceL, &R::HeelPostDistanceR),
        numberText(90, "Deep Heel Rot", &R::HeelPostRotationL, &R::HeelPostRotationR),
        numberText(91, "Medial Length", &R::FootPostMedialLengthL, &R::FootPostMedialLengthR),
        numberText(92, "Lateral Length", &R::FootPostLateralLengthL, &R::FootPostLateralLengthR),
        numberText(93, "Inversion Angle", &R::InversionAngleL, &R::InversionAngleR),
        numberText(94, "Eversion Angle", &R::EversionAngleL, &R::EversionAngleR),
        numberText(95, "Sagital Angle", &R::SagittalAngleL, &R::SagittalAngleR),
        text(96, "Deep Toe", &R::ForefootPostWidthL, &R::ForefootPostWidthR),
        yesNo(97, "Lateral FlagF", &R::ForefootPostLateralL, &R::ForefootPostLateralR),
        numberText(98, "Deep Toe Dist", &R::ForefootPostDistanceL, &R::ForefootPostDistanceR),
        numberText(99, "Rear Post Length", &R::RearPostLengthL, &R::RearPostLengthR),
        yesNo(100, "Draft Angle", &R::TaperAngleL, &R::TaperAngleR),
        text(106, "PFA", &R::PfaL, &R::PfaR, "mm"),
        text(107, "PFA Shape", &R::PfaShapeL, &R::PfaShapeR),
    });
    // Each call returns the same static array, so the span that rigidRecordPairs hands out stays
    // valid for the whole run.
    return lines;
}

// The lines that hold no value of the job, as they are always written.
constexpr auto kFixedLines = std::to_array<FixedLine>({
    {1, "BRENNICK ORTHOTICS PRESCRIPTION (RIGID)"},
    {16, "Foot,Left,Right"},
    {24, "<INSOLE REQUIREMENTS>"},
    {33, "<INSOLE ADJUSTMENTS>"},
    {69, "Spare1,0,0,mm"},
    {70, "Spare2,0,0,mm"},
    {71, "Spare3,0,0,mm"},
    {72, "Spare4,0,0,mm"},
    {73, "<FOOT DIMENSIONS>"},
    {86, "<FOOT POST>"},
    {101, "Spare5,0,0,mm"},
    {102, "Spare6,0,0,mm"},
    {103, "Spare7,0,0,mm"},
    {104, "Spare8,0,0,mm"},
    {105, "<PFA>"},
    {kRigidRecordLines, "END"},
});

const RecordLayout &rigidLayout()
{
    static const RecordLayout layout{kRigidRecordLines, pairLines(), kFixedLines, 22, 23, 32};
    return layout;
}

// The four measurements an intake window takes for both feet.
bool isFootDimension(const PairLine &p)
{
    // Compares member pointers, not line numbers, so the test also picks these four out of the
    // soft layout's pairs, whose line numbers differ. Only the left member is checked.
    for (QString R::*measured : {&R::ForefootVarusL, &R::ForefootValgusL, &R::VarusLengthL, &R::HeelDotLengthL})
        if (p.pair.textL == measured)
            return true;
    return false;
}

// Every short or empty record ends here, with the file or source name in the message.
[[noreturn]] void throwIncomplete(const QString &source)
{
    throw SolvaneError(ErrorNumber::IncompleteRecord, QStringLiteral("%1 is not a complete script record").arg(source));
}

} // namespace

// Exposes the static table; no copy is made.
std::span<const PairLine> rigidRecordPairs()
{
    return pairLines();
}

// The job is changed in place before the lines are formed, so after a write it holds exactly what
// the record carries. Models and graphics are corrected first, then the multi-line texts are
// joined.
QStringList buildCsvRigid(ScriptRecord &job)
{
    correctModelAndGraphic(job, job.LeftLcfFile, job.LeftGraphicFile);
    correctModelAndGraphic(job, job.RightLcfFile, job.RightGraphicFile);

    // The top covers' lines are joined with "," by the format itself; the
    // options and notes with ";".
    job.TopCoverL = recordField(job.TopCoverL, QStringLiteral(","));
    // Top covers join with "," because the format itself splits them on ","; the options and notes
    // below take recordField's default joiner.
    job.TopCoverR = recordField(job.TopCoverR, QStringLiteral(","));
    job.TopCoverBaseL = recordField(job.TopCoverBaseL, QStringLiteral(","));
    job.TopCoverBaseR = recordField(job.TopCoverBaseR, QStringLiteral(","));
    job.InsoleOptionsL = recordField(job.InsoleOptionsL);
    job.InsoleOptionsR = recordField(job.InsoleOptionsR);
    job.Notes = recordField(job.Notes);

    // The pair and fixed lines come from the layout, while the prescription file lines and the two
    // flags go in alongside.
    return writeRecordLines(job, rigidLayout(), prescriptionFileLines(job), job.PriorityReturn,
                            job.ConfirmBeforeManufacture);
}

void Write_CSV_Rigid(ScriptRecord &job)
{
    // If writeLines throws, RecordFile below is never set and keeps its old value.
    textfile::writeLines(job.CsvFile, buildCsvRigid(job));
    job.RecordFile = job.CsvFile;
}

bool isRigidTitle(const QString &line)
{
    // The index must be at least 1: "X (RIGID)" passes, but "RIGID X" gives 0 and a title without
    // the word gives -1, and both fail.
    return line.indexOf(QLatin1String("RIGID"), 0, Qt::CaseInsensitive) >= 1;
}

bool parseCsvRigid(ScriptRecord &job, const QStringList &lines, const QString &source)
{
    // The layout found here sets how many lines the record must have and which line must read
    // "END".
    const bool softLayout = isSoftRecordLayout(lines);
    const RecordLayout &layout = rigidLayout();
    const int recordLines = softLayout ? kSoftRecordLines : layout.lines;
    // Checked before any line is read, so every L(n) below with n up to recordLines is in range.
    // Throwing here leaves the job untouched.
    if (lines.size() < recordLines)
        throwIncomplete(source);

    // Everything is read into this copy, and the job is replaced only at the end, so an exception
    // from any reader leaves the caller's job as it was.
    ScriptRecord r = job;
    // Line numbers are 1-based: L(1) is lines[0].
    auto L = [&](int n) -> const QString & { return lines[n - 1]; };

    readJobLines(r, lines);

    for (const PairLine &p : layout.pairs) {
        // The soft layout agrees with this one up to line 18 only.
        if (!softLayout || p.line <= 18)
            readPairLine(r, p, L(p.line));
    }
    if (softLayout) {
        r.DispenseDate = recordLineField(L(21), 2);
        // The foot dimensions the intake window measured are the client's.
        for (const PairLine &p : softRecordPairs())
            if (isFootDimension(p))
                readPairLine(r, p, L(p.line));
    } else {
        readRecordSingles(r, layout, lines);
    }

    // Only the current foot's template length is recomputed, from the leading number of its size
    // ("9.0" gives 9); any other CurrentFoot leaves both lengths as read.
    if (r.CurrentFoot == QLatin1String("Left"))
        r.TemplateLengthL = Get_Template_Length(r, num::leadingNumber(r.FootSizeL));
    else if (r.CurrentFoot == QLatin1String("Right"))
        r.TemplateLengthR = Get_Template_Length(r, num::leadingNumber(r.FootSizeR));

    // The job is committed even when the END check below fails.
    job = r;
    // "END" is compared trimmed and in any capitals, so " end " counts; it is looked for at the
    // layout's last line only.
    return L(recordLines).trimmed().compare(QLatin1String("END"), Qt::CaseInsensitive) == 0;
}

bool Read_Csv_Rigid(ScriptRecord &job, const QString &path)
{
    const QStringList lines = textfile::readLines(path);
    // An empty list counts as an incomplete record and throws before the title is looked at.
    if (lines.isEmpty())
        throwIncomplete(path);
    // The title is tested before any parsing, so a record that is not rigid leaves the job
    // unchanged.
    if (!isRigidTitle(lines[0])) {
        UI().message(QStringLiteral("This is Not a Rigid Script"), QStringLiteral("Warning"), Prompter::Icon::Warning,
                     Prompter::Buttons::Ok);
        return false;
    }
    // If parsing throws, RecordFile below is not set.
    const bool complete = parseCsvRigid(job, lines, path);
    // RecordFile is set and true is returned even without "END"; only the status message depends
    // on it.
    job.RecordFile = path;
    if (complete)
        Set_Status(QStringLiteral("CSV (Rigid) File Data OK"));
    return true;
}
