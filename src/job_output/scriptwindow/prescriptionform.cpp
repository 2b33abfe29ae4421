/*
 * Builds the controls shared by both prescription windows from a Layout. windowLayout picks the
 * soft or rigid data. setupFrame creates the tab control and its pages, then fills "Job Data"
 * through JobDataTab::build, hands the middle pages to the caller, builds "Graphics" and adds the
 * ButtonRow. JobDataTab::build uses LeftColumn to place the left rows in the layout's order and
 * lays out the right column itself. Control names are the layout's prefix plus fixed names.
 */
#include "prescriptionform.h"

#include "formparts.h"
#include "shownentry.h"
#include "side.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using FormParts::captionFor;
using FormParts::commandButton;
using FormParts::named;
using FormParts::sideName;

namespace PrescriptionForm {

const Layout &windowLayout(JobKind kind)
{
    using enum JobDataRow;
    // Both layouts are set by position in Layout's field order. The soft one has no prefix, a
    // "..." column and template codes, and hides its job buttons. The rigid one orders its rows
    // differently and shows Next Job and Graphic Image on "Job Data".
    static const Layout soft{
        JobKind::Soft,
        QString(),
        {FirstName, Surname, JobNumber, Gender, Podiatrist, Clinic, PatientFileNumber, DispenseDate, PdfFile, ScanFiles,
         GraphicFiles},
        /*chooseScanFiles*/ true,
        /*templateCodes*/ true,
        /*jobButtonsOnJobData*/ false,
        QStringLiteral("Write JSON File"),
        {QStringLiteral("Foot Data"), QStringLiteral("Orthotic Data")},
        {DrawingPaneTab::Window::Soft, QStringLiteral("Vecad1"), QStringLiteral("Label")},
    };
    static const Layout rigid{
        JobKind::Rigid,
        QStringLiteral("r"),
        {FirstName, Surname, JobNumber, Gender, PatientFileNumber, PdfFile, Podiatrist, Clinic, DispenseDate, ScanFiles,
         GraphicFiles},
        /*chooseScanFiles*/ false,
        /*templateCodes*/ false,
        /*jobButtonsOnJobData*/ true,
        QStringLiteral("Upload to Database"),
        {QStringLiteral("Foot Data")},
        {DrawingPaneTab::Window::Rigid, QStringLiteral("Vecad2"), QStringLiteral("rLabel")},
    };
    // Any kind other than Soft gets the rigid layout.
    return kind == JobKind::Soft ? soft : rigid;
}

namespace {

QLineEdit *lineBox(const QString &name, bool readOnly = false)
{
    auto *e = named<QLineEdit>(name);
    e->setReadOnly(readOnly);
    return e;
}

QComboBox *editableCombo(const QString &name)
{
    auto *c = named<QComboBox>(name);
    c->setEditable(true);
    // With NoInsert, typed text is never added to the list of items.
    c->setInsertPolicy(QComboBox::NoInsert);
    keepEntryWithText(c);
    return c;
}

QString footName(Side side)
{
    return QString::fromLatin1(side.name());
}

// Adds the rows of "Job Data"'s left column to `grid`.
class LeftColumn
{
public:
    LeftColumn(QGridLayout *grid, const Layout &layout, JobDataTab &t)
        : m_grid(grid),
          m_layout(layout),
          m_tab(t),
          m_span(layout.chooseScanFiles ? 1 : 2)
    {}

    void add(JobDataRow row)
    {
        // Each row kind creates its controls and stores them in the matching JobDataTab field. A
        // kind missing from leftRows leaves its field null, and a repeated kind overwrites the
        // earlier pointer.
        switch (row) {
        case JobDataRow::FirstName: m_tab.firstName = box(QStringLiteral("Text38"), "Client First Name"); break;
        case JobDataRow::Surname: m_tab.surname = box(QStringLiteral("Text49"), "Client Surname"); break;
        case JobDataRow::JobNumber: m_tab.jobNumber = box(QStringLiteral("Text1"), "Job Number", true); break;
        case JobDataRow::Gender: m_tab.gender = box(QStringLiteral("Text5"), "Gender"); break;
        case JobDataRow::Podiatrist: m_tab.podiatrist = combo(QStringLiteral("Combo2"), "Podiatrist Name"); break;
        case JobDataRow::Clinic: m_tab.clinic = combo(QStringLiteral("Combo3"), "Clinic Name"); break;
        case JobDataRow::PatientFileNumber:
            m_tab.patientFileNumber = box(QStringLiteral("Text48"), "Patient File Number");
            break;
        case JobDataRow::DispenseDate: dispenseDate(); break;
        case JobDataRow::PdfFile: m_tab.pdfFile = box(QStringLiteral("Text2"), "PDF Output File"); break;
        case JobDataRow::ScanFiles: sideBoxes(m_tab.scanFile, QStringLiteral("Text3"), "Scan File"); break;
        case JobDataRow::GraphicFiles: sideBoxes(m_tab.graphicFile, QStringLiteral("Text37"), "Graphic File"); break;
        }
    }

    // Stretching the row after the last one pushes every row to the top.
    void end() { m_grid->setRowStretch(m_row, 1); }

private:
    // For example, "Text38" becomes "rText38" in the rigid layout and stays "Text38" in the soft
    // one.
    QString name(const QString &control) const { return m_layout.controlPrefix + control; }

    void addRow(const QString &caption, QWidget *control, QWidget *extra = nullptr)
    {
        m_grid->addWidget(captionFor(caption, control), m_row, 0);
        // The caption sits in column 0. The control starts at column 1 and spans m_span columns.
        m_grid->addWidget(control, m_row, 1, 1, m_span);
        if (extra)
            m_grid->addWidget(extra, m_row, 2);
        ++m_row;
    }

    QLineEdit *box(const QString &control, const char *caption, bool readOnly = false)
    {
        QLineEdit *e = lineBox(name(control), readOnly);
        addRow(QString::fromLatin1(caption), e);
        return e;
    }

    QComboBox *combo(const QString &control, const char *caption)
    {
        QComboBox *c = editableCombo(name(control));
        addRow(QString::fromLatin1(caption), c);
        return c;
    }

    void dispenseDate()
    {
        // The prefix also goes on the Check base name, so the rigid window's ticks get
        // "r"-prefixed names.
        const FormParts::DispenseDateRow row =
            FormParts::dispenseDateRow(name(QStringLiteral("Text29")), name(QStringLiteral("Check")));
        m_tab.dispenseDate = row.date;
        m_tab.priorityReturn = row.ticks[0];
        m_tab.confirmBeforeManufacture = row.ticks[1];
        m_tab.sendConfirmationEmail = row.ticks[2];
        m_grid->addWidget(captionFor(QStringLiteral("Dispense Date"), m_tab.dispenseDate), m_row, 0);
        // The date row always spans columns 1 and 2, whatever m_span is, because its ticks sit
        // beside the date.
        m_grid->addWidget(row.row, m_row++, 1, 1, 2);
    }

    // The left and right boxes of a file, read-only: the job names its files.
    // The scan files may carry their "..." buttons.
    void sideBoxes(Pair<QLineEdit> &boxes, const QString &control, const char *what)
    {
        // Comparing addresses tells the scan pair from the graphic pair, so only the scan files
        // get "..." buttons, and only when the layout allows them.
        const bool choosable = m_layout.chooseScanFiles && &boxes == &m_tab.scanFile;
        for (const Side side : bothSides) {
            const QString caption = footName(side) + u' ' + QString::fromLatin1(what);
            boxes[side.index()] = lineBox(sideName(name(control), side), true);
            QPushButton *choose = nullptr;
            if (choosable) {
                choose = m_tab.chooseScanFile[side.index()] =
                    commandButton(QStringLiteral("Command%1").arg(28 + side.index()), QStringLiteral("..."),
                                  QStringLiteral("Choose ") + caption);
            }
            addRow(caption, boxes[side.index()], choose);
        }
    }

    QGridLayout *m_grid;
    const Layout &m_layout;
    JobDataTab &m_tab;
    const int m_span;
    int m_row = 0;
};

} // namespace

JobDataTab JobDataTab::build(QWidget *tab, const Layout &layout)
{
    JobDataTab t;
    auto *columns = new QHBoxLayout(tab);
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    // The left column gets three parts of the width and the right column two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    LeftColumn leftColumn(left, layout, t);
    for (JobDataRow row : layout.leftRows)
        leftColumn.add(row);
    leftColumn.end();

    const QString &prefix = layout.controlPrefix;
    int q = 0;
    // Each box spans columns 1 and 2, with its caption in column 0.
    auto addRight = [&](const QString &caption, QLineEdit *box) {
        right->addWidget(captionFor(caption, box), q, 0);
        right->addWidget(box, q++, 1, 1, 2);
    };
    addRight(QStringLiteral("Scanner ID"), t.scannerId = lineBox(prefix + QStringLiteral("Text44")));
    addRight(QStringLiteral("Operator Code"), t.operatorCode = lineBox(prefix + QStringLiteral("Text43")));
    // The user combo gets no caption label, only an accessible name.
    t.user = named<QComboBox>(prefix + QStringLiteral("Combo8"));
    t.user->setAccessibleName(QStringLiteral("User"));
    right->addWidget(t.user, q++, 1, 1, 2);
    // The side names head columns 1 and 2, matching the 1 + side.index() columns that addRightPair
    // uses.
    right->addWidget(new QLabel(footName(Side::Left)), q, 1);
    right->addWidget(new QLabel(footName(Side::Right)), q++, 2);
    // Rows of two read-only boxes under "Left" and "Right"; the left and
    // right boxes are named apart.
    auto addRightPair = [&](Pair<QLineEdit> &boxes, const QString &left, const QString &right_, const char *what) {
        const QString caption = QString::fromLatin1(what);
        right->addWidget(new QLabel(caption), q, 0);
        const QString names[2] = {left, right_};
        for (const Side side : bothSides) {
            // The names arrive complete, so callers apply the prefix. Scan date and time build
            // theirs with sideName, while the template codes pass two separate names (Text15,
            // Text27).
            boxes[side.index()] = lineBox(names[side.index()], true);
            boxes[side.index()]->setAccessibleName(caption + u' ' + footName(side));
            right->addWidget(boxes[side.index()], q, 1 + side.index());
        }
        ++q;
    };
    for (const auto &[boxes, control, what] : {std::tuple{&t.scanDate, QStringLiteral("Text41"), "Scan Date"},
                                               std::tuple{&t.scanTime, QStringLiteral("Text42"), "Scan Time"}}) {
        const QString name = prefix + control;
        addRightPair(*boxes, sideName(name, Side::Left), sideName(name, Side::Right), what);
    }
    if (layout.templateCodes)
        addRightPair(t.templateCode, prefix + QStringLiteral("Text15"), prefix + QStringLiteral("Text27"),
                     "Template Code");
    // For the soft layout only Graphic Image is added here. It is hidden but still takes a grid
    // row, and Next Job is built in the button row instead.
    auto addButton = [&](QPushButton *button) {
        if (!layout.jobButtonsOnJobData)
            button->hide();
        right->addWidget(button, q++, 1, 1, 2);
        return button;
    };
    if (layout.jobButtonsOnJobData)
        t.nextJob = addButton(commandButton(QStringLiteral("Command4"), QStringLiteral("Next Job")));
    t.graphicImage = addButton(commandButton(QStringLiteral("Command21"), QStringLiteral("Graphic Image")));
    // The stretch goes below the last button, pushing the right column's rows to the top.
    right->setRowStretch(q, 1);
    return t;
}

ButtonRow ButtonRow::build(QBoxLayout *row, const Layout &layout)
{
    ButtonRow b;
    auto column = [&](QPushButton *top, QPushButton *bottom) {
        auto *v = new QVBoxLayout;
        v->addWidget(top);
        v->addWidget(bottom);
        row->addLayout(v);
    };
    b.quit = commandButton(QStringLiteral("Command1"), QStringLiteral("QUIT"));
    // Quit and command7 expand vertically to match the height of the two-button columns beside
    // them.
    b.quit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    row->addWidget(b.quit);
    b.openScript = commandButton(QStringLiteral("Command9"), QStringLiteral("Open Script"));
    b.saveScript = commandButton(QStringLiteral("Command8"), QStringLiteral("Save Script"));
    column(b.openScript, b.saveScript);
    b.command7 = commandButton(QStringLiteral("Command7"), layout.command7Caption);
    b.command7->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    row->addWidget(b.command7);
    b.submit = commandButton(QStringLiteral("Command2"), QStringLiteral("Submit Job to Laboratory"));
    b.saveLocally = commandButton(QStringLiteral("Command3"), QStringLiteral("Save Job Locally"));
    column(b.submit, b.saveLocally);
    // Only one Next Job is ever created: here when "Job Data" lacks it. WindowUi::nextJob returns
    // whichever one exists.
    if (!layout.jobButtonsOnJobData) {
        b.nextJob = commandButton(QStringLiteral("Command4"), QStringLiteral("Next Job"));
        b.nextJob->hide();
        row->addWidget(b.nextJob);
    }
    row->addStretch(1);
    return b;
}

void WindowUi::setupFrame(QWidget *form, const Layout &layout,
                          const std::function<void(const std::vector<QWidget *> &pages)> &buildOwnTabs)
{
    auto *outer = new QVBoxLayout(form);
    tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(tabs, 1);

    // For example, the soft window gets Job Data, Foot Data, Orthotic Data and Graphics (4 pages),
    // and the rigid window gets 3.
    const QStringList tabNames =
        QStringList{QStringLiteral("Job Data")} + layout.middleTabs + QStringList{QStringLiteral("Graphics")};
    std::vector<QWidget *> pages;
    for (int i = 0; i < tabNames.size(); ++i) {
        pages.push_back(new QWidget);
        // Pages are named by position, so SSTab1_Tab0 is always "Job Data".
        pages.back()->setObjectName(QStringLiteral("SSTab1_Tab%1").arg(i));
        tabs->addTab(pages.back(), tabNames[i]);
    }
    jobData = JobDataTab::build(pages.front(), layout);
    // Only the pages between the first and the last are passed: two for the soft window, one for
    // the rigid one.
    buildOwnTabs(std::vector<QWidget *>(pages.begin() + 1, pages.end() - 1));
    // The returned tab is copied into graphics. connectButtons and followTabs capture this, so
    // they must be called on this kept copy.
    graphics = DrawingPaneTab::build(pages.back(), layout.pane);

    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    // The button row is added after the tabs, so it sits below them in the form's vertical layout.
    buttons = ButtonRow::build(row, layout);

    // The window is kept with "Foot Data" current; the load's switch to
    // "Job Data" is then a tab change like any other.
    tabs->setCurrentIndex(1);
}

} // namespace PrescriptionForm
