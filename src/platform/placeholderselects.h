#pragma once

#include <QStringList>

class QWidget;

// A box that shows its placeholder ("FirstName", "Surname", "None" in the
// notes) selects it whole when it gets the keyboard focus, so that typing
// replaces it rather than adding to it. A click leaves the box to its own
// rule (the name boxes empty on a click), and a box holding anything else
// keeps its text and caret as its own focus handling leaves them.
//
// `box` is a QLineEdit or a QPlainTextEdit; the rule lives as long as it.
void selectPlaceholderOnFocus(QWidget *box, const QStringList &placeholders);

// True when `box` was given placeholders and shows one of them now.
bool showsPlaceholder(const QWidget *box);
