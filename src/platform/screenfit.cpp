/*
 * Keeps top-level windows inside the available area of their screen. fitOnScreen works in frame
 * coordinates: it picks a screen and estimates the frame margins, then builds the frame from the
 * client size plus margins and places it centred or at its current corner. It passes that frame to
 * fitFrameWithin and turns the result back into a client size and a position.
 */
#include "screenfit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect fitFrameWithin(const QRect &frame, const QRect &available)
{
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    // The corner is clamped between the area's edge and the last place that still fits: a 300-wide
    // frame at left 900 in an area from 0 to 1000 moves to 700.
    const int left = std::clamp(frame.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(frame.top(), available.top(), available.top() + available.height() - height);
    return {left, top, width, height};
}

namespace {

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The window's own frame once shown; before that another shown window's, as
// the desktop frames every window of the program alike.
QMargins frameMargins(const QWidget *window)
{
    if (window->isVisible())
        return marginsOf(window);
    // Only a visible, framed plain window lends its margins, so a tool window or frameless popup
    // does not; with none, the margins are zero.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && !(other->windowFlags() & Qt::FramelessWindowHint)
            && other->windowType() == Qt::Window)
            return marginsOf(other);
    }
    return {};
}

QScreen *screenFor(const QWidget *window)
{
    // Where the window's corner stands: the screen the user put it on.
    if (window->isVisible() || window->testAttribute(Qt::WA_Moved))
        if (QScreen *at = QGuiApplication::screenAt(window->frameGeometry().topLeft()))
            return at;
    // A window that is neither shown nor moved has no place of its own, so it opens on the active
    // window's screen.
    if (const QWidget *active = QApplication::activeWindow())
        return active->screen();
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

void fitOnScreen(QWidget *window)
{
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen())
        return;
    const QScreen *screen = screenFor(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    const bool firstShow = !window->isVisible();

    QSize size = window->size();
    // Only a first show without an explicit resize takes the layout's size, at least the minimum
    // hint and minimum size and at most the maximum.
    if (firstShow && !window->testAttribute(Qt::WA_Resized)) {
        window->ensurePolished();
        size = window->sizeHint().expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
        size = size.boundedTo(window->maximumSize());
    }
    QRect frame(QPoint(), size.grownBy(margins));
    if (firstShow && !window->testAttribute(Qt::WA_Moved))
        frame.moveCenter(available.center());
    else
        frame.moveTopLeft(window->frameGeometry().topLeft());

    const QRect fitted = fitFrameWithin(frame, available);
    const QSize client = fitted.size().shrunkBy(margins);
    if (client != window->size())
        window->resize(client);
    // A first show always moves, so the fitted position is set before the window appears.
    if (fitted.topLeft() != window->frameGeometry().topLeft() || firstShow)
        window->move(fitted.topLeft());
}
