#pragma once

#include "prescriptionwindow.h"
#include "shellservices.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class GridControl;
namespace RigidForm {
struct ScriptForm2Ui;
}
namespace RigidGrid {
class Texts;
}

// Whose client the window opens on. A new rigid job (the menu) starts from
// the first podiatrist and clinic of the lists, and keeps the job's gender
// ("Male" for a job without one). An intake window's "Prepare Script" has
// put its client into the job already: the names, gender, podiatrist and
// clinic typed or picked there stay.
enum class RigidOpening { NewJob, IntakeClient };

// "Rigid Orthotic Script File": the rigid shell prescription of the job
// held in currentJob(). Created through the window registry (its constructor is
// its load), it shows the job's data on "Job Data", the whole prescription
// in one 82-row grid on "Foot Data" and hosts the insole drawing pane on
// "Graphics". Name boxes, dispense date, lists and ticks keep the job in
// step as they change; the grid goes into the job when it is saved. It is the
// host of its job commands.
class ScriptForm2 : public PrescriptionWindow, public NewJobFormResets
{
    Q_OBJECT
public:
    // Its load (runLoadSteps) opens on `opening`'s client.
    explicit ScriptForm2(RigidOpening opening = RigidOpening::NewJob, QWidget *parent = nullptr);
    ~ScriptForm2() override;

    // The whole opening sequence: new job defaults, the prepared record,
    // first tab, user list, the rigid defaults with a fresh grid and the
    // help links.
    void runLoadSteps(RigidOpening opening = RigidOpening::NewJob);

    // Record to controls and back.
    void Load_Data_1(RigidOpening opening = RigidOpening::NewJob);
    void Load_Data_2();
    void Save_Data_Rigid();

    // Lists.
    QString Read_Podiatrists_Rigid();
    QString Read_Clinics_Rigid();

    // The grid: the rigid defaults and a rebuild (Set_Default), a rebuild
    // from the job as it stands (an opened script), and the grid's values
    // back into the job (any open editor committed first).
    void Set_Default();
    void rebuildGrid();
    void Save_Grid();
    RigidGrid::Texts gridTexts();
    GridControl *grid() const;
    // The size cell of the left (0) or right (1) foot as entered, any open
    // cell editor committed first.
    QString footSizeEntered(Side side) override;

    // The rest of the job commands' host: the grid and the other fields into
    // the job (Save_Grid, Save_Data_Rigid), an opened record shown as it was
    // saved (a rebuilt grid, then Load_Data_2).
    void saveFields() override;
    void showOpenedScript() override;

    // A new job's values shown (see NewJobFormResets): "Job Data", and each
    // grid row whose values the new job renewed; the other rows keep what
    // they show.
    void resetForNewJob(NewJobRoad road) override;

    int ClickedRow = 1;
    int ClickedColumn = 1;
    QStringList HelpLinks; // the help page of grid row i at i - 1

private:
    void connectBehaviour();
    void writeNameBoxes();
    void writeScanBoxes();

    // Behaviour.
    void rCombo8_Click();
    void Grid1_List_Open(int row);
    void Grid1_Cell_Changed(int row, int column);
    void Grid1_Cell_Click();
    void newGrid();
    void uploadToDatabase();
    void fillGrid();

    std::unique_ptr<RigidForm::ScriptForm2Ui> ui;
    bool m_refusingEdit = false; // a refused cell's warning is showing
};

// Registers the rigid prescription window with the window registry; the
// program's parts are joined with it at start-up.
void registerRigidWindows();

// The "Rigid Script" menu and the intake windows' hand-over: creates the
// window when needed (its load runs), takes a record handed over while it
// was already open by running its opening sequence again, and brings it to
// the front. An intake window's client is always taken by the opening
// sequence, so an open window never shows the last client over new scans.
ScriptForm2 *openScriptForm2(RigidOpening opening = RigidOpening::NewJob);
