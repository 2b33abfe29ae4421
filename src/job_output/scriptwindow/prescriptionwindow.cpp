/*
 * The shared part of the prescription windows: the "Job Data" boxes, the job buttons and "QUIT".
 * As a JobCommandHost it lets the job commands write client names, the PDF path and the job number
 * into the boxes. connectFrame joins each box's change signal to the global currentJob() record,
 * so edits land in the job at once, and runs the Behaviour callbacks the subclass supplies. The
 * constructor only sets up the window. connectFrame must run before any show or fill method,
 * because each of them dereferences m_frame, which starts null.
 */
#include "prescriptionwindow.h"

#include "errors.h"
#include "firstkeyclears.h"
#include "formparts.h"
#include "jobevents.h"
#include "placeholderselects.h"
#include "prescriptionjob.h"
#include "prompter.h"
#include "scriptrecord.h"
#include "shellservices.h"
#include "windowregistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

PrescriptionWindow::PrescriptionWindow(JobKind kind, const QString &name, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_layout(PrescriptionForm::windowLayout(kind))
{
    setObjectName(name);
    setWindowTitle(title);
    // Every close, whether from "QUIT", closeWindow or the title bar, deletes this window, so no
    // pointer to it may be kept past a close.
    setAttribute(Qt::WA_DeleteOnClose);
}

PrescriptionWindow::~PrescriptionWindow() = default;

// ---------------------------------------------------------------- what the job commands use

void PrescriptionWindow::showClientFirstName(const QString &name)
{
    // setText fires the box's textChanged handler from connectFrame, which writes the name into
    // the job and renames the job's files.
    m_frame->jobData.firstName->setText(name);
}

void PrescriptionWindow::showClientSurname(const QString &name)
{
    m_frame->jobData.surname->setText(name);
}

void PrescriptionWindow::showPdfPath()
{
    m_frame->jobData.pdfFile->setText(currentJob().PdfFile);
}

QString PrescriptionWindow::pdfPathShown() const
{
    return m_frame->jobData.pdfFile->text();
}

void PrescriptionWindow::showJobNumber()
{
    m_frame->jobData.jobNumber->setText(currentJob().JobNumber);
}

void PrescriptionWindow::closeWindow()
{
    // close() runs closeEvent first, which drops placeholder sketches, and then deletes the
    // window.
    close();
}

void PrescriptionWindow::showJobFiles()
{
    const PrescriptionForm::JobDataTab &jobData = m_frame->jobData;
    FormParts::showJobFiles({jobData.patientFileNumber, jobData.pdfFile, jobData.scanFile, jobData.graphicFile},
                            currentJob());
}

void PrescriptionWindow::showTicks()
{
    const ScriptRecord &job = currentJob();
    PrescriptionForm::JobDataTab &jobData = m_frame->jobData;
    // The toggled handlers joined in connectFrame write these same values back into the job, so
    // showing the ticks leaves the job unchanged.
    jobData.priorityReturn->setChecked(job.PriorityReturn);
    jobData.confirmBeforeManufacture->setChecked(job.ConfirmBeforeManufacture);
    jobData.sendConfirmationEmail->setChecked(job.SendConfirmationEmail);
}

void PrescriptionWindow::Load_Combo5()
{
    // This also runs whenever JobEvents reports a user chosen, so the combo follows a choice made
    // in the main window.
    FormParts::fillUserCombo(m_frame->jobData.user, currentJob());
}

void PrescriptionWindow::Load_Vec_File()
{
    m_frame->graphics.Load_Vec_File();
}

void PrescriptionWindow::Insert_Foot_Block(const QString &blockFile, double x, double y, double z, double scale)
{
    m_frame->graphics.Insert_Foot_Block(blockFile, x, y, z, scale);
}

// ---------------------------------------------------------------- the window's own steps

void PrescriptionWindow::nameFilesAfterClient()
{
    // The files are renamed first, then the PDF box is refreshed so it shows the new name.
    PrescriptionJob::nameJobFilesAfterClient(currentJob(), m_layout.kind);
    showPdfPath();
}

QString PrescriptionWindow::fillPodiatrists()
{
    return FormParts::fillNameCombo(m_frame->jobData.podiatrist, QStringLiteral("Podiatrist.Cfg"));
}

QString PrescriptionWindow::fillClinics()
{
    return FormParts::fillNameCombo(m_frame->jobData.clinic, QStringLiteral("Clinic.Cfg"));
}

void PrescriptionWindow::showGraphicFilesAndNames()
{
    const ScriptRecord &job = currentJob();
    PrescriptionForm::JobDataTab &jobData = m_frame->jobData;
    jobData.graphicFile[0]->setText(job.LeftGraphicFile);
    jobData.graphicFile[1]->setText(job.RightGraphicFile);
    // The first name box's change writes the job's names: both are taken
    // before it.
    const QString firstName = job.ClientFirstName;
    const QString surname = job.ClientSurname;
    // Each setText that changes the text renames the files, so they carry both names only once the
    // surname box is set too.
    jobData.firstName->setText(firstName);
    jobData.surname->setText(surname);
}

void PrescriptionWindow::showScanParticulars()
{
    const ScriptRecord &job = currentJob();
    PrescriptionForm::JobDataTab &jobData = m_frame->jobData;
    jobData.scanDate[0]->setText(job.ScanDateL);
    jobData.scanDate[1]->setText(job.ScanDateR);
    jobData.scanTime[0]->setText(job.ScanTimeL);
    jobData.scanTime[1]->setText(job.ScanTimeR);
    jobData.operatorCode->setText(job.OperatorCode);
    jobData.scannerId->setText(job.ScannerId);
}

void PrescriptionWindow::showNewJobData()
{
    const ScriptRecord &job = currentJob();
    PrescriptionForm::JobDataTab &jobData = m_frame->jobData;
    showJobNumber();
    showJobFiles();
    // These four boxes get their text with signals blocked, so the handlers do not run: no
    // renaming, no dispense-date note and no gender callbacks.
    const std::pair<QLineEdit *, QString> quietly[] = {
        {jobData.firstName, job.ClientFirstName},
        {jobData.surname, job.ClientSurname},
        {jobData.gender, job.Gender},
        {jobData.dispenseDate, job.DispenseDate},
    };
    for (const auto &[box, text] : quietly) {
        // The blocker lasts one loop pass, so each box reacts to the user's edits again right
        // after its text is set.
        const QSignalBlocker quiet(box);
        box->setText(text);
    }
    showScanParticulars();
    showTicks();
}

void PrescriptionWindow::closeEvent(QCloseEvent *event)
{
    // Closing only unloads: the job keeps what the edits wrote into it, but
    // not a sketch made for the placeholder client, which no job would send.
    removePlaceholderSketches(currentJob());
    event->accept();
}

void PrescriptionWindow::quit()
{
    try {
        ShellServices *shell = shellServices();
        // A missing main window is turned into an error so the catch below handles it the same way
        // as a failed step, and the window still closes.
        if (!shell)
            throw SolvaneError(ErrorNumber::FileNotFound, QStringLiteral("the main window is not available"));
        shell->New_Script();
        shell->refreshFileLists();
        // quitResets is optional; an empty function is skipped.
        if (m_behaviour.quitResets)
            m_behaviour.quitResets(*shell);
    } catch (...) {
        // "QUIT" always closes the window; the remaining resets are skipped.
    }
    close();
}

void PrescriptionWindow::openWindow(const QString &name)
{
    runCommand([&] { windowRegistry().show(name); });
}

void PrescriptionWindow::jobCommand(void (JobCommands::*command)(JobCommandHost &, ScriptRecord &))
{
    // The JobCommands object is asked for at each click, and the pointer-to-member is called on it
    // with this window as host and the current job.
    runCommand([&] { (m_behaviour.jobCommands().*command)(*this, currentJob()); });
}

// ---------------------------------------------------------------- behaviour

void PrescriptionWindow::connectFrame(PrescriptionForm::WindowUi &frame, Behaviour behaviour)
{
    // The frame is not owned here; it must stay alive as long as the window does.
    m_frame = &frame;
    m_behaviour = std::move(behaviour);
    const PrescriptionForm::JobDataTab &jobData = frame.jobData;

    // Each name box empties at a click and at the first key after it got
    // the focus; the two boxes keep their marks apart.
    auto *firstKey = new FirstKeyClears(this);
    firstKey->addBox(jobData.firstName, jobData.firstName->objectName());
    firstKey->addBox(jobData.surname, jobData.surname->objectName());
    // A new job's placeholders show selected, as what typing replaces; a
    // click empties them.
    selectPlaceholderOnFocus(jobData.firstName, {kPlaceholderFirstName}, PlaceholderClick::OwnRule);
    selectPlaceholderOnFocus(jobData.surname, {kPlaceholderSurname}, PlaceholderClick::OwnRule);
    // Every keystroke writes the name and renames the files; typing "Ann" renames them three
    // times.
    connect(jobData.firstName, &QLineEdit::textChanged, this, [this](const QString &text) {
        currentJob().ClientFirstName = text;
        nameFilesAfterClient();
    });
    connect(jobData.surname, &QLineEdit::textChanged, this, [this](const QString &text) {
        currentJob().ClientSurname = text;
        nameFilesAfterClient();
    });
    // The job's gender as the box shows it, typed or toggled by a
    // double-click; the window's lengths follow at once.
    FormParts::joinGenderBox(jobData.gender, m_behaviour.genderChanged, m_behaviour.genderToggled);
    // The note is recomputed from the text on every change, so it always matches the date the box
    // shows.
    connect(jobData.dispenseDate, &QLineEdit::textChanged, this, [](const QString &text) {
        currentJob().DispenseDate = text;
        currentJob().DispenseDateNote = PrescriptionJob::dispenseDateNote(text);
    });
    // A typed name counts as soon as it is typed, as a chosen one does.
    connect(jobData.podiatrist, &QComboBox::currentTextChanged, this,
            [](const QString &text) { currentJob().PodiatristName = text; });
    connect(jobData.clinic, &QComboBox::currentTextChanged, this,
            [](const QString &text) { currentJob().ClinicName = text; });
    // When the combo is emptied, Qt reports index -1; clearing or refilling the combo therefore
    // does not count as a user chosen.
    connect(jobData.user, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_behaviour.userChosen();
    });
    // The job in hand goes to the clinic chosen in the main window too.
    connect(&JobEvents::instance(), &JobEvents::userChosen, this, &PrescriptionWindow::Load_Combo5);
    connect(jobData.priorityReturn, &QCheckBox::toggled, this, [](bool on) { currentJob().PriorityReturn = on; });
    connect(jobData.confirmBeforeManufacture, &QCheckBox::toggled, this,
            [](bool on) { currentJob().ConfirmBeforeManufacture = on; });
    connect(jobData.sendConfirmationEmail, &QCheckBox::toggled, this,
            [](bool on) { currentJob().SendConfirmationEmail = on; });

    frame.graphics.followTabs(frame.tabs);

    // handler can be any callable; the connection's context is this window, so it dies with it.
    auto onClick = [this](QPushButton *button, auto handler) { connect(button, &QPushButton::clicked, this, handler); };
    const PrescriptionForm::ButtonRow &buttons = frame.buttons;
    onClick(buttons.quit, [this] { quit(); });
    onClick(buttons.command7, [this] { runCommand([this] { m_behaviour.command7(); }); });
    // A table of button and command pairs, so every job button is joined the same way. nextJob is
    // obtained through a frame method.
    const struct
    {
        QPushButton *button;
        void (JobCommands::*command)(JobCommandHost &, ScriptRecord &);
    } commands[] = {
        {buttons.submit, &JobCommands::submitJob},      {buttons.saveLocally, &JobCommands::saveJobLocally},
        {frame.nextJob(), &JobCommands::nextJob},       {buttons.saveScript, &JobCommands::saveScript},
        {buttons.openScript, &JobCommands::openScript},
    };
    for (const auto &c : commands) {
        // The member pointer is copied into the lambda by value, because c goes out of scope when
        // the loop ends.
        const auto command = c.command;
        onClick(c.button, [this, command] { jobCommand(command); });
    }
    onClick(jobData.graphicImage, [this] { openWindow(QStringLiteral("GraphicForm2")); });

    // The drawing pane joins its own buttons last, after the tabs it follows are wired up.
    frame.graphics.connectButtons();
}
