/*
 * Keeps, for each registered box, a way to read its text, a way to refresh it, and what the last
 * press left in it. Edits set a changed flag through Qt signals; pressed() records the texts and
 * clears the flags, and freshenUnchanged() later refreshes only boxes still unchanged and showing
 * that text.
 */
#include "clientboxes.h"

#include <QComboBox>
#include <QLineEdit>

void ClientBoxes::add(QWidget *widget, std::function<QString()> text, std::function<void()> fresh)
{
    m_boxes.push_back(Box{widget, std::move(text), std::move(fresh), QString(), false});
}

void ClientBoxes::add(QLineEdit *box, std::function<void()> fresh)
{
    add(
        box, [box] { return box->text(); }, std::move(fresh));
    // textEdited is not emitted by setText, so a fresh() that sets the box leaves it unmarked.
    connect(box, &QLineEdit::textEdited, this, [this, box] { markChanged(box); });
}

void ClientBoxes::add(QComboBox *list, std::function<void()> fresh)
{
    add(
        list, [list] { return list->currentText(); }, std::move(fresh));
    // activated fires only on the user's choice, not on a programmatic index change, so fresh()
    // does not mark the list.
    connect(list, &QComboBox::activated, this, [this, list] { markChanged(list); });
    if (QLineEdit *line = list->lineEdit())
        connect(line, &QLineEdit::textEdited, this, [this, list] { markChanged(list); });
}

void ClientBoxes::markChanged(QWidget *widget)
{
    for (Box &box : m_boxes)
        if (box.widget == widget)
            box.changed = true;
}

void ClientBoxes::pressed()
{
    for (Box &box : m_boxes) {
        box.leftByPress = box.text();
        box.changed = false;
    }
    m_pressed = true;
}

void ClientBoxes::freshenUnchanged()
{
    if (!m_pressed)
        return;
    // The text comparison also catches changes made without those signals; with no press since,
    // nothing is refreshed.
    for (Box &box : m_boxes)
        if (!box.changed && box.text() == box.leftByPress)
            box.fresh();
    m_pressed = false;
}

void ClientBoxes::freshenAll()
{
    for (Box &box : m_boxes) {
        box.fresh();
        box.changed = false;
    }
    m_pressed = false;
}
