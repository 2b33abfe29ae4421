#pragma once

#include "jobcommands.h"
#include "prescriptionform.h"

#include <QString>
#include <QWidget>

#include <functional>

class ShellServices;

// What both prescription windows are beside their own tabs: the host of the
// job commands for the boxes of "Job Data", the behaviour of those boxes,
// the job buttons and "QUIT". A window gives its Layout and, once its
// controls stand, what it does its own way (a Behaviour).
class PrescriptionWindow : public QWidget, public JobCommandHost
{
    Q_OBJECT
public:
    ~PrescriptionWindow() override;

    // A client name given at a job command's prompt, into its box.
    void showClientFirstName(const QString &name) override;
    void showClientSurname(const QString &name) override;
    void showPdfPath() override; // the job's PdfFile in "PDF Output File"
    QString pdfPathShown() const override; // what "PDF Output File" holds
    void showJobNumber() override; // the job's JobNumber in "Job Number"
    void closeWindow() override;

    // The job's clinic job number, PDF, scan and graphic paths in their
    // boxes, as a move of the job leaves them.
    void showJobFiles();
    // The three tick boxes show the job's tick fields.
    void showTicks();
    // Fills the user combo (Combo8) from the job's user list.
    void Load_Combo5();

    // The insole drawing pane of the "Graphics" tab (see DrawingPaneHook).
    void Load_Vec_File();
    void Insert_Foot_Block(const QString &blockFile, double x, double y, double z, double scale);

protected:
    // What a window does its own way when its job data or buttons are used.
    struct Behaviour
    {
        // After every change of the gender box (the job's Gender already
        // follows it), and after a double-click toggled it.
        std::function<void()> genderChanged;
        std::function<void()> genderToggled;
        // A user chosen in the user combo.
        std::function<void()> userChosen;
        // The job commands behind the job buttons, looked up at each click.
        std::function<JobCommands &()> jobCommands;
        // Command7's work, inside the command handler.
        std::function<void()> command7;
        // What "QUIT" resets beyond a new script and the file lists.
        std::function<void(ShellServices &shell)> quitResets;
    };

    // A window named `name` (its registry name) titled `title`, which
    // deletes itself when it closes.
    PrescriptionWindow(JobKind kind, const QString &name, const QString &title, QWidget *parent);

    const PrescriptionForm::Layout &layout() const { return m_layout; }

    // Joins the behaviour of the frame's controls: the boxes of "Job Data"
    // keep the job in step as they change, the job buttons run the job
    // commands, "Graphic Image" and the drawing pane's buttons show their
    // windows. Call once, when `frame` stands.
    void connectFrame(PrescriptionForm::WindowUi &frame, Behaviour behaviour);

    void closeEvent(QCloseEvent *event) override;

    // "QUIT": a new script in the main window, its file lists again and the
    // window's own resets; it always closes the window.
    void quit();
    void openWindow(const QString &name);
    void jobCommand(void (JobCommands::*command)(JobCommandHost &, ScriptRecord &));

    // The job's files named after the client names as they stand, and the
    // PDF path shown.
    void nameFilesAfterClient();
    // The name combos filled from their lists; the name chosen.
    QString fillPodiatrists();
    QString fillClinics();
    // The job's graphic files, then the client names (each name box renames
    // the job's files).
    void showGraphicFilesAndNames();
    // The scan's dates and times, the operator code and the scanner ID.
    void showScanParticulars();
    // "Job Data" as a new job left the job: number, clinic job number,
    // files, client, gender, dispense date, scan particulars and ticks,
    // shown as the job holds them (the boxes' own behaviour, which would
    // rename the files or note the date, stays quiet). The podiatrist, the
    // clinic and the user are the new job's too, as they stand.
    void showNewJobData();

private:
    const PrescriptionForm::Layout &m_layout;
    PrescriptionForm::WindowUi *m_frame = nullptr;
    Behaviour m_behaviour;
};
