#include "accessiblecaptions.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace {

// The entry of `combo`'s list that reads as the box shows: the current one
// of a list that takes no typing; of one that does, the current entry while
// the box holds its text, else the entry that reads as typed. None when no
// entry reads so.
QModelIndex shownEntry(const QComboBox *combo)
{
    int row = combo->currentIndex();
    if (combo->isEditable() && (row < 0 || combo->itemText(row) != combo->currentText()))
        row = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0)
        return {};
    return combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
}

void selectShownEntry(QComboBox *combo)
{
    QAbstractItemView *list = combo->view();
    // An open list's highlight is the user's, on its way to what they pick.
    if (list->isVisible())
        return;
    QItemSelectionModel *selection = list->selectionModel();
    if (!selection)
        return;
    const QModelIndex shown = shownEntry(combo);
    const QModelIndexList selected = selection->selectedIndexes();
    if (shown.isValid() ? selected == QModelIndexList{shown} : selected.isEmpty())
        return;
    // Selected only: the list's current entry (its highlight when it opens)
    // is the box's own affair.
    if (shown.isValid())
        selection->select(shown, QItemSelectionModel::ClearAndSelect);
    else
        selection->clearSelection();
}

// Keeps one list's popup selection on the entry the list shows. A choice or
// a key moves the entry with a signal; code that fills or sets a list with
// its signals blocked moves it silently, and the list is then painted afresh
// (or shown, or read by an assistive tool, see CaptionedComboBox::child).
class ShownEntrySelected : public QObject
{
public:
    explicit ShownEntrySelected(QComboBox *combo)
        : QObject(combo),
          m_combo(combo)
    {
        connect(combo, &QComboBox::currentIndexChanged, this, &ShownEntrySelected::update);
        combo->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::Show)
            update();
        return false;
    }

private:
    void update()
    {
        // The edit box of a list made editable after it was first shown.
        if (QLineEdit *edit = m_combo->lineEdit(); edit && edit != m_edit) {
            m_edit = edit;
            connect(edit, &QLineEdit::textChanged, this, &ShownEntrySelected::update);
        }
        selectShownEntry(m_combo);
    }

    QComboBox *m_combo;
    QPointer<QLineEdit> m_edit;
};

const char *const kKept = "solvaneShownEntrySelected";

// Gives every list its keeper as it is polished, before it is first shown:
// the program's own lists and those of Qt's dialogs alike.
class ListWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto *combo = qobject_cast<QComboBox *>(watched); combo && !combo->property(kKept).toBool()) {
                combo->setProperty(kKept, true);
                new ShownEntrySelected(combo);
            }
        return false;
    }
};

class CaptionedComboBox : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit CaptionedComboBox(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {}

    QComboBox *comboBox() const { return static_cast<QComboBox *>(object()); }

    // A list that takes no typing reads as the entry it shows; an editable
    // one through its edit box.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && !comboBox()->isEditable())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The popup list first, then the line edit of an editable box.
    int childCount() const override { return comboBox()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0) {
            // The list as it is read: its selection on the shown entry.
            selectShownEntry(comboBox());
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        }
        if (index == 1 && comboBox()->lineEdit())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == comboBox()->view())
            return 0;
        if (comboBox()->lineEdit() && child->object() == comboBox()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        // The caption as the name, whatever the box shows.
        if (t == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = comboBox()->view()->isVisible();
        s.editable = comboBox()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (comboBox()->view()->isVisible())
                comboBox()->hidePopup();
            else
                comboBox()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The shown entry as a text nobody edits here.
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = comboBox()->currentText();
        if (endOffset < 0 || endOffset > shown.size())
            endOffset = int(shown.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(comboBox()->currentText().size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
};

QAccessibleInterface *captionedControls(const QString &className, QObject *object)
{
    if (className == QLatin1String("QComboBox"))
        if (auto *combo = qobject_cast<QComboBox *>(object))
            return new CaptionedComboBox(combo);
    return nullptr;
}

} // namespace

void installAccessibleCaptions()
{
    QAccessible::installFactory(captionedControls);
    static QPointer<ListWatcher> watcher;
    if (!watcher) {
        watcher = new ListWatcher(qApp);
        qApp->installEventFilter(watcher);
    }
}
