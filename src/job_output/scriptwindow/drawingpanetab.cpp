/*
 * Builds the "Graphics" tab and wires it. build lays out the palette and foot buttons, the drawing
 * host, a hidden image and four status labels. connectButtons and followTabs attach clicks and tab
 * changes, and each runs its work through runCommand. The pane's real work goes to the
 * DrawingPaneHook installed by setDrawingPaneHook. followTabs must be called before
 * openOnFirstTab, which uses m_tabs.
 */
#include "drawingpanetab.h"

#include "formparts.h"
#include "programhooks.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "windowregistry.h"

#include <functional>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

using FormParts::commandButton;
using FormParts::named;

DrawingPaneTab DrawingPaneTab::build(QWidget *tab, const Names &names)
{
    DrawingPaneTab t;
    t.window = names.window;
    t.page = tab;
    auto *v = new QVBoxLayout(tab);
    auto *tools = new QHBoxLayout;
    v->addLayout(tools);

    // Each palette's number names its button (11 gives "Command11"), and its caption is both the
    // button's label and its accessible name.
    const struct
    {
        int number;
        const char *caption;
        const char *window;
    } palettes[] = {
        {11, "Files", "VCfilesForm"},      {12, "Sizing", "VCsizeForm"},  {13, "Edit", "VCeditForm"},
        {14, "Draw", "VCdrawForm"},        {15, "View", "VCviewForm"},    {16, "Information", "VCinfoForm"},
        {17, "Add Feature", "BlockForm2"}, {18, "Utility", "VCutilForm"},
    };
    auto tool = [&](int number, const QString &caption, const QString &accessibleName) {
        auto *b = commandButton(QStringLiteral("Command%1").arg(number), caption, accessibleName);
        tools->addWidget(b);
        return b;
    };
    for (const auto &palette : palettes) {
        const QString caption = QString::fromLatin1(palette.caption);
        t.palettes.push_back({tool(palette.number, caption, caption), QString::fromLatin1(palette.window), caption});
    }
    t.leftFoot = tool(19, QStringLiteral("L"), QStringLiteral("Left Foot"));
    t.rightFoot = tool(23, QStringLiteral("R"), QStringLiteral("Right Foot"));
    t.bothFeet = tool(24, QStringLiteral("B"), QStringLiteral("Both Feet"));
    t.saveImage = tool(25, QStringLiteral("S"), QStringLiteral("Save Image"));
    tools->addStretch(1);

    // Hosts for the drawing pane and the image it draws on.
    auto *panes = new QHBoxLayout;
    v->addLayout(panes, 1);
    t.drawingHost = named<QWidget>(names.drawingHost);
    auto *hostLayout = new QVBoxLayout(t.drawingHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    t.drawingHost->setMinimumSize(320, 240);
    panes->addWidget(t.drawingHost, 1);
    t.image = named<QLabel>(QStringLiteral("ImageX1"));
    t.image->hide();
    panes->addWidget(t.image);

    auto *status = new QHBoxLayout;
    v->addLayout(status);
    // Each label is named by the window's prefix plus one of these numbers, e.g. "Label20" or
    // "rLabel43". Index 2 (43) is the message line that paneMessage also points to.
    const int statusNumbers[] = {20, 42, 43, 49};
    for (int i = 0; i < 4; ++i) {
        t.statusLabels[i] = named<QLabel>(names.labelPrefix + QString::number(statusNumbers[i]));
        status->addWidget(t.statusLabels[i], 1);
    }
    t.paneMessage = t.statusLabels[2];
    return t;
}

void DrawingPaneTab::connectButtons()
{
    for (const PaletteButton &palette : palettes) {
        // The window name is copied into each slot, so a button keeps its own target whatever
        // later happens to the palettes vector.
        QObject::connect(palette.button, &QPushButton::clicked, palette.button,
                         [window = palette.window] { runCommand([&] { windowRegistry().show(window); }); });
    }
    // The button is the connection's context, so the connection ends when that button is
    // destroyed.
    auto onClick = [](QPushButton *button, std::function<void()> action) {
        QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    };
    onClick(leftFoot, [this] { showSide(QStringLiteral("LEFT"), QStringLiteral("Left Foot")); });
    onClick(rightFoot, [this] { showSide(QStringLiteral("RIGHT"), QStringLiteral("Right Foot")); });
    onClick(bothFeet, [this] { showSide(QStringLiteral("BOTH"), QStringLiteral("Both Feet")); });
    // Save_Image runs before the rebuild, and the rebuild uses the default PaneDrawing::Replaced,
    // so the photo with the drawing burnt in is placed afresh on an empty drawing.
    onClick(saveImage, [this] {
        runCommand([this] {
            drawingPaneHook().Save_Image(*this);
            Load_Vec_File();
        });
    });
}

void DrawingPaneTab::followTabs(QTabWidget *tabs)
{
    m_tabs = tabs;
    // The slot captures this, so this DrawingPaneTab must stay at its address for as long as tabs
    // can emit. Any change of index rebuilds the pane, but only landing on this page sets
    // GraphicsTabFlag.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int index) {
        if (m_tabs->widget(index) == page)
            currentJob().GraphicsTabFlag = true;
        // m_opening is true only during openOnFirstTab's switch to index 0. That switch replaces
        // the drawing, and every other change keeps it.
        const PaneDrawing drawing = m_opening ? PaneDrawing::Replaced : PaneDrawing::Kept;
        runCommand([this, drawing] { Load_Vec_File(drawing); });
    });
}

void DrawingPaneTab::openOnFirstTab()
{
    // From another tab, so that the change to the first one always happens.
    if (m_tabs->currentIndex() != 1) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(1);
    }
    // The handler must run inside setCurrentIndex to see m_opening true. A same-thread connection
    // is delivered directly, so it does.
    m_opening = true;
    m_tabs->setCurrentIndex(0);
    m_opening = false;
}

void DrawingPaneTab::showSide(const QString &side, const QString &message)
{
    // The side is stored on the current job before the rebuild, which uses the default
    // PaneDrawing::Replaced.
    currentJob().GraphicSelection = side;
    paneMessage->setText(message);
    runCommand([this] { Load_Vec_File(); });
}

void DrawingPaneTab::Load_Vec_File(PaneDrawing drawing)
{
    drawingPaneHook().Load_Vec_File(*this, drawing);
}

void DrawingPaneTab::Insert_Foot_Block(const QString &blockFile, double x, double y, double z, double scale)
{
    drawingPaneHook().Insert_Foot_Block(*this, blockFile, x, y, z, scale);
}

namespace {

ProgramHook<std::shared_ptr<DrawingPaneHook>> installedPane(QStringLiteral("the insole drawing pane"));

} // namespace

DrawingPaneHook &drawingPaneHook()
{
    return *installedPane.get();
}

void setDrawingPaneHook(std::shared_ptr<DrawingPaneHook> hook)
{
    installedPane.install(std::move(hook));
}
