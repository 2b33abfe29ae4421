/*
 * Lays out a tool palette window from one ToolPalette entry, its buttons stacked down from the
 * top. A press looks up the palette's tool for that button's name; when there is none, the palette
 * just closes. A tool runs inside runCommand against the active insole pane, except Foot Info,
 * which needs no pane. useTool's result decides whether the palette closes.
 */
#include "palettewindow.h"

#include "drawingtools.h"
#include "footinfo.h"
#include "insolepanes.h"
#include "prompter.h"
#include "windowregistry.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {

// Integer division drops any remainder, so sizes round down to whole pixels.
int pixels(int twips)
{
    return twips / ToolPalette::kTwipsPerPixel;
}

} // namespace

PaletteWindow::PaletteWindow(const ToolPalette &palette, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_palette(palette)
{
    setObjectName(palette.name);
    setWindowTitle(palette.caption);
    setAccessibleName(palette.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixels(palette.clientWidth), pixels(palette.clientHeight));

    // A "-" item makes no button. It makes the next button's step kGapStep instead of kButtonStep.
    // The first button sits at the top whatever precedes it.
    int top = 0;
    bool first = true;
    bool gap = false;
    for (const QString &item : palette.items) {
        if (item == QLatin1String("-")) {
            gap = true;
            continue;
        }
        if (!first)
            top += gap ? ToolPalette::kGapStep : ToolPalette::kButtonStep;
        first = false;
        gap = false;
        auto *b = new QPushButton(palette.buttonCaption(item), this);
        b->setObjectName(item);
        b->setAccessibleName(b->text());
        b->setGeometry(0, pixels(top), pixels(palette.buttonWidth), pixels(ToolPalette::kButtonHeight));
        // The item name is captured by value, so each button presses its own item.
        connect(b, &QPushButton::clicked, this, [this, item] { press(item); });
    }
}

QPushButton *PaletteWindow::button(const QString &name) const
{
    return findChild<QPushButton *>(name, Qt::FindDirectChildrenOnly);
}

void PaletteWindow::mousePressEvent(QMouseEvent *event)
{
    // The background between and below the buttons closes the palette.
    event->accept();
    close();
}

void PaletteWindow::press(const QString &button)
{
    // A null tool means the button has no tool in this palette, as with "Close".
    const DrawingTool *tool = findPaletteTool(m_palette.name, button);
    if (!tool) {
        close(); // "Close"
        return;
    }
    bool closeAfter = true;
    // useTool runs inside runCommand, and closeAfter carries its answer out.
    runCommand([&] { closeAfter = useTool(*tool); });
    if (closeAfter)
        close();
}

bool PaletteWindow::useTool(const DrawingTool &tool)
{
    // Foot Info reads only the job, whichever drawing is active.
    if (tool.action == ToolAction::FootInfo) {
        footInfo();
        return true;
    }
    InsolePaneTarget *pane = activeInsolePane();
    if (!pane) {
        sayInsolePaneNotOpen();
        return false;
    }
    switch (tool.action) {
    case ToolAction::Save: pane->burnFromPalette(); return true;
    case ToolAction::SetScale: windowRegistry().show(QStringLiteral("ScaleForm2")); return true;
    // Without a foot side the pane says so and the palette stays open.
    case ToolAction::LoadTemplate: return loadTemplate(*pane);
    // Every other tool runs on the pane's view and is marked as started from a palette.
    default: runTool(tool, ToolPlace::Palette, pane->view()); return true;
    }
}

void registerToolPalettes()
{
    // The factory and each window it makes refer to the palette entry itself, not a copy.
    for (const ToolPalette &palette : toolPalettes())
        windowRegistry().registerFactory(palette.name, [&palette] { return new PaletteWindow(palette); });
}
