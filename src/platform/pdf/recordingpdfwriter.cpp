/*
 * Records each PdfWriter call as a Call, with the font, size, bold setting and page in force when
 * it was made, and draws nothing. Every operation but pdfAbortDocument passes through record,
 * which counts the calls per operation and, when failOn asked for that occurrence, stores the call
 * marked failed and then throws. The setters record before they change their state, so a setter
 * made to fail leaves the state as it was. Widths are measured with the same pdffonts helpers as
 * the Qt writer, so layouts decide alike, and textBox replays the Qt placement to find where the
 * letters land.
 */
#include "recordingpdfwriter.h"

#include "errors.h"
#include "pdffonts.h"

#include <QFileInfo>

#include <algorithm>

// Calls of one operation, in the order they were made.
QList<RecordingPdfWriter::Call> RecordingPdfWriter::ofOp(const QString &op) const
{
    QList<Call> out;
    for (const Call &c : calls)
        if (c.op == op)
            out << c;
    return out;
}

QList<RecordingPdfWriter::Call> RecordingPdfWriter::texts(int page) const
{
    QList<Call> out;
    for (const Call &c : calls)
        if (c.op == QLatin1String("Pdf_Text") && (page == 0 || c.page == page))
            out << c;
    return out;
}

// The page is passed on, so page 0 matches the y on every page.
QList<RecordingPdfWriter::Call> RecordingPdfWriter::textsAt(int y, int page) const
{
    QList<Call> out;
    for (const Call &c : texts(page))
        if (c.y() == y)
            out << c;
    return out;
}

// The pointer points into calls and stays valid only while calls is not changed.
const RecordingPdfWriter::Call *RecordingPdfWriter::findText(const QString &text, int page) const
{
    for (const Call &c : calls)
        if (c.op == QLatin1String("Pdf_Text") && c.text == text && (page == 0 || c.page == page))
            return &c;
    return nullptr;
}

QRectF RecordingPdfWriter::textBox(const Call &c)
{
    const QString line = pdfLineText(c.text);
    const qsizetype first =
        std::find_if(line.cbegin(), line.cend(), [](QChar ch) { return !ch.isSpace(); }) - line.cbegin();
    // A text of blanks only, or an empty one, has no letters and so no box.
    if (first == line.size())
        return {};
    qsizetype end = line.size();
    // Ends, since at least one letter that is not a blank exists before end.
    while (line.at(end - 1).isSpace())
        --end;

    const QFont font = pdfFont(c.font, c.size, c.bold);
    const double height = pdfLineHeight(font);
    const double width = pdfTextAdvance(font, line);
    QPointF origin(c.x(), c.y());
    // A box text is placed by its box and alignment as Qt places it: right-aligned (1) in a box
    // from 100 to 500 with a width of 120 starts at 380. A Pdf_Text keeps its recorded x and y as
    // its line's top-left corner.
    if (c.op == QLatin1String("Pdf_Text_In_Box")) {
        const QRectF box = QRectF(QPointF(c.args[0], c.args[1]), QPointF(c.args[2], c.args[3])).normalized();
        const int horizontal = c.args[4], vertical = c.args[5];
        origin.rx() = horizontal == 2   ? box.left() + (box.width() - width) / 2
                      : horizontal == 1 ? box.right() - width
                                        : box.left();
        origin.ry() = vertical == 2   ? box.top() + (box.height() - height) / 2
                      : vertical == 1 ? box.bottom() - height
                                      : box.top();
    }
    // Leading blanks move the left edge by their advance; the right edge is the advance up to the
    // last letter, so trailing blanks add nothing.
    const double left = origin.x() + (first > 0 ? pdfTextAdvance(font, line.left(first)) : 0);
    const double right = origin.x() + pdfTextAdvance(font, line.left(end));
    return QRectF(QPointF(left, origin.y()), QPointF(right, origin.y() + height));
}

void RecordingPdfWriter::record(const QString &op, QVector<int> args, const QString &text)
{
    Call c;
    c.op = op;
    c.args = std::move(args);
    c.text = text;
    c.font = m_font;
    c.size = m_size;
    c.bold = m_bold;
    c.page = m_page;

    // Counts run over the writer's whole life and are not reset at Pdf_Begin_Document, so
    // failOn("Pdf_Text", 2) hits the second Pdf_Text of all documents.
    const int n = ++m_counts[op];
    const auto failure = m_failures.constFind(op);
    c.failed = failure != m_failures.constEnd() && (failure.value() == 0 || failure.value() == n);
    calls << c;
    // The call is stored before the throw, so tests still see the attempt.
    if (c.failed)
        throw SolvaneError(ErrorNumber::FileWrite, QStringLiteral("%1 failed as the test asked").arg(op));
}

// A failOn throw happens in record, before the file test; a missing file marks the stored call
// failed and throws as the Qt writer does.
void RecordingPdfWriter::image(const QString &op, QVector<int> args, const QString &path)
{
    record(op, std::move(args), path);
    if (missingImagesFail && !QFileInfo(path).isFile()) {
        calls.last().failed = true;
        throw SolvaneError(ErrorNumber::FileNotFound, QStringLiteral("The image %1 was not found").arg(path));
    }
}

void RecordingPdfWriter::Pdf_Set_File_Name(const QString &path)
{
    record(QStringLiteral("Pdf_Set_File_Name"), {}, path);
    m_path = path;
}

void RecordingPdfWriter::Pdf_Set_Paper(const QString &name)
{
    record(QStringLiteral("Pdf_Set_Paper"), {}, name);
}

void RecordingPdfWriter::Pdf_Begin_Document()
{
    // The state is set before record, so even a Begin made to fail counts as begun and stands on
    // page 1.
    m_page = 1;
    m_began = true;
    m_ended = m_aborted = false;
    record(QStringLiteral("Pdf_Begin_Document"));
}

void RecordingPdfWriter::Pdf_New_Page()
{
    ++m_page;
    record(QStringLiteral("Pdf_New_Page"));
}

void RecordingPdfWriter::Pdf_End_Document()
{
    // Recorded first, so an End made to fail leaves ended() false.
    record(QStringLiteral("Pdf_End_Document"));
    m_ended = true;
}

void RecordingPdfWriter::pdfAbortDocument()
{
    m_aborted = true;
    // Appended directly, not through record: an abort is not counted and cannot be made to fail.
    calls << Call{QStringLiteral("pdfAbortDocument"), {}, {}, m_font, m_size, m_bold, m_page, false};
}

void RecordingPdfWriter::Pdf_Set_Font(const QString &name)
{
    record(QStringLiteral("Pdf_Set_Font"), {}, name);
    m_font = name;
}

void RecordingPdfWriter::Pdf_Set_Font_Size(double points)
{
    // The recorded size is rounded, 10.5 becoming 11, while m_size keeps the exact value.
    record(QStringLiteral("Pdf_Set_Font_Size"), {qRound(points)});
    m_size = points;
}

void RecordingPdfWriter::Pdf_Set_Bold(bool on)
{
    record(QStringLiteral("Pdf_Set_Bold"), {on ? 1 : 0});
    m_bold = on;
}

void RecordingPdfWriter::Pdf_Set_Document_Option(int option)
{
    record(QStringLiteral("Pdf_Set_Document_Option"), {option});
}

void RecordingPdfWriter::Pdf_Set_Page_Option(int option)
{
    record(QStringLiteral("Pdf_Set_Page_Option"), {option});
}

void RecordingPdfWriter::Pdf_Set_Image_Option(bool on)
{
    record(QStringLiteral("Pdf_Set_Image_Option"), {on ? 1 : 0});
}

int RecordingPdfWriter::Pdf_Text_Height(const QString &text)
{
    record(QStringLiteral("Pdf_Text_Height"), {}, text);
    return pdfEmHeight(m_size);
}

int RecordingPdfWriter::pdfTextHeightAt(const QString &text, double points)
{
    record(QStringLiteral("pdfTextHeightAt"), {qRound(points)}, text);
    return pdfEmHeight(points);
}

int RecordingPdfWriter::pdfTextWidth(const QString &text)
{
    record(QStringLiteral("pdfTextWidth"), {}, text);
    // The font is built afresh from the recorded state on each call.
    return pdfTextAdvance(pdfFont(m_font, m_size, m_bold), text);
}

int RecordingPdfWriter::pdfTextWidthAt(const QString &text, double points)
{
    record(QStringLiteral("pdfTextWidthAt"), {qRound(points)}, text);
    return pdfTextAdvance(pdfFont(m_font, points, m_bold), text);
}

void RecordingPdfWriter::Pdf_Text(int x, int y, const QString &text)
{
    record(QStringLiteral("Pdf_Text"), {x, y}, text);
}

void RecordingPdfWriter::Pdf_Text_In_Box(int x1, int y1, int x2, int y2, int horizontal, int vertical,
                                         const QString &text)
{
    record(QStringLiteral("Pdf_Text_In_Box"), {x1, y1, x2, y2, horizontal, vertical}, text);
}

void RecordingPdfWriter::Pdf_Rectangle(int x1, int y1, int x2, int y2)
{
    record(QStringLiteral("Pdf_Rectangle"), {x1, y1, x2, y2});
}

void RecordingPdfWriter::Pdf_Move_To(int x, int y)
{
    record(QStringLiteral("Pdf_Move_To"), {x, y});
}
void RecordingPdfWriter::Pdf_Line_To(int x, int y)
{
    record(QStringLiteral("Pdf_Line_To"), {x, y});
}

void RecordingPdfWriter::Pdf_Image(int x, int y, const QString &jpegFile)
{
    image(QStringLiteral("Pdf_Image"), {x, y}, jpegFile);
}

void RecordingPdfWriter::Pdf_Image_Stretched(int x1, int y1, int x2, int y2, const QString &jpegFile)
{
    image(QStringLiteral("Pdf_Image_Stretched"), {x1, y1, x2, y2}, jpegFile);
}
