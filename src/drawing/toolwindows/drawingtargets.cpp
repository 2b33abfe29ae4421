/*
 * Finds the drawing a tool window acts on, and builds registry factories that refuse to make such
 * a window when that drawing is absent. The Graphic Screen target comes from the registry's loaded
 * "GraphicForm", the insole pane target from activeInsolePane.
 */
#include "drawingtargets.h"

#include "graphicform.h"
#include "insolepanes.h"
#include "prompter.h"
#include "windowregistry.h"

DrawingTarget findDrawingTarget(TargetRole role)
{
    if (role == TargetRole::GraphicScreen) {
        auto *form = qobject_cast<GraphicForm *>(windowRegistry().loaded(QStringLiteral("GraphicForm")));
        // qobject_cast gives null if nothing is loaded under that name or the window is another
        // class, and the empty target follows.
        return form ? DrawingTarget{form, form->view()} : DrawingTarget{};
    }
    InsolePaneTarget *pane = activeInsolePane();
    return pane ? DrawingTarget{pane, &pane->view()} : DrawingTarget{};
}

void sayTargetNotOpen(TargetRole role)
{
    if (role == TargetRole::InsolePane) {
        sayInsolePaneNotOpen();
        return;
    }
    UI().message(QStringLiteral("The \"Graphic Screen\" window is not open."), QStringLiteral("Info"),
                 Prompter::Icon::Information);
}

WindowRegistry::Factory targetWindowFactory(const QString &name, TargetRole role, std::function<QWidget *()> make)
{
    // The name is captured so the unload can find this window in the registry.
    return [name, role, make = std::move(make)]() -> QWidget * {
        if (!findDrawingTarget(role)) {
            sayTargetNotOpen(role);
            return nullptr;
        }
        QWidget *window = make();
        // The connection's context is the tool window, so it ends if that window goes first.
        // Otherwise, destroying GraphicForm unloads the tool window by name.
        if (role == TargetRole::GraphicScreen)
            QObject::connect(windowRegistry().loaded(QStringLiteral("GraphicForm")), &QObject::destroyed, window,
                             [name] { windowRegistry().unload(name); });
        return window;
    };
}
