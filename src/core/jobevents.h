#pragma once

#include <QObject>

// What the GUI-free procedures tell the windows that mirror the job state.
class JobEvents : public QObject
{
    Q_OBJECT
public:
    static JobEvents &instance();

signals:
    // A record was read: the size lists of the main and soft windows take
    // FootSizeL and FootSizeR as their texts.
    void footSizesRead();
    // A new job took the place of the one in hand: what the windows still
    // show of the last job's drawings goes.
    void newJobStarted();
    // The main window's user box chose another clinic (CurrentUser): the
    // windows that show the user show that one.
    void userChosen();

private:
    JobEvents() = default;
};
