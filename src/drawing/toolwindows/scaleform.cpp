/*
 * Builds the Calculate Scale tool window and sends its buttons to the drawing target of its role.
 * The constructor lays out four captioned steps (foot size, reference line button, distance, set
 * scale), a Quit button and a status bar. It then fills the boxes from the current job's foot.
 * Command5_Click starts a reference line and sets ReferenceLineFlag, which Command3_Click later
 * passes to setDrawingScale with the distance text. Each button looks up its target afresh, so a
 * target closed meanwhile is reported instead of used.
 */
#include "scaleform.h"

#include "calculatescale.h"
#include "drawinghost.h"
#include "graphicform.h"
#include "jobfoot.h"
#include "numbers.h"
#include "programhooks.h"
#include "prompter.h"
#include "scriptrecord.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Text2_Change calls the callback held here with the current side and the typed size;
// setSoftSizeListHook replaces it.
ProgramHook<std::function<void(Side, const QString &)>> softSizeHook(
    QStringLiteral("the soft window's size list hook"));

// Reparenting gives the box ownership of `inside`. The caption becomes the widget's accessible
// name only when it has none, so a name set beforehand is kept.
QGroupBox *frame(QWidget *parent, QVBoxLayout *layout, const char *caption, QWidget *inside)
{
    auto *box = new QGroupBox(QString::fromLatin1(caption), parent);
    auto *boxLayout = new QHBoxLayout(box);
    inside->setParent(box);
    boxLayout->addWidget(inside);
    layout->addWidget(box);
    if (inside->accessibleName().isEmpty())
        inside->setAccessibleName(box->title());
    return box;
}

QPushButton *button(const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(b->text());
    return b;
}

QLineEdit *textBox(const char *name)
{
    auto *box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

void setSoftSizeListHook(std::function<void(Side side, const QString &size)> hook)
{
    softSizeHook.install(std::move(hook));
}

ScaleForm::ScaleForm(TargetRole role, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_role(role)
{
    setWindowTitle(QStringLiteral("Calculate Scale"));
    // Closing deletes the window, so no pointer to it may be used after close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    m_footSize = textBox("Text2");
    frame(this, layout, "1. Foot Size", m_footSize);
    QPushButton *draw = button("Command5", "Draw a Reference Line");
    frame(this, layout, "2. Reference Line", draw);
    m_distance = textBox("Text1");
    frame(this, layout, "3. Actual Distance (mm)", m_distance);
    QPushButton *set = button("Command3", "Set Scale");
    frame(this, layout, "4. Set Scale", set);
    QPushButton *quit = button("Command4", "Quit");
    layout->addWidget(quit);
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    m_panel = new QLabel(bar);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    bar->addWidget(m_panel, 1);
    layout->addWidget(bar);

    connect(draw, &QPushButton::clicked, this, &ScaleForm::Command5_Click);
    connect(set, &QPushButton::clicked, this, &ScaleForm::Command3_Click);
    connect(quit, &QPushButton::clicked, this, &ScaleForm::Command4_Click);

    // The load.
    const ScriptRecord &job = currentJob();
    const std::optional<Side> side = sideNamed(job.CurrentFoot);
    // With no side named by CurrentFoot the size box shows "0.0" and the distance falls back to
    // 100.0.
    const QString size = side ? jobFoot(job, *side).size : QStringLiteral("0.0");
    if (role == TargetRole::GraphicScreen) {
        m_distance->setText(QStringLiteral("100.0"));
        connect(m_footSize, &QLineEdit::textChanged, this, &ScaleForm::Text2_Change);
    } else {
        // The pane proposes the foot's own length; the size is only shown.
        m_distance->setText(side ? num::format0_0(jobFoot(job, *side).footLength) : QStringLiteral("100.0"));
        // In this role the size is shown only; no textChanged connection is made, so the job's
        // size is never edited from here.
        m_footSize->setReadOnly(true);
    }
    // In the Graphic Screen role the textChanged connection already exists, so a non-empty size
    // fires Text2_Change once here, writing the same size back and calling the soft size hook.
    m_footSize->setText(size);
    ShowStatus(QStringLiteral("Ready"));
}

void ScaleForm::ShowStatus(const QString &StrTxt)
{
    if (m_role == TargetRole::GraphicScreen) {
        m_panel->setText(StrTxt);
        // repaint() paints at once instead of waiting for the event loop, so the message appears
        // even while a long step blocks.
        m_panel->repaint();
    } else if (const DrawingTarget target = findDrawingTarget(m_role)) {
        target.host->showMessage(StrTxt);
    }
}

void ScaleForm::Text2_Change()
{
    ScriptRecord &job = currentJob();
    // A CurrentFoot that names no side leaves the job, the graphic form and the hook untouched;
    // only "Ready" is shown.
    if (const std::optional<Side> side = sideNamed(job.CurrentFoot)) {
        jobFoot(job, *side).size = m_footSize->text();
        // The size reaches the graphic form's status only while that window is loaded.
        if (auto *graphic = qobject_cast<GraphicForm *>(windowRegistry().loaded(QStringLiteral("GraphicForm"))))
            graphic->ShowStatusF(QStringLiteral("Size: ") + m_footSize->text());
        softSizeHook.get()(*side, m_footSize->text());
    }
    ShowStatus(QStringLiteral("Ready"));
}

void ScaleForm::Command5_Click()
{
    const DrawingTarget target = findDrawingTarget(m_role);
    if (!target) {
        sayTargetNotOpen(m_role);
        return;
    }
    runCommand([&] {
        ShowStatus(QStringLiteral("Draw a Reference Line"));
        startReferenceLine(*target.host);
        // ScaleForm's own methods never clear this flag once set; Set Scale hands it to
        // setDrawingScale.
        ReferenceLineFlag = true;
    });
}

void ScaleForm::Command3_Click()
{
    const DrawingTarget target = findDrawingTarget(m_role);
    if (!target) {
        sayTargetNotOpen(m_role);
        return;
    }
    // outcome stays NoLine unless setDrawingScale returns, so the window closes only on a Scaled
    // result.
    ScaleOutcome outcome = ScaleOutcome::NoLine;
    runCommand([&] { outcome = setDrawingScale(*target.host, ReferenceLineFlag, m_distance->text()); });
    if (outcome == ScaleOutcome::Scaled)
        close();
}

void ScaleForm::Command4_Click()
{
    // Quit always closes the window; quitScale runs only when a target is open.
    if (const DrawingTarget target = findDrawingTarget(m_role))
        runCommand([&] { quitScale(*target.host); });
    close();
}

void registerScaleForms()
{
    registerTargetTwins<ScaleForm>(QStringLiteral("ScaleForm"), QStringLiteral("ScaleForm2"));
}
