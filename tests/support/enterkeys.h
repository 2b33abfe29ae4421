#pragma once
// The two keys a user presses as Enter: Return, and the keypad's Enter
// (which arrives with the keypad modifier), as rows of a Qt Test table.

#include <QtTest>

namespace enterkeys {

// Adds the columns "key" and "modifiers" and one row for each Enter key.
inline void addRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

} // namespace enterkeys
