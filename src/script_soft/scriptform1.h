#pragma once

#include "prescriptionwindow.h"
#include "shellservices.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QListWidget;
namespace SoftFields {
struct FootDataRow;
struct PfaShown;
struct ScanPositionShown;
} // namespace SoftFields
struct SoftJobCommands;
namespace SoftForm {
struct ScriptForm1Ui;
}

// "EVA Orthotic Script File": the soft (EVA) prescription of the job held in
// currentJob(). Created through the window registry (its constructor is its load),
// it moves the job record into its controls and back and keeps the record in
// step with every edit. Controls carry their fixed names as objectNames
// (Text8_0 is the left "Forefoot Varus" box). It is the host of its job
// commands.
class ScriptForm1 : public PrescriptionWindow, public NewJobFormResets
{
    Q_OBJECT
public:
    explicit ScriptForm1(QWidget *parent = nullptr);
    ~ScriptForm1() override;

    // The whole opening sequence: defaults, the prepared record, first tab,
    // list fills and the sizes remembered for "QUIT".
    void runLoadSteps();

    // Record to controls and back.
    void Load_Data_1();
    void Load_Data_2();
    void Save_Data();

    // List and table loaders.
    void Load_List1();
    void Load_List2();
    void Load_List3();
    void Load_List4();
    void Load_Sizes1();
    void Load_Sizes2();
    void Load_Sizes3();
    void Load_Sizes4();
    QString Read_Podiatrists();
    QString Read_Clinics();

    // Option list selection.
    void Load_Lists2();
    void Set_StylesL();
    void Set_StylesR();

    // A new job's values shown (see NewJobFormResets).
    void resetForNewJob(NewJobRoad road) override;

    // What the job commands and the drawing pane read and show here.
    QString footSizeEntered(Side side) override; // the size list's text, 0 left, 1 right
    // The job's FootSizeL and FootSizeR as the size lists' texts (Combo1_0,
    // Combo1_1); a size the list does not hold is shown all the same.
    void showFootSizes();
    ScanPositionSigns scanPositionSigns() const override;

    // The rest of the job commands' host: Save_Data and Load_Data_2.
    void saveFields() override;
    void showOpenedScript() override;

    // The foot sizes as they stood at the end of the last load; "QUIT" puts
    // them back. They outlive the window.
    static QString SavedFootSizeL;
    static QString SavedFootSizeR;

private:
    void connectBehaviour();

    // Record to controls.
    void writeClientAndScanBoxes();
    // One row of "Foot Data" as the job holds it; the job is not changed. A
    // PFA without its shape letter shows the new script's "C".
    void showRow(const SoftFields::FootDataRow &row);
    void showPfas(const SoftFields::PfaShown &left, const SoftFields::PfaShown &right);
    void showScanPositions(const SoftFields::ScanPositionShown &left, const SoftFields::ScanPositionShown &right);
    // The saved choices selected again in the option lists `which` names
    // (by the job's values they show).
    void reselectChoices(const std::function<bool(const PairMembers &)> &which);
    // The option lists a new job on `road` renews, refilled and showing the
    // job's choices.
    void showRenewedChoices(NewJobRoad road);
    void showLengths();
    void showLookedUpLengths();

    // Behaviour.
    void Combo1_Click(Side side);
    void Combo8_Click();
    void List1_Click(Side side, int row);
    void List2_Click(Side side, int row);
    void List3_Click(Side side, int row);
    // An insole option of List4L or List4R chosen or taken away.
    void insoleOptionClicked(Side side, int row);
    void takeSingleChoice(const std::array<QListWidget *, 2> &lists, Side side, int row, QString &leftField,
                          QString &rightField);
    void clearTopCovers();
    void clearInsoleOptions();
    void chooseScanFile(Side side);
    void askHeelDepthSide(Side side);
    // The rest of a double-click on "Gender", once the box shows the
    // toggled gender: the lengths looked up again, the style lists moved.
    void Text5_DblClick();
    void openFootSizes();
    void outputCommand(std::function<void()> SoftJobCommands::*command);
    void reflectRecordRead();

    std::unique_ptr<SoftForm::ScriptForm1Ui> ui;

    bool m_listsReady = false;
    bool m_clearingLists = false;
    bool m_quietOptions = false; // an option list taking "None" away itself
};

// Registers the soft prescription window with the window registry; the main
// window calls it once at start-up.
void registerSoftWindows();

// The "EVA Script" menu and the intake windows' "Prepare Script": creates the
// window when needed (its load runs), takes a record handed over while it
// was already open by running its opening sequence again, and brings it to
// the front.
ScriptForm1 *openScriptForm1();
