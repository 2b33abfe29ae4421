/*
 * Draws the option-table PDF: a framed "OPTION TABLE" title, then four sections taken from the
 * job's option tables, each a heading followed by its numbered entries. A LineCursor tracks the
 * vertical position and steps by 1.4 times the height of "A" at 10 points. composeOptionTablePdf
 * wraps the drawing between the writer's begin and end, and on any exception it aborts the
 * writer's document and rethrows. writeOptionTablePdf runs it on a QtPdfWriter, and
 * printOptionTable is the command that asks for the path and confirms.
 */
#include "optiontablepdf.h"

#include "messagetext.h"
#include "numbers.h"
#include "paths.h"
#include "pdfwriter.h"
#include "prompter.h"
#include "qtpdfwriter.h"
#include "scriptrecord.h"

#include <QStringList>

namespace {

// Geometry in tenths of a millimetre from the top-left corner.
constexpr int kTop = 100;
// Once an entry has moved the cursor below this y, a new page begins at kTop.
constexpr int kPageBreakBelow = 2500;
constexpr int kHeadingX = 200;
constexpr int kNumberX = 300;
constexpr int kEntryX = 600;

// table refers into the job, so a Section only lives while its ScriptRecord does. count is kept in
// the job apart from the list itself.
struct Section
{
    const char *heading;
    const QStringList &table;
    int count;
};

// The line cursor of the document: whole tenths of a millimetre, advanced
// by a fractional line spacing and rounded at each step.
class LineCursor
{
public:
    explicit LineCursor(int y)
        : m_y(y)
    {}
    void setSpacing(double spacing) { m_spacing = spacing; }
    // Rounds at each step, not once at the end. With a spacing of 49.7, three single advances from
    // 100 give 150, 200 and 250, where rounding the total once would give 249.
    void advance(int lines) { m_y = num::roundHalfEven(m_y + lines * m_spacing); }
    void moveTo(int y) { m_y = y; }
    int y() const { return m_y; }

private:
    int m_y;
    double m_spacing = 0;
};

void drawDocument(PdfWriter &w, const ScriptRecord &job)
{
    w.Pdf_Set_Font(QStringLiteral("Times New Roman"));
    w.Pdf_Set_Font_Size(16);
    w.Pdf_Set_Document_Option(0);
    LineCursor cursor(kTop);
    w.Pdf_Set_Page_Option(3);
    // The frame runs from 20 above to 80 below the cursor, and the title text is placed in the
    // same box.
    w.Pdf_Rectangle(100, cursor.y() - 20, 2000, cursor.y() + 80);
    w.Pdf_Text_In_Box(100, cursor.y() - 20, 2000, cursor.y() + 80, 2, 2, QStringLiteral("OPTION TABLE"));
    w.Pdf_Set_Font(QStringLiteral("Times New Roman"));
    w.Pdf_Set_Font_Size(10);
    // Measured after the switch to 10 points, so the line spacing follows the entries and not the
    // 16-point title.
    cursor.setSpacing(1.4 * w.Pdf_Text_Height(QStringLiteral("A")));
    cursor.advance(3);

    const Section sections[] = {
        {"Orthotic Style", job.OrthoticStyleTable, job.OrthoticStyleTableCount},
        {"EVA Density", job.EvaDensityTable, job.EvaDensityTableCount},
        {"Top Cover", job.TopCoverTable, job.TopCoverTableCount},
        {"Insole Options", job.InsoleOptionTable, job.InsoleOptionTableCount},
    };
    bool first = true;
    for (const Section &section : sections) {
        // Two extra lines separate the sections; the first section gets none.
        if (!first)
            cursor.advance(2);
        first = false;
        w.Pdf_Text(kHeadingX, cursor.y(), QLatin1String(section.heading));
        cursor.advance(1);
        // The count says how many entries the table file gave; a list
        // shorter than its count prints what it holds.
        const int count = qMin<qsizetype>(section.count, section.table.size());
        // Entry numbers start at 0, the entry's position in its table.
        for (int i = 0; i < count; ++i) {
            w.Pdf_Text(kNumberX, cursor.y(), QString::number(i));
            w.Pdf_Text(kEntryX, cursor.y(), section.table[i]);
            cursor.advance(1);
            // Only entries trigger the check, so a heading, and the first entry after it, can land
            // below kPageBreakBelow before the break happens.
            if (cursor.y() > kPageBreakBelow) {
                w.Pdf_New_Page();
                cursor.moveTo(kTop);
            }
        }
    }
}

} // namespace

void composeOptionTablePdf(PdfWriter &writer, const ScriptRecord &job, const QString &path)
{
    writer.Pdf_Set_File_Name(path);
    writer.Pdf_Begin_Document();
    try {
        drawDocument(writer, job);
        writer.Pdf_End_Document();
    } catch (...) {
        writer.pdfAbortDocument();
        throw;
    }
}

void writeOptionTablePdf(const ScriptRecord &job, const QString &path)
{
    QtPdfWriter writer;
    composeOptionTablePdf(writer, job, path);
}

void printOptionTable()
{
    // runCommand reports any failure inside this lambda.
    runCommand([] {
        const ScriptRecord &job = currentJob();
        Prompter::FileRequest request;
        request.title = QStringLiteral("Save a PDF File");
        request.folder = job.CurrentFolder;
        request.fileName = QStringLiteral("OptionTable");
        request.filter = QStringLiteral("PDF File (*.Pdf)|*.Pdf|All Files (*.*)|*.*");
        request.defaultExtension = QStringLiteral("Pdf");
        const QString path = UI().saveFile(request);
        if (path.isEmpty())
            return; // cancelled: nothing written, nothing shown
        writeOptionTablePdf(job, path);
        // The confirmation appears only after writeOptionTablePdf has returned, so a failed write
        // shows the error instead.
        UI().message(
            messageLines({QStringLiteral("The Table File Has Been Saved..."), QString(), messagePath(path), QString()}),
            QStringLiteral("Status"), Prompter::Icon::Information, Prompter::Buttons::Ok);
    });
}
