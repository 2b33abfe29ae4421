#include "enterpressesbuttons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

class EnterPressesButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // With Ctrl, Alt or Shift held Enter means something else to the window.
        if (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button))
            || !button->hasFocus() || !button->isEnabled())
            return false;
        // Held down, Enter presses once, not once per repeat. Either way the
        // key is taken here, so a dialog does not press its default too.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void installEnterPressesButtons()
{
    static const QString name = QStringLiteral("EnterPressesButtons");
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new EnterPressesButtons(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}
