/*
 * Builds the "Change Grid" window of one side and routes its buttons to that side's foot view. The
 * step buttons only set the window's own GridWindowState. Each move or turn button goes through
 * press, which finds the view through the window registry by name, lets the state change the
 * view's grid within the plane held by gridPlane(), and redraws; both views share that plane.
 * Building the window also switches the grid on, making the view first when it is not loaded.
 */
#include "gridform.h"

#include "footviewshared.h"
#include "windowregistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The view whose grid the window moves: made when it is not loaded yet
// (the window's load shows the grid), or only when it is loaded.
GridHost *gridHost(Side side, bool makeView)
{
    // window() may make the view, while loaded() only returns one that exists; dynamic_cast gives
    // null when there is no window or it is not a GridHost.
    const QString name = viewWindowName(side);
    return dynamic_cast<GridHost *>(makeView ? windowRegistry().window(name) : windowRegistry().loaded(name));
}

} // namespace

QString gridWindowName(Side side)
{
    return side == Side::Left ? QStringLiteral("GridForm1") : QStringLiteral("GridForm2");
}

void registerGridWindows()
{
    // A name that already has a factory keeps it, so calling this again adds nothing.
    for (Side side : bothSides) {
        if (!windowRegistry().hasFactory(gridWindowName(side)))
            windowRegistry().registerFactory(gridWindowName(side), [side] { return new GridForm(side); });
    }
}

GridForm::GridForm(Side side, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_side(side)
{
    setObjectName(gridWindowName(side));
    setWindowTitle(QStringLiteral("Change Grid"));
    // Closing deletes the window, so the next opening builds it, and its step state, afresh.
    setAttribute(Qt::WA_DeleteOnClose);

    auto make = [this](QWidget *holder, const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, holder);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        return b;
    };
    // Each move or turn button goes through press, the only path here that changes the grid.
    auto mover = [this, make](QWidget *holder, const QString &name, const QString &caption, mesh::GridButton what) {
        QPushButton *b = make(holder, name, caption);
        connect(b, &QPushButton::clicked, this, [this, what] { press(what); });
        return b;
    };

    auto *stepFrame = new QGroupBox(QStringLiteral("Step"), this);
    auto *stepColumn = new QVBoxLayout(stepFrame);
    // Object name and step value: a click on "Command12" (caption "5") calls chooseStep(5).
    const std::pair<const char *, int> steps[] = {
        {"Command10", 20}, {"Command11", 10}, {"Command12", 5}, {"Command13", 1}};
    for (const auto &[name, value] : steps) {
        QPushButton *b = make(stepFrame, QString::fromLatin1(name), QString::number(value));
        connect(b, &QPushButton::clicked, this, [this, value] { m_state.chooseStep(value); });
        stepColumn->addWidget(b);
    }

    // A cross of Up, Left, Right and Down, with In above Out beside it.
    auto *moveFrame = new QGroupBox(QStringLiteral("Move"), this);
    auto *cross = new QGridLayout(moveFrame);
    cross->addWidget(mover(moveFrame, QStringLiteral("Command3"), QStringLiteral("Up"), mesh::GridButton::MoveUp), 0,
                     1);
    cross->addWidget(mover(moveFrame, QStringLiteral("Command1"), QStringLiteral("Left"), mesh::GridButton::MoveLeft),
                     1, 0);
    cross->addWidget(mover(moveFrame, QStringLiteral("Command2"), QStringLiteral("Right"), mesh::GridButton::MoveRight),
                     1, 2);
    cross->addWidget(mover(moveFrame, QStringLiteral("Command4"), QStringLiteral("Down"), mesh::GridButton::MoveDown),
                     2, 1);
    cross->addWidget(mover(moveFrame, QStringLiteral("Command5"), QStringLiteral("In"), mesh::GridButton::MoveIn), 0,
                     3);
    cross->addWidget(mover(moveFrame, QStringLiteral("Command6"), QStringLiteral("Out"), mesh::GridButton::MoveOut), 1,
                     3);

    auto *rotateFrame = new QGroupBox(QStringLiteral("Rotate"), this);
    auto *turns = new QHBoxLayout(rotateFrame);
    turns->addWidget(
        mover(rotateFrame, QStringLiteral("Command9"), QStringLiteral("Left"), mesh::GridButton::TurnLeft));
    turns->addWidget(
        mover(rotateFrame, QStringLiteral("Command8"), QStringLiteral("Right"), mesh::GridButton::TurnRight));

    // Close is made with make, not mover, so it touches no grid.
    QPushButton *close = make(this, QStringLiteral("Command7"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QGridLayout(this);
    layout->addWidget(stepFrame, 0, 0, 3, 1);
    layout->addWidget(moveFrame, 0, 1);
    layout->addWidget(rotateFrame, 1, 1);
    layout->addWidget(close, 2, 1, Qt::AlignRight | Qt::AlignBottom);

    // Load: the grid shows; the step starts at 20.
    if (GridHost *host = gridHost(side, true))
        host->Grid_On();
}

void GridForm::press(mesh::GridButton button)
{
    // The window belongs to its view: a view that has closed takes its grid
    // window with it, so the view is always loaded here.
    GridHost *host = gridHost(m_side, false);
    if (!host)
        return;
    // The plane comes from the shared gridPlane(), so a turn follows where either view last placed
    // the grid; the redraw then shows the change.
    m_state.press(button, host->grid(), gridPlane());
    host->redraw();
}
