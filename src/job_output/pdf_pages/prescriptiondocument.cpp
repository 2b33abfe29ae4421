/*
 * Lays out the pages of the prescription PDF on a PdfWriter for one ScriptRecord.
 * PrescriptionDocument keeps a flowing cursor: PdfCursorY, PdfLineSpacing and PdfPageNumber, plus
 * m_lastRowY and m_rowsBelow for rows whose values wrap onto several lines. A page is built from
 * PageRow cells that are fitted to their widths by fitText. flowRow draws a footer and starts a
 * new page when a row would pass LastRowY. beginScriptDocument must run first, because it opens
 * the document and sets the body line spacing the later steps depend on. The other-information
 * page and the image pages each open their own page, and End_PDF_Document closes the document.
 */
#include "prescriptiondocument.h"

#include "clock.h"
#include "errors.h"
#include "numbers.h"
#include "paths.h"
#include "pdfwriter.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "textfile.h"
#include "textfit.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Shown in the second footer row of every page.
const char *const kVersionText = "SOLVANE Version 2.08";
const char *const kMakerWebAddress = "www.brennickorthotics.com";

// The footer's columns.
constexpr int kFooterPathX = 200;
constexpr int kFooterPageX = 1800;
constexpr int kFooterVersionX = 200;
constexpr int kFooterAddressX = 1460;

// The title bands and the room a centred title keeps from their frame.
constexpr int kBandLeft = 100;
constexpr int kBandRight = 2000;
constexpr int kBandHeight = 100;
constexpr int kBandInset = 20;

// The items of a ";"-separated list; it ends when at most one character is
// left, so a last ";" adds no empty item.
QStringList semicolonItems(const QString &list)
{
    // An empty list still yields one item, because the loop body runs once before the test.
    QStringList items;
    QString rest = list;
    do
        items << Get_Token_Semicolon(rest);
    while (rest.size() > 1);
    return items;
}

// Runs one step of an image page: a picture that cannot be drawn leaves its
// area empty and the page goes on.
template <typename Step>
void tolerant(Step step)
{
    // Only SolvaneError is swallowed; any other exception still leaves the page step.
    try {
        step();
    } catch (const SolvaneError &) {}
}

} // namespace

QString foldLineBreaks(const QString &text)
{
    // Only CR LF pairs become commas; a lone CR or LF stays in the text.
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String(","));
    return out;
}

QString prescriptionTitle(JobKind kind)
{
    // Custom.Cfg is looked up in the root without regard to case. Without it the built-in title
    // for the job kind is used; with it the file's first line is the title.
    const QString path = resolvePathNocase(Paths::root(), QStringLiteral("Custom.Cfg"));
    if (path.isEmpty())
        return kind == JobKind::Rigid ? QStringLiteral("  BRENNICK  RIGID  PRESCRIPTION")
                                      : QStringLiteral("  BRENNICK  ORTHOTICS  PRESCRIPTION");
    // An empty file has an empty first line: no title band.
    return textfile::readLines(path).value(0);
}

PageRow &PageRow::label(int x, const QString &text)
{
    // Cells keep the order of the calls. row() relies on that order, because a value ends one
    // blank before the next cell's x.
    m_cells << Cell{x, text, Kind::Label};
    return *this;
}

PageRow &PageRow::value(int x, const QString &text)
{
    m_cells << Cell{x, text, Kind::Value};
    return *this;
}

PageRow &PageRow::line(int x)
{
    m_cells << Cell{x, QString(), Kind::Line};
    return *this;
}

PrescriptionDocument::PrescriptionDocument(PdfWriter &writer, const ScriptRecord &job)
    : m_writer(writer),
      m_job(job)
{}

void PrescriptionDocument::startPage(int cursor)
{
    // Resets the cursor, the last drawn row and the pending rows below, so that flow and footer
    // are measured from the new page's top.
    PdfCursorY = cursor;
    m_lastRowY = cursor;
    m_rowsBelow = 0;
}

double PrescriptionDocument::lineStep(double points)
{
    // One line's height at the given size with the same factor as the body spacing, used for text
    // fitted at a smaller size.
    return LineSpacingFactor * m_writer.pdfTextHeightAt(QStringLiteral("A"), points);
}

void PrescriptionDocument::advance(double lines)
{
    // The rows that a wrapped value already filled are added to the step and then cleared. For
    // example, advance(1) after a row with 2 rows below moves 3 spacings.
    PdfCursorY = num::roundHalfEven(PdfCursorY + (lines + m_rowsBelow) * PdfLineSpacing);
    m_rowsBelow = 0;
}

void PrescriptionDocument::row(const PageRow &row)
{
    PdfWriter &w = m_writer;
    // Works in two passes: first every cell is placed and its depth measured, then flowRow may
    // break the page, and only then is anything drawn at the final cursor.
    const double points = w.pdfFontSize();
    const int blank = w.pdfTextWidth(QStringLiteral(" "));

    struct Placed
    {
        int x;
        FittedText fit;
    };
    QList<Placed> placed;
    // A label pushes the next cell to at least its own end plus a blank; a value sets no such
    // limit.
    int after = 0; // where a text after a label may start
    int rowsBelow = 0;
    for (qsizetype i = 0; i < row.m_cells.size(); ++i) {
        const PageRow::Cell &cell = row.m_cells[i];
        // Line cells draw nothing, but as the next cell they still bound the width of the value
        // before them.
        if (cell.kind == PageRow::Kind::Line)
            continue;
        const int x = std::max(cell.x, after);
        if (cell.kind == PageRow::Kind::Value) {
            // A value may run to one blank before the next cell's x, or to RightMargin when it is
            // the last cell. For example, at 500 with the next cell at 950 and a blank 12 wide, it
            // gets 438.
            const int end = i + 1 < row.m_cells.size() ? row.m_cells[i + 1].x - blank : RightMargin;
            placed << Placed{x, fitText(w, cell.text, end - x)};
            after = 0;
        } else {
            placed << Placed{x, FittedText{points, {cell.text}}};
            after = x + w.pdfTextWidth(cell.text + u' ');
        }
        // The rows of the page the value's lines reach down into.
        const FittedText &fit = placed.last().fit;
        if (fit.lines.size() > 1 && PdfLineSpacing > 0) {
            const double height = fit.lines.size() * lineStep(fit.points);
            // For example, 3 fitted lines totalling 2.4 spacings give ceil(2.4) - 1 = 2 rows
            // below. The 1e-9 keeps a height of exactly 2.0 from rounding up through floating
            // error.
            rowsBelow = std::max(rowsBelow, int(std::ceil(height / PdfLineSpacing - 1e-9)) - 1);
        }
    }

    flowRow(rowsBelow);
    for (const Placed &p : placed) {
        // Only cells fitted smaller switch the size, and the size is restored at once so the next
        // cell starts at the row's size.
        if (p.fit.points != points)
            w.Pdf_Set_Font_Size(p.fit.points);
        const double step = lineStep(p.fit.points);
        for (qsizetype i = 0; i < p.fit.lines.size(); ++i)
            w.Pdf_Text(p.x, PdfCursorY + num::roundHalfEven(i * step), p.fit.lines[i]);
        if (p.fit.points != points)
            w.Pdf_Set_Font_Size(points);
    }
    // Keeps the deepest overhang since the last advance. m_lastRowY is the bottom of it, which is
    // where the footer and the flow check look.
    m_rowsBelow = std::max(m_rowsBelow, rowsBelow);
    m_lastRowY = num::roundHalfEven(PdfCursorY + m_rowsBelow * PdfLineSpacing);
}

void PrescriptionDocument::text(int x, const QString &text)
{
    row(PageRow().value(x, text));
}

int PrescriptionDocument::valueStart(int labelX, const QString &label, int valueX)
{
    // The value starts at valueX, or one blank after the label's end when the label is longer.
    return std::max(valueX, labelX + m_writer.pdfTextWidth(label + u' '));
}

void PrescriptionDocument::beginScriptDocument(const QString &path, JobKind kind)
{
    PdfWriter &w = m_writer;
    const ScriptRecord &job = m_job;

    w.Pdf_Set_File_Name(path);
    w.Pdf_Set_Paper(QStringLiteral("A4"));
    w.Pdf_Begin_Document();
    w.Pdf_Set_Font(QStringLiteral("Arial"));
    w.Pdf_Set_Font_Size(14);
    w.Pdf_Set_Document_Option(0);
    startPage(100);
    w.Pdf_Set_Page_Option(3);

    const QString title = prescriptionTitle(kind);
    // A title shorter than two characters, as from an empty Custom.Cfg, leaves out both the band
    // and "JOB NO:".
    if (title.size() >= 2) {
        // The title ends one blank before "JOB NO:", which shares its band.
        constexpr int jobNumberX = 1200;
        titleBox(PdfCursorY - 20, 0, title, jobNumberX - w.pdfTextWidth(QStringLiteral(" ")));
        w.Pdf_Text(jobNumberX, PdfCursorY, QStringLiteral("JOB NO:"));
    }

    w.Pdf_Set_Font(QStringLiteral("Arial"));
    w.Pdf_Set_Font_Size(BodyPoints);
    // From here on, every step uses the body spacing derived from the height of "A" at BodyPoints.
    PdfTextHeight = w.Pdf_Text_Height(QStringLiteral("A"));
    PdfLineSpacing = LineSpacingFactor * PdfTextHeight;

    advance(3);
    text(200, QStringLiteral("FOR OFFICE USE ONLY        S:                P:                M:                "
                             "G:                C:                B:"));
    advance(1);
    // The "DATE RECEIVED:" box stands beside this row and the next two.
    constexpr int dateBoxLeft = 1430;
    row(PageRow()
            .value(200, QStringLiteral("FILE NO:  ") + job.JobNumber)
            .label(950, QStringLiteral("DATE RECEIVED:")));
    // The date box reaches three spacings down from this row, covering it and the next two.
    w.Pdf_Rectangle(dateBoxLeft, PdfCursorY, 2000, num::roundHalfEven(PdfCursorY + 3 * PdfLineSpacing));
    advance(1);
    text(200, QStringLiteral("CNC FILE FORMAT:  "));
    advance(1);
    row(PageRow()
            .label(200, QStringLiteral("DISPENSE DATE:"))
            .value(500, job.DispenseDate + u' ' + job.DispenseDateNote)
            .line(dateBoxLeft));

    w.Pdf_Set_Bold(true);
    if (job.PriorityReturn) {
        advance(1.4);
        text(dateBoxLeft, QStringLiteral("Priority Return Required"));
    }
    if (job.ConfirmBeforeManufacture) {
        advance(1.4);
        text(dateBoxLeft, QStringLiteral("Confirm Order Before Manufacture"));
    }
    w.Pdf_Set_Bold(false);

    // The clinic is a name with up to two further parts after ";".
    QString clinic = job.ClinicName;
    // The parts are taken in turn from a copy, so job.ClinicName itself keeps its text.
    const QString part1 = Get_Token_Semicolon(clinic);
    const QString part2 = Get_Token_Semicolon(clinic);
    const QString part3 = Get_Token_Semicolon(clinic);

    advance(1.5);
    row(PageRow()
            .label(200, QStringLiteral("CLIENT NAME:"))
            .value(500, job.ClientFirstName + QStringLiteral("  ") + job.ClientSurname)
            .value(950, QStringLiteral("CLINIC NAME:  ") + part1 + QStringLiteral("  ") + part2 + QStringLiteral("  ")
                            + part3));
    advance(1);
    QString podiatrist = QStringLiteral("PODIATRIST:   ") + job.PodiatristName;
    // The pod job number is added only when the job has one.
    if (!job.ClinicJobNumber.isEmpty())
        podiatrist += QStringLiteral("  (Pod Job Number: ") + job.ClinicJobNumber + u')';
    row(PageRow().value(200, QStringLiteral("GENDER:   ") + job.Gender).value(950, podiatrist));
}

void PrescriptionDocument::Draw_Rule()
{
    m_writer.Pdf_Move_To(200, PdfCursorY);
    m_writer.Pdf_Line_To(RightMargin, PdfCursorY);
}

void PrescriptionDocument::drawDivider(int x, PageMark top)
{
    // When the divider's top mark lies on an earlier page, the divider starts at ContinuationTopY
    // of the current page instead.
    m_writer.Pdf_Move_To(x, top.page == PdfPageNumber ? top.y : ContinuationTopY);
    m_writer.Pdf_Line_To(x, PdfCursorY);
}

void PrescriptionDocument::Draw_Page_Footer(int cursor)
{
    PdfWriter &w = m_writer;
    w.Pdf_Set_Font(QStringLiteral("Arial"));
    w.Pdf_Set_Font_Size(BodyPoints);
    // The footer rows are fixed at 2800 and 2860 unless the content reached 2750, in which case
    // they go 100 and 160 below it.
    const int row1 = cursor < 2750 ? 2800 : cursor + 100;
    const int row2 = cursor < 2750 ? 2860 : cursor + 160;
    // The path gives way to the page number: its end, with the file's name,
    // is what tells the documents apart.
    const int pathEnd = kFooterPageX - w.pdfTextWidth(QStringLiteral(" "));
    // shortenFromLeft keeps the end of the path, the part that differs between documents.
    w.Pdf_Text(kFooterPathX, row1, shortenFromLeft(w, recordPath(m_job.PdfFile), pathEnd - kFooterPathX));
    w.Pdf_Text(kFooterPageX, row1, QStringLiteral("Page ") + QString::number(PdfPageNumber));
    w.Pdf_Text(kFooterVersionX, row2, QLatin1String(kVersionText));
    w.Pdf_Text(kFooterAddressX, row2, QLatin1String(kMakerWebAddress));
    // Every footer advances the page number, so a page must get exactly one footer.
    ++PdfPageNumber;
}

void PrescriptionDocument::End_PDF_Document()
{
    m_writer.Pdf_End_Document();
}

void PrescriptionDocument::flowRow(int rowsBelow)
{
    // No break when the row's bottom stays within LastRowY, or when the cursor is still at the top
    // of a continuation page; the second test keeps a row taller than a page from breaking over
    // and over.
    if (PdfCursorY + rowsBelow * PdfLineSpacing <= LastRowY || PdfCursorY <= ContinuationTopY)
        return;
    Draw_Page_Footer(m_lastRowY);
    m_writer.Pdf_New_Page();
    m_writer.Pdf_Set_Page_Option(3);
    startPage(ContinuationTopY);
}

void PrescriptionDocument::drawFlowFooter()
{
    // Past LastRowY the cursor only stands where a further row would have
    // gone; the footer follows the last row that was drawn.
    Draw_Page_Footer(PdfCursorY > LastRowY ? m_lastRowY : std::max(PdfCursorY, m_lastRowY));
}

void PrescriptionDocument::labelledRows(int labelX, const QString &label, int x, const QStringList &texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        PageRow line;
        if (i == 0)
            line.label(labelX, label);
        // Only the first item gets the label, and every item takes a row of its own.
        row(line.value(x, texts[i]));
        advance(1);
    }
}

void PrescriptionDocument::drawListBlock(int labelX, const QString &label, int valueX, const QString &list)
{
    labelledRows(labelX, label, valueStart(labelX, label, valueX), semicolonItems(list));
}

void PrescriptionDocument::drawNotesBlock(int labelX, const QString &label, int valueX, const QString &notes)
{
    // Notes are read as lines: a long one goes on on the rows below at the
    // body's size rather than turning small.
    const int x = valueStart(labelX, label, valueX);
    QStringList lines;
    for (const QString &line : semicolonItems(notes))
        lines << fitText(m_writer, line, RightMargin - x, m_writer.pdfFontSize()).lines;
    labelledRows(labelX, label, x, lines);
}

void PrescriptionDocument::titleBox(int top, int horizontal, const QString &title, int end)
{
    PdfWriter &w = m_writer;
    w.Pdf_Rectangle(kBandLeft, top, kBandRight, top + kBandHeight);
    // Only horizontal option 2 keeps the inset on the left; any other option starts at the band's
    // left edge.
    const int left = horizontal == 2 ? kBandLeft + kBandInset : kBandLeft;
    const FittedText fit = fitText(w, title, end - left);
    const double points = w.pdfFontSize();
    if (fit.points != points)
        w.Pdf_Set_Font_Size(fit.points);
    // The lines share the band's height; what would not fit into it ends
    // the last line that does.
    const qsizetype room = std::max(1, int(kBandHeight / lineStep(fit.points)));
    QStringList lines = fit.lines.mid(0, room);
    if (fit.lines.size() > room)
        lines.last() = shortenFromRight(w, fit.lines.mid(room - 1).join(u' '), end - left);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each line gets an equal slice of the band; with two lines the slices are 0 to 50 and 50
        // to 100 below top.
        const int y1 = top + num::roundHalfEven(double(kBandHeight) * i / lines.size());
        const int y2 = top + num::roundHalfEven(double(kBandHeight) * (i + 1) / lines.size());
        w.Pdf_Text_In_Box(kBandLeft, y1, kBandRight, y2, horizontal, 2, lines[i]);
    }
    if (fit.points != points)
        w.Pdf_Set_Font_Size(points);
}

void PrescriptionDocument::beginOtherInfoPage()
{
    PdfWriter &w = m_writer;
    w.Pdf_New_Page();
    // The other-information page starts its cursor at 120.
    startPage(120);
    w.Pdf_Set_Page_Option(3);
    w.Pdf_Set_Font_Size(14);
    titleBox(PdfCursorY, 2, QStringLiteral("OTHER INFORMATION"), kBandRight - kBandInset);
    w.Pdf_Set_Font_Size(BodyPoints);

    advance(3);
    row(PageRow()
            .label(200, QStringLiteral("CLIENT NAME:"))
            .value(700, m_job.ClientFirstName + u' ' + m_job.ClientSurname));
    advance(1);
    text(200, QStringLiteral("PATIENT FILE NO:"));
    advance(3);
    row(PageRow()
            .label(250, QStringLiteral("ITEM"))
            .label(700, QStringLiteral("LEFT"))
            .label(1300, QStringLiteral("RIGHT")));
}

void PrescriptionDocument::drawOtherInfoDates()
{
    // The moment the document is made, not that of the job or the scans.
    const QDateTime now = Clock::now();
    advance(2);
    // The flow check comes before the rule, so the rule and the date rows move to a new page
    // together.
    flowRow();
    Draw_Rule();
    advance(2);
    row(PageRow()
            .label(200, QStringLiteral("Current Date"))
            .value(700, Clock::recordDate(now.date()))
            .value(1200, Clock::longTime(now.time())));
    advance(1);
    row(PageRow().label(200, QStringLiteral("Left Scan")).value(700, m_job.ScanDateL).value(1000, m_job.ScanTimeL));
    advance(1);
    row(PageRow().label(200, QStringLiteral("Right Scan")).value(700, m_job.ScanDateR).value(1000, m_job.ScanTimeR));
}

void PrescriptionDocument::drawReprocessedNote()
{
    m_writer.Pdf_Set_Bold(true);
    // The note appears only for a reprocessed job; bold is switched off again either way.
    if (!m_job.ReprocessedFromJob.isEmpty()) {
        advance(1);
        text(200, QStringLiteral("This Job is Reprocessed from Job: ") + m_job.ReprocessedFromJob);
    }
    m_writer.Pdf_Set_Bold(false);
}

void PrescriptionDocument::drawInsoleOptions()
{
    advance(2);
    // Line breaks become commas so that each entered line stays inside its ";" item.
    drawListBlock(200, QStringLiteral("INSOLE OPTIONS LEFT"), 650, foldLineBreaks(m_job.InsoleOptionsL));
    advance(1);
    drawListBlock(200, QStringLiteral("INSOLE OPTIONS RIGHT"), 650, foldLineBreaks(m_job.InsoleOptionsR));
}

void PrescriptionDocument::drawImagePage(const QString &title, const QString &image, int imageBottom, bool instructions)
{
    PdfWriter &w = m_writer;
    w.Pdf_New_Page();
    startPage(120);
    w.Pdf_Set_Page_Option(3);
    if (instructions)
        w.Pdf_Set_Font_Size(14);
    titleBox(PdfCursorY, 2, title, kBandRight - kBandInset);

    // Each step is separate, so a missing image leaves an empty area while the logo and footer are
    // still drawn.
    tolerant([&] { w.Pdf_Set_Image_Option(true); });
    tolerant([&] { w.Pdf_Image_Stretched(100, 320, 2000, imageBottom, image); });
    if (instructions)
        tolerant([&] { w.Pdf_Set_Font_Size(BodyPoints); });
    // The cursor is set to 2200 so that the footer later lands on its fixed rows, since 2200 lies
    // below 2750.
    startPage(2200);
    tolerant([&] {
        // The logo is looked up in the root without regard to case, then falls back to
        // Paths::file.
        QString logo = resolvePathNocase(Paths::root(), QStringLiteral("ClinicLogo.Jpg"));
        if (logo.isEmpty())
            logo = Paths::file(QStringLiteral("ClinicLogo.Jpg"));
        w.Pdf_Image(360, 2200, logo);
    });
    tolerant([&] { Draw_Page_Footer(PdfCursorY); });
}

void PrescriptionDocument::Draw_Instructions_Page()
{
    // Only the instructions page sets its title at 14 points, and its image ends at 1695 instead
    // of 2120.
    drawImagePage(QStringLiteral("Instructions:  ") + m_job.ClientFirstName + u' ' + m_job.ClientSurname,
                  m_job.JobImageFile, 1695, true);
}

void PrescriptionDocument::Draw_Left_Graphic_Page()
{
    drawImagePage(QStringLiteral("LEFT FOOT GRAPHIC:  ") + m_job.ClientFirstName + u' ' + m_job.ClientSurname,
                  m_job.LeftGraphicFile, 2120, false);
}

void PrescriptionDocument::Draw_Right_Graphic_Page()
{
    drawImagePage(QStringLiteral("RIGHT FOOT GRAPHIC:  ") + m_job.ClientFirstName + u' ' + m_job.ClientSurname,
                  m_job.RightGraphicFile, 2120, false);
}
