/*
 * Draws the two pages of the rigid prescription document: the first page with the shell table, top
 * covers, insole options and notes, and the "OTHER INFORMATION" page. Both functions read the job
 * through doc.job() and move down only by advancing the document's cursor, so each row's place
 * depends on the gaps and wraps above it. The first page marks where its table starts and draws
 * the divider between the feet only after the last table row, when its bottom is known. Each page
 * ends with drawFlowFooter.
 */
#include "rigidscriptpages.h"

#include "numbers.h"
#include "paths.h"
#include "pdfwriter.h"
#include "prescriptiondocument.h"
#include "scriptrecord.h"
#include "shellhelpers.h"

QString yesNoText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void Begin_Rigid_Script_PDF(PrescriptionDocument &doc, const QString &path)
{
    const ScriptRecord &job = doc.job();
    // Turns the numeric record fields into text, since PageRow cells hold only strings.
    const auto d1 = [](double v) { return num::format0_0(v); };

    // Must come first: it begins the document at path, and every later row is placed by advancing
    // from the cursor it leaves.
    doc.beginScriptDocument(path, JobKind::Rigid);

    doc.drawReprocessedNote();

    doc.advance(1.5);
    doc.Draw_Rule();
    // Taken after the rule so the divider starts at the rule; if the table breaks onto a new page,
    // drawDivider starts it at that page's top instead.
    const PrescriptionDocument::PageMark tableTop = doc.mark();
    doc.advance(1);
    doc.row(PageRow()
                .label(250, QStringLiteral("ITEM"))
                .label(1000, QStringLiteral("LEFT"))
                .label(1500, QStringLiteral("RIGHT")));

    // The left values end before the line that divides the two feet.
    auto row = [&](double lines, const char *label, const QString &left, const QString &right) {
        // Advancing before drawing makes `lines` the gap above the row: 1.5 opens a group, 1
        // follows the row before. Without the line cell at 1400, a long left value could run up to
        // the right value at 1450.
        doc.advance(lines);
        doc.row(PageRow().label(200, QLatin1String(label)).value(950, left).line(1400).value(1450, right));
    };
    auto heading = [&](double lines, const char *label) {
        doc.advance(lines);
        // A heading has no values, so it is a lone text fitted up to the right margin.
        doc.text(200, QLatin1String(label));
    };

    row(1.5, "SHELL STYLE", job.ShellStyleL, job.ShellStyleR);
    row(1, "SHELL MATERIAL", job.ShellMaterialL, job.ShellMaterialR);
    heading(1.5, "SHELL MEASUREMENTS");
    row(1.5, "Shell Length", job.ShellLengthL, job.ShellLengthR);
    row(1, "Heel Width", job.HeelWidthL, job.HeelWidthR);
    row(1, "Forefoot Width", job.ForefootWidthL, job.ForefootWidthR);
    row(1, "Peak Arch Height", job.PeakArchHeightL, job.PeakArchHeightR);
    row(1, "Medial Heel Cup Height", job.HeelCupMedialL, job.HeelCupMedialR);
    row(1, "Lateral Heel Cup Height", job.HeelCupLateralL, job.HeelCupLateralR);
    row(1, "Medial Arch Height", job.ArchHeightMedialL, job.ArchHeightMedialR);
    row(1, "Lateral Arch Height", job.ArchHeightLateralL, job.ArchHeightLateralR);
    heading(1.5, "ADDITIONS & DEFLECTIONS");
    row(1, "PFA", job.PfaL, job.PfaR);
    // Skive depth, heel lift and arch fill are numbers in the record and go through d1; the other
    // rows print the recorded text as it stands.
    row(1, "Heel Skive Depth", d1(job.SkiveDistanceL), d1(job.SkiveDistanceR));
    row(1, "Heel Skive Angle", job.SkiveAngleL, job.SkiveAngleR);
    row(1.5, "Heel Lift", d1(job.HeelLiftL), d1(job.HeelLiftR));
    row(1, "Arch Fill", d1(job.ArchFillL), d1(job.ArchFillR));

    doc.advance(2);
    // A new page is started here if the closing rule would fall below LastRowY, so the rule and
    // the divider's bottom stand on the same page.
    doc.flowRow();
    doc.Draw_Rule();
    // Drawn last because it reaches down to the cursor, which is known only once the table is
    // finished.
    doc.drawDivider(1400, tableTop);

    auto block = [&](double lines, const char *label, const QString &value) {
        doc.advance(lines);
        // No line cell, so each value runs from 650 to the right margin before wrapping.
        doc.row(PageRow().label(200, QLatin1String(label)).value(650, value));
    };
    // Folding again changes nothing in a job writeScriptPdfs has already folded, and still turns
    // each CR LF into "," for one that was not.
    block(1, "TOP COVER LEFT", foldLineBreaks(job.TopCoverL));
    block(2, "TOP COVER RIGHT", foldLineBreaks(job.TopCoverR));
    block(1, "TOP COVER (BASE) LEFT", job.TopCoverBaseL);
    block(2, "TOP COVER (BASE) RIGHT", job.TopCoverBaseR);

    doc.drawInsoleOptions();

    doc.advance(1);
    doc.flowRow();
    doc.Draw_Rule();
    doc.advance(2);
    // Folded notes carry "," where the record had CR LF, so those breaks do not start rows of
    // their own.
    doc.drawNotesBlock(200, QStringLiteral("NOTES"), 600, foldLineBreaks(job.Notes));

    doc.drawFlowFooter();
}

void Draw_Rigid_Other_Info(PrescriptionDocument &doc)
{
    const ScriptRecord &job = doc.job();
    const auto d1 = [](double v) { return num::format0_0(v); };
    const auto d1Text = [](const QString &t) { return num::format0_0Text(t); };
    const auto numberText = [](double v) { return num::shortestText(v); };

    doc.beginOtherInfoPage();

    auto row = [&](double lines, const char *label, const QString &left, const QString &right) {
        doc.advance(lines);
        // The left value is fitted up to one blank before 1300, where the right value starts.
        doc.row(PageRow().label(200, QLatin1String(label)).value(700, left).value(1300, right));
    };

    // The gap of 2 leaves a blank row under the column headings.
    row(2, "Shell Style", job.ShellStyleL, job.ShellStyleR);
    row(1, "Foot Size", job.FootSizeL, job.FootSizeR);
    row(1, "Foot Length", d1(job.FootLengthL), d1(job.FootLengthR));
    row(1, "Template Length", d1(job.TemplateLengthL), d1(job.TemplateLengthR));
    row(1, "Forefoot Varus", d1Text(job.ForefootVarusL), d1Text(job.ForefootVarusR));
    row(1, "Forefoot Valgus", d1Text(job.ForefootValgusL), d1Text(job.ForefootValgusR));
    row(1, "Heel to 1st MPJ Length", d1Text(job.VarusLengthL), d1Text(job.VarusLengthR));
    row(1, "Heel to Dot Length", d1Text(job.HeelDotLengthL), d1Text(job.HeelDotLengthR));
    row(1, "Scan Position", job.ScanPositionL, job.ScanPositionR);
    row(1, "Metdomes", job.MetDomeL, job.MetDomeR);
    row(1, "Metpads", job.MetPadL, job.MetPadR);
    row(1, "Heel Aperture", numberText(job.HeelApertureL), numberText(job.HeelApertureR));
    row(1, "EVA Morton's Extension", numberText(job.EvaMortonExtensionL), numberText(job.EvaMortonExtensionR));
    row(1, "Reverse Morton's Extension", numberText(job.ReverseMortonExtensionL),
        numberText(job.ReverseMortonExtensionR));
    row(1, "Forefoot Valgus Wedge", numberText(job.ForefootValgusWedgeL), numberText(job.ForefootValgusWedgeR));
    row(1, "Forefoot Varus Wedge", numberText(job.ForefootVarusWedgeL), numberText(job.ForefootVarusWedgeR));
    row(1, "PPT Cuboid Notch", numberText(job.PptCuboidNotchL), numberText(job.PptCuboidNotchR));
    // The arch fill flags print as "True" or "False".
    row(1, "EVA Arch Fill", yesNoText(job.EvaArchFillL), yesNoText(job.EvaArchFillR));
    row(1, "Contoured Arch Fill", yesNoText(job.ContouredArchFillL), yesNoText(job.ContouredArchFillR));
    row(1, "Flat Arch Fill", yesNoText(job.FlatArchFillL), yesNoText(job.FlatArchFillR));
    row(1, "Lateral Border Post", numberText(job.LateralBorderPostL), numberText(job.LateralBorderPostR));
    row(1, "Additional Forefoot Padding", job.AdditionalForefootPaddingL, job.AdditionalForefootPaddingR);
    row(1, "Additional Heel Padding", job.AdditionalHeelPaddingL, job.AdditionalHeelPaddingR);

    doc.drawOtherInfoDates();

    auto file = [&](double lines, const char *label, const QString &path) {
        doc.advance(lines);
        // Each path is one value from 700 to the right margin, so a long path wraps within that
        // space.
        doc.row(PageRow().label(200, QLatin1String(label)).value(700, recordPath(path)));
    };
    // Gaps of 2 group the names: the PDF alone, then the scans, the graphics and the LCF files as
    // left and right pairs.
    file(2, "PDF File Name", job.PdfFile);
    file(2, "Left Scan File Name", job.LeftScanFile);
    file(1, "Right Scan File Name", job.RightScanFile);
    file(2, "Left Graphic File Name", job.LeftGraphicFile);
    file(1, "Right Graphic File Name", job.RightGraphicFile);
    file(2, "Left LCF File Name", job.LeftLcfFile);
    file(1, "Right LCF File Name", job.RightLcfFile);

    // Closes this page; composeScriptPdf draws any image pages after it.
    doc.drawFlowFooter();
}
