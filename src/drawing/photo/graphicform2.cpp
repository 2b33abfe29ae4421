/*
 * Runs the job sketch window. It opens on the installed sketch picture, then setUp names the job's
 * sketch and loads it, or GraphicImage.Jpg when the sketch file does not exist yet. The sketch
 * path is kept in m_sketchPath, and every save writes there. Each pointer report from the view
 * feeds the SketchClicks tracker; once the chosen tool has its clicks, draw records an undo step,
 * paints the shape in PenColour and turns mouse select off. Printing goes through one kept
 * QPrinter that is replaced after a failure, and closing asks whether to save.
 */
#include "graphicform2.h"

#include "errors.h"
#include "imagedocument.h"
#include "imageview.h"
#include "installdata.h"
#include "jobnames.h"
#include "paths.h"
#include "picture.h"
#include "prompter.h"
#include "scriptrecord.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QPainter>

using photo::SketchTool;

namespace {

const QString kAppTitle = QStringLiteral("Solvane");
const QString kTextFont = QStringLiteral("Arial");
constexpr int kTextSize = 26;
// The image control's designed size, 9945 x 7830 twips, at 7 pixels (105
// twips) from the top.
constexpr int kControlWidth = 663, kControlHeight = 522, kControlTop = 7;

struct ToolRow
{
    const char *caption;
    const char *item;
    SketchTool tool;
};
constexpr ToolRow kTools[] = {
    {"Line", "mnuLine", SketchTool::Line},          {"Circle", "mnuCircle", SketchTool::Circle},
    {"Ellipse", "mnuEllipse", SketchTool::Ellipse}, {"Rectangle", "mnuRectangle", SketchTool::Rectangle},
    {"Text", "mnuText", SketchTool::Text},
};

struct ColourRow
{
    const char *caption;
    const char *item;
    quint32 colour;
};
// Packed by photo::rgb; Red is 220, and Blue is 220 x 65536 = 14417920.
constexpr ColourRow kColours[] = {
    {"Red", "mnuRed", photo::rgb(220, 0, 0)},       {"Green", "mnuGreen", photo::rgb(0, 220, 0)},
    {"Blue", "mnuBlue", photo::rgb(0, 0, 220)},     {"Black", "mnuBlack", photo::rgb(0, 0, 0)},
    {"Grey", "mnuGrey", photo::rgb(100, 100, 100)},
};

QString templatePath()
{
    // Looked up in the root folder without regard to case; when nothing is found, the plain path
    // from Paths::file is used, and its existence is not checked here.
    const QString found = resolvePathNocase(Paths::root(), QStringLiteral("GraphicImage.Jpg"));
    return found.isEmpty() ? Paths::file(QStringLiteral("GraphicImage.Jpg")) : found;
}

} // namespace

GraphicForm2::GraphicForm2(QWidget *parent)
    : ImageWindow({QStringLiteral("GraphicForm2"), QStringLiteral("Graphics"), QStringLiteral("Jpg")}, parent),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    buildMenus();
    // This picture stays on show if the load in setUp throws.
    document()->setImage(installdata::sketchPicture());
    // The control plus an 8-pixel margin on each side, and 40 pixels beyond the control's bottom:
    // 679 x 569.
    resize(kControlWidth + 2 * photo::kDesignOffsetPixels, kControlHeight + kControlTop + 40);
    placeImageControl(QRect(photo::kDesignOffsetPixels, kControlTop, kControlWidth, kControlHeight));
    // Clicks reach the tracker only through this connection.
    connect(view(), &ImageView::pointerReport, this, &GraphicForm2::pointerReport);
    setUp();
}

void GraphicForm2::setUp()
{
    setMouseSelect(true);
    ScriptRecord &job = currentJob();
    // The sketch of the job's own kind, named once: a rigid job's sketch
    // carries "R_" as its drawing pane names it. One the job made under an
    // earlier name follows it, so what was drawn on it is shown here.
    const JobKind kind = job.EvaScriptFlag ? JobKind::Soft : JobKind::Rigid;
    try {
        nameJobSketch(job, kind);
    } catch (const SolvaneError &error) {
        showError(error.description());
        // The path is still worked out after a failure, so the window has somewhere to save.
        job.JobImageFile = jobSketchPath(job, kind);
    }
    m_sketchPath = job.JobImageFile;
    // A sketch not yet on disk shows the template instead, while m_sketchPath keeps the job's
    // path. A save therefore creates the sketch there and never writes over the template.
    job.CurrentImageFile = QFileInfo::exists(m_sketchPath) ? m_sketchPath : templatePath();
    try {
        document()->load(job.CurrentImageFile);
        ShowStatus(photo::sizeText(document()->pixelWidth(), document()->pixelHeight()));
    } catch (const SolvaneError &error) {
        // The stored picture stays, and saving writes it to the job's path.
        showError(error.description());
    }
    // Red each time the window opens, the same as the first Colours item.
    PenColour = photo::rgb(220, 0, 0);
    ShowStatusY(QStringLiteral("100%"));
    ShowStatus(QStringLiteral("Ready"));
    setWindowTitle(QStringLiteral("Graphic Display"));
}

void GraphicForm2::addFileItems(QMenu *file)
{
    connectCommand(addItem(file, QStringLiteral("Print Test"), QStringLiteral("mnuTest1")),
                   [this] { mnuTest1_Click(); });
    connectCommand(addItem(file, QStringLiteral("Print"), QStringLiteral("mnuPrint")), [this] { mnuPrint_Click(); });
    connectCommand(addItem(file, QStringLiteral("Print to PDF"), QStringLiteral("mnuPDF")), [this] { mnuPDF_Click(); });
    file->addSeparator();
}

void GraphicForm2::addOwnMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *drawMenu = bar->addMenu(QStringLiteral("Draw"));
    drawMenu->setObjectName(QStringLiteral("mnuDraw"));
    for (const ToolRow &row : kTools) {
        const SketchTool tool = row.tool;
        connectCommand(addItem(drawMenu, QString::fromLatin1(row.caption), QString::fromLatin1(row.item)),
                       [this, tool] { chooseTool(tool); });
    }
    drawMenu->addSeparator();
    // setUp calls setMouseSelect, which dereferences m_select, so this item must exist before
    // setUp runs.
    m_select = addItem(drawMenu, QStringLiteral("Mouse Select"), QStringLiteral("mnuSelect"));
    m_select->setCheckable(true);
    // The command decides the check mark itself, as the toggle reads it.
    connect(m_select, &QAction::triggered, this, [this](bool) { runCommand([this] { mnuSelect_Click(); }); });

    QMenu *colours = bar->addMenu(QStringLiteral("Colours"));
    colours->setObjectName(QStringLiteral("mnuColours"));
    for (const ColourRow &row : kColours) {
        const quint32 colour = row.colour;
        connectCommand(addItem(colours, QString::fromLatin1(row.caption), QString::fromLatin1(row.item)),
                       [this, colour] { PenColour = colour; });
    }

    QMenu *widths = bar->addMenu(QStringLiteral("Width"));
    widths->setObjectName(QStringLiteral("mnuWidth"));
    // Gives items mnuWidth1 to mnuWidth4; only the first caption is singular.
    for (int width = 1; width <= 4; ++width) {
        const QString caption = width == 1 ? QStringLiteral("1 Pixel") : QStringLiteral("%1 Pixels").arg(width);
        connectCommand(addItem(widths, caption, QStringLiteral("mnuWidth%1").arg(width)),
                       [this, width] { document()->setPenWidth(width); });
    }

    // "Help" has no items; choosing it does nothing.
    bar->addAction(QStringLiteral("Help"))->setObjectName(QStringLiteral("mnuHelp"));
}

void GraphicForm2::setMouseSelect(bool on)
{
    document()->setMouseSelect(on);
    // The mark follows the document's setting, so the menu always shows what the document holds.
    m_select->setChecked(on);
}

void GraphicForm2::mnuSelect_Click()
{
    // The triggered toggle has flipped the mark already: go by the setting.
    setMouseSelect(!document()->mouseSelect());
}

void GraphicForm2::chooseTool(SketchTool tool)
{
    // Replaces any tool still waiting; choose clears the first-click flag, so earlier clicks are
    // not reused.
    m_clicks.choose(tool);
}

void GraphicForm2::pointerReport(double xTwips, double yTwips)
{
    const auto finished = m_clicks.pointerReport(xTwips, yTwips);
    // The position shows in whole twips on every report, whether or not anything is drawn.
    ShowStatusX(QString::number(qRound64(xTwips)));
    ShowStatusY(QString::number(qRound64(yTwips)));
    if (finished)
        runCommand([&] { draw(*finished); });
}

void GraphicForm2::draw(const photo::SketchClicks::Finished &done)
{
    ImageDocument *doc = document();
    const QColor colour = photo::toColour(PenColour);
    const QPoint a = done.first, b = done.second;
    // One undo step per shape, taken before the drawing.
    doc->recordUndoStep();
    switch (done.tool) {
    case SketchTool::Line: doc->drawLine(a, b, colour); break;
    case SketchTool::Ellipse: doc->drawEllipse(a, b, colour); break;
    // Rectangle takes a corner and signed sizes: from (10, 20) to (4, 30) gives width -6 and
    // height 10.
    case SketchTool::Rectangle: doc->drawRectangle(a, b.x() - a.x(), b.y() - a.y(), colour); break;
    case SketchTool::Circle: {
        // The first click is the centre and the second a point on the circle; the ellipse fills
        // the box around it.
        const photo::Box box = photo::circleBox(a, b);
        doc->drawEllipse({box.x1, box.y1}, {box.x2, box.y2}, colour);
        break;
    }
    case SketchTool::Text:
        // A cancelled prompt gives an empty text, so nothing shows where
        // the user clicked.
        doc->drawText(a, Get_Std_Input(QStringLiteral("Text:"), QString(), QString(), kAppTitle), kTextFont, kTextSize,
                      colour);
        break;
    case SketchTool::None: return;
    }
    // Each finished shape turns mouse select off, along with its menu mark.
    setMouseSelect(false);
    doc->redraw();
}

void GraphicForm2::saveImage()
{
    // Always the path setUp kept, even when the template was shown, so the template file is never
    // written.
    document()->save(m_sketchPath);
}

QString GraphicForm2::saveAsName() const
{
    return m_sketchPath;
}

void GraphicForm2::mnuPrint_Click()
{
    auto failed = [this] {
        UI().message(QStringLiteral("Error Printing Chart"), QStringLiteral("Error"), Prompter::Icon::Critical);
        resetPrinter();
    };
    QPainter painter;
    // On success the painter is ended below, and a failed end also counts as a print error.
    if (!Print_Picture_Dialog(*m_printer, painter, document()->image())) {
        // A cancelled dialog prints nothing and says nothing; a printer that
        // would not start is a failure.
        if (m_printer->printerState() == QPrinter::Error)
            failed();
        return;
    }
    ShowStatus(QStringLiteral("Printing Data"));
    if (!painter.end()) {
        failed();
        return;
    }
    ShowStatus(QStringLiteral("Printing Complete"));
}

void GraphicForm2::resetPrinter()
{
    // A printer keeps its error state, which would make the next cancelled
    // dialog look like a failure: start afresh with the same destination.
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Only the output format and its destination carry over; other settings are those of a new
    // high-resolution printer.
    fresh->setOutputFormat(m_printer->outputFormat());
    if (m_printer->outputFormat() == QPrinter::NativeFormat)
        fresh->setPrinterName(m_printer->printerName());
    else
        fresh->setOutputFileName(m_printer->outputFileName());
    m_printer = std::move(fresh);
}

void GraphicForm2::mnuTest1_Click()
{
    auto failed = [this] {
        UI().message(QStringLiteral("There was a problem printing to your printer."), kAppTitle);
        resetPrinter();
    };
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        failed();
        return;
    }
    const QString line = QStringLiteral("This is printed on page");
    // Measured from the origin, since the painter's coordinates start at the corner of the
    // printable area.
    const QRectF printable(QPointF(0, 0), m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size());
    for (int page = 1; page <= 2; ++page) {
        // A page that cannot be started ends the painter first, then reports the failure.
        if (page > 1 && !m_printer->newPage()) {
            painter.end();
            failed();
            return;
        }
        // Metrics for the printer's resolution, so the centring matches what is printed.
        const QFontMetricsF metrics(painter.font(), m_printer.get());
        // The top-left of the text's box, leaving half the free width and height on each side;
        // adding the ascent below moves it down to the baseline that drawText expects.
        const QPointF corner(float(printable.width() / 2 - metrics.horizontalAdvance(line) / 2),
                             float(printable.height() / 2 - metrics.height() / 2));
        // The lines read "This is printed on page1." and "This is printed on page2.".
        painter.drawText(corner + QPointF(0, metrics.ascent()), line + QString::number(page) + u'.');
    }
    if (!painter.end()) {
        failed();
        return;
    }
    UI().message(QStringLiteral("Two pages, each with a single, centered line of text, ")
                     + QStringLiteral("have been sent to your printer."),
                 kAppTitle);
}

void GraphicForm2::mnuPDF_Click()
{
    // Only the two status texts appear in turn; nothing is written here.
    ShowStatus(QStringLiteral("Saving as PDF ...."));
    ShowStatus(QStringLiteral("Ready"));
}

void GraphicForm2::layoutClient()
{
    ImageWindow::layoutClient();
    // The control keeps its designed size and place after the base layout, rather than stretching
    // with the window.
    placeImageControl(QRect(photo::kDesignOffsetPixels, kControlTop, kControlWidth, kControlHeight));
}

void GraphicForm2::closeEvent(QCloseEvent *event)
{
    // A tool still waiting for its clicks ends with the window.
    m_clicks.cancel();
    const bool save = UI().message(QStringLiteral("Save the Image?"), QStringLiteral("Save"), Prompter::Icon::Question,
                                   Prompter::Buttons::YesNo)
                      == Prompter::Answer::Yes;
    // The save runs as a command; the window closes on either answer.
    if (save)
        runCommand([this] { saveImage(); });
    event->accept();
}
