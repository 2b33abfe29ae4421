#include "placeholderselects.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// The box's own property, so that the box alone answers what it shows.
const char *const kPlaceholders = "solvanePlaceholders";

QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *lines = qobject_cast<const QPlainTextEdit *>(box))
        return lines->toPlainText();
    return {};
}

class PlaceholderSelects : public QObject
{
public:
    explicit PlaceholderSelects(QWidget *box)
        : QObject(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A click has its own rule, and a popup or another window handing
        // the focus back is no arrival of the keyboard.
        if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // After the box's own focus handling, which sets the caret and
        // selection as it does for any text.
        QMetaObject::invokeMethod(
            this,
            [this, box = QPointer<QWidget>(static_cast<QWidget *>(watched))] {
                if (!box || !box->hasFocus() || !showsPlaceholder(box))
                    return;
                if (auto *line = qobject_cast<QLineEdit *>(box.data()))
                    line->selectAll();
                else if (auto *lines = qobject_cast<QPlainTextEdit *>(box.data()))
                    lines->selectAll();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void selectPlaceholderOnFocus(QWidget *box, const QStringList &placeholders)
{
    const bool known = box->property(kPlaceholders).isValid();
    box->setProperty(kPlaceholders, placeholders);
    if (!known)
        new PlaceholderSelects(box);
}

bool showsPlaceholder(const QWidget *box)
{
    const QVariant placeholders = box->property(kPlaceholders);
    return placeholders.isValid() && placeholders.toStringList().contains(textOf(box));
}
