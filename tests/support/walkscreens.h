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

    // The window the user works in: `window`'s top-level window when given,
    // else the active modal dialog, else the active window. Returns false
    // only when a picture was due and could not be written.
    bool take(const QString &name, QWidget *window = nullptr)
    {
        if (!enabled())
            return true;
        QWidget *shown = window ? window->window() : QApplication::activeModalWidget();
        if (!shown)
            shown = QApplication::activeWindow();
        if (!shown)
            return false;
        // Layouts and deferred repaints settle before the picture.
        QApplication::processEvents();
        const QString file =
            QStringLiteral("%1/%2_%3.png").arg(m_folder).arg(++m_taken, 2, 10, QLatin1Char('0')).arg(name);
        return shown->grab().save(file, "PNG");
    }

private:
    QString m_folder;
    int m_taken = 0;
};
