#include "intakeform.h"

#include "archiveimport.h"
#include "clientboxes.h"
#include "errors.h"
#include "firstkeyclears.h"
#include "footviewpickup.h"
#include "helperprogram.h"
#include "intakejob.h"
#include "jobevents.h"
#include "jobnames.h"
#include "lsrpickup.h"
#include "messagetext.h"
#include "namelists.h"
#include "paths.h"
#include "pellmarpickup.h"
#include "placeholderselects.h"
#include "preparescript.h"
#include "prompter.h"
#include "runandwait.h"
#include "scannercommand.h"
#include "scriptrecord.h"
#include "shellhelpers.h"
#include "shellservices.h"
#include "shownentry.h"
#include "sizechart.h"
#include "windowregistry.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const ProgramWindows intakeWindows([] {
    QStringList names;
    for (const IntakeVariant &variant : intakeVariants())
        names << variant.window;
    return names;
});

// The intake window whose client the job is: the last one to begin or take
// up the job for its client (a scan or a prepare). The job stays that
// client's until the next new job or an opened record (IntakeJobClient).
QPointer<IntakeForm> clientWindow;

const QColor kEntryColour(255, 224, 192);
const QColor kGenderColour(255, 192, 192);
const QString kSideNames[2] = {QStringLiteral(" Left"), QStringLiteral(" Right")};

QString sideName(const QString &family, Side side)
{
    return family + u'_' + QString::number(side.index());
}

void colour(QWidget *box, const QColor &background)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background);
    box->setPalette(palette);
}

QLineEdit *entryBox(const QString &name, const QColor &background = kEntryColour)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    colour(box, background);
    return box;
}

QComboBox *entryCombo(const QString &name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    // What is typed stays the box's text; it is not added to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    keepEntryWithText(combo);
    colour(combo, kEntryColour);
    return combo;
}

QLabel *label(const QString &name, const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    if (buddy) {
        l->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return l;
}

QPushButton *commandButton(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    return b;
}

// The focus handed to another control of this window by the user; not the
// window losing the focus to another application, a popup or a dialog.
bool handedOn(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
           || reason == Qt::ShortcutFocusReason;
}

QString reasonOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const SolvaneError *>(&error))
        return own->description();
    return QString::fromUtf8(error.what());
}

// The general window starts the scanner software from where it is installed.
const QString kScannerSoftware = QStringLiteral("C:\\Program Files\\Scansoft\\Bin\\Scansoft.exe");
const QString kScannerStarter = QStringLiteral("StartScanner.Exe");

} // namespace

IntakeForm::IntakeForm(const IntakeVariant &variant, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_variant(variant)
{
    static quint64 openings = 0;
    m_opening = ++openings;
    setObjectName(variant.window);
    setWindowTitle(variant.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
    connectBehaviour();
    applyTabOrder();
    Form_Load();
}

void IntakeForm::buildUi()
{
    m_text1 = entryBox(QStringLiteral("Text1"));
    m_text2 = entryBox(QStringLiteral("Text2"));
    m_text3 = entryBox(QStringLiteral("Text3"));
    m_command3 = commandButton(QStringLiteral("Command3"), QStringLiteral("Get Next Job"));

    auto *frame1 = new QGroupBox(QStringLiteral("Client Information"));
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *client = new QGridLayout(frame1);
    client->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Client First Name"), m_text1), 0, 0);
    client->addWidget(m_text1, 0, 1);
    client->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Client Surname"), m_text2), 1, 0);
    client->addWidget(m_text2, 1, 1);
    client->addWidget(label(QStringLiteral("Label3"), QStringLiteral("Job Number"), m_text3), 2, 0);
    client->addWidget(m_text3, 2, 1);
    client->addWidget(m_command3, 2, 2);

    m_combo2 = entryCombo(QStringLiteral("Combo2"));
    m_combo3 = entryCombo(QStringLiteral("Combo3"));
    m_text8 = entryBox(QStringLiteral("Text8"), kGenderColour);
    // The gender changes by a double click only, so the job always holds
    // what the box shows.
    m_text8->setReadOnly(true);
    auto *lists = new QGridLayout;
    lists->addWidget(label(QStringLiteral("Label85"), QStringLiteral("Podiatrist Name"), m_combo2), 0, 0);
    lists->addWidget(m_combo2, 0, 1);
    lists->addWidget(label(QStringLiteral("Label86"), QStringLiteral("Clinic Name"), m_combo3), 1, 0);
    lists->addWidget(m_combo3, 1, 1);
    lists->addWidget(label(QStringLiteral("Label15"), QStringLiteral("Gender"), m_text8), 0, 2, Qt::AlignHCenter);
    lists->addWidget(m_text8, 1, 2);
    lists->setColumnStretch(1, 1);

    auto *frame2 = new QGroupBox(QStringLiteral("Foot parameters"));
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *foot = new QGridLayout(frame2);
    foot->addWidget(label(QStringLiteral("Label8"), QStringLiteral("Left")), 0, 1, Qt::AlignHCenter);
    foot->addWidget(label(QStringLiteral("Label10"), QStringLiteral("Right")), 0, 2, Qt::AlignHCenter);
    foot->addWidget(label(QStringLiteral("Label9"), QStringLiteral("Foot Size")), 1, 0);
    for (const Side side : bothSides) {
        m_combo1[side.index()] = entryCombo(sideName(QStringLiteral("Combo1"), side));
        m_combo1[side.index()]->setAccessibleName(QStringLiteral("Foot Size") + kSideNames[side.index()]);
        foot->addWidget(m_combo1[side.index()], 1, 1 + side.index());
    }
    int row = 2;
    for (const MeasurementRow &measurement : measurementRows()) {
        // The two length rows stand apart from the two angle rows.
        if (measurement.unit == QLatin1String("mm") && m_measurements.size() == 2)
            foot->setRowMinimumHeight(row++, 12);
        std::array<QLineEdit *, 2> boxes{};
        foot->addWidget(label(measurement.captionLabel, measurement.caption), row, 0);
        for (const Side side : bothSides) {
            boxes[side.index()] = entryBox(sideName(measurement.family, side));
            boxes[side.index()]->setAccessibleName(measurement.caption + kSideNames[side.index()]);
            foot->addWidget(boxes[side.index()], row, 1 + side.index());
        }
        foot->addWidget(label(measurement.unitLabel, measurement.unit), row, 3);
        m_measurements.push_back(boxes);
        ++row;
    }

    auto *left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addLayout(lists);
    left->addWidget(frame2, 1);

    auto *right = new QVBoxLayout;
    auto addButton = [&](const IntakeButton &b) {
        QPushButton *button = commandButton(b.name, b.caption);
        connect(button, &QPushButton::clicked, this, [this, b] { runAction(b); });
        return button;
    };
    if (m_variant.hasScanNameBoxes()) {
        m_text9 = entryBox(QStringLiteral("Text9"));
        m_text9->setAccessibleName(QStringLiteral("Left Scan Name"));
        m_text10 = entryBox(QStringLiteral("Text10"));
        m_text10->setAccessibleName(QStringLiteral("Right Scan Name"));
        const std::vector<IntakeButton> &scans = m_variant.scanButtons;
        if (scans.size() == 2) {
            right->addWidget(m_text9);
            right->addWidget(addButton(scans[0]));
            right->addSpacing(8);
            right->addWidget(m_text10);
            right->addWidget(addButton(scans[1]));
        } else {
            right->addWidget(m_text9);
            right->addWidget(m_text10);
            for (const IntakeButton &scan : scans)
                right->addWidget(addButton(scan));
        }
        right->addSpacing(8);
        auto *prepareFrame = new QGroupBox(m_variant.prepareFrame);
        auto *prepareColumn = new QVBoxLayout(prepareFrame);
        prepareColumn->addWidget(addButton(m_variant.prepare));
        right->addWidget(prepareFrame);
        for (const IntakeButton &further : m_variant.further)
            right->addWidget(addButton(further));
    } else {
        for (const IntakeButton &scan : m_variant.scanButtons)
            right->addWidget(addButton(scan));
        right->addWidget(addButton(m_variant.prepare));
        for (const IntakeButton &further : m_variant.further)
            right->addWidget(addButton(further));
    }
    right->addStretch(1);
    m_command2 = commandButton(QStringLiteral("Command2"), QStringLiteral("Close"));
    right->addWidget(m_command2);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    if (m_variant.hasStatusBar()) {
        auto *bar = new QStatusBar;
        bar->setObjectName(QStringLiteral("StatusBar1"));
        bar->setSizeGripEnabled(false);
        m_statusPanel = new QLabel;
        bar->addWidget(m_statusPanel, 1);
        outer->addWidget(bar);
    }
}

void IntakeForm::connectBehaviour()
{
    m_firstKeys = new FirstKeyClears(this);
    m_firstKeys->addBox(m_text2, QStringLiteral("Text2"));
    for (std::size_t r = 0; r < m_measurements.size(); ++r) {
        const QString family = measurementRows()[r].family;
        std::array<QLineEdit *, 2> &boxes = m_measurements[r];
        m_firstKeys->addBox(boxes[0], family);
        m_firstKeys->addBox(boxes[1], family);
        // The right box follows every change of the left one; nothing flows back.
        QLineEdit *rightBox = boxes[1];
        connect(boxes[0], &QLineEdit::textChanged, rightBox, &QLineEdit::setText);
    }
    // The client's placeholder names are replaced by what is typed (a click
    // empties them), and so are the scan names' until the names build them.
    selectPlaceholderOnFocus(m_text1, {QString::fromLatin1(IntakeDefaults::kFirstName)}, PlaceholderClick::OwnRule);
    selectPlaceholderOnFocus(m_text2, {m_variant.surnameDefault}, PlaceholderClick::OwnRule);
    if (m_text9) {
        selectPlaceholderOnFocus(m_text9, {QString::fromLatin1(IntakeDefaults::kLeftScanName)},
                                 PlaceholderClick::Selects);
        selectPlaceholderOnFocus(m_text10, {QString::fromLatin1(IntakeDefaults::kRightScanName)},
                                 PlaceholderClick::Selects);
    }
    // Installed after the editing rule, so the name check runs before the
    // surname's own losing-focus handling.
    for (QLineEdit *box : {m_text1, m_text2, m_text8})
        box->installEventFilter(this);

    for (const Side side : bothSides)
        connect(m_combo1[side.index()], &QComboBox::currentIndexChanged, this, [this, side] { Combo1_Click(side); });

    m_clientBoxes = new ClientBoxes(this);
    for (QComboBox *sizes : m_combo1)
        m_clientBoxes->add(sizes, [sizes] {
            showEntryText(sizes, sizes->itemText(std::min<int>(IntakeDefaults::kSizeEntry, sizes->count() - 1)));
        });
    m_clientBoxes->add(m_text8, [this] { m_text8->setText(QString::fromLatin1(IntakeDefaults::kGender)); });
    for (const std::array<QLineEdit *, 2> &boxes : m_measurements)
        for (QLineEdit *box : boxes)
            m_clientBoxes->add(box, [box] {
                const QSignalBlocker quiet(box); // the right box follows the left
                box->setText(QString::fromLatin1(IntakeDefaults::kMeasurement));
            });
    connect(&JobEvents::instance(), &JobEvents::newJobStarted, this, [this] {
        if (!m_startingJob && m_clientBoxes->readByPress())
            showNewJob();
    });
    connect(m_combo2, &QComboBox::currentTextChanged, this,
            [](const QString &text) { currentJob().PodiatristName = text; });
    connect(m_combo3, &QComboBox::currentTextChanged, this,
            [](const QString &text) { currentJob().ClinicName = text; });
    connect(m_command3, &QPushButton::clicked, this, [this] { getNextJob(); });
    connect(m_command2, &QPushButton::clicked, this, &QWidget::close);
}

void IntakeForm::applyTabOrder()
{
    QWidget *previous = nullptr;
    for (const QString &name : m_variant.tabOrder) {
        auto *next = findChild<QWidget *>(name);
        if (!next)
            continue;
        if (previous)
            setTabOrder(previous, next);
        else
            next->setFocus(Qt::OtherFocusReason);
        previous = next;
    }
}

void IntakeForm::Form_Load()
{
    ScriptRecord &job = currentJob();
    ShowStatus(QString::fromLatin1(IntakeDefaults::kStatus));
    showPlaceholderNames();
    job.JobNumber = makeJobNumber(job);
    m_text3->setText(job.JobNumber);
    for (const std::array<QLineEdit *, 2> &boxes : m_measurements)
        for (QLineEdit *box : boxes)
            box->setText(QString::fromLatin1(IntakeDefaults::kMeasurement));
    job.Gender = QString::fromLatin1(IntakeDefaults::kGender);
    m_text8->setText(job.Gender);

    const QStringList sizes = sizeListTexts(job);
    for (QComboBox *combo : m_combo1) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(sizes);
        combo->setCurrentIndex(-1);
    }
    const int entry = std::min<int>(IntakeDefaults::kSizeEntry, int(sizes.size()) - 1);
    for (QComboBox *combo : m_combo1)
        combo->setCurrentIndex(entry);

    Read_Podiatrists();
    Read_Clinics();

    if (!m_variant.general()) {
        m_scanner = loadScannerSettings(m_variant.scanner, job);
        job.ScanBaseName = m_text1->text();
        job.ScanWrlName = job.ScanBaseName + QStringLiteral(".Wrl");
    }
}

namespace {

QString fillNames(QComboBox *names, const QString &fileName)
{
    {
        const QSignalBlocker quiet(names);
        names->clear();
        names->addItems(nameListItems(fileName));
        names->setCurrentIndex(-1);
    }
    names->setCurrentIndex(0); // a choice: the job takes the name
    return names->currentText();
}

} // namespace

QString IntakeForm::Read_Podiatrists()
{
    return fillNames(m_combo2, QStringLiteral("Podiatrist.Cfg"));
}

QString IntakeForm::Read_Clinics()
{
    return fillNames(m_combo3, QStringLiteral("Clinic.Cfg"));
}

void IntakeForm::Combo1_Click(Side side)
{
    if (side != Side::Left || !m_variant.copiesLeftSize())
        return;
    QComboBox *rightSizes = m_combo1[1];
    const int index = m_combo1[0]->currentIndex();
    if (index < 0)
        return;
    if (rightSizes->currentIndex() == index)
        rightSizes->setEditText(rightSizes->itemText(index));
    else
        rightSizes->setCurrentIndex(index);
}

PellmarMeasurements IntakeForm::measurements() const
{
    PellmarMeasurements out;
    std::array<QString, 2> *fields[] = {&out.ForefootVarus, &out.ForefootValgus, &out.VarusLength, &out.HeelDotLength};
    for (std::size_t r = 0; r < m_measurements.size() && r < std::size(fields); ++r)
        for (const Side side : bothSides)
            (*fields[r])[side.index()] = m_measurements[r][side.index()]->text();
    return out;
}

QString IntakeForm::statusText() const
{
    return m_statusPanel ? m_statusPanel->text() : QString();
}

bool IntakeForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text8 && event->type() == QEvent::MouseButtonDblClick) {
        Text8_DblClick();
        return true;
    }
    if (watched == m_text1 && event->type() == QEvent::MouseButtonPress)
        m_text1->clear();
    // A typed first name is cleared by a click only: tabbing in does not
    // select it, so a key adds to it (the line edit selects after this
    // filter has run). The placeholder is selected, so typing replaces it.
    if (watched == m_text1 && event->type() == QEvent::FocusIn && !showsPlaceholder(m_text1))
        QMetaObject::invokeMethod(
            m_text1,
            [box = m_text1] {
                box->deselect();
                box->end(false);
            },
            Qt::QueuedConnection);
    if ((watched == m_text1 || watched == m_text2) && event->type() == QEvent::FocusOut && handedOn(event)) {
        const bool surname = watched == m_text2;
        if (m_variant.checksNames())
            nameCheck(surname ? m_text2 : m_text1, surname);
        if (surname && m_variant.hasScanNameBoxes())
            buildScanNames();
    }
    return QWidget::eventFilter(watched, event);
}

void IntakeForm::nameCheck(QLineEdit *box, bool surname)
{
    // The prompt takes the focus itself; that is no second leaving.
    if (m_checkingName)
        return;
    const QString text = box->text();
    const QString what = surname ? QStringLiteral("a Surname") : QStringLiteral("a First Name");
    QString title, message;
    if (text.isEmpty()) {
        title = QStringLiteral("No Text");
        message = QStringLiteral("Please Enter ") + what;
    } else if (text.contains(u' ')) {
        title = QStringLiteral("Spaces Found");
        message = QStringLiteral("Please Enter ") + what + QStringLiteral(" (with No Spaces)");
    } else {
        return;
    }
    m_checkingName = true;
    QString answer;
    if (!UI().textInput(message, QString(), text, title, answer))
        answer.clear();
    m_checkingName = false;
    box->setText(answer);
}

void IntakeForm::buildScanNames()
{
    m_text9->setText(m_variant.naming.typedName(m_text2->text(), m_text1->text(), Side::Left));
    m_text10->setText(m_variant.naming.typedName(m_text2->text(), m_text1->text(), Side::Right));
}

IntakeClient IntakeForm::client() const
{
    IntakeClient client{m_text1->text(), m_text2->text()};
    // The window's placeholders (or nothing) name nobody: such a client is
    // told apart from the next unnamed one by this opening of the window.
    const bool unnamed = (client.firstName.isEmpty() || client.firstName == QLatin1String(IntakeDefaults::kFirstName))
                         && (client.surname.isEmpty() || client.surname == m_variant.surnameDefault);
    if (unnamed)
        client.unnamedOpening = m_opening;
    return client;
}

bool IntakeForm::startClientJob()
{
    try {
        // Another client's job begins: what the last client's press left in
        // the boxes, and nobody changed since, is not this client's.
        if (currentJob().IntakeJobClient != client())
            m_clientBoxes->freshenUnchanged();
        m_startingJob = true;
        const auto started = qScopeGuard([this] { m_startingJob = false; });
        // A number the user typed stays; one the window showed from the
        // counter (maybe an earlier client's) becomes the new job's.
        if (startIntakeClientJob(currentJob(), client(), m_text8->text()) && !m_text3->isModified())
            m_text3->setText(currentJob().JobNumber);
        clientWindow = this;
        m_clientBoxes->pressed();
    } catch (const std::exception &error) {
        showError(reasonOf(error));
        return false;
    }
    return true;
}

void IntakeForm::showPlaceholderNames()
{
    m_text1->setText(QString::fromLatin1(IntakeDefaults::kFirstName));
    m_text2->setText(m_variant.surnameDefault);
    if (m_text9) {
        m_text9->setText(QString::fromLatin1(IntakeDefaults::kLeftScanName));
        m_text10->setText(QString::fromLatin1(IntakeDefaults::kRightScanName));
    }
}

void IntakeForm::showNewJob()
{
    m_clientBoxes->freshenAll();
    showPlaceholderNames();
    m_text3->setText(makeJobNumber(currentJob()));
}

void IntakeForm::Text8_DblClick()
{
    toggleIntakeGender(currentJob());
    m_text8->setText(currentJob().Gender);
    m_clientBoxes->markChanged(m_text8);
}

void IntakeForm::getNextJob()
{
    nextIntakeJob(currentJob());
    m_text3->setText(currentJob().JobNumber);
}

void IntakeForm::runAction(const IntakeButton &button)
{
    switch (button.action) {
    case IntakeAction::ScanLeft: scanRuruFoot(Side::Left); break;
    case IntakeAction::ScanRight: scanRuruFoot(Side::Right); break;
    case IntakeAction::ScanFoot: scanWithSoftware(); break;
    case IntakeAction::UnzipFile: runCommand([] { importJobArchive(); }); break;
    case IntakeAction::ScanFeet: scanLsrFeet(); break;
    case IntakeAction::ScanLeftFoot: scanPellmarFoot(Side::Left); break;
    case IntakeAction::ScanRightFoot: scanPellmarFoot(Side::Right); break;
    case IntakeAction::ResetFlags: resetFlags(currentJob()); break;
    case IntakeAction::Prepare: prepareScript(); break;
    }
}

void IntakeForm::prepareScript()
{
    runCommand([this] {
        if (!startClientJob())
            return;
        // The scanner values this window loaded are the job's while it prepares.
        if (!m_variant.general())
            putScannerSettings(m_scanner, currentJob());
        IntakeFields fields;
        fields.boxes.Text1 = m_text1->text();
        fields.boxes.Text2 = m_text2->text();
        fields.boxes.Text3 = m_text3->text();
        fields.boxes.measurements = measurements();
        fields.podiatrist = m_combo2->currentText();
        fields.clinic = m_combo3->currentText();
        fields.footSizes = {m_combo1[0]->currentText(), m_combo1[1]->currentText()};
        if (runPrepareScript(m_variant.route, fields) != PrepareOutcome::Done)
            return;
        // The counter's number, not the job's: the window just opened may
        // have read a typed one from the record, and the next press must not
        // use that number again.
        m_text3->setText(makeJobNumber(currentJob()));
        if (m_variant.route.unloadsItself())
            windowRegistry().unload(m_variant.window);
    });
}

PickUpOutcome IntakeForm::Process_Left_Scan(bool scannerStopped)
{
    return pickUpRuruScan(currentJob(), Side::Left, scannerStopped);
}

PickUpOutcome IntakeForm::Process_Right_Scan(bool scannerStopped)
{
    return pickUpRuruScan(currentJob(), Side::Right, scannerStopped);
}

void IntakeForm::scanRuruFoot(Side side)
{
    buildScanNames();
    if (!startClientJob())
        return;
    ScriptRecord &job = currentJob();
    // The boxes show the names as typed; the files are named from the name
    // parts by the window's rule, as every scanner window names them, so no
    // length of name pushes out the side: what was typed into a box never
    // names a file (the press has just rebuilt both from the names).
    job.ScanBaseName = m_variant.naming.fileName(m_text2->text(), m_text1->text(), side, QString());
    job.ScanWrlName = job.ScanBaseName + QStringLiteral(".Wrl");
    PickUpOutcome outcome = PickUpOutcome::ScanMissing;
    try {
        putScannerSettings(m_scanner, job);
        if (!QFileInfo(job.CurrentFolder).isDir())
            throw SolvaneError(ErrorNumber::FileNotFound,
                               QStringLiteral("The job folder ") + job.CurrentFolder + QStringLiteral(" is missing"));
        const ScannerCommand command = ruruScannerCommand(job);
        writeScannerBat(command);
        const bool stopped = runScanner(command).stopped;
        outcome = side == Side::Left ? Process_Left_Scan(stopped) : Process_Right_Scan(stopped);
    } catch (const std::exception &error) {
        Set_Status(errorMessage(reasonOf(error)));
        UI().message(QStringLiteral("MiniScanner Application Error"), QStringLiteral("Error"),
                     Prompter::Icon::Critical);
        return;
    }
    // The load has shown the foot's view; this window comes back over it.
    if (outcome != PickUpOutcome::LoadFailed)
        bringToFront(this);
}

void IntakeForm::scanLsrFeet()
{
    ScriptRecord &job = currentJob();
    if (!startClientJob())
        return;
    putScannerSettings(m_scanner, job);
    FootViewPickups views;
    LsrPickup pickup(job, views, *this, m_variant.naming);
    // A stopped wait goes on as a run that left nothing: the pick-up then
    // finds no scans and says so.
    pickup.scanFeet(m_text1->text(), m_text2->text(), [&job] {
        const ScannerCommand command = lsrScannerCommand(job);
        writeScannerBat(command);
        runScanner(command);
    });
}

void IntakeForm::scanPellmarFoot(Side side)
{
    ScriptRecord &job = currentJob();
    // A refused scan (this client's foot scanned already) leaves the job as
    // it was; another client's scan begins that client's job, whose feet are
    // not scanned yet.
    if (job.IntakeJobClient != client() || !alreadyScanned(job, side)) {
        if (!startClientJob())
            return;
        putScannerSettings(m_scanner, job);
    }
    FootViewPickups views;
    PellmarPickup pickup(job, views, *this, m_variant.naming);
    // A stopped wait goes on as a run that left nothing: the drop file is
    // then not new, and the pick-up says so.
    pickup.scanFoot(side, m_text1->text(), m_text2->text(), [&job] {
        const ScannerCommand command = pellmarScannerCommand(job);
        writeScannerBat(command);
        runScanner(command);
    });
}

void IntakeForm::ShowStatus(const QString &text)
{
    if (!m_statusPanel)
        return;
    m_statusPanel->setText(text);
    m_statusPanel->repaint();
}

void IntakeForm::showScanNames(const QString &left, const QString &right)
{
    if (m_text9)
        m_text9->setText(left);
    if (m_text10)
        m_text10->setText(right);
}

void IntakeForm::takeFocus()
{
    bringToFront(this);
}

void IntakeForm::scanWithSoftware()
{
    const QString software = resolveFileNocase(fromWindowsPath(kScannerSoftware));
    if (!File_Exists(software)) {
        UI().message(QStringLiteral("The MiniScanner Software was Not Found"), QStringLiteral("Warning"),
                     Prompter::Icon::Warning);
        return;
    }
    try {
        if (ShellServices *shell = shellServices())
            shell->minimizeMainWindow();
        Run_And_Wait_Idle(software, {}, {QFileInfo(software).absolutePath(), QString()});
        const QString starter = helperProgramFile(kScannerStarter);
        if (starter.isEmpty())
            throw SolvaneError(ErrorNumber::FileNotFound,
                               Paths::file(kScannerStarter) + QStringLiteral(" was not found"));
        Run_And_Wait_Idle(starter, {}, {Paths::root(), QString()});
    } catch (const std::exception &error) {
        Set_Status(errorMessage(reasonOf(error)));
        UI().message(QStringLiteral("MiniScanner Application Error"), QStringLiteral("Error"),
                     Prompter::Icon::Critical);
    }
}

void registerIntakeWindows()
{
    for (const IntakeVariant &variant : intakeVariants())
        windowRegistry().registerFactory(variant.window, [&variant] { return new IntakeForm(variant); });
    // Read while the rigid window sets its defaults: the boxes as typed
    // while the Pellmar rigid window is loaded and the job is its client's,
    // else nothing. The boxes of a client whose job ended (QUIT, a job sent,
    // another client's scan) are never another job's. The window is never
    // created for it.
    setPellmarMeasurementsSource([]() -> std::optional<PellmarMeasurements> {
        IntakeForm *form = clientWindow;
        if (!form || currentJob().IntakeJobClient != form->client() || !form->variant().lendsRigidMeasurements()
            || windowRegistry().loaded(form->variant().window) != form)
            return std::nullopt;
        return form->measurements();
    });
}
