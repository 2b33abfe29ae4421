#pragma once

#include "jobnames.h"

#include <QList>
#include <QString>
#include <QStringList>

class PdfWriter;
struct ScriptRecord;

class PageRow;

// The frame every page of a prescription document shares: the page cursor
// and line spacing, the page head of the first page, the rule, the footer,
// the image pages and the "OTHER INFORMATION" title. One object composes one
// document from a job it only reads.
//
// Every text stays in its own place: rows are drawn through PageRow, so a
// value too long for its column is drawn smaller and then wrapped within it,
// and titles are fitted into their boxes the same way; nothing passes the
// right margin, and the footer's path gives way to the page number.
class PrescriptionDocument
{
public:
    // The last y a row may take; the next one continues on a new page at the
    // continuation top.
    static constexpr int LastRowY = 2750;
    static constexpr int ContinuationTopY = 120;
    // No text reaches past the rules' right end.
    static constexpr int RightMargin = 1900;
    // The line spacing is this many times the height of "A"...
    static constexpr double LineSpacingFactor = 1.4;
    // ... at the size of the body text.
    static constexpr double BodyPoints = 10;

    PrescriptionDocument(PdfWriter &writer, const ScriptRecord &job);

    PdfWriter &writer() { return m_writer; }
    const ScriptRecord &job() const { return m_job; }

    // Page state. The caller sets the page number to 1 before each document.
    int PdfCursorY = 0;
    double PdfTextHeight = 0;
    double PdfLineSpacing = 0;
    int PdfPageNumber = 1;

    // Begins the document at `path`, draws the title band and the page head
    // of the first page. The cursor is left on the head's last row.
    void beginScriptDocument(const QString &path, JobKind kind);

    void Draw_Rule();
    // The footer of the current page, placed from `cursor`; the page number
    // goes up by one. No page is started.
    void Draw_Page_Footer(int cursor);
    void End_PDF_Document();

    void Draw_Instructions_Page();
    void Draw_Left_Graphic_Page();
    void Draw_Right_Graphic_Page();

    // The bold "This Job is Reprocessed from Job: " row, one line down,
    // when the job was read from an earlier record.
    void drawReprocessedNote();
    // The left and right insole option blocks, two lines down, each label
    // with its items.
    void drawInsoleOptions();

    // New page with the "OTHER INFORMATION" title band, then the client's
    // name, the file number label and the column headings, in Arial 10.
    void beginOtherInfoPage();
    // The rule, the date and time the page is made, and the scan dates.
    void drawOtherInfoDates();

    // Cursor + lines x spacing, rounded half to even, below the rows a
    // wrapped value took under the cursor's row.
    void advance(double lines);
    // Draws a row at the cursor. A value that wraps takes the rows it needs
    // below the cursor's row; the next advance goes past them. A row that
    // would reach below LastRowY goes to a new page first (flowRow).
    void row(const PageRow &row);
    // A lone value at x on the cursor's row, fitted up to the right margin.
    void text(int x, const QString &text);
    // Where a value that follows a label on its row starts: at the value's
    // column, or one blank after the label where the label reaches that far.
    int valueStart(int labelX, const QString &label, int valueX);

    // A row whose lines would stand below LastRowY (the cursor's row and
    // `rowsBelow` more) goes to a new page instead, after the current page
    // got its footer. A row drawn at the continuation top stays there, however
    // far it reaches.
    void flowRow(int rowsBelow = 0);
    // The footer that closes a page with flowing rows: never below the page.
    void drawFlowFooter();

    // A label with the items of a ";"-separated list beside it at valueX,
    // the first on the label's row, one row each; the list ends when at most
    // one character is left.
    void drawListBlock(int labelX, const QString &label, int valueX, const QString &list);
    // A label with the lines of the notes beside it the same way, each line
    // wrapped at the right margin onto rows of its own.
    void drawNotesBlock(int labelX, const QString &label, int valueX, const QString &notes);

    // Where a table starts, for the line that divides its columns.
    struct PageMark
    {
        int page;
        int y;
    };
    PageMark mark() const { return {PdfPageNumber, PdfCursorY}; }
    // A vertical line at x from the mark down to the cursor; from the top of
    // the page when the table began on an earlier one.
    void drawDivider(int x, PageMark top);

private:
    void startPage(int cursor);
    double lineStep(double points);
    void drawImagePage(const QString &title, const QString &image, int imageBottom, bool instructions);
    // A framed title band from (100, top) to (2000, top + 100), the title
    // fitted into it (up to `end` when it is left-aligned beside another
    // text), its lines sharing the band's height.
    void titleBox(int top, int horizontal, const QString &title, int end);
    // Each text a row of its own at x, the first beside the label.
    void labelledRows(int labelX, const QString &label, int x, const QStringList &texts);

    PdfWriter &m_writer;
    const ScriptRecord &m_job;
    int m_lastRowY = 0; // the lowest row drawn on the page
    int m_rowsBelow = 0; // rows the texts at the cursor took below its row
};

// The texts of one row of a page at their columns, left to right. A label
// is drawn whole, and what follows it on the row starts at its own column or
// one blank past the label, whichever is further right. A value is fitted
// into its column (fitText): from where it starts to one blank before the
// next text's column or line, or to the right margin.
class PageRow
{
public:
    PageRow &label(int x, const QString &text);
    PageRow &value(int x, const QString &text);
    // A line or frame that crosses the row at x: the text before it ends
    // one blank before it.
    PageRow &line(int x);

private:
    friend class PrescriptionDocument;
    enum class Kind { Label, Value, Line };
    struct Cell
    {
        int x;
        QString text;
        Kind kind;
    };
    QList<Cell> m_cells;
};

// The job's text with every CR LF made ",", as the documents print top
// covers, insole options and rigid notes.
QString foldLineBreaks(const QString &text);

// The document's title: the first line of "Custom.Cfg", or the default
// title of the job kind when that file is missing.
QString prescriptionTitle(JobKind kind);
