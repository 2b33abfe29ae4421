#include "messagetext.h"

#include <QDir>

QString Message_Lines(const QStringList &lines)
{
    return lines.join(kMessageLineBreak);
}

QString Message_Path(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString Error_Message(const QString &description)
{
    static const QString prefix = QStringLiteral("Error: ");
    return description.startsWith(prefix) ? description : prefix + description;
}
