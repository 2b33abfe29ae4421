/*
 * Builds the Graphic Selection window with one radio button per option in selections(), in that
 * order. On opening, the button matching the current job's GraphicSelection is checked. Accept
 * writes the first checked option back to the job and closes; Quit only closes, and the window
 * deletes itself on close. registerInsolePaneWindows lets the window registry make it by the name
 * VecOption.
 */
#include "vecoption.h"

#include "insolepane.h"

#include "formparts.h"
#include "jobfoot.h"
#include "scriptrecord.h"
#include "windowregistry.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// The options, as GraphicSelection keeps them: "BOTH", "LEFT", "RIGHT".
const std::array<QString, 3> &selections()
{
    // Built once on first use; the button order and the m_options indices both follow this order.
    static const std::array<QString, 3> options{kBothFeetSelected, graphicSelectionOf(Side::Left),
                                                graphicSelectionOf(Side::Right)};
    return options;
}

} // namespace

VecOption::VecOption(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("VecOption"));
    setWindowTitle(QStringLiteral("Graphic Selection"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        const QString &side = selections()[std::size_t(i)];
        m_options[std::size_t(i)] = new QRadioButton(side, this);
        m_options[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        m_options[std::size_t(i)]->setAccessibleName(side);
        // A GraphicSelection matching none of the three leaves every button unchecked, and Accept
        // then changes nothing.
        m_options[std::size_t(i)]->setChecked(currentJob().GraphicSelection == side);
        layout->addWidget(m_options[std::size_t(i)]);
    }
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    QPushButton *accept = FormParts::commandButton(QStringLiteral("Command1"), QStringLiteral("Accept"));
    QPushButton *quit = FormParts::commandButton(QStringLiteral("Command2"), QStringLiteral("Quit"));
    buttons->addWidget(accept);
    buttons->addWidget(quit);
    connect(accept, &QPushButton::clicked, this, &VecOption::accept);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
}

void VecOption::accept()
{
    for (int i = 0; i < 3; ++i) {
        if (m_options[std::size_t(i)]->isChecked()) {
            currentJob().GraphicSelection = selections()[std::size_t(i)];
            break;
        }
    }
    close();
}

void registerInsolePaneWindows()
{
    // Each call of the factory makes a new window without a parent.
    windowRegistry().registerFactory(QStringLiteral("VecOption"), []() -> QWidget * { return new VecOption; });
}
