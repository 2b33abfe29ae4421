/*
 * Builds the shared controls of the prescription windows and ties a few of them to the current
 * job. Most controls come from named(), so each has its fixed object name and an accessible name
 * equal to its caption. A GenderToggle, owned by its line edit, writes every text change into
 * currentJob().Gender and handles the double-click. The combo fillers block signals while they
 * clear and fill, then choose an entry with signals on, so the combo's change signal fires once
 * for the chosen entry.
 */
#include "formparts.h"

#include "namelists.h"
#include "prescriptionjob.h"
#include "scriptrecord.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace FormParts {

namespace {

// The double-click of a "Gender" box; it lives as long as the box.
class GenderToggle : public QObject
{
public:
    // The box is the parent, so the filter is deleted with the box and needs no other owner.
    GenderToggle(QLineEdit *box, std::function<void()> changed, std::function<void()> toggled)
        : QObject(box),
          m_box(box),
          m_changed(std::move(changed)),
          m_toggled(std::move(toggled))
    {
        box->installEventFilter(this);
        // textChanged fires for typed and for programmatic text alike, so the job's Gender follows
        // whatever the box shows.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
            currentJob().Gender = text;
            if (m_changed)
                m_changed();
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::MouseButtonDblClick)
            toggle();
        // The base filter returns false, so the double-click still reaches the box after the
        // toggle.
        return QObject::eventFilter(watched, event);
    }

private:
    void toggle()
    {
        // The job's value decides, not the box's text. For example, if the job holds "Male" but
        // the box shows "Female", the toggle gives "Female" and takes the first branch.
        const QString gender = PrescriptionJob::toggledGender(currentJob().Gender);
        if (m_box->text() == gender) {
            // The box shows it already, so no change will take it.
            currentJob().Gender = gender;
            if (m_changed)
                m_changed();
        } else {
            m_box->setText(gender);
        }
        // This runs after `changed` in both branches, so the job already holds the new Gender.
        if (m_toggled)
            m_toggled();
    }

    QLineEdit *m_box;
    std::function<void()> m_changed;
    std::function<void()> m_toggled;
};

} // namespace

QString sideName(const QString &name, Side side)
{
    // For example, name "Scan" with a side of index 1 gives "Scan_1".
    return name + u'_' + QString::number(side.index());
}

QLabel *captionFor(const QString &text, QWidget *control)
{
    // The label has no parent; the layout the caller adds it to takes it. With a null control it
    // is a plain caption.
    auto *label = new QLabel(text);
    if (control) {
        label->setBuddy(control);
        control->setAccessibleName(text);
    }
    return label;
}

void chooseEntry(QComboBox *target, int index)
{
    // An index of -1, an empty combo or any index past the end changes nothing.
    if (index < 0 || index >= target->count())
        return;
    // Choosing the same index again emits no change, so an editable combo's typed text is reset to
    // the entry's text here instead.
    if (target->currentIndex() == index) {
        if (target->isEditable())
            target->setEditText(target->itemText(index));
        return;
    }
    target->setCurrentIndex(index);
}

QPushButton *commandButton(const QString &name, const QString &caption, const QString &accessibleName)
{
    auto *b = named<QPushButton>(name);
    b->setText(caption);
    b->setAccessibleName(accessibleName);
    return b;
}

DispenseDateRow dispenseDateRow(const QString &dateName, const QString &tickPrefix)
{
    DispenseDateRow r;
    r.date = named<QLineEdit>(dateName);
    // The ticks beside it would otherwise squeeze the date out of sight.
    r.date->setMinimumWidth(r.date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"))
                            + r.date->minimumSizeHint().width());
    // The row has no parent; the caller places it.
    r.row = new QWidget;
    auto *ticks = new QHBoxLayout(r.row);
    ticks->setContentsMargins(0, 0, 0, 0);
    ticks->addWidget(r.date);
    const QString captions[3] = {QStringLiteral("Priority Return"), QStringLiteral("Confirm Before Manufacture"),
                                 QStringLiteral("Send Confirmation E-Mail")};
    // With tickPrefix "Tick" the ticks are named Tick1, Tick2 and Tick3.
    for (int i = 0; i < 3; ++i) {
        auto *c = named<QCheckBox>(tickPrefix + QString::number(i + 1));
        c->setText(captions[i]);
        c->setAccessibleName(captions[i]);
        ticks->addWidget(c);
        r.ticks[i] = c;
    }
    return r;
}

void joinGenderBox(QLineEdit *box, std::function<void()> changed, std::function<void()> toggled)
{
    // The toggle is not stored here, because the box owns it.
    new GenderToggle(box, std::move(changed), std::move(toggled));
}

QString fillNameCombo(QComboBox *names, const QString &fileName)
{
    {
        const QSignalBlocker quiet(names);
        names->clear();
        names->addItems(nameListItems(fileName));
        // Index -1 makes sure the unblocked choice below is a real change, so currentIndexChanged
        // fires even when entry 0 was chosen before.
        names->setCurrentIndex(-1);
    }
    // With an empty list, index 0 does not exist, the index stays -1, and the text returned is
    // empty.
    names->setCurrentIndex(0);
    return names->currentText();
}

void fillUserCombo(QComboBox *users, const ScriptRecord &job)
{
    {
        // Clearing emits nothing, so a hidden single-user combo never reports a change.
        const QSignalBlocker quiet(users);
        users->clear();
    }
    // One user: the list is that user's name alone (only the lengths are compared).
    if (job.UserList.size() == job.CurrentUser.size()) {
        users->hide();
        return;
    }
    users->show();
    {
        const QSignalBlocker quiet(users);
        users->addItems(userComboNames(job));
        users->setCurrentIndex(-1);
    }
    // The user chosen in the main window stays chosen: the window opening
    // must not move the job to the first clinic behind the user's back.
    if (users->count() > 0)
        users->setCurrentIndex(std::max(0, users->findText(job.CurrentUser)));
}

void showJobFiles(const JobFileBoxes &boxes, const ScriptRecord &job)
{
    boxes.clinicJobNumber->setText(job.ClinicJobNumber);
    boxes.pdfFile->setText(job.PdfFile);
    // Index 0 holds the left side's file and index 1 the right side's.
    boxes.scanFile[0]->setText(job.LeftScanFile);
    boxes.scanFile[1]->setText(job.RightScanFile);
    boxes.graphicFile[0]->setText(job.LeftGraphicFile);
    boxes.graphicFile[1]->setText(job.RightGraphicFile);
}

} // namespace FormParts
