/*
 * Builds the rigid window's controls. setupUi passes the rigid window layout to setupFrame with a
 * callback that builds "Foot Data" on the first page it hands back. That tab is the prescription
 * grid above a row of the Sizes, New Grid and Print Options buttons.
 */
#include "scriptform2_ui.h"

#include "gridcontrol.h"

#include "formparts.h"

#include <QBoxLayout>
#include <QPushButton>

using FormParts::commandButton;

namespace RigidForm {

FootDataTab FootDataTab::build(QWidget *tab)
{
    FootDataTab t;
    auto *v = new QVBoxLayout(tab);
    t.grid = new GridControl;
    t.grid->setAccessibleName(QStringLiteral("Prescription"));
    // Stretch factor 1 gives the grid the tab's spare height; the trailing stretch in the button
    // row keeps the buttons to the left.
    v->addWidget(t.grid, 1);
    auto *row = new QHBoxLayout;
    v->addLayout(row);
    t.sizes = commandButton(QStringLiteral("Command10"), QStringLiteral("Sizes"));
    t.newGrid = commandButton(QStringLiteral("Command6"), QStringLiteral("New Grid"));
    t.printOptions = commandButton(QStringLiteral("Command20"), QStringLiteral("Print Options"));
    for (QPushButton *b : {t.sizes, t.newGrid, t.printOptions})
        row->addWidget(b);
    row->addStretch(1);
    return t;
}

void ScriptForm2Ui::setupUi(QWidget *form)
{
    setupFrame(form, PrescriptionForm::windowLayout(JobKind::Rigid),
               [this](const std::vector<QWidget *> &pages) { footData = FootDataTab::build(pages[0]); });
}

} // namespace RigidForm
