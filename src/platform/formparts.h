#pragma once
// Building blocks of the prescription windows' forms: controls named by
// their fixed names (objectName, as the rest of the program finds them) and
// captioned for screen readers (accessible name = visible caption).

#include "side.h"

#include <QString>

#include <array>
#include <functional>

struct ScriptRecord;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace FormParts {

template <typename T>
T *named(const QString &objectName)
{
    auto *w = new T;
    w->setObjectName(objectName);
    return w;
}

// "<name>_0" and "<name>_1".
QString sideName(const QString &name, Side side);

// A caption beside a control; the control takes it as its accessible name.
QLabel *captionFor(const QString &text, QWidget *control);

// Makes `index` the chosen entry; an entry chosen again still shows its own text.
void chooseEntry(QComboBox *combo, int index);

QPushButton *commandButton(const QString &name, const QString &caption, const QString &accessibleName);
inline QPushButton *commandButton(const QString &name, const QString &caption)
{
    return commandButton(name, caption, caption);
}

// The dispense date box with the three job ticks beside it ("Priority
// Return", "Confirm Before Manufacture", "Send Confirmation E-Mail"), named
// `dateName` and `<tickPrefix>1` to 3, on one row widget.
struct DispenseDateRow
{
    QWidget *row = nullptr;
    QLineEdit *date = nullptr;
    std::array<QCheckBox *, 3> ticks{};
};
DispenseDateRow dispenseDateRow(const QString &dateName, const QString &tickPrefix);

// The "Gender" box of both prescription windows. Every change of its text,
// typed or set, is the job's Gender at once, so the lengths looked up,
// shown and saved follow what the box shows; `changed` then runs. A
// double-click toggles the job's Gender between "Male" and "Female" (the
// job's value decides), shows it in the box, and then runs `toggled`.
void joinGenderBox(QLineEdit *box, std::function<void()> changed, std::function<void()> toggled = {});

// Fills a name combo with the list file of that name in the working folder
// ("No Names Available" without one) and chooses its first entry, so the
// combo's choice behaviour takes the name. Returns the name chosen.
QString fillNameCombo(QComboBox *names, const QString &fileName);

// Fills the user combo from the job's user list and chooses the job's
// user (the first entry when the list does not hold it); with a single user
// the combo stays empty and hidden.
void fillUserCombo(QComboBox *users, const ScriptRecord &job);

// The boxes of a prescription window that say where the job's files are,
// and the clinic's job number they are filed under.
struct JobFileBoxes
{
    QLineEdit *clinicJobNumber = nullptr;
    QLineEdit *pdfFile = nullptr;
    std::array<QLineEdit *, 2> scanFile{};
    std::array<QLineEdit *, 2> graphicFile{};
};

// Shows the job's clinic job number, PDF, scan and graphic paths in them.
void showJobFiles(const JobFileBoxes &boxes, const ScriptRecord &job);

} // namespace FormParts
