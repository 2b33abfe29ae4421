/*
 * Draws the soft prescription document's two pages: the first with its two item tables side by
 * side, top covers, insole options, notes and the size rows, then the "OTHER INFORMATION" page.
 * The softcell helpers turn record values into cell texts, and most of them give an empty cell for
 * a zero value, so options left at zero stay blank. drawTables pairs the rows of the two tables on
 * shared page rows. As on the rigid pages, rows are placed by advancing from the cursor, and the
 * divider is drawn after the tables end.
 */
#include "softscriptpages.h"

#include "numbers.h"
#include "paths.h"
#include "pdfwriter.h"
#include "prescriptiondocument.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

#include <cmath>

namespace softcell {

QString d1(double value)
{
    return num::format0_0(value);
}

QString d1UnlessZero(double value)
{
    // Zero gives an empty cell; any other value, negative ones too, is formatted.
    return value != 0 ? num::format0_0(value) : QString();
}

QString textUnlessZeroText(const QString &t)
{
    // Only the exact text "0" is blanked; any other spelling of zero prints as it stands.
    return t == QLatin1String("0") ? QString() : t;
}

QString textUnlessZero(const QString &t)
{
    // Blanks by the number num::leadingNumber reads from the text rather than by the exact text; a
    // non-zero value prints the original text unchanged.
    return num::leadingNumber(t) != 0 ? t : QString();
}

QString recordedUnlessZeroText(const QString &t)
{
    // The exact text "0" gives an empty cell; any other text is reformatted by format0_0Text.
    return t == QLatin1String("0") ? QString() : num::format0_0Text(t);
}

QString recordedUpper(const QString &t)
{
    return num::format0_0Text(t).toUpper();
}

namespace {

// The size of a wedge as the record holds it: every decimal it has, at
// least one (3 gives 3.0, 2.25 stays 2.25, never 2.3).
QString wedgeSize(double n)
{
    // The sign is dropped: the LAT or MED row the size goes in shows the side.
    QString size = num::shortestText(std::fabs(n));
    if (!size.contains(u'.'))
        size += QStringLiteral(".0");
    return size;
}

} // namespace

QString wedgeLateral(const QString &t)
{
    const double n = num::leadingNumber(t);
    // Zero counts as lateral: a wedge of 0 prints "0.0" in the LAT row and leaves the MED row
    // empty.
    return n >= 0 ? wedgeSize(n) : QString();
}

QString wedgeMedial(const QString &t)
{
    const double n = num::leadingNumber(t);
    // For example, -1.5 prints "1.5" here and leaves the LAT row empty.
    return n < 0 ? wedgeSize(n) : QString();
}

QString t1(const QString &t)
{
    return num::format0_0Text(t);
}

QString scanPosition(const QString &position, bool e, bool i)
{
    // E comes first: with both flags set, only " E" is added.
    if (e)
        return position + QStringLiteral(" E");
    if (i)
        return position + QStringLiteral(" I");
    return position;
}

} // namespace softcell

namespace {

// One row of a table: its label and the left and right foot's values.
struct TableRow
{
    const char *label;
    QString left;
    QString right;
};

// The two tables side by side, a row of each on one page row, so a value
// that wraps moves both tables' next rows down together.
void drawTables(PrescriptionDocument &doc, const QList<TableRow> &leftTable, const QList<TableRow> &rightTable)
{
    // Both tables are indexed by the left table's count; the call below gives each of them twelve
    // rows.
    for (qsizetype i = 0; i < leftTable.size(); ++i) {
        // The first row gets no advance, because the caller's advance(1.5) has already placed it.
        if (i > 0)
            doc.advance(1);
        const TableRow &l = leftTable[i];
        const TableRow &r = rightTable[i];
        // Each value is fitted up to one blank before the next cell's column; for example, a left
        // value at 650 ends before 850.
        doc.row(PageRow()
                    .label(200, QLatin1String(l.label))
                    .value(650, l.left)
                    .value(850, l.right)
                    .label(1100, QLatin1String(r.label))
                    .value(1500, r.left)
                    .value(1700, r.right));
    }
}

} // namespace

void Begin_EVA_Script_PDF(PrescriptionDocument &doc, const QString &path, const ScanPositionOptions &pos)
{
    using namespace softcell;
    const ScriptRecord &job = doc.job();

    // Must come first: it begins the document at path and draws the head that the rows below
    // follow.
    doc.beginScriptDocument(path, JobKind::Soft);

    doc.advance(1);
    // Only the left foot's orthotic style is shown here; the other-information page lists both
    // feet.
    doc.row(PageRow().label(200, QStringLiteral("ORTHOTIC STYLE")).value(550, job.OrthoticStyleL));
    doc.drawReprocessedNote();

    doc.advance(1.5);
    doc.Draw_Rule();
    // Marked after the rule, so the divider at 1050, between the two tables, starts there.
    const PrescriptionDocument::PageMark tableTop = doc.mark();
    doc.advance(1);
    doc.row(PageRow()
                .label(250, QStringLiteral("ITEM"))
                .label(650, QStringLiteral("LEFT"))
                .label(850, QStringLiteral("RIGHT"))
                .label(1150, QStringLiteral("ITEM"))
                .label(1500, QStringLiteral("LEFT"))
                .label(1700, QStringLiteral("RIGHT")));
    // The gap below the headings; drawTables draws its first row without advancing.
    doc.advance(1.5);

    drawTables(
        doc,
        {
            {"TEMPLATE", job.TemplateCodeL, job.TemplateCodeR},
            {"DENSITY", job.EvaDensityL, job.EvaDensityR},
            {"SCAN POSITION", scanPosition(job.ScanPositionL, pos.leftE, pos.leftI),
             scanPosition(job.ScanPositionR, pos.rightE, pos.rightI)},
            {"SKIVE DISTANCE", d1UnlessZero(job.SkiveDistanceL), d1UnlessZero(job.SkiveDistanceR)},
            {"SKIVE ANGLE", textUnlessZero(job.SkiveAngleL), textUnlessZero(job.SkiveAngleR)},
            {"THICKNESS", d1(job.ThicknessL), d1(job.ThicknessR)},
            {"INVERSION RAMP", d1UnlessZero(job.InversionRampL), d1UnlessZero(job.InversionRampR)},
            {"EVERSION RAMP", d1UnlessZero(job.EversionRampL), d1UnlessZero(job.EversionRampR)},
            {"MET WEDGE LAT", wedgeLateral(job.MetaWedgeL), wedgeLateral(job.MetaWedgeR)},
            {"MET WEDGE MED", wedgeMedial(job.MetaWedgeL), wedgeMedial(job.MetaWedgeR)},
            {"RF POST MED", d1UnlessZero(job.RearFootPostingL), d1UnlessZero(job.RearFootPostingR)},
            {"RF POST LAT", d1UnlessZero(job.RearFootPostingLateralL), d1UnlessZero(job.RearFootPostingLateralR)},
        },
        {
            {"PFA", job.PfaL, job.PfaR},
            {"METDOME", textUnlessZeroText(job.MetDomeL), textUnlessZeroText(job.MetDomeR)},
            {"METPAD", textUnlessZeroText(job.MetPadL), textUnlessZeroText(job.MetPadR)},
            {"ARCH FILL", d1UnlessZero(job.ArchFillL), d1UnlessZero(job.ArchFillR)},
            {"LAT ARCH FILL", d1UnlessZero(job.LateralArchFillL), d1UnlessZero(job.LateralArchFillR)},
            {"ARCH HEIGHT", d1UnlessZero(job.ArchHeightL), d1UnlessZero(job.ArchHeightR)},
            {"HEEL CUP", d1UnlessZero(job.HeelCupL), d1UnlessZero(job.HeelCupR)},
            {"HEEL LIFT", d1UnlessZero(job.HeelLiftL), d1UnlessZero(job.HeelLiftR)},
            {"FF VARUS", recordedUnlessZeroText(job.ForefootVarusL), recordedUnlessZeroText(job.ForefootVarusR)},
            {"FF VALGUS", recordedUnlessZeroText(job.ForefootValgusL), recordedUnlessZeroText(job.ForefootValgusR)},
            {"HEEL-DOT LENGTH", recordedUnlessZeroText(job.HeelDotLengthL), recordedUnlessZeroText(job.HeelDotLengthR)},
            {"VARUS LENGTH", t1(job.VarusLengthL), t1(job.VarusLengthR)},
        });

    doc.advance(2);
    // A new page is started before the rule if the rule would fall below LastRowY; only then is
    // the divider drawn down to the cursor, from the new page's top if the tables crossed onto it.
    doc.flowRow();
    doc.Draw_Rule();
    doc.drawDivider(1050, tableTop);

    doc.advance(1);
    // Folding again leaves a job already folded by writeScriptPdfs unchanged.
    doc.row(PageRow().label(200, QStringLiteral("TOP COVER LEFT")).value(650, foldLineBreaks(job.TopCoverL)));
    doc.advance(1);
    doc.row(PageRow().label(200, QStringLiteral("TOP COVER RIGHT")).value(650, foldLineBreaks(job.TopCoverR)));

    doc.drawInsoleOptions();

    doc.advance(1);
    doc.flowRow();
    doc.Draw_Rule();
    doc.advance(1);
    // Unlike on the rigid page, the notes are not folded, so each of their lines gets rows of its
    // own.
    doc.drawNotesBlock(200, QStringLiteral("NOTES"), 600, job.Notes);
    doc.advance(1);

    struct WidthRow
    {
        const char *label;
        QString left, right;
        bool shown;
    };
    // A size row is shown when either foot has a value: a non-empty text for the widths and depth,
    // a non-zero size for the insert. A shown row prints both feet, so an insert height of 0 on
    // one side prints as a formatted zero.
    const WidthRow widths[] = {
        {"Forefoot Width", job.ForefootWidthL.toUpper(), job.ForefootWidthR.toUpper(),
         !job.ForefootWidthL.isEmpty() || !job.ForefootWidthR.isEmpty()},
        {"Midfoot Width", job.MidfootWidthL.toUpper(), job.MidfootWidthR.toUpper(),
         !job.MidfootWidthL.isEmpty() || !job.MidfootWidthR.isEmpty()},
        {"Heel Width", job.HeelWidthL.toUpper(), job.HeelWidthR.toUpper(),
         !job.HeelWidthL.isEmpty() || !job.HeelWidthR.isEmpty()},
        {"Extra Heel Depth", recordedUpper(job.ExtraHeelDepthL), recordedUpper(job.ExtraHeelDepthR),
         !job.ExtraHeelDepthL.isEmpty() || !job.ExtraHeelDepthR.isEmpty()},
        {"Insert Height", d1(job.InsertHeightL), d1(job.InsertHeightR),
         job.InsertHeightL != 0 || job.InsertHeightR != 0},
        {"Insert Length", d1(job.InsertLengthL), d1(job.InsertLengthR),
         job.InsertLengthL != 0 || job.InsertLengthR != 0},
    };
    // Here a row is drawn before the advance, so the first shown row stands where the advance
    // after the notes left the cursor, and the cursor ends one line below the last shown row.
    for (const WidthRow &row : widths) {
        if (!row.shown)
            continue;
        doc.row(PageRow().label(650, QLatin1String(row.label)).value(1100, row.left).value(1500, row.right));
        doc.advance(1);
    }

    // With no size rows shown, the footer follows one line below the notes.
    doc.drawFlowFooter();
}

void Draw_EVA_Other_Info(PrescriptionDocument &doc)
{
    const ScriptRecord &job = doc.job();
    doc.beginOtherInfoPage();

    // These rows use the columns 700 and 1300, with no line between them.
    auto row = [&](double lines, const char *label, const QString &left, const QString &right) {
        doc.advance(lines);
        doc.row(PageRow().label(200, QLatin1String(label)).value(700, left).value(1300, right));
    };
    using softcell::d1UnlessZero;
    row(2, "Orthotic Style", job.OrthoticStyleL, job.OrthoticStyleR);
    row(1, "Foot Size", job.FootSizeL, job.FootSizeR);
    // Zero prints as blank here, while the first page prints a formatted zero when the other
    // foot's size is non-zero.
    row(1, "Insert Height", d1UnlessZero(job.InsertHeightL), d1UnlessZero(job.InsertHeightR));
    row(1, "Insert Length", d1UnlessZero(job.InsertLengthL), d1UnlessZero(job.InsertLengthR));
    row(1, "Heel Width", job.HeelWidthL, job.HeelWidthR);
    // Only the midfoot width is upper-cased on this page; the heel and forefoot widths print as
    // recorded.
    row(1, "Midfoot Width", job.MidfootWidthL.toUpper(), job.MidfootWidthR.toUpper());
    row(1, "Forefoot Width", job.ForefootWidthL, job.ForefootWidthR);

    doc.drawOtherInfoDates();

    // Each path as file name, and its folder one row down, 2 mm further right.
    const struct
    {
        const char *label;
        const QString &path;
    } files[] = {
        {"PDF File Name", job.PdfFile},
        {"Left Scan File Name", job.LeftScanFile},
        {"Right Scan File Name", job.RightScanFile},
        {"Left Graphic File Name", job.LeftGraphicFile},
        {"Right Graphic File Name", job.RightGraphicFile},
        {"Left LCF File Name", job.LeftLcfFile},
        {"Right LCF File Name", job.RightLcfFile},
    };
    for (const auto &file : files) {
        // The shown path is split into the file name on the label's row and the folder on the row
        // below.
        const QString shown = recordPath(file.path);
        doc.advance(2);
        const QString label = QLatin1String(file.label);
        // The file name moves right of 700 only when the label reaches that far; the folder then
        // keeps the same offset from the name, so a label ending before 700 puts the name at 700
        // and the folder at 720.
        const int x = doc.valueStart(200, label, 700);
        doc.row(PageRow().label(200, label).value(x, Get_File_Name(shown)));
        doc.advance(1);
        // The folder is a lone text, fitted up to the right margin.
        doc.text(x + 20, Get_Folder_Path(shown));
    }

    doc.drawFlowFooter();
}
