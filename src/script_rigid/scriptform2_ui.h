#pragma once
// The controls of the rigid prescription window, built tab by tab. Each
// control keeps its fixed name as its objectName (rText3_0 is the "Left
// Scan File" box) and its caption as its accessible name; the window
// reaches it through the typed members below.

#include "prescriptionform.h"

class GridControl;
class QPushButton;
class QWidget;

namespace RigidForm {

using PrescriptionForm::ButtonRow;
using PrescriptionForm::JobDataTab;
using PrescriptionForm::Pair;

// "Foot Data": the prescription grid and its buttons.
struct FootDataTab
{
    GridControl *grid = nullptr; // Grid1
    QPushButton *sizes = nullptr; // Command10
    QPushButton *newGrid = nullptr; // Command6
    QPushButton *printOptions = nullptr; // Command20

    static FootDataTab build(QWidget *tab);
};

// The frame both windows share (the tabs, "Job Data", "Graphics" with
// Vecad2 and rLabel20 ... rLabel49, and the button row) and the rigid
// window's own "Foot Data".
struct ScriptForm2Ui : PrescriptionForm::WindowUi
{
    FootDataTab footData;

    // Builds the tabs and the button row on `form`, "Foot Data" current.
    void setupUi(QWidget *form);
};

} // namespace RigidForm
