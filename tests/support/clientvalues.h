#pragma once

#include "gridkeys.h"
#include "scriptform2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

// What a user types into a box: a click into it, then the keys.
inline void typeInto(QWidget *window, const QString &box, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(box);
    QVERIFY2(edit, qPrintable(box));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A client's own values typed into the open prescription window, which is
// active so that the keys reach the grid: the patient file number "F-77",
// `notes`, the confirmation e-mail unticked, a heel lift of 7, the scan
// position 2.5 ("E" on the soft window) and on the soft window the PFA
// "5.0" with the shape "C". None of them may reach another client's job.
inline void typeClientValues(QWidget *form, bool rigid, const QString &notes)
{
    const QString prefix = rigid ? QStringLiteral("r") : QString();
    typeInto(form, prefix + QStringLiteral("Text48"), QStringLiteral("F-77"));
    form->findChild<QCheckBox *>(prefix + QStringLiteral("Check3"))->click();
    form->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    if (rigid) {
        GridControl *grid = static_cast<ScriptForm2 *>(form)->grid();
        typeIntoGrid(grid, 3, QStringLiteral("2.5")); // scan position
        typeIntoGrid(grid, 48, QStringLiteral("7")); // heel lift
        grid->setGridCellText(82, 2, notes);
        return;
    }
    typeInto(form, QStringLiteral("Text23_0"), QStringLiteral("7"));
    typeInto(form, QStringLiteral("Text4_0"), QStringLiteral("2.5"));
    form->findChild<QRadioButton *>(QStringLiteral("Option5"))->click(); // E
    for (const char *pfa : {"Combo7_0", "Combo7_1"})
        form->findChild<QComboBox *>(QString::fromLatin1(pfa))->setEditText(QStringLiteral("5.0"));
    form->findChild<QRadioButton *>(QStringLiteral("Option2"))->click(); // C
    form->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    auto *box = form->findChild<QPlainTextEdit *>(QStringLiteral("Text6"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, notes);
}
