#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Two screens side by side as clinics have them, "1280x1024" at (0, 0) and
// "1600x1000" right of it, with a frame round every window as a desktop
// draws one: the offscreen desktop set up through a file in `folder`. Call
// before the application is made; false when the file cannot be written.
inline bool useTwoScreens(const QString &folder)
{
    const QString config = folder + QStringLiteral("/screens.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray screens = R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": true, "screens": [
 {"name": "1280x1024", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
 {"name": "1600x1000", "x": 1280, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    if (file.write(screens) != screens.size() || !file.flush())
        return false;
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    return true;
}
