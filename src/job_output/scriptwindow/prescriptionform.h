#pragma once
// The frame both prescription windows share: the tab control, the "Job
// Data" tab, the "Graphics" tab and the row of job buttons under the tabs.
// Each control keeps its fixed name as its objectName (Text38 and rText38
// are the two windows' "Client First Name" boxes) and its caption as its
// accessible name. What sets the two windows apart is a Layout, one row of
// data a window; the tabs between "Job Data" and "Graphics" are each
// window's own.

#include "drawingpanetab.h"
#include "jobnames.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace PrescriptionForm {

// The left (0) and right (1) control of a pair.
template <typename T>
using Pair = std::array<T *, 2>;

// The rows of the left column of "Job Data", which the windows list in
// their own orders.
enum class JobDataRow {
    FirstName,
    Surname,
    JobNumber,
    Gender,
    Podiatrist,
    Clinic,
    PatientFileNumber,
    DispenseDate, // the date with the three job ticks beside it
    PdfFile,
    ScanFiles, // left and right
    GraphicFiles, // left and right
};

// What one prescription window's frame has of its own.
struct Layout
{
    JobKind kind;
    // Put before every Text, Combo and Check name of "Job Data" ("r" names
    // the rigid window's rText38); the Command buttons keep their names.
    QString controlPrefix;
    std::vector<JobDataRow> leftRows; // top to bottom
    // "..." buttons beside the scan files (Command28, Command29) in a
    // column of their own, which the other boxes leave free; without them
    // every box reaches across that column.
    bool chooseScanFiles = false;
    // The template codes (Text15, Text27) under the scan's date and time.
    bool templateCodes = false;
    // "Next Job" (Command4) and "Graphic Image" (Command21) stand under the
    // scan's particulars; otherwise both are hidden, "Next Job" at the end
    // of the button row.
    bool jobButtonsOnJobData = false;
    QString command7Caption; // the button between the script's and the job's
    QStringList middleTabs; // the window's own tabs, after "Job Data"
    DrawingPaneTab::Names pane;
};

// The layout of the soft (EVA) or the rigid window.
const Layout &windowLayout(JobKind kind);

// "Job Data": the client, the job's files, the scan and the ticks.
struct JobDataTab
{
    QLineEdit *firstName = nullptr; // Text38
    QLineEdit *surname = nullptr; // Text49
    QLineEdit *jobNumber = nullptr; // Text1, read-only
    QLineEdit *gender = nullptr; // Text5, a double click toggles it
    QComboBox *podiatrist = nullptr; // Combo2
    QComboBox *clinic = nullptr; // Combo3
    QLineEdit *patientFileNumber = nullptr; // Text48
    QLineEdit *dispenseDate = nullptr; // Text29
    QCheckBox *priorityReturn = nullptr; // Check1
    QCheckBox *confirmBeforeManufacture = nullptr; // Check2
    QCheckBox *sendConfirmationEmail = nullptr; // Check3
    QLineEdit *pdfFile = nullptr; // Text2
    Pair<QLineEdit> scanFile{}; // Text3
    Pair<QPushButton> chooseScanFile{}; // Command28, Command29 (when the layout has them)
    Pair<QLineEdit> graphicFile{}; // Text37
    QLineEdit *scannerId = nullptr; // Text44
    QLineEdit *operatorCode = nullptr; // Text43
    QComboBox *user = nullptr; // Combo8, hidden for a single user
    Pair<QLineEdit> scanDate{}; // Text41
    Pair<QLineEdit> scanTime{}; // Text42
    Pair<QLineEdit> templateCode{}; // Text15, Text27 (when the layout has them)
    QPushButton *nextJob = nullptr; // Command4, when it stands here
    QPushButton *graphicImage = nullptr; // Command21

    static JobDataTab build(QWidget *tab, const Layout &layout);
};

// The command buttons under the tabs.
struct ButtonRow
{
    QPushButton *quit = nullptr; // Command1
    QPushButton *openScript = nullptr; // Command9
    QPushButton *saveScript = nullptr; // Command8
    QPushButton *command7 = nullptr; // Command7, "Write JSON File" or "Upload to Database"
    QPushButton *submit = nullptr; // Command2
    QPushButton *saveLocally = nullptr; // Command3
    QPushButton *nextJob = nullptr; // Command4, hidden, when it stands here

    static ButtonRow build(QBoxLayout *row, const Layout &layout);
};

// The shared part of a window's controls.
struct WindowUi
{
    QTabWidget *tabs = nullptr; // SSTab1
    JobDataTab jobData;
    DrawingPaneTab graphics;
    ButtonRow buttons;

    // "Next Job", wherever the layout puts it.
    QPushButton *nextJob() const { return jobData.nextJob ? jobData.nextJob : buttons.nextJob; }

    // Builds the tabs and the button row on `form`, "Foot Data" (the first
    // of the window's own tabs) current. `buildOwnTabs` fills the pages of
    // the layout's middle tabs, after "Job Data" and before "Graphics", so
    // the controls come in the order of the tabs.
    void setupFrame(QWidget *form, const Layout &layout,
                    const std::function<void(const std::vector<QWidget *> &pages)> &buildOwnTabs);
};

} // namespace PrescriptionForm
