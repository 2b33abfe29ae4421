#include "placeholderselects.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <utility>

namespace {

// The box's own properties, so that the box alone answers what it shows and
// what a click into it does.
const char *const kPlaceholders = "solvanePlaceholders";
const char *const kClickSelects = "solvaneClickSelectsPlaceholder";

QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *lines = qobject_cast<const QPlainTextEdit *>(box))
        return lines->toPlainText();
    return {};
}

bool hasSelection(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->hasSelectedText();
    if (const auto *lines = qobject_cast<const QPlainTextEdit *>(box))
        return lines->textCursor().hasSelection();
    return false;
}

class PlaceholderSelects : public QObject
{
public:
    explicit PlaceholderSelects(QWidget *box)
        : QObject(box),
          m_box(box)
    {
        box->installEventFilter(this);
        // A several-line box takes its clicks on its viewport.
        if (auto *lines = qobject_cast<QPlainTextEdit *>(box))
            lines->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // Its window opening: the focus the window gets next is the
            // keyboard's first arrival in it.
            if (watched == m_box)
                m_opening = true;
            break;
        case QEvent::Hide:
            if (watched == m_box)
                m_opening = false;
            break;
        case QEvent::FocusIn:
            if (watched == m_box)
                focusIn(static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::MouseButtonRelease:
            // After the box has placed its caret for the click.
            if (m_box->property(kClickSelects).toBool()
                && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                selectLater(/*keepingASelection*/ true);
            break;
        default: break;
        }
        return false;
    }

private:
    void focusIn(Qt::FocusReason reason)
    {
        const bool opening = std::exchange(m_opening, false);
        switch (reason) {
        // A click has its rule, at the end of the click.
        case Qt::MouseFocusReason: return;
        // A popup or another window handing the focus back is no arrival of
        // the keyboard, unless the window is just opening.
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            if (!opening)
                return;
            break;
        default: break;
        }
        selectLater(/*keepingASelection*/ false);
    }

    // After the box's own handling, which sets the caret and selection as it
    // does for any text. A selection the user dragged is theirs to keep.
    void selectLater(bool keepingASelection)
    {
        QMetaObject::invokeMethod(
            this,
            [box = m_box, keepingASelection] {
                if (!box || !box->hasFocus() || !showsPlaceholder(box) || (keepingASelection && hasSelection(box)))
                    return;
                if (auto *line = qobject_cast<QLineEdit *>(box.data()))
                    line->selectAll();
                else if (auto *lines = qobject_cast<QPlainTextEdit *>(box.data()))
                    lines->selectAll();
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> m_box;
    bool m_opening = false;
};

} // namespace

void selectPlaceholderOnFocus(QWidget *box, const QStringList &placeholders, PlaceholderClick click)
{
    const bool known = box->property(kPlaceholders).isValid();
    box->setProperty(kPlaceholders, placeholders);
    box->setProperty(kClickSelects, click == PlaceholderClick::Selects);
    if (!known)
        new PlaceholderSelects(box);
}

bool showsPlaceholder(const QWidget *box)
{
    const QVariant placeholders = box->property(kPlaceholders);
    return placeholders.isValid() && placeholders.toStringList().contains(textOf(box));
}
