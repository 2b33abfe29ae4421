#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Pictures of the windows at a walk-through's key moments, for a person to
// look at afterwards: each one a PNG in the folder the environment variable
// SOLVANE_WALK_SCREENS names, numbered in the order taken. Without the
// variable nothing is written. Tests that use it link Qt6::Widgets.
class WalkScreens
{
public:
    WalkScreens()
        : m_folder(qEnvironmentVariable("SOLVANE_WALK_SCREENS"))
    {
        if (!m_folder.isEmpty())
            QDir().mkpath(m_folder);
    }

    bool enabled() const { return !m_folder.isEmpty(); }

    // Pictures the window the user works in: `window`'s top-level window
    // when given, else the active modal dialog, else the active window. The
    // pictures are for a person and no part of what a test checks: one that
    // cannot be written is named in a warning.
    void take(const QString &name, QWidget *window = nullptr)
    {
        if (!enabled())
            return;
        QWidget *shown = window ? window->window() : QApplication::activeModalWidget();
        if (!shown)
            shown = QApplication::activeWindow();
        if (!shown) {
            qWarning("No window to picture for %s", qPrintable(name));
            return;
        }
        // Layouts and deferred repaints settle before the picture.
        QApplication::processEvents();
        const QString file =
            QStringLiteral("%1/%2_%3.png").arg(m_folder).arg(++m_taken, 2, 10, QLatin1Char('0')).arg(name);
        if (!shown->grab().save(file, "PNG"))
            qWarning("Cannot write the picture %s", qPrintable(file));
    }

private:
    QString m_folder;
    int m_taken = 0;
};
