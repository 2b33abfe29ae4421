#include "shownentry.h"

#include "numbers.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>

namespace {

// The entry a text shows: the one of that text, or for a number the one of
// the same value (a record's thickness 3 shows as "3", the list's entry is
// "3.0"); -1 for none.
int entryOf(const QComboBox *list, const QString &text)
{
    const int same = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (same >= 0 || !num::isNumericText(text))
        return same;
    const double value = num::leadingNumber(text.trimmed());
    for (int i = 0; i < list->count(); ++i) {
        const QString entry = list->itemText(i);
        if (num::isNumericText(entry) && num::leadingNumber(entry.trimmed()) == value)
            return i;
    }
    return -1;
}

// The list's position made the entry of its text (none when it has none),
// the text and the caret left as they are. Its signals stay quiet: the
// choice behaviour hangs on them, and nothing was chosen.
void settle(QComboBox *list)
{
    const QString text = list->currentText();
    const int entry = entryOf(list, text);
    if (entry == list->currentIndex())
        return;
    QLineEdit *line = list->lineEdit();
    const int caret = line ? line->cursorPosition() : 0;
    {
        const QSignalBlocker quietList(list);
        const QSignalBlocker quietLine(line);
        list->setCurrentIndex(entry);
        if (line && line->text() != text)
            line->setText(text);
    }
    if (line)
        line->setCursorPosition(caret);
}

// The keys with which a list moves its choice or takes its text: the list
// settles first, so they move from the entry shown.
bool movesChoice(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4: return true;
    default: return false;
    }
}

class EntryWithText : public QObject
{
public:
    explicit EntryWithText(QComboBox *list)
        : QObject(list),
          m_list(list)
    {
        list->installEventFilter(this);
        if (QLineEdit *line = list->lineEdit())
            line->installEventFilter(this);
        // An entry typed or set letter for letter is chosen at once. Any
        // other text waits for the moments above: choosing an entry of
        // another text ("3.0" for "3"), or none, would rewrite the line
        // under the user's typing.
        connect(list, &QComboBox::editTextChanged, this, [list](const QString &text) {
            const int entry = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (entry >= 0 && entry != list->currentIndex()) {
                const QSignalBlocker quiet(list);
                list->setCurrentIndex(entry);
            }
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress: settle(m_list); break;
        case QEvent::KeyPress:
            if (movesChoice(static_cast<QKeyEvent *>(event)))
                settle(m_list);
            break;
        default: break;
        }
        return false;
    }

private:
    QComboBox *m_list;
};

} // namespace

void keepEntryWithText(QComboBox *list)
{
    static const char *const kKept = "entryKeptWithText";
    if (!list || !list->isEditable() || list->property(kKept).toBool())
        return;
    list->setProperty(kKept, true);
    new EntryWithText(list);
}

void showEntryText(QComboBox *list, const QString &text)
{
    // What follows the text (a job field) still follows it; only the choice
    // stays quiet.
    list->setEditText(text);
    settle(list);
}
