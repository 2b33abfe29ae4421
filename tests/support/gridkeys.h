#pragma once

#include "gridcontrol.h"

#include <QApplication>
#include <QString>
#include <QtTest>

// A value typed into a cell of the rigid grid (row from 1, column 2 the
// left foot, 3 the right) as the keys would type it, the edit ended with
// Enter.
inline void typeIntoGrid(GridControl *grid, int row, const QString &text, int column = 2)
{
    grid->setFocus();
    grid->scrollToItem(grid->item(row - 1, column));
    grid->setCurrentCell(row - 1, column);
    for (const QChar key : text)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!grid->openEditor());
}
