#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

// The boxes of an intake window that describe one client's feet (sizes,
// gender, measurements). What a client's scan or prepare left in them is
// that client's: when the next client's job begins in the same window, a
// box nobody has changed since still shows the last client's value, and it
// is given a new job's value before the job reads it. Only what was typed
// or chosen since reaches the next client.
class ClientBoxes : public QObject
{
public:
    explicit ClientBoxes(QObject *parent)
        : QObject(parent)
    {}

    // `fresh` puts a new job's value into the box, running nothing that would
    // change another box of the client (the right measurement follows the
    // left, the right size the left's choice). A line box counts as
    // changed when typed into, a list when an entry is chosen or its text
    // typed; and either when its text differs from what the last press left.
    void add(QLineEdit *box, std::function<void()> fresh);
    void add(QComboBox *list, std::function<void()> fresh);
    // For a box changed by other means (a double click).
    void markChanged(QWidget *box);

    // A press of this window's client has read the boxes: what they show is
    // that client's.
    void pressed();
    // The next client's job begins here: the boxes left as the last press
    // left them show a new job's values.
    void freshenUnchanged();
    // The client's job ended elsewhere: every box shows a new job's value.
    void freshenAll();
    // Whether a client's press has read the boxes since they were fresh.
    bool readByPress() const { return m_pressed; }

private:
    struct Box
    {
        QWidget *widget;
        std::function<QString()> text;
        std::function<void()> fresh;
        QString leftByPress;
        bool changed = false;
    };
    void add(QWidget *widget, std::function<QString()> text, std::function<void()> fresh);

    std::vector<Box> m_boxes;
    bool m_pressed = false; // a client's press has read the boxes since they were fresh
};
