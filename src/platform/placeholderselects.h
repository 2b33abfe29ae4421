#pragma once

#include <QStringList>

class QWidget;

// What a click into a box showing its placeholder does.
enum class PlaceholderClick {
    Selects, // selects the placeholder, as the keyboard focus does
    OwnRule, // the box's own rule (the name boxes empty on a click)
};

// A box that shows its placeholder ("FirstName", "Surname", "None" in the
// notes) selects it whole as the user comes into it, so that typing replaces
// it rather than adding to it: when it gets the keyboard focus, as the first
// focus of its window when the window opens, and with a click where `click`
// says so. Focus that a popup or another window hands back selects nothing,
// and a box holding anything else keeps its text and caret as its own
// handling leaves them.
//
// `box` is a QLineEdit or a QPlainTextEdit; the rule lives as long as it.
void selectPlaceholderOnFocus(QWidget *box, const QStringList &placeholders, PlaceholderClick click);

// True when `box` was given placeholders and shows one of them now.
bool showsPlaceholder(const QWidget *box);
